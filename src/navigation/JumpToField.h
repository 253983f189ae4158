// JumpToField: the modeless "Jump to Field" dialog (template 9420). It lists the field labels
// of the caret line's record type, remembers the document's file type and that record type
// from the moment it is opened, and hands the chosen field to ViewerHub::jumpToField, which
// refuses the jump when the document or the caret's record type has changed meanwhile.
//
// Protocol: one process-wide object (jumpToFieldDialog()); the window is created by the first
// open() and then shown and hidden. The flash-duration tool tips are created once, with the
// window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/StaticDialog.h"
#include "viewer/ViewerHub.h"

class JumpToField : public StaticDialog {
public:
    static constexpr const wchar_t* flashTooltip =
        L"When the cursor is set at its default width of '1', it can be hard to spot the cursor at its new "
        L"position. To aid quick spotting, the cursor is briefly set to block mode at the destination "
        L"position.\r\n\r\nSpecify the number of seconds to have the cursor flashing in block mode at the "
        L"destination position.";

    explicit JumpToField(ViewerHub& hub) : hub_(hub) {}

    // openJumpToField: nothing when the current document has no file type; otherwise the
    // show sequence, the state of the caret line remembered, the list filled, the flash
    // duration shown, the list focused.
    void open();
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const JumpToFieldState& state() const { return state_; }

private:
    // Refills the list; select = the entry to select, -1 keeps the index selected before
    // (or the first entry when none was).
    void fillList(int select);
    void showFlashSeconds(int seconds);
    void onJump();

    ViewerHub& hub_;
    JumpToFieldState state_;
    bool tooltipsAdded_ = false;
};

// The process-wide Jump to Field dialog, working on the viewer panel's hub.
JumpToField& jumpToFieldDialog();
