// PartsFixture: the editors' shared Win32 parts built into the test program, in front of the
// test host (which plays Notepad++ without a plug-in loaded). The configuration store works
// in the host's temporary folders; message boxes of this program are recorded and answered
// by MessageBoxHook; modal dialogs of the platform (file and colour choosers) are answered
// by whenShown(), which acts on the first visible window of a caption once it appears.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "host/CommandTable.h"
#include "host/MessageBoxHook.h"
#include "host/Screenshot.h"
#include "host/TestHost.h"
#include "win/framework/DarkMode.h"
#include "win/framework/NppHost.h"
#include "win/framework/Window.h"

// A window of the test that stands for an editor: it records the append requests it gets and
// reads the file each one names while the request lasts.
class RecordingEditor : public Window {
public:
    struct Request {
        WPARAM wParam = 0;
        std::wstring path;
        std::string text;  // the file's bytes at the time of the request
        bool existed = false;
    };

    RecordingEditor(HINSTANCE module, HWND host);
    ~RecordingEditor() override;
    std::vector<Request> requests;
    LRESULT answer = 1;  // to an append request: 1 took something, 0 refused

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class PartsFixture : public ::testing::Test {
protected:
    PartsFixture();
    ~PartsFixture() override;

    HINSTANCE module() const { return GetModuleHandleW(nullptr); }
    // Runs action on the first visible window of this thread with that caption as soon as it
    // exists (checked every 50 ms while a modal loop or pump() runs), then stops looking.
    static void whenShown(const std::wstring& caption, std::function<void(HWND)> action);
    // Whether the pending whenShown() found its window.
    static bool answered();
    static void click(HWND dialog, int id) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static std::wstring text(HWND dialog, int id) { return TestHost::controlText(dialog, id); }
    static bool visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
    // Fills the file name box of the platform's file dialog and presses its OK button.
    static void chooseInFileDialog(HWND dialog, const std::wstring& path);
    // Switches the host's dark mode (as a host without the dark-mode service for plug-ins)
    // and tells the dark-mode support, as NPPN_DARKMODECHANGED does.
    void setDarkMode(bool on);

    TestHost host;
    npp::NppData handles{};
    CommandTable commands;
    NppHost nppHost{handles, commands};
};
