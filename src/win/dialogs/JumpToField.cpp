// JumpToField: the Jump to Field dialog window.
#include <windows.h>

#include "win/dialogs/JumpToField.h"

#include <commctrl.h>

#include "PanelIds.h"
#include "config/Preferences.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

// Lets a person pick a field and hands the jump to the hub, with the choices kept in model_.
// open() takes the caret's context first and does nothing without a file type; it then prepares
// the controls before the model's state is loaded into them. Control events reach handleMessage(),
// become model commands, and the effects of each run through apply(). render() compares the new
// state with rendered_, the copy last sent, and touches just the controls that differ.
void JumpToField::open() {
    JumpToFieldContext context = hub_.jumpToFieldContext();
    if (context.fileType.empty()) return;
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_JUMP_TO_FIELD)) return;

    // The range must be set before apply() sends a position, because a trackbar clamps TBM_SETPOS
    // to the range it has at that moment.
    SendDlgItemMessageW(window_, IDC_JUMP_FLASH_SLIDER, TBM_SETRANGE, TRUE,
                        MAKELPARAM(JumpToFieldModel::kMinFlashSeconds, JumpToFieldModel::kMaxFlashSeconds));
    if (!tooltipsAdded_) {
        tooltipsAdded_ = true;
        for (int control : {IDC_JUMP_FLASH_LABEL, IDC_JUMP_FLASH_SLIDER, IDC_JUMP_FLASH_VALUE})
            addTooltip(window_, control, L"", flashTooltip, true);
        setUpInfoButton(window_, IDC_JUMP_README_BTN);
    }
    presentWindow();
    apply(model_.open(context, getPrefBool(PrefKey::ShowJumpFieldSeqNo, false),
                      getPrefInt(PrefKey::CaretFlashSeconds, 5)));
}

void JumpToField::apply(const JumpToFieldModel::Effects& effects) {
    const JumpToFieldModel::State& state = model_.state();
    // The values written are those in the model after the command, not the raw readings of the
    // controls.
    if (effects.writeSequenceNumbers) setPrefBool(PrefKey::ShowJumpFieldSeqNo, state.sequenceNumbers);
    if (effects.writeFlashSeconds) setPrefInt(PrefKey::CaretFlashSeconds, state.flashSeconds);
    render(state);
    // With TRUE as its last argument WM_NEXTDLGCTL takes a window handle. Unlike a bare SetFocus
    // it lets the dialog manager keep the default button's border right.
    if (effects.focusList)
        SendMessageW(window_, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(window_, IDC_JUMP_FIELD_LIST)), TRUE);
    // The jump comes last, after render() has already applied any change of visibility.
    if (effects.jump) hub_.jumpToField(effects.jump->fileType, effects.jump->recordType, effects.jump->field);
}

void JumpToField::render(const JumpToFieldModel::State& state) {
    if (!window_) return;
    const JumpToFieldModel::State* last = rendered_ ? &*rendered_ : nullptr;
    HWND list = GetDlgItem(window_, IDC_JUMP_FIELD_LIST);
    // Switching the sequence numbers refills the list even when the labels are the same.
    const bool refill =
        !last || last->fieldLabels != state.fieldLabels || last->sequenceNumbers != state.sequenceNumbers;
    if (refill) {
        SendMessageW(list, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& entry : state.entries())
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    // CB_RESETCONTENT also drops the selection, so a refill selects again even if the index did
    // not change. An index of -1 leaves nothing selected. Reading last is sound here because
    // refill is true whenever last is null.
    if (refill || last->selected != state.selected)
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(state.selected), 0);
    if (!last || last->sequenceNumbers != state.sequenceNumbers)
        CheckDlgButton(window_, IDC_JUMP_SEQ_NUMBERS, state.sequenceNumbers ? BST_CHECKED : BST_UNCHECKED);
    if (!last || last->flashSeconds != state.flashSeconds) {
        // TBM_SETPOS sends no WM_HSCROLL, so moving the slider from here does not come back as a
        // new command.
        SendDlgItemMessageW(window_, IDC_JUMP_FLASH_SLIDER, TBM_SETPOS, TRUE, state.flashSeconds);
        SetDlgItemInt(window_, IDC_JUMP_FLASH_VALUE, static_cast<UINT>(state.flashSeconds), TRUE);
    }
    if (!last || last->shown != state.shown) show(state.shown);
    rendered_ = state;
}

INT_PTR JumpToField::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_JUMP_JUMP_BTN:
                    apply(model_.jump());
                    return TRUE;
                case IDC_JUMP_CANCEL_BTN:
                case IDCANCEL:
                    apply(model_.cancel());
                    return TRUE;
                case IDC_JUMP_FIELD_LIST:
                    if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;
                    // CB_GETCURSEL answers -1 when nothing is selected, and the model receives
                    // that value as it is.
                    apply(model_.select(static_cast<int>(
                        SendDlgItemMessageW(window_, IDC_JUMP_FIELD_LIST, CB_GETCURSEL, 0, 0))));
                    return TRUE;
                case IDC_JUMP_SEQ_NUMBERS:
                    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
                    apply(model_.setSequenceNumbers(IsDlgButtonChecked(window_, IDC_JUMP_SEQ_NUMBERS) ==
                                                    BST_CHECKED));
                    return TRUE;
                case IDC_JUMP_README_BTN:
                    openDocumentationPage(window_, L"jump-to-field.html");
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, IDC_JUMP_FLASH_SLIDER)) {
                // The position is asked from the trackbar because WM_HSCROLL carries it in wParam
                // for the thumb codes alone, not for arrow keys or clicks on the channel.
                apply(model_.setFlashSeconds(
                    static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0))));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
