// The Jump to Field dialog in the test host: its list, the sequence numbers, the flash
// duration, the jump with its caret flash, and the two refusals.
#include "PanelTestSupport.h"

namespace {

class JumpToFieldTest : public PanelFixture {
protected:
    void SetUp() override {
        startPlugin();
        viewPeople();
    }
    HWND openDialog() {
        click(IDC_VIZ_JUMP_BTN);
        return findDialog(L"Jump to Field");
    }
    // Moves the track bar as the user's drag does: the position, then the scroll message.
    static void dragFlashSlider(HWND dialog, int seconds) {
        HWND slider = GetDlgItem(dialog, IDC_JUMP_FLASH_SLIDER);
        SendMessageW(slider, TBM_SETPOS, TRUE, seconds);
        SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, seconds), reinterpret_cast<LPARAM>(slider));
    }
};

}  // namespace

TEST_F(JumpToFieldTest, ListsTheCaretLineFieldsAndJumpsWithAFlash) {
    moveCaret(4);  // in Name of 17|Ann|x
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(entries(dialog, IDC_JUMP_FIELD_LIST), (std::vector<std::wstring>{L"Id", L"Name", L"Code"}));
    EXPECT_EQ(selected(dialog, IDC_JUMP_FIELD_LIST), 1) << "the caret's field";
    HWND slider = GetDlgItem(dialog, IDC_JUMP_FLASH_SLIDER);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 10);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 1);
    wchar_t seconds[8] = {};
    GetDlgItemTextW(dialog, IDC_JUMP_FLASH_VALUE, seconds, 8);
    EXPECT_STREQ(seconds, L"1");
    Screenshot::save(dialog, L"jump-to-field");

    choose(dialog, IDC_JUMP_FIELD_LIST, 2);
    int caretStyle = document().caretStyle();
    click(dialog, IDC_JUMP_JUMP_BTN);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(caret(), 7) << "the first byte of Code";
    // The flash: a block caret for CaretFlashSeconds (1 here), then the old style again.
    bool sawBlock = false;
    for (int i = 0; i < 20 && !sawBlock; ++i) {
        host.pump(25);
        sawBlock = document().caretStyle() == sci::CARETSTYLE_BLOCK;
    }
    EXPECT_TRUE(sawBlock);
    // The worker ends with SCI_BRACEHIGHLIGHT(caret, -1); wait for it, so that no worker is
    // left running when the plug-in is unloaded at the end of the test.
    for (int i = 0; i < 100 && document().braceHighlight().first != 7; ++i) host.pump(25);
    host.pump(100);
    EXPECT_EQ(document().caretStyle(), caretStyle);
    EXPECT_EQ(document().braceHighlight(), (std::pair<sci::Position, sci::Position>{7, -1}));
    EXPECT_TRUE(MessageBoxHook::records().empty());
}

TEST_F(JumpToFieldTest, SequenceNumbersKeepTheSelectionAndAreRemembered) {
    moveCaret(4);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    choose(dialog, IDC_JUMP_FIELD_LIST, 2);
    click(dialog, IDC_JUMP_SEQ_NUMBERS);
    EXPECT_EQ(entries(dialog, IDC_JUMP_FIELD_LIST),
              (std::vector<std::wstring>{L"01. Id", L"02. Name", L"03. Code"}));
    EXPECT_EQ(selected(dialog, IDC_JUMP_FIELD_LIST), 2);
    click(dialog, IDC_JUMP_CANCEL_BTN);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(caret(), 4) << "Cancel does not move the caret";

    HWND again = openDialog();
    EXPECT_EQ(again, dialog) << "one window, shown again";
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_JUMP_SEQ_NUMBERS, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(entries(dialog, IDC_JUMP_FIELD_LIST)[0], L"01. Id");
}

TEST_F(JumpToFieldTest, TrackBarStoresTheFlashDuration) {
    moveCaret(4);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dragFlashSlider(dialog, 7);
    wchar_t seconds[8] = {};
    GetDlgItemTextW(dialog, IDC_JUMP_FLASH_VALUE, seconds, 8);
    EXPECT_STREQ(seconds, L"7");
    wchar_t stored[16] = {};
    GetPrivateProfileStringW(L"Preferences", L"CaretFlashSeconds", L"", stored, 16,
                             (host.configFolder() / L"Tavrel" / L"Preferences.ini").c_str());
    EXPECT_STREQ(stored, L"7");
}

TEST_F(JumpToFieldTest, RefusesWhenTheRecordTypeOrTheDocumentChanged) {
    struct Case {
        const char* name;
        std::wstring expected;
    };
    moveCaret(4);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    moveCaret(document().lineStart(2) + 2);  // a Note line
    sci::Position before = caret();
    click(dialog, IDC_JUMP_JUMP_BTN);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    const MessageBoxRecord& recordType = MessageBoxHook::records()[0];
    EXPECT_EQ(recordType.caption, L"Jump to Field");
    EXPECT_EQ(recordType.text,
              L"Caret has moved to a different Record Type.\r\n\r\nUnable to jump to the specified field.");
    EXPECT_EQ(recordType.icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(caret(), before);

    MessageBoxHook::clear();
    moveCaret(4);
    dialog = openDialog();
    openText("no file type here\r\n");  // another document, without a file type
    choose(IDC_VIZ_FILE_TYPE_LIST, 0);
    click(dialog, IDC_JUMP_JUMP_BTN);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::records()[0].text,
              L"The currently active document is of a different File Type.\r\n\r\n"
              L"Unable to jump to the specified field.");
    EXPECT_EQ(caret(), 0);
}

TEST_F(JumpToFieldTest, NothingOpensForADocumentWithoutFileType) {
    openText("plain text\r\n");
    choose(IDC_VIZ_FILE_TYPE_LIST, 0);
    host.runCommand(4);  // the menu command "&Jump to Field"
    host.pump();
    HWND dialog = findDialog(L"Jump to Field");
    EXPECT_TRUE(dialog == nullptr || !IsWindowVisible(dialog));
}

// The host unloads plug-ins at exit, possibly while a flash worker sleeps: the worker keeps
// the library mapped until it has finished, and the library goes when it ends.
TEST_F(JumpToFieldTest, UnloadingTheLibraryDuringAFlashWaitsForTheWorker) {
    moveCaret(4);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dragFlashSlider(dialog, 2);
    choose(dialog, IDC_JUMP_FIELD_LIST, 2);
    ULONGLONG jumped = GetTickCount64();
    click(dialog, IDC_JUMP_JUMP_BTN);
    bool sawBlock = false;
    for (int i = 0; i < 40 && !sawBlock; ++i) {
        host.pump(25);
        sawBlock = document().caretStyle() == sci::CARETSTYLE_BLOCK;
    }
    ASSERT_TRUE(sawBlock) << "a flash runs";

    std::filesystem::path root = host.root();
    ownedHost.reset();  // shutdown, windows destroyed, FreeLibrary
    EXPECT_NE(GetModuleHandleW(L"Tavrel.dll"), nullptr) << "still mapped while the worker sleeps";
    bool unloaded = false;
    for (int i = 0; i < 100 && !unloaded; ++i) {
        Sleep(50);
        unloaded = GetModuleHandleW(L"Tavrel.dll") == nullptr;
    }
    EXPECT_TRUE(unloaded) << "the worker gives the library back when it ends";
    // Past the flash's end: a worker waking in unmapped code would have crashed the process.
    while (GetTickCount64() - jumped < 3000) Sleep(50);
    std::error_code error;
    std::filesystem::remove_all(root, error);
}
