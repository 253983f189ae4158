// chooseConfigFile: the open or save dialog for a configuration file, through EditorServices
// (owned by the dialog that asks). Titles "Open Backup Configuration File" and "Save Backup
// Configuration File"; INI files; the backup folder or, with an empty folder, the Desktop.
#pragma once

#include <filesystem>
#include <optional>

#include "config/ConfigFiles.h"
#include "host/EditorServices.h"

std::optional<std::filesystem::path> chooseConfigFile(EditorServices& services, ConfigFiles& files, bool open,
                                                      bool startInBackupFolder);
