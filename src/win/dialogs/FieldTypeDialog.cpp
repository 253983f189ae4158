// FieldTypeDialog: the Define Field Types dialog window.
#include <windows.h>

#include "win/dialogs/FieldTypeDialog.h"

#include <commctrl.h>

#include <vector>

#include "FieldTypeIds.h"
#include "model/FieldTypes.h"
#include "win/framework/DarkMode.h"
#include "win/framework/DialogHelpers.h"

namespace {

// Items of the list box (labels that are not kept as keys show as they are).
std::vector<std::wstring> labelsOf(const FieldTypeModel::State& state) {
    std::vector<std::wstring> labels;
    for (const auto& entry : state.list.entries) labels.push_back(entry.label);
    return labels;
}

}  // namespace

FieldTypeDialog::FieldTypeDialog(Host& host, ConfigFiles* viewer)
    : host_(host), model_(store_, services_, IDC_FT_LABEL_EDIT, viewer) {}

// labelFilter holds this object as a raw pointer, so the hook has to come off before model_ is
// destroyed. Callback and id 0 together identify the hook and must match those given in open().
FieldTypeDialog::~FieldTypeDialog() {
    if (window_) RemoveWindowSubclass(GetDlgItem(window_, IDC_FT_LABEL_EDIT), labelFilter, 0);
}

void FieldTypeDialog::open(HINSTANCE module, HWND parent) {
    // Shown already: brought to the front, with everything typed kept.
    if (hasWindow() && isShown()) {
        SetForegroundWindow(window_);
        return;
    }
    if (!openWindow(module, parent, IDD_FIELD_TYPES)) return;
    services_.setOwner(window_);
    if (!setUp_) {
        setUp_ = true;
        SendDlgItemMessageW(window_, IDC_FT_LABEL_EDIT, EM_SETLIMITTEXT, FieldTypeModel::kLabelLimit, 0);
        SendDlgItemMessageW(window_, IDC_FT_REGEX_EDIT, EM_SETLIMITTEXT, FieldTypeModel::kValidationLimit, 0);
        SetWindowSubclass(GetDlgItem(window_, IDC_FT_LABEL_EDIT), labelFilter, 0, reinterpret_cast<DWORD_PTR>(this));
        setUpInfoButton(window_, IDC_FT_README_BTN);
    }
    StyleDefComponent::attach(window_, host_);
    apply(model_.open(defaultStyleText(host_)));
    presentWindow();
}

void FieldTypeDialog::hide() {
    apply(model_.close());
    if (window_) show(false);
}

void FieldTypeDialog::apply(const FieldTypeModel::Effects& effects) {
    if (effects.showStyle) showStyle(*effects.showStyle);
    render();
    if (effects.labelsRenamed)
        for (const RenamedObserver& observer : renamedObservers_)
            observer(effects.labelsRenamed->first, effects.labelsRenamed->second);
    if (effects.refused && window_) {
        // A refused selection leaves the list box where the model is.
        SendDlgItemMessageW(window_, IDC_FT_LIST, LB_SETCURSEL, static_cast<WPARAM>(model_.state().list.selected), 0);
    }
}

void FieldTypeDialog::renderList(const FieldTypeModel::State& state, const FieldTypeModel::State* last) {
    const std::vector<std::wstring> labels = labelsOf(state);
    HWND list = GetDlgItem(window_, IDC_FT_LIST);
    if (!last || labelsOf(*last) != labels) {
        fillList(list, labels);
        last = nullptr;
    }
    if (!last || last->list.selected != state.list.selected)
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(state.list.selected), 0);
}

void FieldTypeDialog::render() {
    if (!window_) return;
    const FieldTypeModel::State& state = model_.state();
    const FieldTypeModel::State* last = rendered_ ? &*rendered_ : nullptr;
    rendering_ = true;
    renderList(state, last);
    if (itemText(IDC_FT_LABEL_EDIT) != state.labelText()) SetDlgItemTextW(window_, IDC_FT_LABEL_EDIT, state.labelText().c_str());
    if (itemText(IDC_FT_REGEX_EDIT) != state.validationText())
        SetDlgItemTextW(window_, IDC_FT_REGEX_EDIT, state.validationText().c_str());
    if (!last || last->listEnabled() != state.listEnabled()) {
        for (int id : {IDC_FT_LIST, IDC_FT_NEW_BTN, IDC_FT_CLONE_BTN})
            EnableWindow(GetDlgItem(window_, id), state.listEnabled());
    }
    if (!last || last->canSave() != state.canSave()) EnableWindow(GetDlgItem(window_, IDC_FT_SAVE_BTN), state.canSave());
    const MarkedCaption caption = state.saveCaption();
    if (!last || last->saveCaption() != caption) {
        SetDlgItemTextW(window_, IDC_FT_SAVE_BTN, caption.text.c_str());
        if (caption.bold) setBoldFont(window_, IDC_FT_SAVE_BTN);
        else setFontStyle(window_, IDC_FT_SAVE_BTN, FontKind::Normal);
    }
    rendering_ = false;
    rendered_ = state;
}

std::wstring FieldTypeDialog::itemText(int id) const { return windowText(GetDlgItem(window_, id)); }

bool FieldTypeDialog::onCommand(WPARAM wParam) {
    const int code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
        case IDC_FT_LIST:
            if (code != LBN_SELCHANGE) return false;
            apply(model_.select(static_cast<int>(SendDlgItemMessageW(window_, IDC_FT_LIST, LB_GETCURSEL, 0, 0))));
            return true;
        case IDC_FT_LABEL_EDIT:
            if (code != EN_CHANGE || rendering_) return false;
            apply(model_.editLabel(itemText(IDC_FT_LABEL_EDIT)));
            return true;
        case IDC_FT_REGEX_EDIT:
            if (code != EN_CHANGE || rendering_) return false;
            apply(model_.editValidation(itemText(IDC_FT_REGEX_EDIT)));
            return true;
        case IDC_FT_NEW_BTN:
            apply(model_.addNew());
            return true;
        case IDC_FT_CLONE_BTN:
            apply(model_.clone());
            return true;
        case IDC_FT_DELETE_BTN:
            apply(model_.remove());
            return true;
        case IDC_FT_SAVE_BTN:
            apply(model_.save());
            return true;
        case IDC_FT_RESET_BTN:
            apply(model_.reset());
            return true;
        case IDC_FT_README_BTN:
            openDocumentationPage(window_, L"field-types.html");
            return true;
        case IDC_FT_CLOSE_BTN:
        case IDCANCEL:
            hide();
            return true;
        default:
            return false;
    }
}

INT_PTR FieldTypeDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (StyleDefComponent::command(wParam)) {
                // Another sample or a cancelled chooser leaves the style as shown.
                if (!styleClean()) apply(model_.editStyle(style()));
                return TRUE;
            }
            return onCommand(wParam) ? TRUE : FALSE;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            HWND control = reinterpret_cast<HWND>(lParam);
            if (HBRUSH brush = paint(dc, control)) return reinterpret_cast<INT_PTR>(brush);
            return FALSE;
        }
        default:
            return FALSE;
    }
}

LRESULT CALLBACK FieldTypeDialog::labelFilter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR self) {
    auto* dialog = reinterpret_cast<FieldTypeDialog*>(self);
    switch (message) {
        case WM_CHAR:
            // Returning 0 swallows the character. WM_CHAR also carries control characters, such as
            // backspace (8) and Ctrl+V (22), so acceptLabelKey decides about those too.
            if (!dialog->model_.acceptLabelKey(static_cast<wchar_t>(wParam))) return 0;
            break;
        case WM_PASTE: {
            std::wstring clipboard;
            clipboardText(dialog->window_, clipboard);
            // A paste is taken or dropped as a whole; if accepted, the edit's own procedure reads
            // the clipboard and inserts the text.
            if (!dialog->model_.acceptLabelPaste(clipboard)) return 0;
            break;
        }
        case WM_NCDESTROY:
            // The hook must be gone before the window is; the message still goes on to
            // DefSubclassProc so that the edit can clean up.
            RemoveWindowSubclass(edit, labelFilter, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}
