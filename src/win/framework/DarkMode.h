// DarkMode: follows the host's dark mode in every dialog window of the plug-in.
//
// Protocol: setInfo gives it the host window and starts it (start reads the host's flag and
// colours); NPPN_DARKMODECHANGED calls changed(), which reads them again and re-themes and
// redraws every registered dialog window. Each dialog calls initDialog() at WM_INITDIALOG
// (dialogProcedure does so for every StaticDialog), forget() before its window is
// destroyed, and answers its colour messages with ctlColor(). Where the host offers its own
// service for plug-ins (NPPM_DARKMODESUBCLASSANDTHEME, host 8.5.4 and later) the controls are
// sub-classed and drawn by the host; otherwise the colour messages are answered from the
// host's colours here. Title bars are darkened with the window-composition attribute.
//
// The host may report its light default colours while it is still starting, so the colours
// are read again whenever a dialog is initialised.
#pragma once

#include <windows.h>

#include <vector>

#include "host/NppApi.h"

class DarkMode {
public:
    DarkMode() = default;
    DarkMode(const DarkMode&) = delete;
    DarkMode& operator=(const DarkMode&) = delete;
    ~DarkMode();

    void setHostWindow(HWND host) { host_ = host; }
    // Reads the host's flag, colours and version.
    void start();
    // NPPN_DARKMODECHANGED: read again, re-theme and redraw every known dialog window.
    void changed();

    bool enabled() const { return enabled_; }
    const npp::DarkModeColors& colors() const { return colors_; }

    // Title bar of a top-level window: dark while dark mode is on, light otherwise.
    void applyTitleBar(HWND window) const;
    // WM_INITDIALOG: title bar, controls themed (host service where offered, never for a
    // docked panel, which draws its own dark mode), window kept for later re-theming. Link
    // and track bar controls, which delete the brush of their colour message, get a stock
    // brush, never the host's.
    void initDialog(HWND dialog, bool docked = false);
    // The window is about to be destroyed.
    void forget(HWND dialog);
    // Answers WM_CTLCOLORDLG/STATIC/EDIT/LISTBOX/BTN/SCROLLBAR while dark mode is on and the
    // host does not draw the controls itself: sets the device context's colours and returns
    // the brush. Null otherwise (the caller falls back to the default handling). A docked
    // panel (docked = true) is answered even where the host themes dialogs.
    HBRUSH ctlColor(UINT message, HDC dc, bool docked = false) const;
    // The same for a link or track bar control, also where the host themes the dialog: these
    // controls may delete the brush they are given, so they get the stock DC brush set to the
    // background colour for this device context.
    HBRUSH linkCtlColor(HDC dc) const;
    // WM_PRINTCLIENT and WM_ERASEBKGND: fills the client area; false when not answered.
    bool paintBackground(HWND window, HDC dc, bool docked = false) const;
    // Text colour of link controls (the host's link colour in dark mode, else the system's).
    COLORREF linkColor() const;

private:
    void readState();
    void rebuildBrushes();
    void releaseBrushes();
    void themeWindow(HWND dialog, unsigned long flags) const;
    // Where we draw the dark mode ourselves: check boxes, radio buttons and group boxes
    // without visual style while dark mode is on (their styled text ignores our colours).
    void restyleTextButtons(HWND dialog) const;
    // Where we draw the dark mode ourselves: list views take their colours from ours (they
    // send no colour message), and the system's again in light mode.
    void colourListViews(HWND dialog) const;

    HWND host_ = nullptr;
    bool enabled_ = false;
    bool hostService_ = false;
    npp::DarkModeColors colors_{};
    HBRUSH backgroundBrush_ = nullptr;
    HBRUSH softerBrush_ = nullptr;
    COLORREF brushColour_ = 0;
    COLORREF softerColour_ = 0;
    std::vector<HWND> dialogs_;
    std::vector<HWND> docked_;
};

// The process-wide dark-mode support.
DarkMode& darkMode();
