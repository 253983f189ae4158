// FoldCommands: the viewer panel's Folding group over the current document: applying a fold
// structure automatically or on request, removing the levels, folding and unfolding by depth,
// toggling the caret line's block, and the fold margin. One object per panel, on the
// user-interface thread; it keeps no state of its own: the document's fold fields live in
// DocumentViewStates and the levels in the editor.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "document/DocumentViewStates.h"
#include "document/LoadedFileType.h"
#include "folding/FoldHooks.h"
#include "folding/FoldView.h"
#include "host/Host.h"

class FoldCommands : public FoldHooks {
public:
    // The level menu's command for "All Levels" and foldByLevel's level for every depth.
    static constexpr int kAllLevels = 255;

    // refreshView re-styles the lines folding has made visible (the viewer's refresh).
    FoldCommands(Host& host, DocumentViewStates& documents, const LoadedFileType& loaded, FoldView& view,
                 std::function<void()> refreshView);

    // FoldHooks
    void autoApplyFoldStruct(const std::string& fileType) override;
    void disableApply() override;
    void setFoldButtons(bool applied) override;

    // Computes and sets the fold levels of the current document; an empty section means the
    // document's foldStructSection. Skipped while the document's fold levels are in force.
    void applyFoldLevels(std::string_view section);
    // 255 for all levels, a depth 0 ... 9 for "Level 1" ... "Level 10", -1 when dismissed.
    int chooseFoldLevel(bool forFold);
    // Folds (expand false) or unfolds (expand true) the headers of one depth, or of every
    // depth for level >= 255; nothing for level < 0.
    void foldByLevel(bool expand, int level);
    void removeFoldLevels();
    void toggleCurrentLine();

    // The group's buttons. Apply/Re-Apply: the primary FoldStructs.ini is normalised first,
    // then the levels are recomputed even when in force.
    void onApply();
    void onRemove();
    void onFold() { foldByLevel(false, chooseFoldLevel(true)); }
    void onUnfold() { foldByLevel(true, chooseFoldLevel(false)); }
    void onToggleLine();

    // The level of the menu command (255, 1 ... 10, anything else = dismissed).
    static int levelFromMenuCommand(int command);
    // The fold margin's width: 14 pixels at 96 DPI scaled to dpi, rounded; 0 for dpi 0.
    static int foldMarginWidth(int dpi);

private:
    void focusEditor();

    Host& host_;
    DocumentViewStates& documents_;
    const LoadedFileType& loaded_;
    FoldView& view_;
    std::function<void()> refreshView_;
};
