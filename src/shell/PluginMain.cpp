// The plug-in library's entry points: the library entry, the six exports that Notepad++
// looks up, the command callbacks of the menu and the notification dispatch. Every function
// here is a boundary to the host: nothing thrown may leave it.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "TavrelIds.h"
#include "config/ConfigStore.h"
#include "navigation/JumpToField.h"
#include "shell/AboutDialog.h"
#include "shell/CommandTable.h"
#include "shell/NotificationRouter.h"
#include "shell/NppApi.h"
#include "shell/NppHost.h"
#include "shell/PluginContext.h"
#include "shell/SampleMenu.h"
#include "shell/ScintillaApi.h"
#include "ui/DPIManagerV2.h"
#include "ui/DarkMode.h"
#include "ui/DialogHelpers.h"
#include "viewer/TavrelPanel.h"

namespace {

// Process-wide state, in dependency order (one translation unit: built top to bottom).
HINSTANCE moduleHandle = nullptr;
std::wstring moduleName;
npp::NppData handles{};
CommandTable commandTable;
NppHost nppHost(handles, commandTable);

void showUnavailable(const wchar_t* caption, const wchar_t* what) {
    std::wstring text = what;
    text += L" is not available in this version of Tavrel Viewer.";
    MessageBoxW(plugin::hostWindow(), text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

// Menu commands, in table order.
void commandShowPanel() {
    plugin::guarded([] { viewerPanel().toggleFromCommand(); });
}
void commandConfigureFileTypes() {
    plugin::guarded([] { showUnavailable(L"Configure File Types", L"The File Type Metadata Editor"); });
}
void commandConfigureThemes() {
    plugin::guarded([] { showUnavailable(L"Configure Color Themes", L"The Viewer Theme Editor"); });
}
void commandJumpToField() {
    plugin::guarded([] { jumpToFieldDialog().open(); });
}
void commandHopLeft() {
    plugin::guarded([] { viewerPanel().hub().hopLeft(); });
}
void commandHopRight() {
    plugin::guarded([] { viewerPanel().hub().hopRight(); });
}
void commandFieldCopy() {
    plugin::guarded([] { viewerPanel().hub().fieldCopy(); });
}
void commandFieldPaste() {
    plugin::guarded([] { viewerPanel().hub().fieldPaste(); });
}
void commandDataExtraction() {
    plugin::guarded([] { showUnavailable(L"Data Extraction", L"The Data Extraction dialog"); });
}
void commandAbout() {
    plugin::guarded([] { aboutDialog().showAbout(); });
}

// An opened sample: panel shown, default configuration set, visualized with its file type.
void showSample(const std::string& fileType) {
    viewerPanel().showFromCommand(true);
    ConfigStore::useDefaultSet();
    viewerPanel().hub().visualizeDocument(fileType, false, false, true);
}

CommandTable::Callbacks commandCallbacks() {
    CommandTable::Callbacks callbacks{};
    callbacks[command::ShowPanel] = commandShowPanel;
    callbacks[command::ConfigureFileTypes] = commandConfigureFileTypes;
    callbacks[command::ConfigureThemes] = commandConfigureThemes;
    callbacks[command::JumpToField] = commandJumpToField;
    callbacks[command::HopLeft] = commandHopLeft;
    callbacks[command::HopRight] = commandHopRight;
    callbacks[command::FieldCopy] = commandFieldCopy;
    callbacks[command::FieldPaste] = commandFieldPaste;
    callbacks[command::DataExtraction] = commandDataExtraction;
    callbacks[command::About] = commandAbout;
    return callbacks;
}

// The tool-bar button of entry 0: bitmap for the standard set, icons for light and dark
// Fluent sets, sized for the icon set and the screen. The host takes the three handles.
void addToolbarButton() {
    int id = commandTable.commandId(command::ShowPanel);
    if (id == 0 || !handles._nppHandle) return;
    int iconSet = nppHost.toolbarIconSet();
    bool large = iconSet == npp::ICONSET_FLUENT_LARGE || iconSet == npp::ICONSET_FILLED_FLUENT_LARGE;
    int dpi = DPIManagerV2::windowDpi(plugin::hostWindow());
    int size = MulDiv(large ? 24 : 16, dpi, DPIManagerV2::defaultDpi);
    npp::ToolbarIconsWithDarkMode icons{};
    icons.hToolbarBmp =
        LoadImageW(moduleHandle, MAKEINTRESOURCEW(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    icons.hToolbarIcon = LoadImageW(moduleHandle, MAKEINTRESOURCEW(IDI_TOOLBAR_LIGHT), IMAGE_ICON, size, size,
                                    LR_LOADTRANSPARENT);
    icons.hToolbarIconDarkMode = LoadImageW(moduleHandle, MAKEINTRESOURCEW(IDI_TOOLBAR_DARK), IMAGE_ICON,
                                            size, size, LR_LOADTRANSPARENT);
    SendMessageW(plugin::hostWindow(), npp::NPPM_ADDTOOLBARICON_FORDARKMODE, static_cast<WPARAM>(id),
                 reinterpret_cast<LPARAM>(&icons));
}

class Events : public PluginEvents {
public:
    void ready() override {
        // The host reports its real colours only once it has started.
        darkMode().start();
        // The editors of these commands are not part of this version: shown greyed.
        nppHost.enableMenuItem(command::ConfigureFileTypes, false);
        nppHost.enableMenuItem(command::ConfigureThemes, false);
        nppHost.enableMenuItem(command::DataExtraction, false);
        buildSampleMenu(plugin::hostWindow(), plugin::displayName, commandTable.commandId(command::ShowPanel),
                        ConfigStore::installFolder() / L"Samples");
    }
    void toolbarModification() override { addToolbarButton(); }
    void fileBeforeClose(BufferId buffer) override { viewerPanel().hub().onFileBeforeClose(buffer); }
    void shutdown() override { commandTable.freeShortcuts(); }
    void bufferActivated(BufferId) override { viewerPanel().hub().onBufferActivated(); }
    void darkModeChanged() override { darkMode().changed(); }
    void toolbarIconSetChanged(int) override { viewerPanel().onToolbarIconSetChanged(); }
    void updateUi(int view, int updated) override { viewerPanel().hub().onUpdateUI(view, updated); }
};

Events events;
NotificationRouter router(events);

}  // namespace

namespace plugin {
HINSTANCE module() { return moduleHandle; }
const std::wstring& moduleFileName() { return moduleName; }
const npp::NppData& nppData() { return handles; }
HWND hostWindow() { return static_cast<HWND>(handles._nppHandle); }
NppHost& host() { return nppHost; }
CommandTable& commands() { return commandTable; }
}  // namespace plugin

BOOL APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            moduleHandle = instance;
            moduleName = libraryFileName(instance);
        } catch (...) {
        }
    }
    return TRUE;
}

extern "C" {

__declspec(dllexport) BOOL isUnicode() { return TRUE; }

__declspec(dllexport) void setInfo(npp::NppData data) {
    plugin::guarded([&] {
        handles = data;
        router.setHandles(handles);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LINK_CLASS | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        ConfigStore::initialize(nppHost);
        darkMode().setHostWindow(plugin::hostWindow());
        darkMode().start();
        commandTable.build(commandCallbacks(), false);
    });
}

__declspec(dllexport) const wchar_t* getName() { return plugin::displayName; }

__declspec(dllexport) npp::FuncItem* getFuncsArray(int* count) {
    if (count) *count = command::count;
    return commandTable.items();
}

__declspec(dllexport) void beNotified(sci::SCNotification* notification) {
    plugin::guarded([&] {
        if (!notification) return;
        Notification n;
        n.sender = notification->nmhdr.hwndFrom;
        n.senderId = notification->nmhdr.idFrom;
        n.code = notification->nmhdr.code;
        // Only SCN_UPDATEUI carries the updated bits; host notifications may come with the
        // header alone.
        if (n.code == sci::SCN_UPDATEUI) n.updated = notification->updated;
        router.route(n);
    });
}

__declspec(dllexport) LRESULT messageProc(UINT message, WPARAM wParam, LPARAM) {
    plugin::guarded([&] {
        if (message == WM_COMMAND) openSample(plugin::hostWindow(), LOWORD(wParam), showSample);
    });
    return TRUE;
}

}  // extern "C"
