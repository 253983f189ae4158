// EximFileTypeDialog: the configuration exchange dialog window.
#include <windows.h>

#include "win/dialogs/EximFileTypeDialog.h"

#include <vector>

#include "EximFileTypeDialogIds.h"
#include "editors/AppendRequest.h"
#include "win/framework/DialogHelpers.h"

// Keeps one exchange window in step with its model: commands become calls on model_, and the
// effects they return go through apply, which renders the state and moves the focus if asked.
// Load, Save and Append first read the edit box into the model, which works on its own copy of the
// text. rendered_ remembers what the controls were last given, so render sends only differences,
// and without a window it does nothing. Text to append leaves as a file, whose path deliver sends
// to the window that opened the dialog.
void EximFileTypeDialog::showExchange(const Window& caller, ExchangeKind kind, bool extract) {
    if (!openWindow(caller.instance(), caller.parent(), IDD_EXIM_DIALOG)) return;
    setUpOnce();
    caller_ = caller.window();
    presentWindow();
    apply(model_.open(kind, extract));
}

void EximFileTypeDialog::setUpOnce() {
    if (setUp_) return;
    setUp_ = true;
    services_.setOwner(window_);
    setUpInfoButton(window_, IDC_EXIM_INFO_BTN);
    // A multi-line edit box with limit 0 takes as much text as memory allows.
    SendDlgItemMessageW(window_, IDC_EXIM_TEXT, EM_SETLIMITTEXT, 0, 0);
    const int version = host_.windowsVersion();
    // Both tests split at the same integer: version 10 gives Consolas at size 10, version 9 gives
    // Courier New at size 8.
    setFont(window_, IDC_EXIM_TEXT, version > 9 ? L"Consolas" : L"Courier New", version >= 10 ? 10 : 8,
            FW_NORMAL, false);
}

void EximFileTypeDialog::setText(const std::wstring& text) {
    model_.setText(text);
    render(model_.state());
}

void EximFileTypeDialog::hide() {
    model_.hide();
    render(model_.state());
}

void EximFileTypeDialog::apply(const ExchangeDialogModel::Effects& effects) {
    render(model_.state());
    // With TRUE as its last argument WM_NEXTDLGCTL takes a control handle, and unlike SetFocus it
    // lets the dialog manager keep the default button right.
    if (effects.focusText && window_)
        SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window_, IDC_EXIM_TEXT)), TRUE);
}

void EximFileTypeDialog::render(const ExchangeDialogModel::State& state) {
    if (!window_) return;
    const ExchangeDialogModel::State* last = rendered_ ? &*rendered_ : nullptr;
    rendering_ = true;
    if (!last || last->kind != state.kind || last->extract != state.extract) {
        const std::wstring caption = state.caption(), label = state.label();
        const std::wstring append = state.appendButton(), close = state.closeButton();
        SetWindowTextW(window_, caption.c_str());
        SetDlgItemTextW(window_, IDC_EXIM_LABEL, label.c_str());
        SetDlgItemTextW(window_, IDC_EXIM_APPEND_BTN, append.c_str());
        SetDlgItemTextW(window_, IDC_EXIM_CLOSE_BTN, close.c_str());
        ShowWindow(GetDlgItem(window_, IDC_EXIM_LOAD_BTN), state.showsLoad() ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(window_, IDC_EXIM_SAVE_BTN), state.showsSave() ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(window_, IDC_EXIM_APPEND_BTN), state.showsAppend() ? SW_SHOW : SW_HIDE);
    }
    if (!last || last->text != state.text) {
        if (boxText() != state.text) SetDlgItemTextW(window_, IDC_EXIM_TEXT, state.text.c_str());
    }
    if (!last || last->shown != state.shown) {
        show(state.shown);
        // Hidden, the dialog hands the keyboard back to the editor that opened it (the platform
        // would activate the owner, the host window).
        if (!state.shown && caller_ && IsWindowVisible(caller_)) SetActiveWindow(caller_);
    }
    rendering_ = false;
    rendered_ = state;
}

std::wstring EximFileTypeDialog::boxText() const {
    HWND box = GetDlgItem(window_, IDC_EXIM_TEXT);
    const int length = box ? GetWindowTextLengthW(box) : 0;
    if (length <= 0) return {};
    // One element more for the terminator: 5 characters need a buffer of 6, and GetWindowTextW
    // then returns 5.
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(box, text.data(), length + 1);
    return std::wstring(text.data(), static_cast<std::size_t>(read > 0 ? read : 0));
}

void EximFileTypeDialog::takeBoxText() {
    model_.edit(boxText());
    // Typed text is already on screen, so it counts as rendered. With "ab" rendered and "abc"
    // typed, a model that goes back to "ab" then differs from rendered_ and is written out.
    if (rendered_) rendered_->text = model_.state().text;
}

bool EximFileTypeDialog::deliver(const std::filesystem::path& file) {
    render(model_.state());  // hidden before the editor appends
    if (!caller_ || !IsWindow(caller_)) return false;
    return SendMessageW(caller_, AppendRequest::kMessage, 0, reinterpret_cast<LPARAM>(file.c_str())) ==
           AppendRequest::kAppended;
}

INT_PTR EximFileTypeDialog::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_EXIM_TEXT:
                    if (HIWORD(wParam) != EN_CHANGE || rendering_) return FALSE;
                    takeBoxText();
                    return TRUE;
                case IDC_EXIM_LOAD_BTN:
                    takeBoxText();
                    apply(model_.loadFromFile(services_, files_));
                    return TRUE;
                case IDC_EXIM_SAVE_BTN:
                    takeBoxText();
                    apply(model_.saveToFile(services_, files_));
                    return TRUE;
                case IDC_EXIM_APPEND_BTN:
                    takeBoxText();
                    apply(model_.append(services_, files_, [this](const std::filesystem::path& file) { return deliver(file); }));
                    return TRUE;
                case IDC_EXIM_INFO_BTN:
                    openDocumentationPage(window_, model_.state().documentationPage());
                    return TRUE;
                case IDC_EXIM_CLOSE_BTN:
                case IDCANCEL:
                    apply(model_.close());
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
