// The File Type Metadata Editor in the test host: opened from the panel and the menu with the
// document's file type selected, an edit saved and the document recoloured, a renamed file
// type still attached to the open document, the discard question, the line-number filter,
// screenshots light and dark; a new file type proposed from the document.
#include <fstream>
#include <iterator>

#include "../../resources/ConfigureIds.h"
#include "../../resources/EximFileTypeDialogIds.h"
#include "PanelTestSupport.h"
#include "host/CommandIndex.h"

namespace {

// Serves both as the title findDialog looks for and as the caption expected on the discard
// question, so a new title in the dialog has to be repeated here.
constexpr const wchar_t* kCaption = L"File Type Metadata Editor";

// Unlike a fixture that starts the plug-in in SetUp, this one leaves startPlugin() to each test,
// because some have to set dark mode, a preference or the host's window procedure before the
// plug-in starts.
class FileTypeEditorTest : public PanelFixture {
protected:
    // Goes through the panel's button, as a person would. Callers assert that the handle is not
    // null before they send messages to it.
    HWND openFromPanel() {
        click(IDC_VIZ_FILE_TYPE_EDIT_BTN);
        return findDialog(kCaption);
    }
    // The buffer holds 1023 characters and the terminator, and longer text comes back cut. The
    // extract test builds its append text from this result, so the metadata of its file type has
    // to stay below that length.
    static std::wstring itemText(HWND dialog, int id) {
        wchar_t buffer[1024] = {};
        GetDlgItemTextW(dialog, id, buffer, 1024);
        return buffer;
    }
    // Typing into an edit: it has the focus and its text changes (the edit notifies itself).
    void type(HWND dialog, int id, const wchar_t* text) {
        SetFocus(GetDlgItem(dialog, id));
        SetDlgItemTextW(dialog, id, text);
        host.pump();
    }
    // Opens the file anew at each call, so it shows what the last save wrote. Binary mode keeps
    // the carriage returns; in text mode Windows would turn each \r\n into \n and the searches for
    // "\r\n" would fail. A file that cannot be opened gives an empty string.
    std::string viewerIni() const {
        std::ifstream in(host.configFolder() / L"Tavrel" / L"Viewer.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace

// Checks the editor at rest, before any edit, then closes it and opens it again from the menu. The
// other tests use the captions and button states seen here as their starting point.
TEST_F(FileTypeEditorTest, OpensFromThePanelAndTheMenuWithTheDocumentsFileType) {
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(listEntries(dialog, IDC_FTE_FILE_TYPE_LIST), std::vector<std::wstring>{L"People"});
    EXPECT_EQ(listEntries(dialog, IDC_FTE_RECORD_LIST), (std::vector<std::wstring>{L"Person", L"Note"}));
    EXPECT_EQ(itemText(dialog, IDC_FTE_FILE_LABEL), L"People");
    // The delimiter is checked by its place in the combo box, not by its text: these tests count
    // on comma at 0, pipe at 1 and caret at 6, so a reordered list breaks them.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FTE_DELIMITER, CB_GETCURSEL, 0, 0), 1) << "Pipe (|)";
    EXPECT_EQ(itemText(dialog, IDC_FTE_REGEX_KEY), L"^[0-9]");
    // The key ^[0-9] is a pattern and not a fixed beginning, so there is no starts-with text to
    // show. The reverse case, X giving ^X, is in the next test.
    EXPECT_EQ(itemText(dialog, IDC_FTE_STARTS_WITH), L"");
    EXPECT_EQ(itemText(dialog, IDC_FTE_FIELD_LABELS), L"Id\r\nName\r\nCode");
    EXPECT_EQ(itemText(dialog, IDC_FTE_RECORD_GROUP), L"File Type \u00BB Record Types");
    // New and Reset tell whether a pane has pending edits: New shows at rest, and Reset appears
    // with the first change.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FTE_FILE_NEW)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_FTE_FILE_RESET)));
    // With one file type in the list there is no place above it to move to.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FTE_FILE_TYPE_UP)));
    Screenshot::save(dialog, L"file-type-editor");

    click(dialog, IDC_FTE_CLOSE);
    EXPECT_FALSE(IsWindowVisible(dialog));
    // Here the menu entry is called by its bare index, so a command inserted before it would make
    // this line run something else.
    host.runCommand(1);
    host.pump();
    // An equal handle shows that Close hides the window and does not destroy it.
    EXPECT_EQ(findDialog(kCaption), dialog) << "one window, shown again";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// Changes two panes, accepts the first and leaves the second pending, then checks that one Save
// takes both into the file and restyles the open document.
TEST_F(FileTypeEditorTest, ASavedEditRecoloursTheDocument) {
    startPlugin();
    viewPeople();
    // 17|Ann|x: three fields in three styles.
    ASSERT_GE(document().styleAt(0), 40);
    ASSERT_NE(document().styleAt(3), document().styleAt(0));
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);

    choose(dialog, IDC_FTE_DELIMITER, 0);  // Comma (,)
    // Accept takes the pane's edit into the editor's own copy; the file is written at Save.
    click(dialog, IDC_FTE_FILE_ACCEPT);

    // Index 1 is Note, the second record type, whose keys start with REC002 in the saved file.
    pick(dialog, IDC_FTE_RECORD_LIST, 1);
    type(dialog, IDC_FTE_STARTS_WITH, L"X");
    EXPECT_EQ(itemText(dialog, IDC_FTE_REGEX_KEY), L"^X") << "the key follows the starts-with text";
    EXPECT_EQ(itemText(dialog, IDC_FTE_RECORD_ACCEPT), L"Accept*");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FTE_FILE_TYPE_LIST))) << "locked by the pending pane";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_FTE_RECORD_RESET)));
    // The record pane still reads Accept* at this point, so Save itself has to take in the pending
    // edit; the REC002_Marker line below would be missing otherwise.
    click(dialog, IDC_FTE_SAVE);

    EXPECT_NE(viewerIni().find("REC002_Marker=^X\r\n"), std::string::npos);
    EXPECT_NE(viewerIni().find("Delimiter=,\r\n"), std::string::npos);
    // The trailing asterisk marks unsaved changes, so its absence means that the editor counts
    // everything as written.
    EXPECT_EQ(itemText(dialog, IDC_FTE_SAVE), L"&Save as Primary Configuration");
    // Person still matches by ^[0-9], since the edit touched Note's key, so the line stays
    // coloured and only its division into fields changes.
    EXPECT_GE(document().styleAt(0), 40);
    EXPECT_EQ(document().styleAt(3), document().styleAt(0))
        << "without a pipe delimiter the line is one field";
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// The label is also part of the section name, so renaming changes the name by which the file type
// is known. The open document must follow from the old name to the new one and not lose its file
// type.
TEST_F(FileTypeEditorTest, ARenamedFileTypeStaysTheDocumentsFileType) {
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    type(dialog, IDC_FTE_FILE_LABEL, L"Folk");
    click(dialog, IDC_FTE_FILE_ACCEPT);
    EXPECT_EQ(listEntries(dialog, IDC_FTE_FILE_TYPE_LIST), std::vector<std::wstring>{L"Folk"});
    EXPECT_EQ(itemText(dialog, IDC_FTE_SAVE), L"&Save as Primary Configuration*");
    click(dialog, IDC_FTE_SAVE);

    // The number stays and the rest follows the label in capitals: Folk turns FT001_PEOPLE into
    // FT001_FOLK.
    EXPECT_NE(viewerIni().find("FileTypes=FT001_FOLK\r\n"), std::string::npos);
    EXPECT_EQ(text(IDC_VIZ_FILE_TYPE_LIST), L"Folk") << "the panel shows the document under its new name";
    EXPECT_GE(document().styleAt(0), 40);
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// The record-type options' check boxes and the record end's edit: ticked and typed, accepted,
// saved as their keys, and shown again from the saved entry; a box follows the record type
// selected.
TEST_F(FileTypeEditorTest, RecordTypeOptionsAndTheRecordEndAreSetAndSaved) {
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    auto checked = [&](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
    // The box's id is streamed into the message, since the loop would not tell otherwise which of
    // the three failed.
    for (int box : {IDC_FTE_LAST_FIELD_TO_END, IDC_FTE_STRICT_FIELDS, IDC_FTE_CONTINUES_PREVIOUS})
        EXPECT_FALSE(checked(box)) << box;

    // The record end belongs to the file type and not to a record type, so it is the file pane's
    // Accept that gets the asterisk.
    type(dialog, IDC_FTE_RECORD_END, L"/");
    EXPECT_EQ(itemText(dialog, IDC_FTE_FILE_ACCEPT), L"Accept*");
    click(dialog, IDC_FTE_FILE_ACCEPT);
    pick(dialog, IDC_FTE_RECORD_LIST, 1);
    click(dialog, IDC_FTE_CONTINUES_PREVIOUS);
    click(dialog, IDC_FTE_LAST_FIELD_TO_END);
    EXPECT_EQ(itemText(dialog, IDC_FTE_RECORD_ACCEPT), L"Accept*");
    Screenshot::save(dialog, L"file-type-editor-record-options");
    click(dialog, IDC_FTE_RECORD_ACCEPT);
    click(dialog, IDC_FTE_SAVE);

    const std::string saved = viewerIni();
    EXPECT_NE(saved.find("RecordEnd=/\r\n"), std::string::npos) << saved;
    // The keys are saved in a fixed order, not in the order of the clicks: Continues Previous was
    // ticked first but is written second. The search text spans both lines and so checks the order
    // too.
    EXPECT_NE(saved.find("REC002_LastFieldToEnd=Y\r\nREC002_ContinuesPrevious=Y\r\n"), std::string::npos) << saved;
    // An option that is not ticked leaves no key at all, neither for the untouched REC001 nor for
    // the strict-fields box.
    EXPECT_EQ(saved.find("REC001_LastFieldToEnd"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("StrictFields"), std::string::npos) << saved;
    // Going to Person and back makes the editor fill the boxes again from each entry; without the
    // detour the ticks could simply be left over from the clicks.
    pick(dialog, IDC_FTE_RECORD_LIST, 0);
    EXPECT_FALSE(checked(IDC_FTE_CONTINUES_PREVIOUS));
    pick(dialog, IDC_FTE_RECORD_LIST, 1);
    EXPECT_TRUE(checked(IDC_FTE_CONTINUES_PREVIOUS));
    EXPECT_TRUE(checked(IDC_FTE_LAST_FIELD_TO_END));
    EXPECT_FALSE(checked(IDC_FTE_STRICT_FIELDS));
    EXPECT_EQ(itemText(dialog, IDC_FTE_RECORD_END), L"/");
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// Extract the file type as text, append it back: a second file type of the same contents,
// which a save writes under its own number.
TEST_F(FileTypeEditorTest, ExtractedTextAppendsBackAsANewFileType) {
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    click(dialog, IDC_FTE_EXTRACT);
    HWND exchange = findDialog(L"Extract File Type Metadata");
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(IsWindowVisible(exchange));
    const std::wstring extracted = itemText(exchange, IDC_EXIM_TEXT);
    // rfind with position 0 can match at the very start and nowhere else, which makes this a
    // starts-with test.
    EXPECT_EQ(extracted.rfind(L"[FT001_PEOPLE]\r\nFileLabel=People\r\nDelimiter=|\r\n", 0), 0u) << extracted;
    Screenshot::save(exchange, L"file-type-editor-extract");
    click(exchange, IDC_EXIM_CLOSE_BTN);

    click(dialog, IDC_FTE_APPEND);
    exchange = findDialog(L"Append File Type Metadata");
    ASSERT_NE(exchange, nullptr);
    // Keeps the extracted text from the Delimiter line on and puts a new label before it. The
    // section heading stays FT001_PEOPLE on purpose, so the text appended clashes with the number
    // already in use.
    const std::wstring renamed =
        L"[FT001_PEOPLE]\r\nFileLabel=People again" + extracted.substr(extracted.find(L"\r\nDelimiter"));
    // Selecting from 0 to -1 takes in the whole text, so the replacement leaves nothing of what
    // the edit held before.
    SendDlgItemMessageW(exchange, IDC_EXIM_TEXT, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(exchange, IDC_EXIM_TEXT, EM_REPLACESEL, TRUE,
                        reinterpret_cast<LPARAM>(renamed.c_str()));
    click(exchange, IDC_EXIM_APPEND_BTN);
    EXPECT_FALSE(IsWindowVisible(exchange));
    EXPECT_EQ(listEntries(dialog, IDC_FTE_FILE_TYPE_LIST),
              (std::vector<std::wstring>{L"People", L"People again"}));
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FTE_FILE_TYPE_LIST, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(listEntries(dialog, IDC_FTE_RECORD_LIST), (std::vector<std::wstring>{L"Person", L"Note"}));
    EXPECT_EQ(itemText(dialog, IDC_FTE_SAVE), L"&Save as Primary Configuration*");
    click(dialog, IDC_FTE_SAVE);
    // The heading in the text said FT001, yet the entry is saved as FT002 with a name made from
    // its label: People again becomes PEOPLE_AGAIN.
    EXPECT_NE(viewerIni().find("FileTypes=FT001_PEOPLE,FT002_PEOPLE_AGAIN\r\n"), std::string::npos);
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// Closes twice with the same pending edit: No must keep the window open, and Yes must let it go.
TEST_F(FileTypeEditorTest, ClosingWithPendingEditsAsksFirst) {
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    HWND labels = GetDlgItem(dialog, IDC_FTE_FIELD_LABELS);
    SetFocus(labels);
    // A single character sent as WM_CHAR takes the path of a key press, whereas the type() helper
    // replaces the whole text.
    SendMessageW(labels, WM_CHAR, L'Z', 0);
    host.pump();
    EXPECT_EQ(itemText(dialog, IDC_FTE_FIELD_ACCEPT), L"Accept*");
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    MessageBoxHook::queueAnswers({IDNO});
    click(dialog, IDC_FTE_CLOSE);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, kCaption);
    EXPECT_EQ(MessageBoxHook::records()[0].text, L"Discard changes?");
    EXPECT_TRUE(IsWindowVisible(dialog));
    MessageBoxHook::queueAnswers({IDYES});
    click(dialog, IDC_FTE_CLOSE);
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(FileTypeEditorTest, LineNumberEditsTakeDigitsAndOneLeadingMinus) {
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, IDC_FTE_ADFT_LINE_2);
    SetFocus(edit);
    // Character by character: the minus is taken at the start, 1 is taken, a is refused, 2 is
    // taken, and the last minus is refused because it no longer leads. That leaves -12.
    for (wchar_t c : std::wstring(L"-1a2-")) SendMessageW(edit, WM_CHAR, c, 0);
    host.pump();
    EXPECT_EQ(itemText(dialog, IDC_FTE_ADFT_LINE_2), L"-12");
    // Eleven characters leave room for a minus and ten digits.
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 11);
}

namespace {
// A host older than 8.5.4 has no theming service: the dialog answers the colour messages with
// the host's dark palette itself, which the test host's screenshot then shows.
WNDPROC testHostProcedure = nullptr;
// The reply carries the major version in the high word and the minor in the low word. A nonzero
// wParam asks for the padded form, where 8.5 is 500 and so compares as lower than 540 for 8.5.4.
// Other messages go on to the procedure that was replaced, without which the test host would stop
// working.
LRESULT CALLBACK olderHostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == npp::NPPM_GETNPPVERSION) return (8 << 16) | (wParam ? 500 : 5);
    return CallWindowProcW(testHostProcedure, window, message, wParam, lParam);
}
}  // namespace

TEST_F(FileTypeEditorTest, DarkModeThemedByTheHostOrByItsPalette) {
    host.options().darkMode = true;
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    int requests = 0;
    // Other windows may ask for theming too, so only the requests for this dialog are counted.
    for (const auto& request : host.darkModeRequests()) requests += request.first == dialog;
    EXPECT_GE(requests, 1) << "the host is asked to theme the dialog";
}

TEST_F(FileTypeEditorTest, ScreenshotInDarkModeOnAnOlderHost) {
    host.options().darkMode = true;
    // Replaced before startPlugin(), so that the plug-in gets the older version however early it
    // asks.
    testHostProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(host.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(olderHostProcedure)));
    startPlugin();
    viewPeople();
    HWND dialog = openFromPanel();
    ASSERT_NE(dialog, nullptr);
    HDC dc = GetDC(dialog);
    // Asks the dialog for its background as Windows does before painting it; the answer to this
    // message is the brush itself.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    // Released before the assertions, since a failing ASSERT leaves the test at once.
    ReleaseDC(dialog, dc);
    ASSERT_NE(brush, nullptr);
    LOGBRUSH logBrush{};
    GetObjectW(brush, sizeof(logBrush), &logBrush);
    // A solid brush does not reveal its colour directly, so GetObjectW copies its description out,
    // and that is compared with the host's palette.
    EXPECT_EQ(logBrush.lbColor, host.options().darkColours.pureBackground);
    EXPECT_FALSE(Screenshot::save(dialog, L"file-type-editor-dark").empty());
}

TEST_F(FileTypeEditorTest, DefineFieldTypesOpensItsDialogAndClosingTheEditorHidesIt) {
    startPlugin();
    viewPeople();
    HWND editor = openFromPanel();
    ASSERT_NE(editor, nullptr);
    click(editor, IDC_FTE_FIELD_TYPES);
    HWND fieldTypes = findDialog(L"Define Field Types");
    ASSERT_NE(fieldTypes, nullptr);
    EXPECT_TRUE(IsWindowVisible(fieldTypes));
    // Only the editor is closed here; Define Field Types gets no click of its own.
    click(editor, IDC_FTE_CLOSE);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_FALSE(IsWindowVisible(fieldTypes)) << "Define Field Types goes with the editor that opened it";
}

// A sample that nothing describes here (auto-detection off, so the installed file type is not
// found either): the menu's "New File Type from This Document" opens the editor with the
// proposal as a new, selected, unsaved entry; nothing is written before Save, and Save colours
// the document. The editor's button adds the proposal once more.
TEST_F(FileTypeEditorTest, NewFileTypeFromThisDocumentColoursASampleAfterSave) {
    // Must be set before the plug-in starts, or the sample could be given its installed file type
    // and would not be plain.
    preferences["AutoDetectFileType"] = "N";
    startPlugin();
    showPanel();
    ASSERT_NE(host.openFile(BuildPaths::installDir() / L"Samples" / L"ApolloMissions-caret.dsv"), nullptr);
    host.pump();
    // The style of uncoloured text is taken from the document and compared with again after Save.
    // Position 4 is the first character of field 2, because HDR^ fills positions 0 to 3.
    const int plain = document().styleAt(0);
    ASSERT_EQ(document().styleAt(4), plain) << "not coloured before";
    const std::string before = viewerIni();

    host.runCommand(command::NewFileTypeFromDocument);
    host.pump();
    HWND dialog = findDialog(kCaption);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(listEntries(dialog, IDC_FTE_FILE_TYPE_LIST), (std::vector<std::wstring>{L"People", L"ApolloMissions caret"}));
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FTE_FILE_TYPE_LIST, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(itemText(dialog, IDC_FTE_FILE_LABEL), L"ApolloMissions caret");
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FTE_DELIMITER, CB_GETCURSEL, 0, 0), 6) << "Caret (^)";
    EXPECT_EQ(itemText(dialog, IDC_FTE_ADFT_LINE_1), L"1");
    EXPECT_EQ(itemText(dialog, IDC_FTE_ADFT_REGEX_1), L"HDR\\^");
    EXPECT_EQ(listEntries(dialog, IDC_FTE_RECORD_LIST),
              (std::vector<std::wstring>{L"HDR", L"MSN", L"CRW", L"NTE", L"LND", L"TRL"}));
    // The first caret anchors the match to the start of the line, while the second is escaped and
    // stands for the delimiter. The detection expression above has no anchor.
    EXPECT_EQ(itemText(dialog, IDC_FTE_REGEX_KEY), L"^HDR\\^");
    EXPECT_EQ(itemText(dialog, IDC_FTE_FIELD_LABELS), L"Field 1\r\nField 2\r\nField 3\r\nField 4\r\nField 5");
    EXPECT_EQ(itemText(dialog, IDC_FTE_SAVE), L"&Save as Primary Configuration*");
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole files.
    EXPECT_TRUE(viewerIni() == before) << "nothing written before Save";
    Screenshot::save(dialog, L"file-type-editor-from-document");

    click(dialog, IDC_FTE_SAVE);
    EXPECT_NE(viewerIni().find("FileTypes=FT001_PEOPLE,FT002_APOLLOMISSIONS_CARET\r\n"), std::string::npos);
    EXPECT_EQ(text(IDC_VIZ_FILE_TYPE_LIST), L"ApolloMissions caret");
    EXPECT_NE(document().styleAt(0), plain) << "coloured after Save";
    EXPECT_NE(document().styleAt(4), document().styleAt(0)) << "field 2 in a style of its own";
    Screenshot::save(host.window(), L"host-new-file-type-saved");

    // The document has a file type by now, but the button still adds a further proposal, and the
    // asterisk returns because that one is unsaved.
    click(dialog, IDC_FTE_FROM_DOCUMENT);
    EXPECT_EQ(listEntries(dialog, IDC_FTE_FILE_TYPE_LIST).size(), 3u);
    EXPECT_EQ(itemText(dialog, IDC_FTE_SAVE), L"&Save as Primary Configuration*");
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// The command has to end in one message box and leave the editor closed, not open it with an empty
// proposal.
TEST_F(FileTypeEditorTest, NewFileTypeFromThisDocumentSaysSoWhenNoDelimiterIsFound) {
    startPlugin();
    showPanel();
    openText("Just a few words\nwith no columns at all\n");
    host.runCommand(command::NewFileTypeFromDocument);
    host.pump();
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"New File Type from This Document");
    EXPECT_NE(MessageBoxHook::records()[0].text.find(L"no delimiter found"), std::wstring::npos);
    HWND dialog = findDialog(kCaption);
    // Both outcomes are accepted: the dialog was not created at all, or it exists but is hidden.
    EXPECT_TRUE(dialog == nullptr || !IsWindowVisible(dialog)) << "the editor is not opened for it";
}
