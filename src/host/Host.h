// Host: what the editor application offers the portable core. NppHost implements it over
// window messages to Notepad++ and its two views; HeadlessHost implements it in memory for
// the command-line tool and the native tests. Every operation is safe to call at any time:
// it answers a neutral value (empty path, empty Editor, false, 0) when the host cannot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/Editor.h"

// The host's opaque key of an open document (Notepad++'s buffer pointer).
using BufferId = std::uintptr_t;

class Host {
public:
    virtual ~Host() = default;

    // The view that NPPM_GETCURRENTVIEW reports: 0 main, 1 second.
    virtual int currentView() = 0;
    // The Editor of a view (0 main, 1 second), fetched with SCI_GETDIRECTFUNCTION and
    // SCI_GETDIRECTPOINTER from the view's window; empty when the view's handle is null.
    virtual Editor viewEditor(int view) = 0;
    // viewEditor(currentView()).
    Editor currentEditor() { return viewEditor(currentView()); }

    // NPPM_GETCURRENTBUFFERID.
    virtual BufferId currentBufferId() = 0;
    // NPPM_GETFULLCURRENTPATH: the current document's full path (for a new document, its
    // tab name); empty when the host cannot tell.
    virtual std::filesystem::path currentDocumentPath() = 0;
    // NPPM_GETFULLPATHFROMBUFFERID (asked twice: length, then text); empty for an unknown id.
    virtual std::filesystem::path bufferPath(BufferId buffer) = 0;

    // NPPM_GETPLUGINHOMEPATH: the host's "plugins" folder (our installation folder is
    // this + "Tavrel").
    virtual std::filesystem::path pluginHomeFolder() = 0;
    // NPPM_GETPLUGINSCONFIGDIR: the per-user plug-in configuration folder (our
    // configuration folder is this + "Tavrel").
    virtual std::filesystem::path pluginConfigFolder() = 0;

    // NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR / ...BACKGROUNDCOLOR, 0x00BBGGRR.
    virtual std::uint32_t defaultForegroundColour() = 0;
    virtual std::uint32_t defaultBackgroundColour() = 0;
    // NPPM_ISDARKMODEENABLED.
    virtual bool darkModeEnabled() = 0;
    // NPPM_GETWINDOWSVERSION: the host's Windows version code (14 Windows 10, 15 Windows 11).
    virtual int windowsVersion() = 0;
    // NPPM_GETTOOLBARICONSETCHOICE: 0-4; 4 (standard icons) when the host does not answer.
    virtual int toolbarIconSet() = 0;

    // NPPM_DOOPEN: the file is opened (or was open) and becomes the current document.
    virtual bool openFile(const std::filesystem::path& path) = 0;
    // NPPM_MENUCOMMAND 41001: a new, empty document becomes current.
    virtual void newDocument() = 0;
    // A new document holding text (UTF-8) becomes current: newDocument, then one
    // SCI_SETTEXT on the current view. Returns false when no editor could take it.
    bool newDocumentWithText(std::string_view text);
    // NPPM_GETPOSFROMBUFFERID, then NPPM_ACTIVATEDOC: the open document becomes the current
    // one, in the view that holds it. False when no view holds it (it was closed).
    virtual bool activateDocument(BufferId buffer) = 0;
    // NPPM_MENUCOMMAND 44072: keyboard focus moves to the other view.
    virtual void switchToOtherView() = 0;

    // The check mark (NPPM_SETMENUITEMCHECK) and the enabled state (EnableMenuItem on the
    // plug-ins menu, NPPM_GETMENUHANDLE 0) of our menu command by its index in the command
    // table; the host's command id is the one it wrote into FuncItem._cmdID.
    virtual void setMenuItemCheck(int commandIndex, bool checked) = 0;
    virtual void enableMenuItem(int commandIndex, bool enabled) = 0;

    // The clipboard's Unicode text converted to UTF-8; empty when there is none.
    virtual std::string clipboardText() = 0;
};

inline bool Host::newDocumentWithText(std::string_view text) {
    newDocument();
    Editor editor = currentEditor();
    if (!editor) return false;
    editor.setText(text);
    return true;
}
