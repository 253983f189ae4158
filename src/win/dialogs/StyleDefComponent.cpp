// StyleDefComponent: the style definition group of two editors.
#include <windows.h>

#include "win/dialogs/StyleDefComponent.h"

#include <commctrl.h>

#include <vector>

#include "StyleDefIds.h"
#include "win/framework/DialogHelpers.h"

namespace {

// Keeps a group of style controls (two colour edits, two check boxes, two swatches and a sample)
// in step with model_, inside a dialog it does not own. attach() binds it to the window and must
// come first; showStyle() and command() then change the model, and render() sends the differences
// from rendered_. Keys and pastes pass filter() before an edit sees them, and the EN_CHANGE that
// follows carries the accepted text to the model. rendering_ keeps text set by render() itself
// from being taken for typing. paint() answers with colours from the model's state.
constexpr int kColourEdits[] = {IDC_STYLE_DEF_BACK_EDIT, IDC_STYLE_DEF_FORE_EDIT};

}  // namespace

StyleDefComponent::StyleDefComponent() : random_(std::random_device{}()) {}

StyleDefComponent::~StyleDefComponent() {
    // The filters carry a pointer to this object, so they must be gone before it is.
    removeFilters();
    if (brush_) DeleteObject(brush_);
}

void StyleDefComponent::attach(HWND dialog, Host& host) {
    // With another window the old filters come off first, while dialog_ still names the old one.
    // rendered_ is dropped because the new controls show none of that state.
    if (dialog_ != dialog) {
        removeFilters();
        dialog_ = dialog;
        rendered_.reset();
    }
    services_.setOwner(dialog);
    for (int id : kColourEdits) {
        SendDlgItemMessageW(dialog, id, EM_SETLIMITTEXT, StyleDefModel::kColourDigits, 0);
        // Installing again with the same id and data only replaces the earlier record.
        SetWindowSubclass(GetDlgItem(dialog, id), filter, static_cast<UINT_PTR>(id), reinterpret_cast<DWORD_PTR>(this));
    }
    const bool vista = host.windowsVersion() >= 10;
    setFont(dialog, IDC_STYLE_DEF_SAMPLE, vista ? L"Consolas" : L"Courier New", vista ? 8 : 7, FW_NORMAL, false);
    // Marking both flags as off makes a bold or italic state count as changed, so render() puts
    // the style back on the new font.
    if (rendered_) rendered_->bold = rendered_->italics = false;  // the new font is plain
    model_.attach(static_cast<unsigned>(random_()));
    render();
}

void StyleDefComponent::removeFilters() {
    // Runs also before the first attach(), when there is no dialog, and after the window is gone,
    // when GetDlgItem finds no edit.
    if (!dialog_) return;
    for (int id : kColourEdits)
        if (HWND edit = GetDlgItem(dialog_, id)) RemoveWindowSubclass(edit, filter, static_cast<UINT_PTR>(id));
}

void StyleDefComponent::showStyle(const StyleValue& style) {
    model_.showStyle(style);
    render();
}

std::wstring StyleDefComponent::editText(int id) const {
    HWND edit = GetDlgItem(dialog_, id);
    const int length = edit ? GetWindowTextLengthW(edit) : 0;
    // One place more than the length, for the terminator: for six digits the buffer has seven. A
    // missing edit gives an empty string.
    std::vector<wchar_t> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    if (edit) GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    return text.data();
}

bool StyleDefComponent::command(WPARAM wParam) {
    if (!dialog_) return false;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case IDC_STYLE_DEF_BACK_EDIT:
        case IDC_STYLE_DEF_FORE_EDIT:
            // False for notifications the component has no use for, so the owner can tell that
            // nothing changed here.
            if (code != EN_CHANGE) return false;
            // SetDlgItemTextW raises EN_CHANGE at once, so this also runs inside render(), where
            // the text comes from the model and must not be fed back to it.
            if (!rendering_) model_.typeColour(id == IDC_STYLE_DEF_BACK_EDIT, editText(id));
            break;
        case IDC_STYLE_DEF_BOLD:
        case IDC_STYLE_DEF_ITALICS: {
            if (code != BN_CLICKED) return false;
            const bool on = IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
            if (id == IDC_STYLE_DEF_BOLD) model_.setBold(on);
            else model_.setItalics(on);
            break;
        }
        case IDC_STYLE_DEF_BACK_SWATCH:
        case IDC_STYLE_DEF_FORE_SWATCH:
            if (code != STN_CLICKED) return false;
            model_.chooseColour(id == IDC_STYLE_DEF_BACK_SWATCH, services_);
            break;
        case IDC_STYLE_DEF_SAMPLE:
            if (code != STN_CLICKED) return false;
            model_.nextSample(static_cast<unsigned>(random_()));
            break;
        default:
            return false;
    }
    // The branches that changed the model meet here; the ones that ignored a notification have
    // returned before.
    render();
    return true;
}

void StyleDefComponent::render() {
    if (!dialog_) return;
    const StyleDefModel::State& state = model_.state();
    const StyleDefModel::State* last = rendered_ ? &*rendered_ : nullptr;
    rendering_ = true;
    if (!last || last->backText != state.backText) {
        // The edit's own text is compared too. After typing it already holds the new text, and
        // setting it again would move the caret. It also ends the recursion: the EN_CHANGE raised
        // here can come back through command() to render() before rendered_ is updated, and then
        // finds the text equal.
        if (editText(IDC_STYLE_DEF_BACK_EDIT) != state.backText)
            SetDlgItemTextW(dialog_, IDC_STYLE_DEF_BACK_EDIT, state.backText.c_str());
    }
    if (!last || last->foreText != state.foreText) {
        if (editText(IDC_STYLE_DEF_FORE_EDIT) != state.foreText)
            SetDlgItemTextW(dialog_, IDC_STYLE_DEF_FORE_EDIT, state.foreText.c_str());
    }
    if (!last || last->bold != state.bold)
        CheckDlgButton(dialog_, IDC_STYLE_DEF_BOLD, state.bold ? BST_CHECKED : BST_UNCHECKED);
    if (!last || last->italics != state.italics)
        CheckDlgButton(dialog_, IDC_STYLE_DEF_ITALICS, state.italics ? BST_CHECKED : BST_UNCHECKED);
    if (!last || last->sample != state.sample) SetDlgItemTextW(dialog_, IDC_STYLE_DEF_SAMPLE, state.sampleText());
    // A change of this flag repaints both swatches and the sample, because paint() gives no brush
    // at all while it is false. It is also true when last is null, which guards the reads of last
    // that follow.
    const bool coloursChanged = !last || last->coloursShown != state.coloursShown;
    if (coloursChanged || last->backColour != state.backColour)
        InvalidateRect(GetDlgItem(dialog_, IDC_STYLE_DEF_BACK_SWATCH), nullptr, TRUE);
    if (coloursChanged || last->foreColour != state.foreColour)
        InvalidateRect(GetDlgItem(dialog_, IDC_STYLE_DEF_FORE_SWATCH), nullptr, TRUE);
    const bool fontChanged = !last || last->bold != state.bold || last->italics != state.italics;
    if (fontChanged) refreshSampleFont();
    // The sample shows both colours and the font, so a change in any of them repaints it.
    if (coloursChanged || fontChanged || last->backColour != state.backColour ||
        last->foreColour != state.foreColour)
        InvalidateRect(GetDlgItem(dialog_, IDC_STYLE_DEF_SAMPLE), nullptr, TRUE);
    rendering_ = false;
    rendered_ = state;
}

void StyleDefComponent::refreshSampleFont() {
    const StyleDefModel::State& state = model_.state();
    // Normal weight without italics, then italics, then bold (setBoldFont keeps the italics).
    setFontStyle(dialog_, IDC_STYLE_DEF_SAMPLE, state.italics ? FontKind::Italic : FontKind::Normal);
    if (state.bold) setBoldFont(dialog_, IDC_STYLE_DEF_SAMPLE);
}

HBRUSH StyleDefComponent::solidBrush(COLORREF colour) {
    // Each paint makes a new brush and frees the one before: the control has used it by now.
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush_) DeleteObject(brush_);
    brush_ = brush;
    return brush;
}

HBRUSH StyleDefComponent::paint(HDC dc, HWND control) {
    const StyleDefModel::State& state = model_.state();
    // Null tells the owner to go on with its own handling, both for controls outside the group and
    // while no colours are to be shown.
    if (!dialog_ || !state.coloursShown) return nullptr;
    const int id = GetDlgCtrlID(control);
    switch (id) {
        case IDC_STYLE_DEF_BACK_SWATCH:
        case IDC_STYLE_DEF_FORE_SWATCH: {
            const COLORREF colour = id == IDC_STYLE_DEF_BACK_SWATCH ? state.backColour : state.foreColour;
            SetBkColor(dc, colour);
            return solidBrush(colour);
        }
        case IDC_STYLE_DEF_SAMPLE:
            // The sample has text, so it needs the text colour and a matching background behind
            // the letters, besides the brush for the rest of the area.
            SetBkColor(dc, state.backColour);
            SetTextColor(dc, state.foreColour);
            return solidBrush(state.backColour);
        default:
            return nullptr;
    }
}

LRESULT CALLBACK StyleDefComponent::filter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR self) {
    // A subclass procedure is static; the object comes in through the reference data given by
    // attach().
    auto* component = reinterpret_cast<StyleDefComponent*>(self);
    const int control = static_cast<int>(id);
    switch (message) {
        case WM_CHAR:
            // Returning 0 without DefSubclassProc means the edit never sees the key. WM_CHAR also
            // brings control characters, such as 8 for Backspace and 22 for Ctrl+V, so the model's
            // answer decides about those as well.
            if (!component->model_.acceptKey(static_cast<wchar_t>(wParam), control, component->services_)) return 0;
            break;
        case WM_PASTE: {
            std::wstring clipboard;
            clipboardText(component->dialog_, clipboard);
            // A paste is taken or refused as a whole; the edit then inserts the clipboard text
            // itself.
            if (!component->model_.acceptPaste(clipboard, control, component->services_)) return 0;
            break;
        }
        case WM_NCDESTROY:
            // The last message a window gets: the filter takes itself off, and the message still
            // goes down the chain below.
            RemoveWindowSubclass(edit, filter, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}
