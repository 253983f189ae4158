// chooseConfigFile: the open or save dialog for a configuration file, through EditorServices
// (owned by the dialog that asks). Titles "Open Backup Configuration File" and "Save Backup
// Configuration File"; INI files; the backup folder or, with an empty folder, the Desktop.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "host/EditorServices.h"

std::optional<std::filesystem::path> chooseConfigFile(EditorServices& services, ConfigFiles& files, bool open,
                                                      bool startInBackupFolder);

// A configuration file chosen to be loaded, with its encoding cleaned up and its bytes read.
struct ChosenConfigFile {
    std::filesystem::path path;
    std::string bytes;
};

// The open dialog, then the chosen file's bytes; when the clean-up or the read fails, a message
// box under caption names the file, and nothing is returned. Nothing when the dialog is
// cancelled.
std::optional<ChosenConfigFile> readChosenConfigFile(EditorServices& services, ConfigFiles& files,
                                                     const std::wstring& caption, bool startInBackupFolder);
