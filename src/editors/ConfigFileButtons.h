// ConfigFileButtons: the column of six file buttons that the File Type Metadata Editor, the
// Viewer Theme Editor and the Fold Structures Editor share, free of Win32: save as primary
// (with its backup), reload, load a backup, view the backup folder, extract, append.
//
// It keeps the backup the person chose last (empty after Reload); which file the editor shows
// is its EditingSession's to decide. Commands that drop
// edits ask the discard question first (only when the editor holds unsaved changes); their
// Effects say what the editor does next: load again, count itself as unsaved, open the
// backup folder, open the exchange dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigFiles.h"
#include "config/EditingSession.h"
#include "editors/ExchangeKind.h"
#include "editors/MarkedCaption.h"
#include "host/EditorServices.h"

class ConfigFileButtons {
public:
    using Path = std::filesystem::path;

    enum class Button { Save, Reload, LoadBackup, ViewBackupFolder, Extract, Append };
    static constexpr int kButtonCount = 6;

    struct View {
        MarkedCaption save;           // "*" in bold while the file differs from memory
        bool exchangeEnabled = true;  // extract and append: only while every pane is clean
        bool saveEnabled = true;      // off while the file shown could not be read
        std::wstring sourceNote;      // the line under the buttons: why saving is off
        bool operator==(const View&) const = default;
    };

    struct Effects {
        bool reload = false;        // load again (the primary file, or the chosen backup) and fill
        bool markUnsaved = false;   // the loaded entries differ from the primary file
        std::optional<Path> openFolder;
        std::optional<bool> exchange;  // open the exchange dialog: true extract, false append
        bool operator==(const Effects&) const = default;
    };

    explicit ConfigFileButtons(ExchangeKind kind) : kind_(kind) {}

    ExchangeKind kind() const { return kind_; }
    const ExchangeTexts& texts() const { return exchangeTexts(kind_); }
    std::wstring text(Button button) const;
    const Path& sourceFile() const { return sourceFile_; }
    View view(bool configClean, bool panesClean, const EditingSession::State& session) const;

    // Save as primary, the last steps of the editor's save: a backup of the primary file,
    // then the whole text written over it (even when a backup was loaded). Nothing is written
    // when the existing primary file cannot be backed up; false, with a message, when nothing
    // was written.
    bool savePrimary(EditorServices& services, ConfigFiles& files, std::string_view text);
    Effects reload(EditorServices& services, bool unsaved);
    // A backup chosen in the backup folder, cleaned up and checked: a file without the [Base]
    // key of this kind (a backup of another of the configuration files) is refused.
    Effects loadBackup(EditorServices& services, ConfigFiles& files, bool unsaved);
    Effects viewBackupFolder(ConfigFiles& files) const;
    Effects extract() const;
    Effects append() const;

private:
    void report(EditorServices& services, const std::wstring& text, const Path& path) const;

    ExchangeKind kind_;
    Path sourceFile_;
};
