// The Folding group's commands over a headless document: automatic and requested application,
// the fold margin, folding by level, Toggle Line and Remove.
#include <gtest/gtest.h>

#include "document/RecordTypeLoader.h"
#include "folding/ConfigFolder.h"
#include "folding/FoldCommands.h"
#include "folding/FoldLevels.h"
#include "headless/HeadlessHost.h"

namespace {

// Stands in for the panel: each setter stores its last value in a public field the tests read, and
// the menu answer and DPI are preset by a test before it runs a command.
class FakeFoldView : public FoldView {
public:
    void setApplyCaption(bool reApply) override { reApplyCaption = reApply; }
    void enableApply(bool enabled) override { applyEnabled = enabled; }
    void enableRemove(bool enabled) override { removeEnabled = enabled; }
    void showWaitCursor(bool wait) override {
        // Showing adds one and restoring subtracts one, while waits counts only the shows. One
        // balanced pair therefore leaves waits at 1 and waitDepth at 0, and a missing restore
        // leaves a positive depth.
        waitDepth += wait ? 1 : -1;
        if (wait) ++waits;
    }
    int showFoldLevelMenu(bool forFold) override {
        lastMenuForFold = forFold;
        return menuAnswer;
    }
    int screenDpiX() override { return dpi; }

    bool reApplyCaption = false;
    bool applyEnabled = false;
    bool removeEnabled = false;
    int waitDepth = 0;  // back at 0 when every wait cursor was restored
    int waits = 0;
    bool lastMenuForFold = false;
    // The menu command handed back to the caller: 0 stands for a dismissed menu, 1 to 10 pick the
    // depth one lower, and 255 picks every level.
    int menuAnswer = 0;
    int dpi = 96;
};

// Each marker is a pattern anchored at the line start, so the first letter decides the record
// type: F, B, D, T and E give REC001 to REC005. A line such as "x" matches none of them.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_BATCHES\r\n\r\n[FT001_BATCHES]\r\nFileLabel=Batches\r\nDelimiter=|\r\n"
    "RecordTypes=REC001,REC002,REC003,REC004,REC005\r\n"
    "REC001_Marker=^F\r\nREC002_Marker=^B\r\nREC003_Marker=^D\r\nREC004_Marker=^T\r\nREC005_Marker=^E\r\n";

// Builds a structure with file blocks (REC001 to REC005) around batch blocks (REC002 to REC004).
// The argument becomes the FoldLevelAuto value, so a test chooses between automatic application
// ("Y") and application on request only.
std::string foldStructs(const char* autoApply) {
    return std::string(
               "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT001_BATCHES\r\nFoldLevelAuto=") +
           autoApply +
           "\r\nHeaderRecords=REC001,REC002\r\nREC001_Priority=1\r\nREC001_EndRecords=REC005\r\n"
           "REC002_Priority=2\r\nREC002_EndRecords=REC004\r\n";
}

// Lines: 0 F, 1 B, 2 D, 3 T, 4 B, 5 D, 6 T, 7 E, 8 x (outside every block).
const char* const kDocument = "F|file\nB|1\nD|a\nT|1\nB|2\nD|b\nT|2\nE|end\nx\n";

// Gives every test an open nine-line document with its file type set and its record types loaded.
// The fold structures are left to the test, which must write them before it runs a command that
// looks them up.
class FoldCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the record types are read below, because they come from this file.
        folder.write(ConfigFile::Viewer, kViewer);
        host.openDocument("/data/batches.dsv", kDocument);
        documents.panelVisible = true;
        documents.setDocumentFileType("FT001_BATCHES");
        loaded.key = "FT001_BATCHES";
        loaded.recordTypes = readRecordTypes("FT001_BATCHES", Editor());
    }
    MemoryDocument& document() { return *host.currentDocument(); }
    void caretOn(int line) { document().editor().gotoPos(document().lineStart(line)); }
    // Covers the nine text lines and leaves out the empty one after the final line feed. The depth
    // carries no header flag, so tests check headers separately with isFoldHeader.
    std::vector<int> depths() {
        std::vector<int> result;
        for (int line = 0; line < 9; ++line) result.push_back(foldDepth(document().foldLevel(line)));
        return result;
    }

    // Members are built in this order and destroyed in reverse: the configuration store is
    // initialised before anything can read it, and the folder is removed last. The commands come
    // at the end because their constructor takes the members above.
    ConfigFolder folder;
    HeadlessHost host;
    DocumentViewStates documents{host};
    LoadedFileType loaded;
    FakeFoldView view;
    int refreshes = 0;
    FoldCommands commands{host, documents, loaded, view, [this] { ++refreshes; }};
};

TEST_F(FoldCommandsTest, AutomaticApplicationSetsLevelsButtonsAndMargin) {
    folder.write(ConfigFile::FoldStructs, foldStructs("Y"));
    // Set before the application, since the margin width is computed while the structure is being
    // applied.
    view.dpi = 144;
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_EQ(documents.documentFoldStructSection(), "FS001");
    EXPECT_TRUE(documents.documentFoldApplied());
    EXPECT_EQ(depths(), (std::vector<int>{0, 1, 2, 2, 1, 2, 2, 1, 0}));
    EXPECT_TRUE(isFoldHeader(document().foldLevel(4)));
    EXPECT_TRUE(view.applyEnabled);
    EXPECT_TRUE(view.reApplyCaption);
    EXPECT_TRUE(view.removeEnabled);
    EXPECT_EQ(view.waits, 1);
    EXPECT_EQ(view.waitDepth, 0);

    MemoryDocument::Margin margin = document().margin(3);
    EXPECT_EQ(margin.type, sci::SC_MARGIN_SYMBOL);
    EXPECT_EQ(margin.mask, sci::SC_MASK_FOLDERS);
    EXPECT_TRUE(margin.sensitive);
    EXPECT_EQ(margin.width, 21);  // 14 pixels at 96 DPI, scaled to 144
    EXPECT_EQ(document().foldFlags(), 20);
    EXPECT_EQ(document().markerSymbol(sci::SC_MARKNUM_FOLDEROPEN), sci::SC_MARK_BOXMINUS);
    EXPECT_EQ(document().markerSymbol(sci::SC_MARKNUM_FOLDER), sci::SC_MARK_BOXPLUS);
    EXPECT_EQ(document().markerSymbol(sci::SC_MARKNUM_FOLDEREND), sci::SC_MARK_BOXPLUSCONNECTED);
}

TEST_F(FoldCommandsTest, AppliesOncePerDocumentUnlessTheButtonClearsTheFlag) {
    folder.write(ConfigFile::FoldStructs, foldStructs("Y"));
    commands.autoApplyFoldStruct("FT001_BATCHES");
    // Damages one level by hand, from depth 2 to 0, so that a later recomputation can be told from
    // a skipped one.
    document().editor().setFoldLevel(2, kFoldBase);
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_EQ(foldDepth(document().foldLevel(2)), 0);  // the second automatic application is skipped
    commands.onApply();
    EXPECT_EQ(foldDepth(document().foldLevel(2)), 2);  // Re-Apply recomputes
    EXPECT_EQ(document().focusRequests(), 1);
}

TEST_F(FoldCommandsTest, AStructureNotAppliedAutomaticallyOnlyEnablesApply) {
    // "Yes" does not count as "Y": the structure is found and remembered for the document, but its
    // levels wait for the button.
    folder.write(ConfigFile::FoldStructs, foldStructs("Yes"));
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_EQ(documents.documentFoldStructSection(), "FS001");
    EXPECT_FALSE(documents.documentFoldApplied());
    EXPECT_TRUE(view.applyEnabled);
    EXPECT_FALSE(isFoldHeader(document().foldLevel(0)));
    commands.onApply();
    EXPECT_TRUE(documents.documentFoldApplied());
    EXPECT_TRUE(isFoldHeader(document().foldLevel(0)));
}

TEST_F(FoldCommandsTest, WithoutAStructureApplyIsDisabledAndNothingIsWritten) {
    folder.write(ConfigFile::FoldStructs, "[Base]\r\nFoldStructCount=0\r\n");
    // The fake starts with the button disabled, so it is enabled here to show that the call itself
    // disables it.
    view.applyEnabled = true;
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_FALSE(view.applyEnabled);
    EXPECT_EQ(documents.documentFoldStructSection(), "");
    commands.onApply();
    EXPECT_EQ(document().foldLevel(0), kFoldBase);
    EXPECT_EQ(view.waits, 0);
}

TEST_F(FoldCommandsTest, AStructureWithoutHeaderLinesLeavesTheButtonsAtApply) {
    // REC009 is not among the five record types of the file type, so the structure is found but no
    // line can open a block.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT001_BATCHES\r\nFoldLevelAuto=Y\r\n"
                 "HeaderRecords=REC009\r\n");
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_FALSE(documents.documentFoldApplied());
    EXPECT_FALSE(view.reApplyCaption);
    EXPECT_FALSE(view.removeEnabled);
    EXPECT_EQ(document().margin(3).width, 0);  // the margin is set up only once folding is in force
}

TEST_F(FoldCommandsTest, MarkersAlreadyDefinedAreKept) {
    folder.write(ConfigFile::FoldStructs, foldStructs("Y"));
    // Defined before the first application, which is when the margin and its markers are set up; 7
    // and 8 merely have to differ from the symbols that setup would choose.
    document().editor().markerDefine(sci::SC_MARKNUM_FOLDEROPEN, 7);
    document().editor().markerDefine(sci::SC_MARKNUM_FOLDER, 8);
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_EQ(document().markerSymbol(sci::SC_MARKNUM_FOLDEROPEN), 7);
    EXPECT_EQ(document().markerSymbol(sci::SC_MARKNUM_FOLDER), 8);
}

TEST_F(FoldCommandsTest, LevelMenuCommandsMapToDepths) {
    // 255 passes through unchanged, 1 to 10 become depths 0 to 9, and the numbers just outside
    // that range give -1.
    EXPECT_EQ(FoldCommands::levelFromMenuCommand(255), 255);
    EXPECT_EQ(FoldCommands::levelFromMenuCommand(1), 0);
    EXPECT_EQ(FoldCommands::levelFromMenuCommand(10), 9);
    EXPECT_EQ(FoldCommands::levelFromMenuCommand(0), -1);
    EXPECT_EQ(FoldCommands::levelFromMenuCommand(11), -1);
    view.menuAnswer = 3;
    EXPECT_EQ(commands.chooseFoldLevel(false), 2);
    EXPECT_FALSE(view.lastMenuForFold);
    EXPECT_EQ(FoldCommands::foldMarginWidth(0), 0);
    EXPECT_EQ(FoldCommands::foldMarginWidth(120), 18);  // 17.5 rounds up
}

TEST_F(FoldCommandsTest, FoldByLevelFoldsOneDepthOrAll) {
    // A third level: details 2 and 5 become headers of their own (priority 3).
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT001_BATCHES\r\nFoldLevelAuto=Y\r\n"
                 "HeaderRecords=REC001,REC002,REC003\r\nREC001_Priority=1\r\nREC001_EndRecords=REC005\r\n"
                 "REC002_Priority=2\r\nREC002_EndRecords=REC004\r\nREC003_Priority=3\r\n");
    commands.autoApplyFoldStruct("FT001_BATCHES");
    // Lists the headers that are currently folded. Plain lines are left out, and the document is
    // read afresh on each call, so it can be used after every command.
    auto folded = [&] {
        std::vector<int> lines;
        for (int line = 0; line < 9; ++line) {
            if (isFoldHeader(document().foldLevel(line)) && !document().foldExpanded(line))
                lines.push_back(line);
        }
        return lines;
    };
    view.menuAnswer = 0;  // dismissed
    commands.onFold();
    EXPECT_EQ(folded(), std::vector<int>{});
    EXPECT_EQ(refreshes, 0);
    view.menuAnswer = 3;  // "Level 3": depth 2, the detail headers
    commands.onFold();
    EXPECT_TRUE(view.lastMenuForFold);
    EXPECT_EQ(folded(), (std::vector<int>{2, 5}));
    EXPECT_EQ(refreshes, 1);
    view.menuAnswer = 255;  // every header not yet folded
    commands.onFold();
    EXPECT_EQ(folded(), (std::vector<int>{0, 1, 2, 4, 5}));
    // Command 2 means depth 1, the batch headers 1 and 4. The detail headers at depth 2 are not
    // touched and remain folded.
    view.menuAnswer = 2;
    commands.onUnfold();
    // Unfolding a hidden header shows it, as the editor does, which unfolds its parent too.
    EXPECT_EQ(folded(), (std::vector<int>{2, 5}));
    EXPECT_EQ(view.waitDepth, 0);
}

TEST_F(FoldCommandsTest, ToggleLineActsOnTheCaretLinesBlock) {
    folder.write(ConfigFile::FoldStructs, foldStructs("Y"));
    commands.autoApplyFoldStruct("FT001_BATCHES");
    caretOn(4);  // a header: toggles itself
    commands.onToggleLine();
    EXPECT_FALSE(document().foldExpanded(4));
    EXPECT_FALSE(document().lineVisible(5));
    caretOn(2);  // inside the first batch: toggles its header, line 1
    commands.toggleCurrentLine();
    EXPECT_FALSE(document().foldExpanded(1));
    EXPECT_EQ(refreshes, 2);
    caretOn(8);  // outside every block: nothing
    commands.toggleCurrentLine();
    // The count stays at 2 because a toggle that finds no block does not ask for a refresh.
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(document().foldExpanded(0));
}

TEST_F(FoldCommandsTest, RemoveUnfoldsAndReturnsEveryLineToBase) {
    folder.write(ConfigFile::FoldStructs, foldStructs("Y"));
    commands.autoApplyFoldStruct("FT001_BATCHES");
    // Everything is folded first, so lines really are hidden and the visibility check below shows
    // that removal unfolds them.
    view.menuAnswer = 255;
    commands.onFold();
    commands.onRemove();
    for (int line = 0; line < 9; ++line) {
        // Compares the whole level and not just the depth, so a header flag left behind would fail
        // too.
        EXPECT_EQ(document().foldLevel(line), kFoldBase) << line;
        EXPECT_TRUE(document().lineVisible(line)) << line;
    }
    EXPECT_FALSE(documents.documentFoldApplied());
    EXPECT_FALSE(view.reApplyCaption);
    EXPECT_FALSE(view.removeEnabled);
    EXPECT_EQ(document().margin(3).width, 14);  // the margin stays
    // Works only because removal cleared the applied flag; while it is set, automatic application
    // is skipped.
    commands.autoApplyFoldStruct("FT001_BATCHES");
    EXPECT_TRUE(documents.documentFoldApplied());  // folding can be applied again
}

TEST_F(FoldCommandsTest, NoEditorInTheCurrentViewDoesNothing) {
    folder.write(ConfigFile::FoldStructs, foldStructs("Y"));
    // The document was opened in the other view, so the commands find no editor here even though a
    // file type and a structure are available.
    host.setCurrentView(1);
    commands.onApply();
    // A real answer instead of a dismissal, so that the menu choice is not what keeps the fold
    // command from acting.
    view.menuAnswer = 255;
    commands.onFold();
    commands.toggleCurrentLine();
    commands.removeFoldLevels();
    EXPECT_EQ(view.waits, 0);
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
