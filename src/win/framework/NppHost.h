// NppHost: the Host of the running plug-in, over SendMessage to the Notepad++ window and its
// two views. The current view is the one NPPM_GETCURRENTVIEW names; its Editor is empty when
// that view's handle is null. A view's direct function and pointer belong to its window for
// the window's life, so they are asked once per window, not at every call: each message sent
// costs several Wine server round trips in Notepad++ under Wine (its hooks and sub-classes).
// For the same reason the current view, buffer and path are kept while a notification is
// handled (answers(), HostAnswers). Menu commands are addressed by their index in the command
// table, whose entries carry the ids the host assigned.
#pragma once

#include <windows.h>

#include "host/CommandTable.h"
#include "host/HostAnswers.h"
#include "host/Host.h"
#include "host/NppApi.h"

class NppHost : public Host {
public:
    NppHost(const npp::NppData& handles, const CommandTable& commands)
        : handles_(handles), commands_(commands) {}

    HWND hostWindow() const { return static_cast<HWND>(handles_._nppHandle); }
    HWND viewWindow(int view) const;
    // The current view's window, asked of the host every time (callable from any thread);
    // null when it has none.
    HWND currentViewWindow() const { return viewWindow(askCurrentView()); }
    // What a notification's handling keeps of the host's answers (PluginMain opens a scope
    // per notification).
    HostAnswers& answers() { return answers_; }
    // NPPM_GETNPPVERSION with padding: (major << 16) | minor digits padded to three.
    long hostVersion() const;

    int currentView() override;
    Editor viewEditor(int view) override;
    BufferId currentBufferId() override;
    std::filesystem::path currentDocumentPath() override;
    std::filesystem::path bufferPath(BufferId buffer) override;
    std::filesystem::path pluginHomeFolder() override;
    std::filesystem::path pluginConfigFolder() override;
    std::uint32_t defaultForegroundColour() override;
    std::uint32_t defaultBackgroundColour() override;
    bool darkModeEnabled() override;
    int windowsVersion() override;
    int toolbarIconSet() override;
    bool openFile(const std::filesystem::path& path) override;
    void newDocument() override;
    bool activateDocument(BufferId buffer) override;
    void switchToOtherView() override;
    void setMenuItemCheck(int commandIndex, bool checked) override;
    void enableMenuItem(int commandIndex, bool enabled) override;
    std::string clipboardText() override;

private:
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    int askCurrentView() const;

    // The last Editor fetched for each view, with the window it was fetched from.
    struct CachedEditor {
        HWND window = nullptr;
        Editor editor;
    };
    CachedEditor editors_[2];
    HostAnswers answers_;

    const npp::NppData& handles_;
    const CommandTable& commands_;
};
