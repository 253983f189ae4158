// The process-wide state of the plug-in library, owned by its entry file: the module handle,
// the library's file name, the host's three window handles, the host layer and the command
// table. Valid from setInfo until unload (the module and its file name from the library
// entry on); before setInfo the handles are null and the host answers neutral values.
#pragma once

#include <windows.h>

#include <string>

#include "host/CommandTable.h"
#include "host/NppApi.h"
#include "win/framework/NppHost.h"

namespace plugin {

HINSTANCE module();
// The library's file name without its folder ("Tavrel.dll"): the docking module name.
const std::wstring& moduleFileName();
const npp::NppData& nppData();
HWND hostWindow();
NppHost& host();
CommandTable& commands();

// "Tavrel Viewer": the display name and the text of the plug-in's submenu.
inline constexpr const wchar_t* displayName = L"Tavrel Viewer";

// Runs action and swallows anything it throws: nothing may reach the host.
template <typename Action>
void guarded(Action&& action) noexcept {
    try {
        action();
    } catch (...) {
    }
}

}  // namespace plugin
