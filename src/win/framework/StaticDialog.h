// StaticDialog: a modeless dialog created from a template in the plug-in's resources.
//
// Protocol: one object per dialog lives from load to unload; its window is created the
// first time it is shown (the show sequence below), hidden between uses and destroyed by the
// destructor. The object pointer travels as the creation parameter and is kept in the
// window's user data (GWLP_USERDATA), so dialogProcedure routes every message to
// handleMessage. The host learns of the window when it is created (NPPM_MODELESSDIALOG add)
// and before it is destroyed (remove).
//
// Show sequence of every dialog's "open" operation:
//     if (!openWindow(module, hostWindow, templateId)) ...;  // attach + create when needed
//     ... fill the controls ...
//     presentWindow();                                        // centerOnParent + NPPM_DMMSHOW
#pragma once

#include <windows.h>

#include "win/framework/DPIManagerV2.h"
#include "win/framework/Window.h"

class StaticDialog : public Window {
public:
    // Makes sure the dark-mode support and the font record, which the destructor uses, are
    // built first and so outlive every dialog object.
    StaticDialog();
    ~StaticDialog() override;

    virtual void attach(HINSTANCE instance, HWND parent);
    virtual void tearDown();
    virtual void show(bool visible);
    virtual void moveTo(int x, int y, int width, int height);
    virtual void moveToRect(const RECT& rect);
    virtual void repaint(bool now);
    virtual RECT clientRect() const;
    virtual RECT windowRect() const;
    virtual int clientWidth() const;
    // 0 while the window is not visible.
    virtual int clientHeight() const;
    virtual bool isShown() const;
    // Creates the window from the template (a right-to-left copy of it when asked); on
    // failure shows the creation error and leaves the object without window.
    virtual bool create(int templateId, bool rightToLeft = false, bool notifyParent = true);
    virtual bool hasWindow() const;
    virtual INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Docked panels draw their own dark mode; the host's theming service is not used on them.
    virtual bool isDocked() const { return false; }

    // Centres the dialog over the parent's client area (keeping the size recorded at
    // WM_INITDIALOG), moved inside the monitor's work area, and shows it. A parent without
    // client area keeps the size; a minimised parent (centre at -32000, -32000) keeps the
    // position.
    void centerOnParent();

    // First step of the show sequence: attach and create when there is no window yet.
    // Returns whether the window exists afterwards.
    bool openWindow(HINSTANCE module, HWND hostWindow, int templateId);
    // Last step of the show sequence: centre, show, and tell the host (NPPM_DMMSHOW).
    void presentWindow();

    const RECT& recordedRect() const { return recordedRect_; }
    const DPIManagerV2& dpiManager() const { return dpiManager_; }

    // The single window procedure of every dialog.
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The host window that NPPM_MODELESSDIALOG and NPPM_DMMSHOW go to.
    HWND hostWindow() const;
    // Reports a failed creation: a message box without owner with the last error's text.
    static void reportCreateFailure(DWORD error);

    RECT recordedRect_{};
    DPIManagerV2 dpiManager_;

private:
    void registerModeless(int action) const;
    void keepInsideWorkArea(RECT& rect) const;
    void forgetWindow();
    HWND modelessTarget_ = nullptr;
};
