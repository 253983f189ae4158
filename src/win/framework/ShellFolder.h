// showBackupFolder: opens a folder in the platform's file browser (the shell's "open" verb,
// normal window); false when the shell refuses.
#pragma once

#include <filesystem>

bool showBackupFolder(const std::filesystem::path& folder);
