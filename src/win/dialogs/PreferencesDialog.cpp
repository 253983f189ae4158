// PreferencesDialog: the Preferences dialog window.
#include <windows.h>

#include "win/dialogs/PreferencesDialog.h"

#include <commctrl.h>

#include "PreferencesIds.h"
#include "config/Preferences.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

// Turns the preference controls into commands on model_ and shows the state that results. Commands
// run through apply(), which renders first and then, when the effects ask for it, redraws the fold
// line in the current editor or calls onHopRightChanged_. render() sends the differences from
// rendered_, the state last shown. The colour swatch holds no value of its own: render()
// invalidates it, and the WM_CTLCOLORSTATIC that follows paints it from the model through
// swatchColour().
PreferencesDialog::PreferencesDialog(NppHost& host, std::function<void()> onHopRightChanged)
    : host_(host), onHopRightChanged_(std::move(onHopRightChanged)) {}

PreferencesDialog::~PreferencesDialog() {
    // Windows does not take ownership of a brush returned from WM_CTLCOLORSTATIC, so the last one
    // is still ours to free.
    if (swatchBrush_) DeleteObject(swatchBrush_);
}

void PreferencesDialog::open() {
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_PREFERENCES)) return;
    services_.setOwner(window_);
    if (!tooltipsAdded_) {
        tooltipsAdded_ = true;
        setUpInfoButton(window_, IDC_PREF_README_BTN);
        const std::pair<int, const wchar_t*> tips[] = {{IDC_PREF_CLEAR_AUTO_DETECT, clearAutoDetectTip},
                                                       {IDC_PREF_CLEAR_ON_CLOSE, clearOnCloseTip},
                                                       {IDC_PREF_HOP_RIGHT_LEFT_EDGE, hopRightTip}};
        for (const auto& [control, text] : tips) {
            HWND tip = addTooltip(window_, control, L"", text, true);
            // Keeps these long texts up for 30 seconds; the usual time is about five. The control
            // reads the delay as a signed 16-bit number, so it cannot go above 32767.
            if (tip) SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
        }
        // Set before apply() below, since the trackbar would clamp a position outside its current
        // range.
        SendDlgItemMessageW(window_, IDC_PREF_FOLD_LINE_ALPHA, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    }
    apply(model_.open());
    setFontStyle(window_, IDC_PREF_FOLD_LINE_COLOR, FontKind::Normal);
    presentWindow();
}

void PreferencesDialog::apply(const PreferencesModel::Effects& effects) {
    render(model_.state());
    if (effects.applyFoldLine) applyFoldLine(host_.currentEditor());
    // The callback is tested because calling an empty std::function throws.
    if (effects.refreshHopRightTooltip && onHopRightChanged_) onHopRightChanged_();
}

void PreferencesDialog::render(const PreferencesModel::State& state) {
    if (!window_) return;
    const PreferencesModel::State* last = rendered_ ? &*rendered_ : nullptr;
    // Without a last state the third argument is false and carries no meaning; the test of last
    // then sends the value whatever it is.
    auto check = [&](int control, bool now, bool before) {
        if (!last || now != before) CheckDlgButton(window_, control, now ? BST_CHECKED : BST_UNCHECKED);
    };
    check(IDC_PREF_CLEAR_AUTO_DETECT, state.clearWithAutoDetect, last && last->clearWithAutoDetect);
    check(IDC_PREF_CLEAR_ON_CLOSE, state.clearOnPanelClose, last && last->clearOnPanelClose);
    check(IDC_PREF_HOP_RIGHT_LEFT_EDGE, state.hopRightLeftEdge, last && last->hopRightLeftEdge);
    if (!last || last->foldLineAlpha != state.foldLineAlpha)
        SendDlgItemMessageW(window_, IDC_PREF_FOLD_LINE_ALPHA, TBM_SETPOS, TRUE, state.foldLineAlpha);
    // Invalidating is enough: the repaint asks for the colour through WM_CTLCOLORSTATIC.
    if (!last || last->foldLineColor != state.foldLineColor)
        InvalidateRect(GetDlgItem(window_, IDC_PREF_FOLD_LINE_COLOR), nullptr, TRUE);
    // On the first rendering there is no last state, so show() is not called and presentWindow()
    // in open() brings the window up. Later renderings show or hide it when the flag changes.
    if (last && last->shown != state.shown) show(state.shown);
    rendered_ = state;
}

INT_PTR PreferencesDialog::swatchColour(HDC dc) {
    // One brush exists at a time. The earlier paint has finished with its brush when the next
    // request comes, so it can go now.
    if (swatchBrush_) DeleteObject(swatchBrush_);
    const COLORREF colour = model_.state().foldLineColor;
    swatchBrush_ = CreateSolidBrush(colour);
    // The background colour is set as well as the brush, so that the area behind any text in the
    // control matches the fill.
    SetBkColor(dc, colour);
    return reinterpret_cast<INT_PTR>(swatchBrush_);
}

INT_PTR PreferencesDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    using Check = PreferencesModel::Check;
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND: {
            const int control = LOWORD(wParam);
            // The message carries just the control and the notification code, so the check state
            // is read from the button itself.
            auto checked = [&] { return IsDlgButtonChecked(window_, control) == BST_CHECKED; };
            switch (control) {
                case IDC_PREF_CLEAR_AUTO_DETECT:
                    apply(model_.setCheck(Check::ClearWithAutoDetect, checked()));
                    return TRUE;
                case IDC_PREF_CLEAR_ON_CLOSE:
                    apply(model_.setCheck(Check::ClearOnPanelClose, checked()));
                    return TRUE;
                case IDC_PREF_HOP_RIGHT_LEFT_EDGE:
                    apply(model_.setCheck(Check::HopRightLeftEdge, checked()));
                    return TRUE;
                case IDC_PREF_FOLD_LINE_COLOR:
                    // Other notifications of the static control, such as a double click, are left
                    // unhandled.
                    if (HIWORD(wParam) != STN_CLICKED) return FALSE;
                    apply(model_.chooseFoldLineColor());
                    setFontStyle(window_, IDC_PREF_FOLD_LINE_COLOR, FontKind::Normal);
                    return TRUE;
                case IDC_PREF_README_BTN:
                    openDocumentationPage(window_, L"preferences.html");
                    return TRUE;
                case IDC_PREF_CLOSE_BTN:
                case IDCANCEL:
                    hide();
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lParam) != GetDlgItem(window_, IDC_PREF_FOLD_LINE_ALPHA)) return FALSE;
            apply(model_.setFoldLineAlpha(
                static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0))));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            // This message also arrives for the dialog's other static controls; FALSE leaves them
            // their default colours.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, IDC_PREF_FOLD_LINE_COLOR))
                return swatchColour(reinterpret_cast<HDC>(wParam));
            return FALSE;
        default:
            return FALSE;
    }
}
