// The plug-in library's entry points: the library entry, the six exports that Notepad++
// looks up, the command callbacks of the menu and the notification dispatch. Every function
// here is a boundary to the host: nothing thrown may leave it.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "TavrelIds.h"
#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "host/CommandTable.h"
#include "host/NotificationRouter.h"
#include "host/NppApi.h"
#include "host/ScintillaApi.h"
#include "win/framework/DPIManagerV2.h"
#include "win/framework/DarkMode.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/NppHost.h"
#include "win/framework/PluginContext.h"
#include "win/panel/SampleMenu.h"
#include "win/plugin/PluginDialogs.h"

namespace {

// Process-wide state, in dependency order (one translation unit: built top to bottom).
HINSTANCE moduleHandle = nullptr;
std::wstring moduleName;
npp::NppData handles{};
CommandTable commandTable;
NppHost nppHost(handles, commandTable);
// The viewer panel and every dialog: windows are created when first shown, destroyed here at
// unload, before the host layer they use.
PluginDialogs dialogs(nppHost);

// Menu commands, in table order.
void commandShowPanel() {
    plugin::guarded([] { dialogs.panel().toggleFromCommand(); });
}
void commandConfigureFileTypes() {
    plugin::guarded([] { dialogs.open(DialogKind::FileTypeEditor); });
}
void commandConfigureThemes() {
    plugin::guarded([] { dialogs.open(DialogKind::ThemeEditor); });
}
void commandJumpToField() {
    plugin::guarded([] { dialogs.open(DialogKind::JumpToField); });
}
void commandHopLeft() {
    plugin::guarded([] { dialogs.panel().hub().hopLeft(); });
}
void commandHopRight() {
    plugin::guarded([] { dialogs.panel().hub().hopRight(); });
}
void commandFieldCopy() {
    plugin::guarded([] { dialogs.panel().hub().fieldCopy(); });
}
void commandFieldPaste() {
    plugin::guarded([] { dialogs.panel().hub().fieldPaste(); });
}
void commandDataExtraction() {
    plugin::guarded([] { dialogs.open(DialogKind::DataExtraction); });
}
void commandAbout() {
    plugin::guarded([] { dialogs.open(DialogKind::About); });
}
// The panel is shown first: the document is coloured with the file type once it is saved.
void commandNewFileTypeFromDocument() {
    plugin::guarded([] {
        dialogs.panel().showFromCommand(true);
        dialogs.open(DialogKind::NewFileTypeFromDocument);
    });
}

void commandDefineFoldStructures() {
    plugin::guarded([] {
        // As the panel's "Define…": the editor reads FoldStructs.ini cleaned of a byte-order mark.
        if (ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::FoldStructs)))
            dialogs.open(DialogKind::FoldStructs);
    });
}
void commandDefineFieldTypes() {
    plugin::guarded([] { dialogs.open(DialogKind::FieldTypes); });
}
void commandValidateDocument() {
    plugin::guarded([] { dialogs.open(DialogKind::Validation); });
}
void commandNextError() {
    plugin::guarded([] { dialogs.validation().moveToError(true); });
}
void commandPreviousError() {
    plugin::guarded([] { dialogs.validation().moveToError(false); });
}

// An opened sample: panel shown, default configuration set, visualized with its file type.
void showSample(const std::string& fileType) {
    nppHost.answers().forget();  // the host has just opened the sample
    dialogs.panel().showFromCommand(true);
    ConfigStore::useDefaultSet();
    dialogs.panel().hub().visualizeDocument(fileType, false, false, true);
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
    callbacks[command::NewFileTypeFromDocument] = commandNewFileTypeFromDocument;
    callbacks[command::DefineFoldStructures] = commandDefineFoldStructures;
    callbacks[command::DefineFieldTypes] = commandDefineFieldTypes;
    callbacks[command::ValidateDocument] = commandValidateDocument;
    callbacks[command::NextError] = commandNextError;
    callbacks[command::PreviousError] = commandPreviousError;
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
        buildSampleMenu(plugin::hostWindow(), plugin::displayName, commandTable.commandId(command::ShowPanel),
                        ConfigStore::installFolder() / L"Samples");
        // Back where the user left it: the host keeps the panel's dock but does not show it.
        if (getPrefBool(PrefKey::ShowPanelAtStart, false)) dialogs.panel().showFromCommand(true);
    }
    void toolbarModification() override { addToolbarButton(); }
    void fileBeforeClose(BufferId buffer) override {
        dialogs.panel().hub().onFileBeforeClose(buffer);
        dialogs.validation().refresh();  // the list says when its document was closed
    }
    void shutdown() override { commandTable.freeShortcuts(); }
    void bufferActivated(BufferId) override { dialogs.panel().hub().onBufferActivated(); }
    void darkModeChanged() override {
        darkMode().changed();
        dialogs.panel().onDarkModeChanged();
    }
    void toolbarIconSetChanged(int) override { dialogs.panel().onToolbarIconSetChanged(); }
    void updateUi(int view, int updated) override { dialogs.panel().hub().onUpdateUI(view, updated); }
    void textModified(int view, std::int64_t position, std::int64_t linesAdded) override {
        dialogs.panel().hub().onTextModified(view, position, linesAdded);
        dialogs.validation().refresh();  // the list says when it is out of date
    }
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
        // The host's answers about the current view and document hold for this notification.
        HostAnswers::Scope answers(nppHost.answers());
        Notification n;
        n.sender = notification->nmhdr.hwndFrom;
        n.senderId = notification->nmhdr.idFrom;
        n.code = notification->nmhdr.code;
        // Only SCN_UPDATEUI carries the updated bits; host notifications may come with the
        // header alone.
        if (n.code == sci::SCN_UPDATEUI) n.updated = notification->updated;
        if (n.code == sci::SCN_MODIFIED) {
            n.modificationType = notification->modificationType;
            n.position = notification->position;
            n.linesAdded = notification->linesAdded;
        }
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
