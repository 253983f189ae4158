// The configuration exchange dialog (EximFileTypeDialog) in front of the test host: its two
// modes, a real append request reaching an editor's window, texts beyond the 32,767
// characters of a fixed buffer, and the platform's file dialogs answered as a person would.
#include <windows.h>

#include <fstream>
#include <iterator>

#include "EximFileTypeDialogIds.h"
#include "config/StoreConfigFiles.h"
#include "config/TextConvert.h"
#include "parts/PartsFixture.h"
#include "win/dialogs/EximFileTypeDialog.h"

namespace {

// Drives the dialog through window messages, as a user's input would reach it: a test opens it
// with showExchange, fills the edit box, clicks a button and then compares the controls, the
// requests the editor recorded and the message boxes. The helpers reach the controls through
// window(), so showExchange has to come first. The editor is passed anew with each opening, and
// its recorded requests show what an append delivered. Text is compared with CR LF line ends
// throughout, the form the box holds.
class ExchangeDialogTest : public PartsFixture {
protected:
    HWND window() const { return dialog.window(); }
    // As a paste over the whole text does.
    void type(const std::wstring& text) {
        // Selecting from 0 to -1 marks the whole text, so the insertion replaces it. EM_REPLACESEL
        // obeys the edit control's text limit, as typing does, whereas setting the window text
        // would bypass it and hide a limit that is too small.
        SendDlgItemMessageW(window(), IDC_EXIM_TEXT, EM_SETSEL, 0, -1);
        SendDlgItemMessageW(window(), IDC_EXIM_TEXT, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }
    std::wstring boxText() const {
        HWND box = GetDlgItem(window(), IDC_EXIM_TEXT);
        // The reported length excludes the terminating null, hence the extra character; resize
        // then drops it again. For "abc" the buffer has 4 characters, GetWindowTextW returns 3 and
        // the result has 3. An empty box gives an empty string.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    std::wstring fontFace() const {
        LOGFONTW font{};
        // A control without a font of its own answers WM_GETFONT with null; GetObjectW then fills
        // nothing in and the face name stays empty.
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(window(), IDC_EXIM_TEXT, WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font.lfFaceName;
    }
    // A text of many fold structures, well beyond 32,767 characters.
    static std::wstring largeText() {
        std::wstring text;
        // The size is tested before each block is added, so the loop ends at or just above 40000.
        // A block has 85 characters: 471 blocks make 40035, and the closing section brings the
        // text to 40057. The distinct last section makes a lost tail show up in a comparison.
        for (int i = 1; text.size() < 40000; ++i) {
            wchar_t header[32];
            swprintf(header, 32, L"[FS%03d]\r\n", i);
            text += header;
            text += L"FileType=FT001_A_FILE_TYPE_WITH_A_LONG_SECTION_NAME\r\nFileLabel=A file type\r\n";
        }
        return text + L"[LAST]\r\nFileType=END\r\n";
    }
    static std::string readFile(const std::filesystem::path& path) {
        // Binary mode keeps CR LF as it is on disk; text mode would turn it into LF and hide wrong
        // line ends. A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Members are built in this order, so files exists before the dialog that is constructed with
    // it, and is destroyed after it.
    StoreConfigFiles files;
    EximFileTypeDialog dialog{nppHost, files};
    RecordingEditor editor{module(), host.window()};
};

}  // namespace

TEST_F(ExchangeDialogTest, ExtractAndAppendModesShowTheirCaptionsAndButtons) {
    dialog.showExchange(editor, ExchangeKind::Themes, true);
    ASSERT_NE(window(), nullptr);
    // The text is set after showExchange because opening the dialog empties the box.
    dialog.setText(L"[Ocean]\r\nCount=1\r\nBFBI_00=FF0000 00FFFF 1 0\r\nEOL=000000 FFFFFF 0 0\r\n");
    host.pump(20);
    EXPECT_TRUE(IsWindowVisible(window()));
    wchar_t caption[128] = {};
    GetWindowTextW(window(), caption, 128);
    EXPECT_STREQ(caption, L"Extract Viewer Theme Data");
    EXPECT_EQ(text(window(), IDC_EXIM_LABEL), L"Viewer Theme Data:");
    EXPECT_EQ(text(window(), IDC_EXIM_CLOSE_BTN), L"&Close");
    EXPECT_TRUE(visible(window(), IDC_EXIM_SAVE_BTN));
    EXPECT_FALSE(visible(window(), IDC_EXIM_LOAD_BTN));
    EXPECT_FALSE(visible(window(), IDC_EXIM_APPEND_BTN));
    EXPECT_EQ(fontFace(), L"Consolas");
    EXPECT_EQ(GetFocus(), GetDlgItem(window(), IDC_EXIM_TEXT));
    EXPECT_TRUE(host.modelessDialogs().count(window())) << "registered with the host";
    Screenshot::save(window(), L"exchange-extract");
    setDarkMode(true);
    Screenshot::save(window(), L"exchange-extract-dark");
    setDarkMode(false);

    // The dialog is reopened without being closed, in the other mode and for another kind, so
    // caption, label and buttons must be switched on every opening and not just when the window is
    // created.
    dialog.showExchange(editor, ExchangeKind::FileTypes, false);
    host.pump(20);
    GetWindowTextW(window(), caption, 128);
    EXPECT_STREQ(caption, L"Append File Type Metadata");
    EXPECT_EQ(text(window(), IDC_EXIM_LABEL), L"File Type Metadata:");
    EXPECT_EQ(boxText(), L"") << "every opening empties the box";
    EXPECT_EQ(text(window(), IDC_EXIM_CLOSE_BTN), L"&Cancel");
    EXPECT_EQ(text(window(), IDC_EXIM_APPEND_BTN), L"&Append File Type(s)");
    EXPECT_FALSE(visible(window(), IDC_EXIM_SAVE_BTN));
    EXPECT_TRUE(visible(window(), IDC_EXIM_LOAD_BTN));
    EXPECT_TRUE(visible(window(), IDC_EXIM_APPEND_BTN));
    type(L"[FT001_NEW]\r\nFileLabel=New\r\nDelimiter=|\r\n");
    Screenshot::save(window(), L"exchange-append");
    setDarkMode(true);
    Screenshot::save(window(), L"exchange-append-dark");
    setDarkMode(false);

    click(window(), IDC_EXIM_CLOSE_BTN);
    EXPECT_FALSE(IsWindowVisible(window()));
    EXPECT_TRUE(editor.requests.empty()) << "Cancel appends nothing";
}

TEST_F(ExchangeDialogTest, AppendHandsTheWholeTextToTheEditorAndRemovesTheFile) {
    dialog.showExchange(editor, ExchangeKind::FoldStructs, false);
    const std::wstring typed = largeText();
    type(typed);
    // Checked before the click, so that a cut made by the box can be told from one made while the
    // file is written.
    EXPECT_EQ(boxText().size(), typed.size()) << "the box takes more than 32,767 characters";
    click(window(), IDC_EXIM_APPEND_BTN);

    ASSERT_EQ(editor.requests.size(), 1u);
    const RecordingEditor::Request& request = editor.requests[0];
    EXPECT_EQ(request.wParam, 0u);
    // The editor notes the file's existence and content while it handles the request; by the time
    // of these checks the file has been deleted again.
    EXPECT_TRUE(request.existed);
    const std::filesystem::path file(request.path);
    EXPECT_EQ(file.parent_path(), ConfigStore::backupFolder());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(file.filename().wstring().rfind(L"Brask_", 0), 0u) << file;
    EXPECT_EQ(request.text, wideToUtf8(typed)) << "nothing cut off";
    EXPECT_FALSE(std::filesystem::exists(file)) << "the temporary file is gone afterwards";
    EXPECT_FALSE(IsWindowVisible(window()));
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

TEST_F(ExchangeDialogTest, AnAppendTheEditorRefusesShowsTheDialogAgainWithItsText) {
    dialog.showExchange(editor, ExchangeKind::FileTypes, false);
    type(L"[FT001_A]\r\nFileLabel=A\r\n");
    // An answer of 0 is the editor's refusal. The temporary file must go in this case too, while
    // the typed text stays for another try.
    editor.answer = 0;
    click(window(), IDC_EXIM_APPEND_BTN);
    ASSERT_EQ(editor.requests.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(boxText(), L"[FT001_A]\r\nFileLabel=A\r\n");
    EXPECT_FALSE(std::filesystem::exists(editor.requests[0].path));
}

TEST_F(ExchangeDialogTest, ClosedTheDialogHandsTheKeyboardBackToItsEditor) {
    // The dialog's owner is the host window, which the platform would activate next.
    ShowWindow(host.window(), SW_SHOW);
    ShowWindow(editor.window(), SW_SHOW);
    dialog.showExchange(editor, ExchangeKind::Themes, true);
    SetActiveWindow(window());
    // Without this precondition the last check could pass although the dialog never held the
    // activation.
    ASSERT_EQ(GetActiveWindow(), window());
    click(window(), IDC_EXIM_CLOSE_BTN);
    EXPECT_FALSE(IsWindowVisible(window()));
    EXPECT_EQ(GetActiveWindow(), editor.window());
}

TEST_F(ExchangeDialogTest, AnAppendWithoutASectionIsReportedAndTheDialogStays) {
    dialog.showExchange(editor, ExchangeKind::FileTypes, false);
    // A key without a section header above it is turned down before the editor is asked.
    type(L"FileLabel=only keys\r\n");
    click(window(), IDC_EXIM_APPEND_BTN);
    EXPECT_TRUE(editor.requests.empty());
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    const MessageBoxRecord& box = MessageBoxHook::records()[0];
    EXPECT_EQ(box.owner, window());
    EXPECT_EQ(box.caption, L"Append File Type Metadata");
    EXPECT_EQ(box.icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(boxText(), L"FileLabel=only keys\r\n");
    // is_empty throws when the folder does not exist, so the check also needs the backup folder to
    // be there.
    EXPECT_TRUE(std::filesystem::is_empty(ConfigStore::backupFolder())) << "no temporary file left";
}

TEST_F(ExchangeDialogTest, LoadAndSaveGoThroughThePlatformsFileDialogs) {
    // A file saved with LF line ends and larger than a fixed 32,767-character buffer.
    const std::filesystem::path source = host.root() / L"large.ini";
    std::string bytes = wideToUtf8(largeText());
    // Erasing one character at the match removes the CR and leaves the LF at the same index, where
    // the next search resumes: "a\r\nb" becomes "a\nb".
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) bytes.erase(at, 1);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the dialog reads it.
    std::ofstream(source, std::ios::binary) << bytes;

    dialog.showExchange(editor, ExchangeKind::FoldStructs, false);
    // The answer is registered before the click because the file dialog is modal and has to be
    // answered while it is open.
    whenShown(L"Open Backup Configuration File", [&](HWND chooser) { chooseInFileDialog(chooser, source.wstring()); });
    click(window(), IDC_EXIM_LOAD_BTN);
    EXPECT_TRUE(answered());
    EXPECT_EQ(boxText(), largeText()) << "the whole file, with CR LF line ends";

    dialog.showExchange(editor, ExchangeKind::FoldStructs, true);
    dialog.setText(L"[FS001]\r\nFileType=FT001_A\r\n");
    const std::filesystem::path target = host.root() / L"saved.ini";
    whenShown(L"Save Backup Configuration File", [&](HWND chooser) { chooseInFileDialog(chooser, target.wstring()); });
    click(window(), IDC_EXIM_SAVE_BTN);
    EXPECT_TRUE(answered());
    // The exact comparison also rules out a byte order mark and doubled CRs.
    EXPECT_EQ(readFile(target), "[FS001]\r\nFileType=FT001_A\r\n");

    // Posting lets this callback return before the chooser handles the cancel command.
    whenShown(L"Save Backup Configuration File", [](HWND chooser) { PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0); });
    click(window(), IDC_EXIM_SAVE_BTN);
    EXPECT_TRUE(answered());
    EXPECT_TRUE(IsWindowVisible(window())) << "a cancelled choice changes nothing";
    EXPECT_TRUE(MessageBoxHook::records().empty());
}
