// An editor's column of six file buttons (ConfigFileButtonColumn) in a test dialog: texts,
// the save button's "*" in bold, extract and append locked while a pane is not clean, the
// discard question owned by the editor, and the exchange dialog opened for the editor.
#include <windows.h>

#include "EximFileTypeDialogIds.h"
#include "config/StoreConfigFiles.h"
#include "parts/FileButtonsTestDialog.h"
#include "parts/PartsFixture.h"

namespace {

// Tests the button column inside a live dialog from two sides: render is called directly to set
// the mark and the locks, while clicks pass through the dialog and leave their result in
// lastOutcome. SetUp opens the editor window first, since the checks address its controls by id.
// Extract and append share one exchange dialog, which records the editor as its caller.
class FileButtonsTest : public PartsFixture {
protected:
    void SetUp() override {
        editor.open(module(), host.window());
        ASSERT_NE(editor.window(), nullptr);
    }
    LONG weight(int id) const {
        LOGFONTW font{};
        // Without a font the weight stays 0, which equals neither FW_NORMAL (400) nor FW_BOLD
        // (700), so both checks would fail.
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(editor.window(), id, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font.lfWeight;
    }

    // The exchange dialog needs files and the editor needs both, so the declaration order must
    // stay.
    StoreConfigFiles files;
    EximFileTypeDialog exchange{nppHost, files};
    FileButtonsTestDialog editor{exchange, files};
};

}  // namespace

TEST_F(FileButtonsTest, TextsMarksAndLocks) {
    const std::wstring texts[] = {L"&Save as Primary Configuration", L"&Reload Primary Configuration",
                                  L"&Load Backup Configuration",     L"&View Backup Folder",
                                  L"E&xtract Selected File Type Data", L"&Append New File Type Data"};
    // The ids run without a gap in the order of the texts: index 0 is 9191 (save) and index 4 is
    // 9195 (extract).
    for (int i = 0; i < 6; ++i) EXPECT_EQ(text(editor.window(), 9191 + i), texts[i]);

    editor.column.render(false, false, {});
    EXPECT_EQ(text(editor.window(), 9191), L"&Save as Primary Configuration*");
    EXPECT_EQ(weight(9191), FW_BOLD);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(editor.window(), 9195)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(editor.window(), 9196)));
    Screenshot::save(editor.window(), L"file-buttons-unsaved");

    // Rendering again on the same window shows that star, bold font and locks are taken back, not
    // just applied once.
    editor.column.render(true, true, {});
    EXPECT_EQ(text(editor.window(), 9191), L"&Save as Primary Configuration");
    EXPECT_EQ(weight(9191), FW_NORMAL);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(editor.window(), 9195)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(editor.window(), 9196)));
}

TEST_F(FileButtonsTest, ReloadAsksFirstAndAppendOpensTheExchangeDialogForTheEditor) {
    editor.unsaved = true;
    // The question is modal, so its answer is queued before the click.
    MessageBoxHook::queueAnswers({IDNO});
    click(editor.window(), 9192);
    ASSERT_EQ(MessageBoxHook::records().size(), 1u);
    const MessageBoxRecord& box = MessageBoxHook::records()[0];
    EXPECT_EQ(box.owner, editor.window());
    EXPECT_EQ(box.caption, L"File Type Metadata Editor");
    EXPECT_EQ(box.text, L"Discard changes?");
    EXPECT_EQ(box.buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(box.defaultButton(), static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_EQ(box.icon(), static_cast<UINT>(MB_ICONQUESTION));
    ASSERT_TRUE(editor.lastOutcome);
    EXPECT_FALSE(editor.lastOutcome->effects.reload) << "No keeps the edits";

    // The edits are still unsaved after No, so the second click asks again and needs an answer of
    // its own.
    MessageBoxHook::queueAnswers({IDYES});
    click(editor.window(), 9192);
    EXPECT_TRUE(editor.lastOutcome->effects.reload);

    click(editor.window(), 9196);
    ASSERT_TRUE(exchange.hasWindow());
    EXPECT_TRUE(IsWindowVisible(exchange.window()));
    EXPECT_EQ(exchange.caller(), editor.window());
    EXPECT_EQ(text(exchange.window(), IDC_EXIM_CLOSE_BTN), L"&Cancel");
    // The exchange dialog is still open in append mode here; extracting must switch that window
    // over.
    click(editor.window(), 9195);
    EXPECT_EQ(text(exchange.window(), IDC_EXIM_CLOSE_BTN), L"&Close") << "the same dialog, now extracting";
    EXPECT_EQ(editor.lastOutcome->button, ConfigFileButtons::Button::Extract);
}
