#include "editors/ConfigFileChooser.h"

#include "config/TextConvert.h"

std::optional<std::filesystem::path> chooseConfigFile(EditorServices& services, ConfigFiles& files, bool open,
                                                      bool startInBackupFolder) {
    const std::wstring title = open ? L"Open Backup Configuration File" : L"Save Backup Configuration File";
    const std::wstring folder = startInBackupFolder ? utf8ToWide(pathToUtf8(files.backupFolder())) : std::wstring();
    const auto chosen = services.chooseFile(title, folder, L"*.ini", !open);
    if (!chosen || chosen->empty()) return std::nullopt;
    return pathFromUtf8(wideToUtf8(*chosen));
}
