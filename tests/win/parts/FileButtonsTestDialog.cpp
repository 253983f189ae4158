/*
 * Opens a dialog from its template and hands each WM_COMMAND to the button column, keeping the
 * latest outcome for a test to read.
 */
#include <windows.h>

#include "parts/FileButtonsTestDialog.h"

#include "parts/PartsIds.h"

void FileButtonsTestDialog::open(HINSTANCE module, HWND hostWindow) {
    if (!openWindow(module, hostWindow, IDD_FILE_BUTTONS_TEST)) return;
    services.setOwner(window_);
    column.attach(*this);
    presentWindow();
}

INT_PTR FileButtonsTestDialog::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    // An empty outcome leaves lastOutcome as it was.
    if (auto outcome = column.command(LOWORD(wParam), services, unsaved)) {
        lastOutcome = outcome;
        return TRUE;
    }
    return FALSE;
}
