// CliSession: what a tavrel command needs to run the viewer's logic on a file without an
// editor: the configuration store set up on an installation folder and a configuration
// folder, a HeadlessHost whose current view shows the document, and the per-document records
// of the viewer (with the panel counted as shown, so detection and file-type choice work as
// they do while the plug-in's panel is open).
//
// Folders: the configuration store is set up on the two folders as they are (--config and
// --install name them directly), for reading only: a command that only reads never writes
// the configuration (no folder is created, no file seeded, no encoding rewritten, no backup
// made). A file missing from the configuration folder, or the whole folder, is read from its
// default copy, and said once on standard error. A command that changes the configuration
// (guess --add) opens it as the plug-in does: folders created, missing files seeded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"
#include "config/ConfigStore.h"
#include "document/DocumentViewStates.h"
#include "document/MarkerProblem.h"
#include "headless/HeadlessHost.h"

namespace cli {

// A folder that holds "default_Viewer.ini".
bool isInstallFolder(const std::filesystem::path& folder);
// The installation folder for an executable: "Tavrel" beside it, its own folder, or the
// "install" folder of a source tree it was built in (searched up to five folders above).
// Empty when none holds the default copies.
std::filesystem::path findInstallFolder(const std::filesystem::path& executable);
// The tool's own configuration folder: Tavrel under $XDG_CONFIG_HOME, else ~/.config (on
// Windows under %APPDATA%); under the temporary folder when none of these is set.
std::filesystem::path defaultConfigFolder();

class CliSession {
public:
    CliSession() = default;
    ~CliSession();
    CliSession(const CliSession&) = delete;  // owns the host the configuration store points into
    CliSession& operator=(const CliSession&) = delete;

    // Resolves the two folders (context's options or the defaults) and initialises the store
    // for use; read-only, it writes one line to context.err naming the files read from their
    // default copies ("tavrel view: Viewer.ini missing: the default copy is used"). False with
    // a one-line message when the installation folder cannot be found, --config names no
    // folder or (Maintain) the tool's own folder cannot be created.
    bool open(const CommandContext& context, std::string& error,
              ConfigStore::FolderUse use = ConfigStore::FolderUse::ReadOnly);

    // The document: shown in the current view under path; replaces the previous one. A
    // leading UTF-8 byte-order mark is not part of the text, as in the editor.
    void showDocument(const std::filesystem::path& path, std::string_view text);
    Editor editor() { return host().currentEditor(); }

    // The file type of the document: requested (a section listed by the user's or the
    // installed Viewer.ini) or, when requested is empty, auto-detected. On success the
    // document's record holds the file type, its delimiter and a theme (theme when not empty,
    // else the file type's FileTheme), and the configuration set that defines the file type is
    // active. False with a message otherwise; a detection that finds nothing gives "none
    // matched".
    bool chooseFileType(std::string_view requested, std::string& key, std::string& error);
    // The detection rules auto-detection tries (the user's Viewer.ini, then the installed
    // default copy) whose expression does not compile, in that order.
    std::vector<MarkerProblem> uncompiledDetectionRules() const;
    // The detection rules the expression engine gave up on in the last auto-detection.
    const std::vector<MarkerProblem>& detectionGaveUp() const { return detectionGaveUp_; }
    // Sets the document's theme: one of the active Themes.ini, else false with a message.
    bool chooseTheme(std::string_view theme, std::string& error);

    HeadlessHost& host() { return *host_; }
    DocumentViewStates& states() { return *states_; }
    const std::filesystem::path& installFolder() const { return installFolder_; }
    const std::filesystem::path& configFolder() const { return configFolder_; }

private:
    std::filesystem::path installFolder_;
    std::filesystem::path configFolder_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<DocumentViewStates> states_;
    BufferId document_ = 0;
    std::vector<MarkerProblem> detectionGaveUp_;
};

}  // namespace cli
