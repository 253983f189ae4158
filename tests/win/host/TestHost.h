// TestHost: a stand-in for Notepad++ (x64) that the Win32 tests load the real Tavrel.dll
// into. One top-level window ("TavrelTestHost") answers the host messages the plug-in
// sends; two ViewWindow children are the main view (0, left) and the second view (1,
// right); a dock container on the right holds registered panels; the menu bar has a
// "&Plugins" menu with the plug-in's submenu.
//
// How it behaves, where it matters to the plug-in:
// - Folders live in a fresh temporary directory: pluginHome() = <tmp>\plugins (what
//   NPPM_GETPLUGINHOMEPATH answers), pluginFolder() = <tmp>\plugins\Tavrel (the DLL and the
//   copied install/ contents), configFolder() = <tmp>\plugins\Config (what
//   NPPM_GETPLUGINSCONFIGDIR answers). The directory is removed by the destructor unless
//   the environment sets TAVREL_KEEP_HOST_DIR.
// - Documents: each view shows one document; at start the main view shows "new 1" and the
//   second view "new 2". A buffer id is the address of the HostDocument (opaque, as in the
//   host). NPPM_DOOPEN opens a file (UTF-8 byte-order mark dropped) into the current view,
//   or activates it where it is already open; NPPM_MENUCOMMAND 41001 puts a new empty
//   document "new N" into the current view; 44072 makes the other view current.
//   NPPM_GETPOSFROMBUFFERID answers a document's index in documents() as its index, with
//   the view that shows it (else the priority view asked for); NPPM_ACTIVATEDOC shows the
//   document of that index in that view. Each
//   activation sends NPPN_BUFFERACTIVATED (a new file first NPPN_FILEOPENED); a view switch
//   does too unless HostOptions::notifyOnViewSwitch is false.
// - Menu: loadPlugin() builds the submenu from getFuncsArray as the host does: an entry
//   without callback is a separator, every other entry gets the next command id from 22000
//   (written into _cmdID), its text with "\t" and the shortcut appended, checked when
//   _init2Check. Choosing an item (runCommand) is a WM_COMMAND to the host window, which
//   calls the entry's callback; any other WM_COMMAND goes to messageProc.
//   NPPM_ALLOCATECMDID hands out ids from 23000 up to 24999.
// - Docking: NPPM_DMMREGASDCKDLG copies the record (and its strings), takes over the tab
//   icon as the host does (copies it and destroys the one passed), makes the panel a child
//   window without caption or frame (the host draws the caption) and reparents it into
//   the dock container (options().dockWidth wide, 200 px by default) and shows it;
//   NPPM_DMMSHOW / NPPM_DMMHIDE show and hide it;
//   closePanel() sends DMN_CLOSE and hides the panel when the answer is 0.
// - Every message the plug-in sends to the host window is logged (calls()), with the view
//   current after it and how many direct-function calls each view had seen by then.
// - Notifications to the plug-in are fresh SCNotification copies; SCN_UPDATEUI travels as
//   Scintilla's does: from the view (WM_NOTIFY) to the host window to beNotified.
// Everything runs on the thread that created the host; pump() delivers pending messages
// (through IsDialogMessage for registered modeless dialogs).
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "headless/MemoryDocument.h"
#include "host/NppApi.h"
#include "host/ScintillaApi.h"
#include "view/ViewWindow.h"

using BufferIdValue = std::uintptr_t;

struct HostDocument {
    std::wstring path;  // full path, or the tab name ("new 3") of a new document
    MemoryDocument document;
    BufferIdValue id() const { return reinterpret_cast<BufferIdValue>(this); }
};

struct HostCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    int currentViewAfter = 0;
    std::int64_t viewDirectCalls[2] = {0, 0};  // by then, per view
};

struct DockedPanel {
    npp::DockingData record{};               // as registered last
    std::wstring name, addInfo, moduleName;  // the strings, copied at the last registration
    HICON tabIcon = nullptr;                 // the host's own copy
    int registrations = 0;
    bool shown = false;
};

struct ToolbarIconRequest {
    int commandId = 0;
    npp::ToolbarIconsWithDarkMode icons{};
};

struct HostOptions {
    int windowsVersion = npp::WV_WIN10;
    int toolbarIconSet = npp::ICONSET_FLUENT_SMALL;
    bool darkMode = false;
    npp::DarkModeColors darkColours{0x202020, 0x404040, 0x404040, 0x202020, 0x0A0A80, 0xE0E0E0,
                                    0xC0C0C0, 0x808080, 0xFFC000, 0x646464, 0x9B9B9B, 0x484848};
    std::uint32_t defaultForeground = 0x000000;
    std::uint32_t defaultBackground = 0xFFFFFF;
    bool refuseCommandIds = false;  // NPPM_ALLOCATECMDID answers FALSE
    bool notifyOnViewSwitch = true;
    // NPPM_GETNPPVERSION's minor digits padded to three (8.9.7: 970); below 540 the host has
    // no dark-mode service for plug-ins, and the plug-in draws its dialogs dark itself.
    int minorVersion = 970;
    // The docked panel's width in pixels; Notepad++ docks a new panel 200 px wide.
    int dockWidth = 200;
    // NPPM_DARKMODESUBCLASSANDTHEME subclasses the dialog as Notepad++ does: while dark, its
    // colour messages for static controls are answered with one dark brush of the host's,
    // shared by every dialog (hostDarkBrush()).
    bool themeLikeTheHost = false;
};

// The six exports, as the host finds them with GetProcAddress.
struct PluginExports {
    BOOL (*isUnicode)() = nullptr;
    void (*setInfo)(npp::NppData) = nullptr;
    const wchar_t* (*getName)() = nullptr;
    npp::FuncItem* (*getFuncsArray)(int*) = nullptr;
    void (*beNotified)(sci::SCNotification*) = nullptr;
    LRESULT (*messageProc)(UINT, WPARAM, LPARAM) = nullptr;
};

class TestHost {
public:
    static constexpr int firstPluginCommandId = 22000;
    static constexpr int firstDynamicCommandId = 23000;
    static constexpr int lastDynamicCommandId = 24999;

    explicit TestHost(HostOptions options = {});
    ~TestHost();
    TestHost(const TestHost&) = delete;  // windows point back at this object
    TestHost& operator=(const TestHost&) = delete;

    HostOptions& options() { return options_; }
    HWND window() const { return window_; }
    HWND view(int index) const { return views_[index & 1]->handle(); }
    ViewWindow& viewWindow(int index) { return *views_[index & 1]; }
    npp::NppData nppData() const { return {window_, view(0), view(1)}; }

    // Folders (Windows paths).
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path pluginHome() const { return root_ / L"plugins"; }
    std::filesystem::path pluginFolder() const { return pluginHome() / L"Tavrel"; }
    std::filesystem::path configFolder() const { return pluginHome() / L"Config"; }

    // Documents and views.
    int currentView() const { return currentView_; }
    // Makes a view current as a click into it would (NPPN_BUFFERACTIVATED as configured).
    void setCurrentView(int view);
    HostDocument& documentIn(int view) { return *shown_[view & 1]; }
    HostDocument& currentDocument() { return *shown_[currentView_]; }
    HostDocument* findDocument(BufferIdValue id);
    const std::vector<std::unique_ptr<HostDocument>>& documents() const { return documents_; }
    // NPPM_DOOPEN's work: null when the file cannot be read.
    HostDocument* openFile(const std::filesystem::path& path);
    // NPPM_MENUCOMMAND 41001's work, with the text set afterwards (no notification for the text).
    HostDocument& newDocument(std::string_view text = {});
    // Shows a document in a view and makes that view current (NPPN_BUFFERACTIVATED).
    void activate(HostDocument& document, int view);
    // NPPM_GETPOSFROMBUFFERID's answer.
    LRESULT documentPosition(BufferIdValue id, int priorityView) const;

    // The plug-in. loadPlugin copies the DLL and the contents of installDir into
    // pluginFolder(), loads it, installs the MessageBoxHook on it (so no message box ever
    // waits for a click), calls isUnicode, getName, setInfo, getFuncsArray (the host's
    // order), then builds the submenu. False (with error() saying why) when the
    // DLL is missing, an export is missing or isUnicode is false.
    bool loadPlugin(const std::filesystem::path& dll, const std::filesystem::path& installDir);
    // loadPlugin, then NPPN_TBMODIFICATION and NPPN_READY as the host sends them while it
    // finishes starting. Without arguments: the build's Tavrel.dll and the repo's install
    // folder (false when the build has no Tavrel target).
    bool start(const std::filesystem::path& dll, const std::filesystem::path& installDir);
    bool start();
    const std::wstring& error() const { return error_; }
    HMODULE module() const { return module_; }
    const PluginExports& exports() const { return exports_; }
    // The export names in the order the host called them, and their results.
    const std::vector<std::string>& exportCalls() const { return exportCalls_; }
    const std::wstring& pluginName() const { return pluginName_; }
    npp::FuncItem* funcItems() const { return funcItems_; }
    int funcCount() const { return funcCount_; }
    int commandId(int index) const;  // _cmdID of an entry, 0 for separators or bad indexes

    // Menus.
    HMENU pluginsMenu() const { return pluginsMenu_; }
    HMENU pluginSubmenu() const { return pluginSubmenu_; }
    bool isChecked(int index) const;
    bool isEnabled(int index) const;
    // The submenu's item texts by position ("" for separators).
    std::vector<std::wstring> submenuTexts() const;

    // Driving the plug-in.
    void runCommand(int index);                            // as choosing the menu item
    void notify(unsigned code, BufferIdValue idFrom = 0);  // an NPPN_* from the host window
    void notify(sci::SCNotification notification);         // any record, passed as a copy
    void updateUI(int view, int updated);  // SCN_UPDATEUI from a view, through the host window
    LRESULT messageProc(UINT message, WPARAM wParam, LPARAM lParam);
    void pump(int milliseconds = 0);

    // What the plug-in did to the host.
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> callsOf(UINT message) const;
    void clearCalls() { calls_.clear(); }
    const std::vector<DockedPanel>& panels() const { return panels_; }
    DockedPanel* panel(HWND client);
    HWND dockContainer() const { return dock_; }
    // DMN_CLOSE to the panel as the docking manager sends it; returns the panel's answer.
    LRESULT closePanel(HWND client);
    const std::set<HWND>& modelessDialogs() const { return modeless_; }
    const std::vector<std::pair<HWND, ULONG>>& darkModeRequests() const { return darkModeRequests_; }
    HBRUSH hostDarkBrush() const { return hostDarkBrush_; }
    const std::vector<ToolbarIconRequest>& toolbarIcons() const { return toolbarIcons_; }
    int allocatedIds() const { return nextDynamicId_ - firstDynamicCommandId; }

    // The windows of this thread (top-level and owned, the dialogs of the plug-in among
    // them) whose caption is caption; only visible ones unless all.
    static std::vector<HWND> windowsWithCaption(const std::wstring& caption, bool all = false);
    // The text of a dialog's control, "" when there is no such control.
    static std::wstring controlText(HWND dialog, int controlId);

    // Lays out views and dock after a change in size or docking.
    void layout();
    // Gives docked panels a new width (options().dockWidth) and lays out again.
    void setDockWidth(int width);

private:
    void themeLikeTheHost(HWND dialog);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT answerHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT answerDocking(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT menuCommand(int command);
    void switchView();
    void buildMenus();
    void buildSubmenu();
    static LRESULT copyPath(const std::wstring& path, WPARAM capacity, LPARAM buffer, bool lengthOnSuccess);

    HostOptions options_;
    std::filesystem::path root_;
    HWND window_ = nullptr;
    HWND dock_ = nullptr;
    HMENU menuBar_ = nullptr;
    HMENU pluginsMenu_ = nullptr;
    HMENU pluginSubmenu_ = nullptr;
    std::unique_ptr<ViewWindow> views_[2];
    std::vector<std::unique_ptr<HostDocument>> documents_;
    HostDocument* shown_[2] = {nullptr, nullptr};
    int currentView_ = 0;
    int newCounter_ = 0;

    HMODULE module_ = nullptr;
    PluginExports exports_;
    std::vector<std::string> exportCalls_;
    std::wstring pluginName_;
    std::wstring error_;
    npp::FuncItem* funcItems_ = nullptr;
    int funcCount_ = 0;

    std::vector<HostCall> calls_;
    std::vector<DockedPanel> panels_;
    std::set<HWND> modeless_;
    std::vector<std::pair<HWND, ULONG>> darkModeRequests_;
    HBRUSH hostDarkBrush_ = nullptr;
    std::vector<ToolbarIconRequest> toolbarIcons_;
    int nextDynamicId_ = firstDynamicCommandId;
};
