// The dialog framework inside the real Tavrel.dll, seen through its About dialog: one window
// for every showing, registered with the host, centred over the host window (kept in place
// over a minimised one), hidden by OK and Escape, themed through the host's dark-mode service.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "host/BuildPaths.h"
#include "host/Screenshot.h"
#include "host/TestHost.h"

namespace {

constexpr int aboutCommand = 13;
constexpr int aboutLink = 12004;  // the link control of the About template
constexpr unsigned long dmfInit = 0x0B;
constexpr unsigned long dmfHandleChange = 0x0C;

class DialogFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start(BuildPaths::pluginDll(), BuildPaths::installDir()))
            << std::string(host.error().begin(), host.error().end());
    }

    // The dialog window the plug-in registered with the host (NPPM_MODELESSDIALOG add).
    HWND aboutWindow() const {
        for (HWND window : host.modelessDialogs()) {
            wchar_t caption[64] = {};
            GetWindowTextW(window, caption, 64);
            if (std::wstring(caption) == L"About") return window;
        }
        return nullptr;
    }
    HWND showAbout() {
        host.runCommand(aboutCommand);
        host.pump(50);
        return aboutWindow();
    }
    int countDarkModeRequests(HWND window, unsigned long flags) const {
        int n = 0;
        for (const auto& request : host.darkModeRequests())
            n += request.first == window && request.second == flags;
        return n;
    }

    TestHost host;
};

// A host older than 8.5.4 (no theming service for plug-ins): the test host's window with
// its version answer replaced.
WNDPROC testHostProcedure = nullptr;
LRESULT CALLBACK olderHostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == npp::NPPM_GETNPPVERSION) return (8 << 16) | (wParam ? 500 : 5);
    return CallWindowProcW(testHostProcedure, window, message, wParam, lParam);
}

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

TEST_F(DialogFrameworkTest, SecondShowReusesTheWindowAndRecentresIt) {
    HWND about = showAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_EQ(GetParent(about) ? GetParent(about) : GetWindow(about, GW_OWNER), host.window());
    RECT first{};
    GetWindowRect(about, &first);

    // Centred over the host's client area.
    RECT client{};
    GetClientRect(host.window(), &client);
    POINT hostCentre = centre(client);
    ClientToScreen(host.window(), &hostCentre);
    POINT dialogCentre = centre(first);
    EXPECT_NEAR(dialogCentre.x, hostCentre.x, 1);
    EXPECT_NEAR(dialogCentre.y, hostCentre.y, 1);
    Screenshot::save(about, L"about");

    SendMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    host.pump(20);
    EXPECT_TRUE(IsWindow(about)) << "OK hides, never destroys";
    EXPECT_FALSE(IsWindowVisible(about));

    // Moved away by the user, hidden, shown again: the same window, centred again.
    SetWindowPos(about, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    size_t registered = host.modelessDialogs().size();
    EXPECT_EQ(showAbout(), about);
    EXPECT_EQ(host.modelessDialogs().size(), registered) << "no second window";
    RECT second{};
    GetWindowRect(about, &second);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(second.right - second.left, first.right - first.left) << "size kept";

    // Every showing ends with NPPM_DMMSHOW of the dialog window.
    auto shows = host.callsOf(npp::NPPM_DMMSHOW);
    int aboutShows = 0;
    for (const HostCall& call : shows) aboutShows += reinterpret_cast<HWND>(call.lParam) == about;
    EXPECT_EQ(aboutShows, 2);

    SendMessageW(about, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    host.pump(20);
    EXPECT_FALSE(IsWindowVisible(about)) << "Escape hides";
}

// By keyboard: the focus starts on "&OK", Tab reaches the link and comes back, Enter closes.
TEST_F(DialogFrameworkTest, AboutStartsOnOkAndEnterCloses) {
    HWND about = showAbout();
    ASSERT_NE(about, nullptr);
    HWND ok = GetDlgItem(about, IDOK), link = GetDlgItem(about, aboutLink);
    EXPECT_EQ(GetNextDlgTabItem(about, nullptr, FALSE), ok) << "first in the tab order";
    EXPECT_EQ(GetFocus(), ok);
    auto press = [&](UINT key) {
        MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        IsDialogMessageW(about, &message);
        host.pump(20);
    };
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), link);
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), ok) << "Tab leaves the link";
    SendMessageW(about, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(link), TRUE);
    SendMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    showAbout();
    EXPECT_EQ(GetFocus(), ok) << "shown again, it starts on OK again";
    press(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(about)) << "Enter closes";
}

// A host window smaller than the dialog, in a corner of the screen: the dialog opens inside the
// monitor's work area all the same.
TEST_F(DialogFrameworkTest, ADialogOpensInsideTheMonitorsWorkArea) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(host.window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;
    for (POINT corner : {POINT{area.right - 80, area.bottom - 80}, POINT{area.left - 20, area.top - 10}}) {
        SetWindowPos(host.window(), nullptr, corner.x, corner.y, 100, 100, SWP_NOZORDER);
        host.pump(20);
        HWND about = showAbout();
        ASSERT_NE(about, nullptr);
        RECT placed{};
        GetWindowRect(about, &placed);
        EXPECT_GE(placed.left, area.left);
        EXPECT_GE(placed.top, area.top);
        EXPECT_LE(placed.right, area.right);
        EXPECT_LE(placed.bottom, area.bottom);
        SendMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    }
}

TEST_F(DialogFrameworkTest, OverAMinimisedHostTheDialogKeepsItsPositionAndIsShown) {
    HWND about = showAbout();
    ASSERT_NE(about, nullptr);
    SendMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    SetWindowPos(about, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT before{};
    GetWindowRect(about, &before);

    ShowWindow(host.window(), SW_MINIMIZE);
    host.pump(50);
    ASSERT_TRUE(IsIconic(host.window()));
    EXPECT_EQ(showAbout(), about);
    RECT after{};
    GetWindowRect(about, &after);
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    ShowWindow(host.window(), SW_RESTORE);
}

// The host may destroy a dialog with its own windows (closing down): the object lets go of
// the window, tells the host, and a later showing builds a new one.
TEST_F(DialogFrameworkTest, ADialogWindowDestroyedByOthersIsForgottenAndBuiltAnew) {
    HWND about = showAbout();
    ASSERT_NE(about, nullptr);
    DestroyWindow(about);
    host.pump(20);
    bool removed = false;
    for (const HostCall& call : host.callsOf(npp::NPPM_MODELESSDIALOG)) {
        removed |= call.wParam == 1 && reinterpret_cast<HWND>(call.lParam) == about;
    }
    EXPECT_TRUE(removed);
    HWND again = showAbout();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(IsWindowVisible(again));
    EXPECT_EQ(host.modelessDialogs().count(again), 1u);
}

// The host themes the dialog (its service for plug-ins, 8.5.4 and later) once at creation
// and again on every change of dark mode; the title bar follows.
TEST_F(DialogFrameworkTest, DialogsAreThemedByTheHostAtCreationAndOnEveryDarkModeChange) {
    HWND about = showAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(countDarkModeRequests(about, dmfInit), 1);
    EXPECT_EQ(countDarkModeRequests(about, dmfHandleChange), 0);

    host.options().darkMode = true;
    host.notify(npp::NPPN_DARKMODECHANGED);
    host.pump(50);
    EXPECT_EQ(countDarkModeRequests(about, dmfHandleChange), 1);
    Screenshot::save(about, L"about-dark");

    // A second showing does not register or theme the window again.
    showAbout();
    EXPECT_EQ(countDarkModeRequests(about, dmfInit), 1);
}

// The host themes our dialogs with one dark brush of its own, which a link control would
// delete after painting (the common controls under Wine do): every dialog themed later would
// then draw white with black boxes. The link never gets the host's brush.
TEST(DialogFrameworkDarkHost, ALinkControlNeverGetsTheHostsBrush) {
    HostOptions options;
    options.darkMode = true;
    options.themeLikeTheHost = true;
    TestHost host(options);
    ASSERT_TRUE(host.start(BuildPaths::pluginDll(), BuildPaths::installDir()));
    for (int round = 0; round < 2; ++round) {
        host.runCommand(aboutCommand);
        host.pump(50);
        HWND about = nullptr;
        for (HWND window : host.modelessDialogs()) about = window;
        ASSERT_NE(about, nullptr);
        RedrawWindow(about, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        host.pump(20);
        HDC dc = GetDC(about);
        const auto answer = reinterpret_cast<HBRUSH>(SendMessageW(
            about, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(about, aboutLink))));
        ReleaseDC(about, dc);
        EXPECT_NE(answer, host.hostDarkBrush());
        EXPECT_NE(answer, nullptr);
        SendMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
        host.pump(20);
        ASSERT_NE(host.hostDarkBrush(), nullptr) << "the host themed the dialog";
        EXPECT_EQ(GetObjectType(host.hostDarkBrush()), static_cast<DWORD>(OBJ_BRUSH)) << "the host's brush lives on";
    }
}

// Only the host window may switch dark mode: the same code from elsewhere changes nothing.
TEST_F(DialogFrameworkTest, DarkModeChangeFromAnotherSenderIsIgnored) {
    HWND about = showAbout();
    ASSERT_NE(about, nullptr);
    sci::SCNotification notification{};
    notification.nmhdr.hwndFrom = host.view(0);
    notification.nmhdr.code = npp::NPPN_DARKMODECHANGED;
    host.notify(notification);
    EXPECT_EQ(countDarkModeRequests(about, dmfHandleChange), 0);
}

// Without the host's service the dialog draws dark itself: its colour messages are answered
// with the host's dialog background, and nothing is asked of the host.
TEST(DialogFrameworkOlderHost, DarkModeColoursComeFromTheHostsPaletteWhenItCannotThemeDialogs) {
    HostOptions options;
    options.darkMode = true;
    TestHost host(options);
    testHostProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(host.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(olderHostProcedure)));
    ASSERT_TRUE(host.start(BuildPaths::pluginDll(), BuildPaths::installDir()));
    host.runCommand(aboutCommand);
    host.pump(50);
    HWND about = nullptr;
    for (HWND window : host.modelessDialogs()) about = window;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(host.darkModeRequests().empty());

    HDC dc = GetDC(about);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(about, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(about)));
    ASSERT_NE(brush, nullptr);
    LOGBRUSH logBrush{};
    GetObjectW(brush, sizeof(logBrush), &logBrush);
    EXPECT_EQ(logBrush.lbColor, options.darkColours.pureBackground);
    SendMessageW(about, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(GetDlgItem(about, IDOK)));
    EXPECT_EQ(GetTextColor(dc), options.darkColours.text);
    ReleaseDC(about, dc);

    InvalidateRect(about, nullptr, TRUE);
    host.pump(50);
    ScreenImage image = Screenshot::capture(about);
    EXPECT_GT(image.count(options.darkColours.pureBackground), image.rgb.size() / 3 / 2)
        << "most of the dialog is the dark background";
    Screenshot::save(about, L"about-dark-older-host");

    // Back to light: the platform's own dialog brush again.
    host.options().darkMode = false;
    host.notify(npp::NPPN_DARKMODECHANGED);
    dc = GetDC(about);
    brush = reinterpret_cast<HBRUSH>(
        SendMessageW(about, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(about)));
    ReleaseDC(about, dc);
    logBrush = {};
    GetObjectW(brush, sizeof(logBrush), &logBrush);
    EXPECT_EQ(logBrush.lbColor, GetSysColor(COLOR_3DFACE));
}
