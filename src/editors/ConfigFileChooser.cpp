/*
 * Runs the file dialog for configuration files and, for loading, takes the choice on to its bytes.
 * The encoding is converted before the read, so the returned bytes are those after the conversion.
 * A cancelled dialog ends quietly, while a failed conversion or read is reported first.
 */
#include "editors/ConfigFileChooser.h"

#include "config/TextConvert.h"

std::optional<std::filesystem::path> chooseConfigFile(EditorServices& services, ConfigFiles& files, bool open,
                                                      bool startInBackupFolder) {
    const std::wstring title = open ? L"Open Backup Configuration File" : L"Save Backup Configuration File";
    const std::wstring folder =
        startInBackupFolder ? utf8ToWide(pathToUtf8(files.backupFolder())) : std::wstring();
    // The last argument asks for a save dialog, hence the negated open.
    const auto chosen = services.chooseFile(title, folder, L"*.ini", !open);
    // A cancelled dialog and an empty path are treated alike, so callers never receive an empty
    // path.
    if (!chosen || chosen->empty()) return std::nullopt;
    return pathFromUtf8(wideToUtf8(*chosen));
}

std::optional<ChosenConfigFile> readChosenConfigFile(EditorServices& services, ConfigFiles& files,
                                                     const std::wstring& caption, bool startInBackupFolder) {
    auto path = chooseConfigFile(services, files, true, startInBackupFolder);
    if (!path) return std::nullopt;
    const std::wstring shown = L"\r\n" + utf8ToWide(pathToUtf8(*path));
    if (!files.normalizeEncoding(*path)) {
        services.message(caption, L"The file could not be converted to UTF-8:" + shown, MessageIcon::Error);
        return std::nullopt;
    }
    ChosenConfigFile chosen{*path, {}};
    if (!files.read(chosen.path, chosen.bytes)) {
        services.message(caption, L"The file could not be read:" + shown, MessageIcon::Error);
        return std::nullopt;
    }
    return chosen;
}
