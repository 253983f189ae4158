/*
 * Shows a small dialog with the library's version texts and a link. showAbout opens the window,
 * fills in the version strings and the compiler's build time, then presents it; the link is
 * centred after its text is set, as its width depends on that text. Windows messages come back
 * through handleMessage, where using the link opens the address and OK or Cancel hides the window.
 */
#include <windows.h>

#include "win/dialogs/AboutDialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "TavrelIds.h"
#include "config/DocumentationAddress.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

// A null pointer counts as empty text, since each loop tests the pointer before reading through
// it. Each char is widened on its own, which suits the ASCII of __DATE__ and __TIME__.
std::wstring AboutDialog::buildTimeLine(const char* date, const char* time) {
    std::wstring line = L"Build time: ";
    for (const char* c = date; c && *c; ++c) line += static_cast<wchar_t>(*c);
    line += L" - ";
    for (const char* c = time; c && *c; ++c) line += static_cast<wchar_t>(*c);
    return line;
}

void AboutDialog::showAbout() {
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_ABOUT)) return;
    fillTexts();
    presentWindow();
    // Every showing starts on "&OK" (a second one would keep the focus where it was left).
    SendMessageW(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window(), IDOK)), TRUE);
}

void AboutDialog::fillTexts() {
    HWND dialog = window();
    SetWindowTextW(dialog, L"About");
    SetDlgItemTextW(dialog, IDC_ABOUT_DESCRIPTION, versionString(L"FileDescription").c_str());
    std::wstring version = L"Version: " + versionString(L"FileVersion") + L" (64-bit)";
    SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, version.c_str());
    // The time is that of this source file's compilation, so a build that does not recompile it
    // keeps the earlier one.
    SetDlgItemTextW(dialog, IDC_ABOUT_BUILD_TIME, buildTimeLine(__DATE__, __TIME__).c_str());
    SetDlgItemTextW(dialog, IDC_ABOUT_LEGAL, versionString(L"LegalCopyright").c_str());
    std::wstring link = L"<a>" + versionString(L"CompanyName") + L"</a>";
    SetDlgItemTextW(dialog, IDC_ABOUT_LINK, link.c_str());
    centreLink();
    SetDlgItemTextW(dialog, IDOK, L"&OK");
}

// A link control has no centred style: it is sized to its text (LM_GETIDEALHEIGHT, which
// also reports the ideal width) and centred in the dialog.
void AboutDialog::centreLink() const {
    HWND link = GetDlgItem(window(), IDC_ABOUT_LINK);
    if (!link) return;
    RECT area{};
    GetWindowRect(link, &area);
    // The two points are the rectangle's corners, turned from screen to dialog coordinates, which
    // SetWindowPos expects for a child window.
    MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&area), 2);
    RECT client{};
    GetClientRect(window(), &client);
    SIZE ideal{};
    SendMessageW(link, LM_GETIDEALHEIGHT, static_cast<WPARAM>(client.right),
                 reinterpret_cast<LPARAM>(&ideal));
    if (ideal.cx <= 0) return;
    // With an ideal width of 120 in a client area of 400, the link becomes 122 wide and starts at
    // 139.
    int width = std::min<int>(ideal.cx + 2, client.right);
    SetWindowPos(link, nullptr, (client.right - width) / 2, area.top, width, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutDialog::openHomePage() const {
    std::wstring address = versionString(L"CompanyName");
    // Only a web address is handed to the shell.
    if (!isWebAddress(address)) return;
    ShellExecuteW(window(), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

INT_PTR AboutDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // The link reports the mouse as NM_CLICK and the Enter key as NM_RETURN.
            if (header && header->idFrom == IDC_ABOUT_LINK &&
                (header->code == NM_CLICK || header->code == NM_RETURN)) {
                openHomePage();
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                show(false);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
