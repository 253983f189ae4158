#include <windows.h>

#include "win/framework/DockingDlgInterface.h"

#include "win/framework/DialogHelpers.h"

void DockingDlgInterface::attach(HINSTANCE instance, HWND parent) {
    StaticDialog::attach(instance, parent);
    moduleName_ = libraryFileName(instance);
}

void DockingDlgInterface::show(bool visible) {
    if (!window_ || !parent_) return;
    SendMessageW(parent_, visible ? npp::NPPM_DMMSHOW : npp::NPPM_DMMHIDE, 0,
                 reinterpret_cast<LPARAM>(window_));
}

INT_PTR DockingDlgInterface::handleMessage(UINT, WPARAM, LPARAM) { return 0; }

void DockingDlgInterface::tearDown() {
    // The host keeps the caption and module-name pointers of the last registration for as
    // long as it knows the panel, which may outlast the window: the texts stay with this
    // object (released at unload) and only the window goes.
    StaticDialog::tearDown();
    dockingData_.hClient = nullptr;
}

void DockingDlgInterface::refreshDockInfo() {
    if (window_ && parent_) {
        SendMessageW(parent_, npp::NPPM_DMMUPDATEDISPINFO, 0, reinterpret_cast<LPARAM>(window_));
    }
}

void DockingDlgInterface::registerDocked(const std::wstring& caption, int commandIndex, unsigned mask,
                                         HICON icon) {
    if (!window_ || !parent_) {
        if (icon) DestroyIcon(icon);
        return;
    }
    // The host keeps the caption pointer of the first registration: keep the buffer.
    if (caption_ != caption) caption_ = caption;
    dockingData_ = {};
    dockingData_.hClient = window_;
    dockingData_.pszName = caption_.c_str();
    dockingData_.dlgID = commandIndex;
    dockingData_.uMask = mask;
    dockingData_.hIconTab = icon;
    dockingData_.pszAddInfo = nullptr;
    dockingData_.pszModuleName = moduleName_.c_str();
    SendMessageW(parent_, npp::NPPM_DMMREGASDCKDLG, 0, reinterpret_cast<LPARAM>(&dockingData_));
}
