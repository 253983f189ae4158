// The worked example of the "Add your own file type" page in the viewer panel: coloured as
// the page says, with the cursor position data the page shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddFileTypeExample.h"
#include "config/ConfigStore.h"
#include "config/StyleValue.h"
#include "config/TextConvert.h"
#include "folding/FoldCommands.h"
#include "folding/FoldView.h"
#include "headless/MemoryDocument.h"
#include "navigation/CursorData.h"
#include "viewer/ViewerHub.h"

namespace {

using namespace example_test;

// The Folding group of the panel: the level menu answers with the command of one entry.
class MenuFoldView : public FoldView {
public:
    explicit MenuFoldView(int command) : command_(command) {}
    void setApplyCaption(bool) override {}
    void enableApply(bool) override {}
    void enableRemove(bool) override {}
    void showWaitCursor(bool) override {}
    int showFoldLevelMenu(bool) override { return command_; }
    int screenDpiX() override { return 96; }

private:
    int command_;
};

// Showing the panel on the example: detected, coloured with Ocean (the branch line, the second
// record type, starts its rotation three styles on) and Slate, call numbers in the Shelf Mark
// field type and dates in Date, and the cursor data the page shows.
TEST_F(AddFileTypeExample, ThePanelColoursItAndShowsTheCursorDataOfThePage) {
    Editor editor = open(snippet("library-loans.tsv"));
    MemoryDocument& doc = *host_->currentDocument();
    ViewerHub hub(*host_);
    ASSERT_TRUE(hub.initialise());
    hub.display(true);
    ASSERT_EQ(hub.documents().documentFileType(), kFileType);
    EXPECT_EQ(hub.documents().documentTheme(), L"Ocean");

    auto styleOf = [&](Editor::Line line, const std::string& value) {
        const std::string text = editor.lineText(line);
        return doc.styleDefinition(
            doc.styleAt(editor.positionFromLine(line) + static_cast<Editor::Position>(text.find(value))));
    };
    auto expectStyle = [](const MemoryDocument::StyleDefinition& drawn, const std::string& styleText) {
        StyleValue style;
        ASSERT_TRUE(parseStylePrefix(styleText, style)) << styleText;
        EXPECT_EQ(drawn.back, style.back) << styleText;
        EXPECT_EQ(drawn.fore, style.fore) << styleText;
        EXPECT_EQ(drawn.bold(), style.bold != 0) << styleText;
    };
    expectStyle(styleOf(2, "QA76.73"), ConfigStore::readFieldTypeStyle(std::string_view("Shelf Mark")));
    expectStyle(styleOf(2, "2026-03-09"), ConfigStore::readFieldTypeStyle(std::string_view("Date")));
    expectStyle(styleOf(0, "Riverside"), wideToUtf8(ConfigStore::readThemeText(L"Slate", "BFBI_01")));
    expectStyle(styleOf(1, "B01"), wideToUtf8(ConfigStore::readThemeText(L"Ocean", "BFBI_04")));

    // The caret on the 3 of the first loan's due date 2026-03-09.
    const std::string loan = editor.lineText(2);
    editor.gotoPos(editor.positionFromLine(2) + static_cast<Editor::Position>(loan.find("2026-03-09") + 6));
    hub.refreshView();
    const std::wstring shown = buildCursorData(editor, hub.caretLine(), hub.loadedFileType(), 1).text;
    const std::wstring expected =
        L"  Record Type: Loan\r\n"
        L"Record Field#: 7/7 [Cursor/Defined]\r\n"
        L"  Field Label: Due:Date\r\n"
        L"  Field Start: 71\r\n"
        L"  Field Width: 10\r\n"
        L" Field Column: 7\r\n"
        L"    ANSI Byte: 0x33 [51]";
    EXPECT_EQ(shown, expected);
    EXPECT_NE(readBytes(kDocs / "add-file-type.html").find(asPageText(wideToUtf8(expected))),
              std::string::npos);
}

// Shown in the panel, the fold structure applies by itself; Fold » Level 2 folds both
// branches and leaves the header, the two branch lines and the file trailer on screen.
TEST_F(AddFileTypeExample, FoldLevelTwoLeavesTheHeaderTheBranchesAndTheTrailer) {
    open(snippet("library-loans.tsv"));
    MemoryDocument& doc = *host_->currentDocument();
    ViewerHub hub(*host_);
    MenuFoldView view(2);  // "Level 2"
    FoldCommands commands(*host_, hub.documents(), hub.loadedFileType(), view, [&hub] { hub.refreshView(); });
    hub.setFoldHooks(&commands);
    ASSERT_TRUE(hub.initialise());
    hub.display(true);
    EXPECT_TRUE(hub.documents().documentFoldApplied());
    commands.onFold();
    std::vector<Editor::Line> shown;
    for (Editor::Line line = 0; line + 1 < doc.lineCount(); ++line) {
        if (doc.lineVisible(line)) shown.push_back(line);
    }
    EXPECT_EQ(shown, (std::vector<Editor::Line>{0, 1, 7, 11}));  // HDR, BRN B01, BRN B02, TRL
}

}  // namespace
