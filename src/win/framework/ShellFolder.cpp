/*
 * Refuses an empty path or one that is no directory, then lets the shell open the folder and reads
 * its numeric result.
 */
#include <windows.h>

#include "win/framework/ShellFolder.h"

#include <shellapi.h>

bool showBackupFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW hands back a number in the form of an instance handle; values up to 32 are
    // error codes.
    return result > 32;
}
