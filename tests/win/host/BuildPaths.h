// BuildPaths: what the build told a test program (TAVREL_PLUGIN_DLL, TAVREL_INSTALL_DIR,
// both Linux paths), as Windows paths inside Wine. Header-only and
// internal to each test program, since only the programs get the definitions.
#pragma once

#include <filesystem>

#include "host/WinPath.h"

namespace BuildPaths {
namespace {

// The Tavrel.dll of this build; empty when the program was not built against one.
std::filesystem::path pluginDll() {
#ifdef TAVREL_PLUGIN_DLL
    return WinPath::fromUnix(TAVREL_PLUGIN_DLL);
#else
    return {};
#endif
}

// The repo's install/ folder (default configuration, samples, docs).
std::filesystem::path installDir() {
#ifdef TAVREL_INSTALL_DIR
    return WinPath::fromUnix(TAVREL_INSTALL_DIR);
#else
    return {};
#endif
}

}  // namespace
}  // namespace BuildPaths
