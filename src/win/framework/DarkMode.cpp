#include <windows.h>

#include "win/framework/DarkMode.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <uxtheme.h>

#include <algorithm>

namespace {

// Window-composition attribute for a dark title bar: 20 from Windows 10 20H1, 19 before.
constexpr DWORD immersiveDarkMode = 20;
constexpr DWORD immersiveDarkModeBefore20H1 = 19;

// Check boxes, radio buttons and group boxes drawn with a visual style take their text
// colour from the style, not from WM_CTLCOLORSTATIC: black on a dark background. In dark
// mode they are drawn without one (the classic look, which uses our colours); in light mode
// the style comes back.
BOOL CALLBACK restyleTextButton(HWND control, LPARAM dark) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"Button") != 0) return TRUE;
    LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    bool textButton = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                      type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                      type == BS_GROUPBOX;
    if (textButton) SetWindowTheme(control, dark ? L" " : nullptr, dark ? L" " : nullptr);
    return TRUE;
}

// Two things the host's theming of a dialog must not override, answered by a subclass of our
// own installed after the host's (so it runs first). Link and track bar controls delete the
// brush their colour message returns (the platform's
// common controls under Wine do). Answered by the host's theming, that is the host's one
// dark background brush, and from then on every dialog it themes draws white with black
// boxes. These controls get the stock DC brush instead, which deleting leaves alone: the
// dialog's own answer where it gives one, else ours, before the host's subclass sees the
// message (a subclass installed later runs first).
constexpr UINT_PTR brushGuardId = 0x54565242;  // "TVRB"

bool deletesItsBrush(HWND control) {
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    return lstrcmpiW(className, L"SysLink") == 0 || lstrcmpiW(className, TRACKBAR_CLASSW) == 0;
}

LRESULT CALLBACK brushGuard(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    const bool colour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (colour && darkMode().enabled()) {
        if (message == WM_CTLCOLORSTATIC && deletesItsBrush(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = darkMode().linkCtlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        }
        // A control the dialog colours itself (the Preferences colour swatch) keeps the
        // dialog's colour: the dialog procedure is asked before the host's theming.
        auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
        if (INT_PTR own = procedure ? procedure(dialog, message, wParam, lParam) : 0) return own;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, brushGuard, brushGuardId);
    return DefSubclassProc(dialog, message, wParam, lParam);
}

}  // namespace

DarkMode& darkMode() {
    static DarkMode instance;
    return instance;
}

DarkMode::~DarkMode() { releaseBrushes(); }

void DarkMode::start() { readState(); }

void DarkMode::readState() {
    if (!host_) {
        enabled_ = false;
        hostService_ = false;
        return;
    }
    enabled_ = SendMessageW(host_, npp::NPPM_ISDARKMODEENABLED, 0, 0) != 0;
    long version = static_cast<long>(SendMessageW(host_, npp::NPPM_GETNPPVERSION, TRUE, 0));
    hostService_ = version >= npp::hostVersionDarkModeService;
    npp::DarkModeColors colours{};
    if (SendMessageW(host_, npp::NPPM_GETDARKMODECOLORS, sizeof(colours),
                     reinterpret_cast<LPARAM>(&colours))) {
        colors_ = colours;
    } else if (enabled_) {
        // Hosts with the shorter record (or none): a plain dark palette of our own.
        colors_ = {0x202020, 0x404040, 0x404040, 0x202020, 0x0000B0, 0xE0E0E0,
                   0xC0C0C0, 0x808080, 0xFFC000, 0x646464, 0x9B9B9B, 0x484848};
    }
    rebuildBrushes();
}

void DarkMode::releaseBrushes() {
    if (backgroundBrush_) DeleteObject(backgroundBrush_);
    if (softerBrush_) DeleteObject(softerBrush_);
    backgroundBrush_ = nullptr;
    softerBrush_ = nullptr;
}

// Brushes handed out for colour messages may still be in use by a control that is painting:
// they are replaced only when their colour changes.
void DarkMode::rebuildBrushes() {
    if (!enabled_) {
        releaseBrushes();
        return;
    }
    if (backgroundBrush_ && softerBrush_ && brushColour_ == colors_.pureBackground &&
        softerColour_ == colors_.softerBackground) {
        return;
    }
    releaseBrushes();
    brushColour_ = colors_.pureBackground;
    softerColour_ = colors_.softerBackground;
    backgroundBrush_ = CreateSolidBrush(brushColour_);
    softerBrush_ = CreateSolidBrush(softerColour_);
}

void DarkMode::changed() {
    readState();
    // Forget windows destroyed behind our back before touching any.
    auto gone = [](HWND w) { return !IsWindow(w); };
    dialogs_.erase(std::remove_if(dialogs_.begin(), dialogs_.end(), gone), dialogs_.end());
    docked_.erase(std::remove_if(docked_.begin(), docked_.end(), gone), docked_.end());
    for (HWND panel : docked_) {
        restyleTextButtons(panel);
        RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    for (HWND dialog : dialogs_) {
        applyTitleBar(dialog);
        themeWindow(dialog, npp::dmfHandleChange);
        if (!hostService_) {
            restyleTextButtons(dialog);
            colourListViews(dialog);
        }
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

void DarkMode::applyTitleBar(HWND window) const {
    if (!window) return;
    BOOL dark = enabled_ ? TRUE : FALSE;
    if (FAILED(DwmSetWindowAttribute(window, immersiveDarkMode, &dark, sizeof(dark)))) {
        DwmSetWindowAttribute(window, immersiveDarkModeBefore20H1, &dark, sizeof(dark));
    }
}

void DarkMode::themeWindow(HWND dialog, unsigned long flags) const {
    if (hostService_ && host_ && dialog) {
        SendMessageW(host_, npp::NPPM_DARKMODESUBCLASSANDTHEME, flags, reinterpret_cast<LPARAM>(dialog));
    }
}

void DarkMode::initDialog(HWND dialog, bool docked) {
    if (!dialog) return;
    // The host may have reported its light start-up colours earlier: read them afresh.
    readState();
    std::vector<HWND>& list = docked ? docked_ : dialogs_;
    if (std::find(list.begin(), list.end(), dialog) == list.end()) list.push_back(dialog);
    if (docked || !hostService_) restyleTextButtons(dialog);
    if (docked) return;
    if (!hostService_) colourListViews(dialog);
    applyTitleBar(dialog);
    themeWindow(dialog, npp::dmfInit);
    SetWindowSubclass(dialog, brushGuard, brushGuardId, 0);
}

void DarkMode::restyleTextButtons(HWND dialog) const {
    EnumChildWindows(dialog, restyleTextButton, enabled_ ? TRUE : FALSE);
}

void DarkMode::colourListViews(HWND dialog) const {
    struct Colours {
        COLORREF background;
        COLORREF text;
    };
    const Colours colours = enabled_ ? Colours{colors_.softerBackground, colors_.text}
                                     : Colours{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    EnumChildWindows(
        dialog,
        [](HWND control, LPARAM data) -> BOOL {
            wchar_t className[32] = {};
            GetClassNameW(control, className, 32);
            if (lstrcmpiW(className, WC_LISTVIEWW) != 0) return TRUE;
            const Colours& c = *reinterpret_cast<const Colours*>(data);
            SendMessageW(control, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c.background));
            SendMessageW(control, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c.background));
            SendMessageW(control, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c.text));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&colours));
}

void DarkMode::forget(HWND dialog) {
    dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
    docked_.erase(std::remove(docked_.begin(), docked_.end(), dialog), docked_.end());
}

HBRUSH DarkMode::ctlColor(UINT message, HDC dc, bool docked) const {
    if (!enabled_ || (hostService_ && !docked) || !backgroundBrush_) return nullptr;
    switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            SetTextColor(dc, colors_.text);
            SetBkColor(dc, colors_.softerBackground);
            return softerBrush_;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSCROLLBAR:
            SetTextColor(dc, colors_.text);
            SetBkColor(dc, colors_.pureBackground);
            return backgroundBrush_;
        default:
            return nullptr;
    }
}

HBRUSH DarkMode::linkCtlColor(HDC dc) const {
    if (!enabled_ || !dc) return nullptr;
    SetTextColor(dc, colors_.linkText);
    SetBkColor(dc, colors_.pureBackground);
    SetDCBrushColor(dc, colors_.pureBackground);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

bool DarkMode::paintBackground(HWND window, HDC dc, bool docked) const {
    if (!enabled_ || (hostService_ && !docked) || !backgroundBrush_ || !window || !dc) return false;
    RECT rect{};
    GetClientRect(window, &rect);
    FillRect(dc, &rect, backgroundBrush_);
    return true;
}

COLORREF DarkMode::linkColor() const { return enabled_ ? colors_.linkText : GetSysColor(COLOR_HOTLIGHT); }
