// PanelTestSupport: a fixture that loads the real Tavrel.dll into the test host with a small
// configuration of its own, shows the viewer panel and drives its controls with the window
// messages a user's clicks would send. Shared by the panel, Jump to Field and sample-menu
// test programs.
//
// The configuration: one file type "People" (delimiter "|", theme Spectrum) with the record
// types Person (lines starting with a digit; fields Id, Name, Code) and Note (lines starting
// with "N"; fields Kind, Text). Preferences start from the installed defaults with the
// caret flash shortened to one second; a test may override keys before start().
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../resources/PanelIds.h"
#include "host/BuildPaths.h"
#include "host/MessageBoxHook.h"
#include "host/ScintillaApi.h"
#include "host/Screenshot.h"
#include "host/TestHost.h"

inline constexpr const char* peopleViewerIni =
    "[Base]\r\n"
    "FileTypes=FT001_PEOPLE\r\n"
    "\r\n"
    "[FT001_PEOPLE]\r\n"
    "FileLabel=People\r\n"
    "Delimiter=|\r\n"
    "FileTheme=Spectrum\r\n"
    "RecordTypes=REC001,REC002\r\n"
    "REC001_Label=Person\r\n"
    "REC001_Marker=^[0-9]\r\n"
    "REC001_FieldLabels=Id,Name,Code\r\n"
    "REC002_Label=Note\r\n"
    "REC002_Marker=^N\r\n"
    "REC002_FieldLabels=Kind,Text\r\n";

// Line 0 is the Part's example record; line 1 a second person; line 2 a note.
inline constexpr const char* peopleText = "17|Ann|x\r\n18|Bob|yy\r\nN|hello\r\n";

class PanelFixture : public ::testing::Test {
protected:
    // Held by pointer so that a test can end the host (and with it unload the plug-in)
    // before the fixture ends; host is then not used again.
    std::unique_ptr<TestHost> ownedHost = std::make_unique<TestHost>();
    TestHost& host = *ownedHost;
    // Preference keys written into the user's Preferences.ini before the plug-in starts.
    std::map<std::string, std::string> preferences{{"CaretFlashSeconds", "1"}};
    bool withPeopleConfig = true;

    // Writes the configuration, starts the plug-in and installs the message-box recorder.
    void startPlugin() {
        std::filesystem::path config = host.configFolder() / L"Tavrel";
        std::filesystem::create_directories(config);
        if (withPeopleConfig) std::ofstream(config / L"Viewer.ini", std::ios::binary) << peopleViewerIni;
        std::ofstream prefs(config / L"Preferences.ini", std::ios::binary);
        std::ifstream defaults(BuildPaths::installDir() / L"default_Preferences.ini", std::ios::binary);
        std::string line;
        while (std::getline(defaults, line)) {
            std::string key = line.substr(0, line.find('='));
            if (preferences.count(key)) continue;
            prefs << line << "\n";
        }
        for (const auto& [key, value] : preferences) prefs << key << "=" << value << "\r\n";
        prefs.close();
        ASSERT_TRUE(host.start(BuildPaths::pluginDll(), BuildPaths::installDir()))
            << std::string(host.error().begin(), host.error().end());
        MessageBoxHook::install(host.module());
        MessageBoxHook::clear();
    }

    HWND panel() const {
        return host.panels().empty() ? nullptr : static_cast<HWND>(host.panels().front().record.hClient);
    }
    HWND control(int id) const { return GetDlgItem(panel(), id); }
    std::wstring text(int id) const {
        wchar_t buffer[2048] = {};
        GetWindowTextW(control(id), buffer, 2048);
        return buffer;
    }
    // The cursor-data box once it shows what `shows` accepts, or after two seconds: the panel
    // writes the box at a bounded rate, so a text that follows the last one closely arrives
    // on a timer. Returns the box's text either way, for the test's own comparison.
    template <typename Accept>
    std::wstring cursorDataWhen(Accept shows) {
        const ULONGLONG end = GetTickCount64() + 2000;
        std::wstring data = text(IDC_VIZ_CURSOR_DATA);
        while (!shows(data) && GetTickCount64() < end) {
            host.pump(10);
            data = text(IDC_VIZ_CURSOR_DATA);
        }
        return data;
    }
    std::wstring cursorDataWhen(const std::wstring& expected) {
        return cursorDataWhen([&](const std::wstring& data) { return data == expected; });
    }
    bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
    bool checked(int id) const { return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    void showPanel() {
        host.runCommand(0);
        host.pump();
    }
    // A click as the user makes it: the button notifies its dialog.
    void click(HWND dialog, int id) {
        SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        host.pump();
    }
    void click(int id) { click(panel(), id); }
    // Selecting a list entry as the user does: the list changes and notifies its dialog.
    void choose(HWND dialog, int id, int index) {
        HWND list = GetDlgItem(dialog, id);
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        host.pump();
    }
    void choose(int id, int index) { choose(panel(), id, index); }
    int selected(HWND dialog, int id) const {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    }
    // The same for a list box: choosing an entry, and its entries.
    void pick(HWND dialog, int id, int index) {
        HWND list = GetDlgItem(dialog, id);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        host.pump();
    }
    static std::vector<std::wstring> listEntries(HWND dialog, int id) {
        std::vector<std::wstring> result;
        const int count = static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const auto length = SendDlgItemMessageW(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
            std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
            SendDlgItemMessageW(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
            result.push_back(text);
        }
        return result;
    }
    std::vector<std::wstring> entries(HWND dialog, int id) const {
        std::vector<std::wstring> result;
        int count = static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[512] = {};
            SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(buffer));
            result.push_back(buffer);
        }
        return result;
    }

    MemoryDocument& document() { return host.currentDocument().document; }
    // Puts text into a new document of the current view (the host activates it).
    void openText(const char* text) {
        host.newDocument(text);
        host.pump();
    }
    // Moves the caret as a user would: Scintilla then reports the selection change.
    void moveCaret(sci::Position pos) {
        SendMessageW(host.view(host.currentView()), sci::SCI_GOTOPOS, static_cast<WPARAM>(pos), 0);
        reportSelection();
    }
    // Scintilla's notification after a caret move or an edit made by the plug-in.
    void reportSelection() {
        host.updateUI(host.currentView(), sci::SC_UPDATE_SELECTION | sci::SC_UPDATE_CONTENT);
        host.pump();
    }
    sci::Position caret() { return document().caret(); }
    int fileTypeIndex(const std::wstring& label) {
        std::vector<std::wstring> list = entries(panel(), IDC_VIZ_FILE_TYPE_LIST);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == label) return static_cast<int>(i);
        return -1;
    }
    // Shows the panel and reads the People document with its file type chosen in the list.
    void viewPeople() {
        showPanel();
        openText(peopleText);
        choose(IDC_VIZ_FILE_TYPE_LIST, fileTypeIndex(L"People"));
    }

    // The text of the panel's tool tip for a control, found among the tool-tip windows.
    std::wstring toolText(int id) const {
        for (HWND window = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window;
             window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
            wchar_t buffer[2048] = {};
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.hwnd = panel();
            tool.uId = reinterpret_cast<UINT_PTR>(control(id));
            tool.lpszText = buffer;
            SendMessageW(window, TTM_GETTEXTW, 2048, reinterpret_cast<LPARAM>(&tool));
            if (buffer[0]) return buffer;
        }
        return {};
    }

    HWND findDialog(const wchar_t* caption) const {
        for (HWND dialog : host.modelessDialogs()) {
            wchar_t buffer[256] = {};
            GetWindowTextW(dialog, buffer, 256);
            if (std::wstring(buffer) == caption) return dialog;
        }
        return nullptr;
    }
};
