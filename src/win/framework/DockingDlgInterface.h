// DockingDlgInterface: a StaticDialog that the host docks in one of its containers.
// Showing and hiding go through the host (NPPM_DMMSHOW / NPPM_DMMHIDE); registration sends
// the docking record (NPPM_DMMREGASDCKDLG). The host keeps the record's three string
// pointers, so the caption and the module name live in this object, which lives until unload.
#pragma once

#include <windows.h>

#include <string>

#include "host/NppApi.h"
#include "win/framework/StaticDialog.h"

class DockingDlgInterface : public StaticDialog {
public:
    explicit DockingDlgInterface(int templateId) : templateId_(templateId) {}

    // Also records the module name: the plug-in library's file name without its folder.
    void attach(HINSTANCE instance, HWND parent) override;
    // Asks the host: NPPM_DMMSHOW or NPPM_DMMHIDE with the own window.
    void show(bool visible) override;
    // Default answer; the panel replaces it.
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // As StaticDialog; the record's texts stay alive until unload (the host keeps pointers).
    void tearDown() override;
    bool isDocked() const override { return true; }

    // NPPM_DMMUPDATEDISPINFO with the own window (caption and tab text redrawn).
    virtual void refreshDockInfo();
    // Hooks called when the panel is docked or made floating; nothing by default.
    virtual void onDocked() {}
    virtual void onFloated() {}

    // Fills the docking record (client = own window, caption, command index, DWS_* mask,
    // tab icon, module name) and registers the panel with the host. The host takes
    // ownership of icon (it destroys it); pass a fresh icon on every registration.
    void registerDocked(const std::wstring& caption, int commandIndex, unsigned mask, HICON icon);

    int templateId() const { return templateId_; }
    const std::wstring& moduleName() const { return moduleName_; }
    const npp::DockingData& dockingData() const { return dockingData_; }

private:
    int templateId_;
    std::wstring moduleName_;
    std::wstring caption_;
    npp::DockingData dockingData_{};
};
