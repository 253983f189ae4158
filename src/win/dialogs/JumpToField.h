// JumpToField: the modeless "Jump to Field" dialog window (template 9420), a thin window over
// JumpToFieldModel. It renders the model's state (sending only what changed), turns control
// events into model commands and carries out their effects: preferences written, the jump
// handed to ViewerHub::jumpToField, which refuses it when the document or the caret's record
// type has changed meanwhile.
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open() and
// then shown and hidden. The flash-duration tool tips are created once, with the window.
#pragma once

#include <windows.h>

#include <optional>

#include "navigation/JumpToFieldModel.h"
#include "viewer/ViewerHub.h"
#include "win/framework/StaticDialog.h"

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
    // Hides the dialog as Cancel does (hiding the panel hides it).
    void hide() { apply(model_.cancel()); }
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const JumpToFieldModel::State& state() const { return model_.state(); }

private:
    void apply(const JumpToFieldModel::Effects& effects);
    // Sends the controls what differs from the state last rendered.
    void render(const JumpToFieldModel::State& state);

    ViewerHub& hub_;
    JumpToFieldModel model_;
    std::optional<JumpToFieldModel::State> rendered_;
    bool tooltipsAdded_ = false;
};
