/*
 * Opens a dialog whose style controls are run by the StyleDefComponent base. The component is
 * attached once the window exists and before it is presented; commands reach it first, and those
 * it declines can still close the dialog.
 */
#include <windows.h>

#include "parts/StyleDefTestDialog.h"

#include "parts/PartsIds.h"

void StyleDefTestDialog::open(HINSTANCE module, HWND hostWindow) {
    if (!openWindow(module, hostWindow, IDD_STYLE_DEF_TEST)) return;
    StyleDefComponent::attach(window_, host_);
    presentWindow();
}

INT_PTR StyleDefTestDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (command(wParam)) {
                ++buttonUpdates;
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                show(false);
                return TRUE;
            }
            return FALSE;
        case WM_CTLCOLORSTATIC:
            // Without a brush, FALSE leaves the control to default colours.
            if (HBRUSH brush = paint(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<INT_PTR>(brush);
            return FALSE;
        default:
            return FALSE;
    }
}
