// FoldView: what the fold commands need of the viewer panel's window: the Folding group's
// buttons, the wait cursor, the level menu and the screen's DPI. The Win32 panel implements
// it; native tests fake it. Every call is made on the user-interface thread.
#pragma once

class FoldView {
public:
    virtual ~FoldView() = default;

    // Button 9081: caption "Re-Apply" when reApply, else "Apply"; and its enabled state.
    virtual void setApplyCaption(bool reApply) = 0;
    virtual void enableApply(bool enabled) = 0;
    // Button 9082 "Remove".
    virtual void enableRemove(bool enabled) = 0;
    // The wait cursor while a long pass runs (true), the arrow cursor afterwards (false).
    virtual void showWaitCursor(bool wait) = 0;
    // Shows the level menu below Fold » (forFold, left-aligned at its left edge) or Unfold »
    // (right-aligned at its right edge): "All Levels" (command 255), a separator, "Level 1" ...
    // "Level 10" (commands 1 ... 10). Returns the chosen command, 0 when dismissed.
    virtual int showFoldLevelMenu(bool forFold) = 0;
    // The screen's horizontal DPI, 0 when it cannot be read.
    virtual int screenDpiX() = 0;
};
