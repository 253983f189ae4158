/*
 * Carries out the panel's fold actions on the current editor and keeps the buttons and the
 * document's applied flag in step with the result. Applying loads the blocks of a section, runs
 * the level pass under a wait cursor, then sets buttons and flag from whether a header was met.
 * That flag makes a second apply return at once, so removing and re-applying both clear it.
 * Folding by depth and toggling work purely from the levels stored in the editor.
 */
#include "folding/FoldCommands.h"

#include "document/DocumentQuotes.h"
#include "config/ConfigStore.h"
#include "document/RecordClassification.h"
#include "folding/FoldLevels.h"
#include "folding/FoldStructs.h"

namespace {

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    explicit WaitCursor(FoldView& view) : view_(view) { view_.showWaitCursor(true); }
    ~WaitCursor() { view_.showWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;  // one wait per pass
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    FoldView& view_;
};

constexpr int kFoldMargin = 3;
constexpr int kFoldFlags = sci::SC_FOLDFLAG_LINEBEFORE_CONTRACTED | sci::SC_FOLDFLAG_LINEAFTER_CONTRACTED;

// The box tree, in the order it is defined.
constexpr int kBoxTree[][2] = {
    {sci::SC_MARKNUM_FOLDEROPEN, sci::SC_MARK_BOXMINUS},
    {sci::SC_MARKNUM_FOLDER, sci::SC_MARK_BOXPLUS},
    {sci::SC_MARKNUM_FOLDERSUB, sci::SC_MARK_VLINE},
    {sci::SC_MARKNUM_FOLDERTAIL, sci::SC_MARK_LCORNER},
    {sci::SC_MARKNUM_FOLDERMIDTAIL, sci::SC_MARK_TCORNER},
    {sci::SC_MARKNUM_FOLDEROPENMID, sci::SC_MARK_BOXMINUSCONNECTED},
    {sci::SC_MARKNUM_FOLDEREND, sci::SC_MARK_BOXPLUSCONNECTED},
};

}  // namespace

FoldCommands::FoldCommands(Host& host, DocumentViewStates& documents, const LoadedFileType& loaded,
                           FoldView& view, std::function<void()> refreshView)
    : host_(host),
      documents_(documents),
      loaded_(loaded),
      view_(view),
      refreshView_(std::move(refreshView)) {}

// The section is stored even when it does not apply by itself, because a later Apply passes no
// section and falls back on the stored one. Without a match the stored section is left as it was.
void FoldCommands::autoApplyFoldStruct(const std::string& fileType) {
    const std::string section = FoldStructs::findFoldStructForFileType(fileType);
    if (!section.empty()) {
        documents_.setDocumentFoldStructSection(section);
        if (ConfigStore::readFoldText(section, "FoldLevelAuto") == "Y") applyFoldLevels(section);
    }
    view_.enableApply(!section.empty());
}

void FoldCommands::disableApply() { view_.enableApply(false); }

void FoldCommands::setFoldButtons(bool applied) {
    view_.setApplyCaption(applied);
    view_.enableRemove(applied);
    // When nothing is applied only the buttons change; the margin keeps its present look.
    if (!applied) return;
    Editor editor = host_.currentEditor();
    if (!editor) return;
    editor.setMarginTypeN(kFoldMargin, sci::SC_MARGIN_SYMBOL);
    editor.setMarginMaskN(kFoldMargin, sci::SC_MASK_FOLDERS);
    editor.setMarginSensitiveN(kFoldMargin, true);
    editor.setMarginWidthN(kFoldMargin, foldMarginWidth(view_.screenDpiX()));
    editor.setFoldFlags(kFoldFlags);
    // FOLDEROPEN stands for the whole tree: it is the first marker the loop defines, so a symbol
    // above SC_MARK_EMPTY there counts as all of them being defined.
    if (editor.markerSymbolDefined(sci::SC_MARKNUM_FOLDEROPEN) > sci::SC_MARK_EMPTY) return;
    for (const auto& marker : kBoxTree) editor.markerDefine(marker[0], marker[1]);
}

void FoldCommands::applyFoldLevels(std::string_view section) {
    if (documents_.documentFoldApplied()) return;
    if (documents_.documentFileType().empty()) return;
    std::string name(section);
    if (name.empty()) name = documents_.documentFoldStructSection();
    if (name.empty()) return;
    const std::vector<AppliedFoldBlock> blocks = FoldStructs::loadFoldBlocks(name);
    Editor editor = host_.currentEditor();
    if (!editor) return;
    bool headerMet = false;
    {
        WaitCursor wait(view_);
        const LoadedFileType& loaded = loaded_;
        beginClassificationPass(loaded);
        QuoteCheckpoints quotes;
        // The quote state has to match this document's file type and delimiter before the pass,
        // which uses it to leave lines that continue a quoted record unclassified.
        quotes.reset(quoteSyntax(loaded, documents_.documentDelimiter()));
        headerMet = writeFoldLevels(editor, blocks, static_cast<int>(loaded.recordTypes.size()),
                                    [&loaded](std::string_view text) { return classifyLine(loaded, text); },
                                    &quotes);
    }
    // A pass that met no header counts as not applied: Remove stays disabled and the next apply
    // runs the pass again.
    setFoldButtons(headerMet);
    documents_.setDocumentFoldApplied(headerMet);
}

int FoldCommands::levelFromMenuCommand(int command) {
    if (command == kAllLevels) return kAllLevels;
    if (command >= 1 && command <= 10) return command - 1;
    return -1;
}

int FoldCommands::chooseFoldLevel(bool forFold) {
    return levelFromMenuCommand(view_.showFoldLevelMenu(forFold));
}

// Adding 48, half of 96, rounds to the nearest pixel: 120 DPI gives (1680 + 48) / 96 = 18.
int FoldCommands::foldMarginWidth(int dpi) { return dpi > 0 ? (14 * dpi + 48) / 96 : 0; }

void FoldCommands::foldByLevel(bool expand, int level) {
    if (level < 0) return;
    Editor editor = host_.currentEditor();
    if (!editor) return;
    {
        WaitCursor wait(view_);
        const Editor::Line lines = editor.lineCount();
        for (Editor::Line line = 0; line < lines; ++line) {
            const int foldLevel = editor.getFoldLevel(line);
            if (!isFoldHeader(foldLevel)) continue;
            if (level < kAllLevels && foldDepth(foldLevel) != level) continue;
            // toggleFold flips the state, so headers already in the wanted state must be skipped
            // or they would be reversed.
            if (editor.getFoldExpanded(line) != expand) editor.toggleFold(line);
        }
    }
    // Runs after the scope above has ended the wait cursor. The test is needed because calling an
    // empty std::function throws.
    if (refreshView_) refreshView_();
}

void FoldCommands::removeFoldLevels() {
    // Unfolding has to come first: once the levels are reset no line is a header, and foldByLevel
    // would find nothing to expand.
    foldByLevel(true, kAllLevels);
    Editor editor = host_.currentEditor();
    if (!editor) return;
    {
        WaitCursor wait(view_);
        const Editor::Line lines = editor.lineCount();
        for (Editor::Line line = 0; line < lines; ++line) editor.setFoldLevel(line, kFoldBase);
    }
    view_.setApplyCaption(false);
    view_.enableRemove(false);
    documents_.setDocumentFoldApplied(false);
}

void FoldCommands::toggleCurrentLine() {
    Editor editor = host_.currentEditor();
    if (!editor) return;
    const Editor::Line line = editor.lineFromPosition(editor.getCurrentPos());
    if (isFoldHeader(editor.getFoldLevel(line))) {
        editor.toggleFold(line);
    } else {
        // Off a header, the block enclosing the caret's line is toggled; a line outside all blocks
        // has no parent and nothing happens.
        const Editor::Line parent = editor.getFoldParent(line);
        if (parent < 0) return;
        editor.toggleFold(parent);
    }
    if (refreshView_) refreshView_();
}

void FoldCommands::onApply() {
    if (ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::FoldStructs))) {
        // Cleared first, since applyFoldLevels returns at once while the flag is set. If
        // normalising fails, the present levels and flag stay as they are.
        documents_.setDocumentFoldApplied(false);
        applyFoldLevels({});
    }
    focusEditor();
}

void FoldCommands::onRemove() {
    removeFoldLevels();
    focusEditor();
}

void FoldCommands::onToggleLine() {
    toggleCurrentLine();
    focusEditor();
}

void FoldCommands::focusEditor() {
    if (Editor editor = host_.currentEditor()) editor.grabFocus();
}
