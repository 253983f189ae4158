// The Fold Structures Editor in the test host: opened from the panel's "Define…", a block
// edited and saved, Re-Apply folding the document by the saved structure, the priority box
// refusing letters, and the panel hiding the editor only through its discard question.
#include "../../resources/EximFileTypeDialogIds.h"
#include "../../resources/FoldStructIds.h"
#include "PanelTestSupport.h"
#include "config/TextConvert.h"
#include "host/CommandIndex.h"

namespace {

// People folded at each Person line (Person blocks end at a Note).
const char* const kFoldStructs =
    "[Base]\r\nFoldStructCount=1\r\n\r\n"
    "[FS001]\r\nFileType=FT001_PEOPLE\r\nFileLabel=People\r\nFoldLevelAuto=N\r\nHeaderRecords=REC001\r\n"
    "REC001_Priority=-2\r\nREC001_Recursive=N\r\nREC001_EndRecords=REC002\r\n\r\n";

// Every test starts with People open and one structure, FS001, bound to it: a block headed by
// REC001 (Person), priority -2, not recursive, ended by REC002 (Note). The expected lists, keys
// and fold levels below all derive from that text.
class FoldStructTest : public PanelFixture {
protected:
    void SetUp() override {
        std::filesystem::path config = host.configFolder() / L"Tavrel";
        // The plug-in has not run yet, so its folder may not exist, and an output stream does not
        // create one.
        std::filesystem::create_directories(config);
        // Binary mode, because the text already has \r\n and text mode would write \r\r\n. The
        // unnamed stream is closed at the end of the statement, so the file is complete when the
        // plug-in starts.
        std::ofstream(config / L"FoldStructs.ini", std::ios::binary) << kFoldStructs;
        startPlugin();
        viewPeople();
    }
    // Gives the same handle each time while the window exists, which the tests use to show that
    // the editor is hidden and shown again.
    HWND openEditor() {
        click(IDC_FOLD_DEFINE_BTN);
        return findDialog(L"Fold Structures Editor");
    }
    // Holds 255 characters, enough for captions and short edits; the extract test reads its longer
    // text through a buffer of its own.
    std::wstring itemText(HWND dialog, int id) const {
        wchar_t buffer[256] = {};
        GetDlgItemTextW(dialog, id, buffer, 256);
        return buffer;
    }
    void type(HWND dialog, int id, const wchar_t* text) {
        SetDlgItemTextW(dialog, id, text);  // the edit box notifies EN_CHANGE itself
        host.pump();
    }
    // Reads the bytes unchanged, so the result can be compared with kFoldStructs as a whole as
    // well as searched for \r\n.
    std::string savedFile() const {
        std::ifstream in(host.configFolder() / L"Tavrel" / L"FoldStructs.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // IsWindowVisible is also false for a control whose dialog is hidden, so this tells something
    // about the control only while the editor is open.
    bool shown(HWND dialog, int id) const { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
    bool on(HWND dialog, int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
};

}  // namespace

TEST_F(FoldStructTest, DefineOpensTheEditorAndASavedStructureFoldsTheDocumentOnReApply) {
    MemoryDocument& doc = document();
    click(IDC_FOLD_APPLY_BTN);
    // A fold level packs its number and flags into one value, and the mask leaves just the bit
    // that marks a line as the head of a block.
    ASSERT_NE(doc.foldLevel(0) & sci::SC_FOLDLEVELHEADERFLAG, 0) << "Person lines open blocks";
    EXPECT_EQ(doc.foldLevel(2) & sci::SC_FOLDLEVELHEADERFLAG, 0);

    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(listEntries(dialog, IDC_FS_STRUCT_LIST), (std::vector<std::wstring>{L"People"}));
    EXPECT_EQ(entries(dialog, IDC_FS_FILE_TYPE), (std::vector<std::wstring>{L"People"}));
    EXPECT_EQ(selected(dialog, IDC_FS_FILE_TYPE), 0);
    EXPECT_EQ(listEntries(dialog, IDC_FS_BLOCK_LIST), (std::vector<std::wstring>{L"Person"}));
    EXPECT_EQ(entries(dialog, IDC_FS_HEADER), (std::vector<std::wstring>{L"Person", L"Note"}));
    EXPECT_EQ(itemText(dialog, IDC_FS_PRIORITY), L"-2");
    // The file names REC002 alone as an end record, and it shows in the explicit list. The block's
    // own header and the end of the file are added by the editor as implicit ends.
    EXPECT_EQ(listEntries(dialog, IDC_FS_IMPLICIT_LIST),
              (std::vector<std::wstring>{L"Person", L"<End of File>"}));
    EXPECT_EQ(listEntries(dialog, IDC_FS_EXPLICIT_LIST), (std::vector<std::wstring>{L"Note"}));
    EXPECT_TRUE(shown(dialog, IDC_FS_BLOCK_NEW));
    EXPECT_FALSE(shown(dialog, IDC_FS_BLOCK_RESET));
    EXPECT_TRUE(on(dialog, IDC_FS_EXTRACT));
    Screenshot::save(dialog, L"fold-structures-editor");

    // The block now opens at Note lines: header Note, recursive, no explicit terminator.
    choose(dialog, IDC_FS_HEADER, 1);
    EXPECT_EQ(itemText(dialog, IDC_FS_BLOCK_ACCEPT), L"Accept*");
    EXPECT_TRUE(shown(dialog, IDC_FS_BLOCK_RESET));
    EXPECT_FALSE(on(dialog, IDC_FS_BLOCK_LIST)) << "pending edits lock the lists";
    EXPECT_FALSE(on(dialog, IDC_FS_STRUCT_LIST));
    EXPECT_FALSE(on(dialog, IDC_FS_APPEND)) << "no exchange while an edit is pending";
    // The box starts clear because the file says Recursive=N, so one click ticks it.
    click(dialog, IDC_FS_RECURSIVE);
    // The lists stay locked until the pane is accepted, and the block list then shows the block
    // under its new header.
    click(dialog, IDC_FS_BLOCK_ACCEPT);
    EXPECT_EQ(itemText(dialog, IDC_FS_BLOCK_ACCEPT), L"Accept");
    EXPECT_EQ(listEntries(dialog, IDC_FS_BLOCK_LIST), (std::vector<std::wstring>{L"Note"}));
    // Removes Note, the sole explicit end, which would otherwise remain as an end record of the
    // block it now heads.
    click(dialog, IDC_FS_TERM_DELETE);
    EXPECT_TRUE(listEntries(dialog, IDC_FS_EXPLICIT_LIST).empty());
    EXPECT_EQ(itemText(dialog, IDC_FS_SAVE), L"&Save as Primary Fold Structs*");
    Screenshot::save(dialog, L"fold-structures-editor-pending");

    click(dialog, IDC_FS_SAVE);
    EXPECT_TRUE(MessageBoxHook::records().empty());
    EXPECT_EQ(itemText(dialog, IDC_FS_SAVE), L"&Save as Primary Fold Structs");
    // The priority was not touched and moves with the block from REC001 to REC002. An empty end
    // list is still written, as a key without a value. The search text runs over all four lines,
    // so it checks their order as well.
    EXPECT_NE(savedFile().find("HeaderRecords=REC002\r\nREC002_Priority=-2\r\nREC002_Recursive=Y\r\n"
                               "REC002_EndRecords=\r\n"),
              std::string::npos)
        << savedFile();

    // The same button as at the start; the document is folded anew here by the structure just
    // saved.
    click(IDC_FOLD_APPLY_BTN);  // Re-Apply
    EXPECT_EQ(doc.foldLevel(0) & sci::SC_FOLDLEVELHEADERFLAG, 0) << "a Person line opens nothing now";
    EXPECT_NE(doc.foldLevel(2) & sci::SC_FOLDLEVELHEADERFLAG, 0) << "the Note line does";

    click(dialog, IDC_FS_CLOSE);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(MessageBoxHook::records().empty()) << "nothing unsaved: no question";
    EXPECT_EQ(openEditor(), dialog) << "one window, shown again";
}

// A good number goes in first, so that there is a valid text for the box to hold on to when the
// next one is refused.
TEST_F(FoldStructTest, ThePriorityBoxTakesASignedNumberOnly) {
    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    type(dialog, IDC_FS_PRIORITY, L"-12");
    EXPECT_EQ(itemText(dialog, IDC_FS_PRIORITY), L"-12");
    // The text is set as a whole and not typed key by key, so the refusal has to work on the
    // changed content and cannot rely on filtering key presses.
    type(dialog, IDC_FS_PRIORITY, L"-12a");
    EXPECT_EQ(itemText(dialog, IDC_FS_PRIORITY), L"-12") << "a letter is refused";
    click(dialog, IDC_FS_BLOCK_ACCEPT);
    click(dialog, IDC_FS_SAVE);
    // Saving shows that the refused text did not reach the block either: the file has -12.
    EXPECT_NE(savedFile().find("REC001_Priority=-12\r\n"), std::string::npos) << savedFile();
}

// The checks edit: an expression that does not parse is refused with the parser's place and
// nothing is written; a good one is saved under the header's _Checks key and shown again.
TEST_F(FoldStructTest, TheChecksEditSavesTheBlocksChecksAndRefusesOnesThatDoNotParse) {
    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(on(dialog, IDC_FS_CHECKS));
    EXPECT_EQ(itemText(dialog, IDC_FS_CHECKS), L"");
    // The text has 15 characters and lacks its closing bracket, so the parser fails at position
    // 16, one past the end, counting from 1.
    type(dialog, IDC_FS_CHECKS, L"F2=count(REC001");
    EXPECT_EQ(itemText(dialog, IDC_FS_BLOCK_ACCEPT), L"Accept*");
    // Save is clicked without Accept, so it has to check the pending block itself and stop before
    // it writes.
    click(dialog, IDC_FS_SAVE);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"Fold Structures Editor");
    EXPECT_NE(MessageBoxHook::records()[0].text.find(L"The Fold Block Checks do not parse: position 16: expected"),
              std::wstring::npos)
        << wideToUtf8(MessageBoxHook::records()[0].text);
    // Compared as a whole file, which shows that the refused Save did not write even the parts
    // that were valid.
    EXPECT_EQ(savedFile(), kFoldStructs);
    EXPECT_EQ(itemText(dialog, IDC_FS_CHECKS), L"F2=count(REC001") << "kept for the person to correct";

    // Drops the record of the refusal, so that the check below speaks for the second Save alone.
    MessageBoxHook::clear();
    type(dialog, IDC_FS_CHECKS, L"F2=count(REC001,REC002)");
    Screenshot::save(dialog, L"fold-structures-editor-checks");
    click(dialog, IDC_FS_SAVE);
    EXPECT_TRUE(MessageBoxHook::records().empty());
    // The value has an equals sign of its own, so the line has two; the key ends at the first.
    EXPECT_NE(savedFile().find("REC001_EndRecords=REC002\r\nREC001_Checks=F2=count(REC001,REC002)\r\n"),
              std::string::npos)
        << savedFile();
    // Fills the editor from the file again, so the text checked next has gone through writing and
    // reading and is not what was left in the box.
    click(dialog, IDC_FS_RELOAD);
    EXPECT_EQ(itemText(dialog, IDC_FS_CHECKS), L"F2=count(REC001,REC002)");
}

// Makes one pending edit, takes the editor through the dark-mode changes with it, then hides the
// panel twice: No keeps the editor with its edit, and Yes lets it go.
TEST_F(FoldStructTest, HidingThePanelAsksBeforeUnsavedEditsAreLost) {
    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    // Auto-apply belongs to the structure and not to a block, so the structure pane's Accept is
    // the one marked.
    click(dialog, IDC_FS_AUTO_APPLY);
    EXPECT_EQ(itemText(dialog, IDC_FS_STRUCT_ACCEPT), L"Accept*");

    // The host themes the editor (its dark-mode service; the test host records the requests).
    auto requests = [&] {
        int n = 0;
        // The comparison adds 1 for a request about this dialog and 0 for one about any other
        // window.
        for (const auto& request : host.darkModeRequests()) n += request.first == dialog;
        return n;
    };
    // Kept as a baseline, because how many requests are made at creation is not fixed; the test
    // asks for more after the change, not for a certain number.
    const int atCreation = requests();
    EXPECT_GE(atCreation, 1) << "themed when created";
    host.options().darkMode = true;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump(50);
    EXPECT_GT(requests(), atCreation) << "themed again on the change";
    // A host without the dark-mode service: the plug-in draws the dialog dark itself, which
    // the screenshot shows.
    host.options().minorVersion = 530;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump(50);
    Screenshot::save(dialog, L"fold-structures-editor-dark");
    // Back to a light host that has the service before the closing questions are tested.
    host.options().darkMode = false;
    host.options().minorVersion = 970;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump(50);

    // Queued first, since the question comes up while showPanel() is still running.
    MessageBoxHook::queueAnswers({IDNO});
    showPanel();  // hides the panel
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].caption, L"Fold Structures Editor");
    EXPECT_EQ(MessageBoxHook::records()[0].text, L"Discard changes?");
    // The second button of a Yes/No question is No, so pressing Enter without reading keeps the
    // edits.
    EXPECT_EQ(MessageBoxHook::records()[0].defaultButton(), static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "No keeps the editor and its edits";
    EXPECT_EQ(itemText(dialog, IDC_FS_STRUCT_ACCEPT), L"Accept*");

    // Brings the panel back, since showPanel() switches between shown and hidden. No answer is
    // queued because this call is not expected to ask; the next one hides the panel again and
    // does.
    showPanel();
    MessageBoxHook::queueAnswers({IDYES});
    showPanel();
    EXPECT_FALSE(IsWindowVisible(dialog));
}

// Runs extract and append in turn, with the editor closed in between to see that an open exchange
// dialog goes with it.
TEST_F(FoldStructTest, ExtractAndAppendGoThroughTheExchangeDialog) {
    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    click(dialog, IDC_FS_EXTRACT);
    HWND exchange = findDialog(L"Extract Fold Structure Data");
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(IsWindowVisible(exchange));
    std::wstring extracted(4096, L'\0');
    // The call returns the number of characters copied without the terminator, so the resize cuts
    // off the unused rest of the buffer.
    extracted.resize(static_cast<size_t>(GetDlgItemTextW(exchange, IDC_EXIM_TEXT, extracted.data(), 4096)));
    EXPECT_EQ(extracted.rfind(L"[FS001]\r\nFileType=FT001_PEOPLE\r\nFileLabel=People\r\n", 0), 0u)
        << extracted;
    click(dialog, IDC_FS_CLOSE);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowVisible(exchange)) << "the editor's close hides the exchange dialog it opened";

    ASSERT_EQ(openEditor(), dialog);
    click(dialog, IDC_FS_APPEND);
    exchange = findDialog(L"Append Fold Structure Data");
    ASSERT_NE(exchange, nullptr);
    // Uses the number FS001 and the label People again, both already taken, so appending must add
    // a second structure and not replace the first. Header and priority differ, which is how the
    // checks below tell the two apart.
    const wchar_t* text =
        L"[FS001]\r\nFileType=FT001_PEOPLE\r\nFileLabel=People\r\nHeaderRecords=REC002\r\nREC002_Priority=-"
        L"3\r\n";
    SendDlgItemMessageW(exchange, IDC_EXIM_TEXT, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(exchange, IDC_EXIM_TEXT, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    click(exchange, IDC_EXIM_APPEND_BTN);
    EXPECT_FALSE(IsWindowVisible(exchange));
    EXPECT_EQ(listEntries(dialog, IDC_FS_STRUCT_LIST), (std::vector<std::wstring>{L"People", L"People"}));
    // Both entries read People, so the selected index is what shows that the new one is current;
    // the block list and the priority then belong to it.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FS_STRUCT_LIST, LB_GETCURSEL, 0, 0), 1) << "the appended one";
    EXPECT_EQ(listEntries(dialog, IDC_FS_BLOCK_LIST), (std::vector<std::wstring>{L"Note"}));
    EXPECT_EQ(itemText(dialog, IDC_FS_PRIORITY), L"-3");
    EXPECT_EQ(itemText(dialog, IDC_FS_SAVE), L"&Save as Primary Fold Structs*");
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

// Deletes the one structure bound to the document's file type and expects the panel to notice at
// Save, without the document being opened again.
TEST_F(FoldStructTest, ASaveWithoutTheDocumentsStructureGreysApply) {
    // Apply has to be available at first, or finding it greyed at the end would prove nothing.
    ASSERT_TRUE(enabled(IDC_FOLD_APPLY_BTN));
    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    click(dialog, IDC_FS_STRUCT_DELETE);
    EXPECT_TRUE(listEntries(dialog, IDC_FS_STRUCT_LIST).empty());
    click(dialog, IDC_FS_SAVE);
    EXPECT_NE(savedFile().find("FoldStructCount=0\r\n"), std::string::npos) << savedFile();
    EXPECT_FALSE(enabled(IDC_FOLD_APPLY_BTN)) << "the document's structure is gone";
    click(IDC_FOLD_APPLY_BTN);
    EXPECT_EQ(document().foldLevel(0) & sci::SC_FOLDLEVELHEADERFLAG, 0);
}

// A label longer than the structure list is wide can be scrolled to, not cut (a file type
// this configuration lacks shows as its long section name).
TEST_F(FoldStructTest, TheStructureListScrollsToALongLabel) {
    const std::wstring label = L"Planets & Moons (Unit Separator), with their orbits";
    std::string text = kFoldStructs;
    // The count has to rise along with the added section; 17 is the length of the text replaced,
    // FoldStructCount=1.
    text.replace(text.find("FoldStructCount=1"), 17, "FoldStructCount=2");
    // Overwrites the file after SetUp has started the plug-in, so the second structure appears
    // only if the editor reads the file when it is opened.
    std::ofstream(host.configFolder() / L"Tavrel" / L"FoldStructs.ini", std::ios::binary)
        << text << "[FS002]\r\nFileType=FT009_PLANETS_AND_MOONS_UNIT_SEPARATOR_WITH_ORBITS\r\nFileLabel=" << wideToUtf8(label)
        << "\r\nHeaderRecords=REC001\r\n";
    HWND dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, IDC_FS_STRUCT_LIST);
    ASSERT_EQ(listEntries(dialog, IDC_FS_STRUCT_LIST).size(), 2u);
    HDC dc = GetDC(list);
    // Text is measured in the font selected into the device context, so the list's own font has to
    // go in; the default font would give another width. The old one is put back before the context
    // is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    // Measures the text as the list shows it, not the label written above, because an unknown file
    // type appears under its section name.
    const std::wstring shown = listEntries(dialog, IDC_FS_STRUCT_LIST)[1];
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    RECT client{};
    GetClientRect(list, &client);
    // A condition for the rest: a text that fits needs no scrolling, and the two checks below
    // would then say nothing.
    ASSERT_GT(size.cx, client.right) << "the label is wider than the list: " << wideToUtf8(shown);
    // A list box does not work out this width from its entries; it has to be set, in pixels, and
    // must cover the longest text.
    EXPECT_GE(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), size.cx);
    EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0) << "its scroll bar shows";
    Screenshot::save(dialog, L"fold-structures-editor-long-label");
}

// The two editors that had no menu command: the menu opens them without the panel's buttons.
TEST_F(FoldStructTest, TheMenuOpensTheFoldStructuresEditorAndDefineFieldTypes) {
    host.runCommand(command::DefineFoldStructures);
    host.pump(50);
    HWND editor = findDialog(L"Fold Structures Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(IsWindowVisible(editor));
    EXPECT_EQ(listEntries(editor, IDC_FS_STRUCT_LIST), (std::vector<std::wstring>{L"People"}));
    host.runCommand(command::DefineFieldTypes);
    host.pump(50);
    HWND fieldTypes = findDialog(L"Define Field Types");
    ASSERT_NE(fieldTypes, nullptr);
    EXPECT_TRUE(IsWindowVisible(fieldTypes));
}
