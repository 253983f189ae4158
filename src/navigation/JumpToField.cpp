// JumpToField: the Jump to Field dialog window.
#include <windows.h>

#include "navigation/JumpToField.h"

#include <commctrl.h>

#include "PanelIds.h"
#include "config/Preferences.h"
#include "navigation/FieldJump.h"
#include "shell/PluginContext.h"
#include "ui/DialogHelpers.h"
#include "viewer/TavrelPanel.h"

// Built on the first call and bound to the panel's hub then; later calls return the same object,
// so its window and remembered state last from one opening to the next.
JumpToField& jumpToFieldDialog() {
    static JumpToField dialog(viewerPanel().hub());
    return dialog;
}

void JumpToField::open() {
    // Held in a local until the window exists, so an early return leaves state_ as the previous
    // opening set it.
    JumpToFieldState state = hub_.jumpToFieldState();
    if (state.fileType.empty()) return;
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_JUMP_TO_FIELD)) return;

    // Must come before fillList, which reads this check box to decide whether entries are
    // numbered.
    CheckDlgButton(window_, IDC_JUMP_SEQ_NUMBERS,
                   getPrefBool(PrefKey::ShowJumpFieldSeqNo, false) ? BST_CHECKED : BST_UNCHECKED);
    // The low word is the minimum, the high word the maximum. The range is set before
    // showFlashSeconds sets the position, since a track bar keeps its position within its range.
    SendDlgItemMessageW(window_, IDC_JUMP_FLASH_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
    if (!tooltipsAdded_) {
        tooltipsAdded_ = true;
        for (int control : {IDC_JUMP_FLASH_LABEL, IDC_JUMP_FLASH_SLIDER, IDC_JUMP_FLASH_VALUE})
            addTooltip(window_, control, L"", flashTooltip, true);
        setUpInfoButton(window_, IDC_JUMP_README_BTN);
    }
    presentWindow();

    state_ = std::move(state);
    fillList(state_.currentField);
    showFlashSeconds(getPrefInt(PrefKey::CaretFlashSeconds, 5));
    // With TRUE as the last argument, wParam is the handle of the control to focus. Unlike
    // SetFocus, this message also keeps the dialog's default button in step.
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window_, IDC_JUMP_FIELD_LIST)),
                 TRUE);
}

void JumpToField::fillList(int select) {
    HWND list = GetDlgItem(window_, IDC_JUMP_FIELD_LIST);
    // Read before the reset, which clears the selection together with the entries.
    int previous = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    bool numbered = IsDlgButtonChecked(window_, IDC_JUMP_SEQ_NUMBERS) == BST_CHECKED;
    for (const std::wstring& entry : jumpFieldListEntries(state_.fieldLabels, numbered))
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    if (state_.fieldLabels.empty()) return;
    // A given entry wins, then the earlier index, then the first. With select -1 and index 3
    // selected before, the result is 3, but 0 if the list now has only three labels.
    int index = select >= 0 ? select : previous >= 0 ? previous : 0;
    if (index >= static_cast<int>(state_.fieldLabels.size())) index = 0;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void JumpToField::showFlashSeconds(int seconds) {
    SendDlgItemMessageW(window_, IDC_JUMP_FLASH_SLIDER, TBM_SETPOS, TRUE, seconds);
    SetDlgItemInt(window_, IDC_JUMP_FLASH_VALUE, static_cast<UINT>(seconds), TRUE);
}

// Hiding keeps the window and its list alive, so the selection can still be read afterwards. The
// file and record types sent are those remembered by open(), which gives the hub something to
// compare with the present ones. With nothing selected the field is -1.
void JumpToField::onJump() {
    show(false);
    int field = static_cast<int>(SendDlgItemMessageW(window_, IDC_JUMP_FIELD_LIST, CB_GETCURSEL, 0, 0));
    hub_.jumpToField(state_.fileType, state_.recordType, field);
}

INT_PTR JumpToField::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_JUMP_JUMP_BTN:
                    onJump();
                    return TRUE;
                case IDC_JUMP_CANCEL_BTN:
                case IDCANCEL:
                    show(false);
                    return TRUE;
                case IDC_JUMP_SEQ_NUMBERS:
                    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
                    setPrefBool(PrefKey::ShowJumpFieldSeqNo,
                                IsDlgButtonChecked(window_, IDC_JUMP_SEQ_NUMBERS) == BST_CHECKED);
                    // Only the prefixes change, so -1 keeps the selected index.
                    fillList(-1);
                    return TRUE;
                case IDC_JUMP_README_BTN:
                    openDocumentationPage(window_, L"jump-to-field.html");
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_HSCROLL:
            // lParam names the control that scrolled. The position is asked of the track bar
            // itself, because wParam carries it only for thumb movements.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, IDC_JUMP_FLASH_SLIDER)) {
                int seconds =
                    static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
                SetDlgItemInt(window_, IDC_JUMP_FLASH_VALUE, static_cast<UINT>(seconds), TRUE);
                // flashCaret reads this preference when it runs, so the next flash already uses
                // the new time.
                setPrefInt(PrefKey::CaretFlashSeconds, seconds);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
