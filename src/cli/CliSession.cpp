/*
 * Sets up what a command needs to work on a document: the installation and configuration folders,
 * a host and the view states built on it. open comes first and creates host and states;
 * showDocument then puts text in the editor, which chooseFileType uses when it has to detect the
 * type. chooseTheme passes on the file type set by then. On failure open and the choose methods
 * return false with an error text that lacks the command's name, so callers add their own prefix.
 */
#include "cli/CliSession.h"

#include <cstdlib>
#include <ostream>
#include <system_error>

#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "document/FileTypeDetector.h"
#include "model/FileTypes.h"

namespace fs = std::filesystem;

namespace cli {

namespace {

constexpr const char* kFolderName = "Tavrel";

bool isFolder(const fs::path& path) {
    // With an error_code, a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Set but empty counts as unset, so the caller moves on to its next fallback.
    if (value == nullptr || *value == '\0') return {};
    return pathFromUtf8(value);
}

// One line for all the files read from their default copies.
void reportMissingFiles(const CommandContext& context) {
    const std::vector<ConfigFile> missing = ConfigStore::missingFiles();
    if (missing.empty()) return;
    context.err << "tavrel" << (context.command.empty() ? "" : " ") << context.command << ": ";
    for (std::size_t i = 0; i < missing.size(); ++i)
        context.err << (i > 0 ? ", " : "") << wideToUtf8(ConfigStore::fileName(static_cast<int>(missing[i])));
    context.err << (missing.size() == 1 ? " missing: the default copy is used\n" : " missing: the default copies are used\n");
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
    for (const std::string& entry : list) {
        if (entry == item) return true;
    }
    return false;
}

}  // namespace

// The default copy of Viewer.ini marks an installation folder; the empty path is refused first,
// since it would otherwise test the current directory.
bool isInstallFolder(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(folder / L"default_Viewer.ini", error);
}

// Looks in the Tavrel folder beside the executable, then in the executable's own folder, then for
// an install folder there and up to five levels above. For /opt/app/bin/tavrel the last step tries
// /opt/app/bin/install, /opt/app/install, /opt/install and /install. Returns an empty path when
// nothing fits.
fs::path findInstallFolder(const fs::path& executable) {
    if (executable.empty()) return {};
    std::error_code error;
    fs::path folder = fs::absolute(executable, error).parent_path();
    if (error) return {};
    if (isInstallFolder(folder / kFolderName)) return folder / kFolderName;
    if (isInstallFolder(folder)) return folder;
    fs::path up = folder;
    for (int level = 0; level < 6 && !up.empty(); ++level) {
        if (isInstallFolder(up / "install")) return up / "install";
        fs::path parent = up.parent_path();
        // The root is its own parent: without this the same folder would be tried again.
        if (parent == up) break;
        up = parent;
    }
    return {};
}

fs::path defaultConfigFolder() {
#ifdef _WIN32
    fs::path base = fromEnvironment("APPDATA");
#else
    fs::path base = fromEnvironment("XDG_CONFIG_HOME");
    if (base.empty()) {
        fs::path home = fromEnvironment("HOME");
        if (!home.empty()) base = home / ".config";
    }
#endif
    if (base.empty()) {
        std::error_code error;
        // Last resort, when no variable gives a base: the result is then tavrel-config/Tavrel in
        // the temporary folder.
        base = fs::temp_directory_path(error) / "tavrel-config";
    }
    return base / kFolderName;
}

CliSession::~CliSession() {
    // states_ was built on *host_, so it goes first.
    states_.reset();
    host_.reset();
}

bool CliSession::open(const CommandContext& context, std::string& error, ConfigStore::FolderUse use) {
    std::error_code code;
    if (!context.installFolder.empty()) {
        if (!isInstallFolder(context.installFolder)) {
            error = "no default_Viewer.ini in installation folder " + pathToUtf8(context.installFolder);
            return false;
        }
        installFolder_ = fs::absolute(context.installFolder, code);
    } else {
        installFolder_ = findInstallFolder(context.executable);
        if (installFolder_.empty()) {
            error = "installation folder not found beside the executable (use --install DIR)";
            return false;
        }
    }
    if (!context.configFolder.empty()) {
        if (!isFolder(context.configFolder)) {
            error = "configuration folder " + pathToUtf8(context.configFolder) + " does not exist";
            return false;
        }
        configFolder_ = fs::absolute(context.configFolder, code);
    } else {
        configFolder_ = defaultConfigFolder();  // read-only: may not exist, then every file is missing
        if (use == ConfigStore::FolderUse::Maintain) fs::create_directories(configFolder_, code);
    }

    // Made only after both folders are settled, so a failure above creates no host or states.
    host_ = std::make_unique<HeadlessHost>(installFolder_.parent_path(), configFolder_.parent_path());
    states_ = std::make_unique<DocumentViewStates>(*host_);
    states_->panelVisible = true;
    ConfigStore::initializeFolders(installFolder_, configFolder_, use);
    // A failed create_directories shows up here, as the folder is then still absent.
    if (use == ConfigStore::FolderUse::Maintain && !isFolder(ConfigStore::configFolder())) {
        error = "cannot create configuration folder " + pathToUtf8(configFolder_);
        return false;
    }
    reportMissingFiles(context);
    return true;
}

void CliSession::showDocument(const fs::path& path, std::string_view text) {
    // The editor takes a UTF-8 file's byte-order mark as its encoding, not as text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (document_ != 0) host_->closeDocument(document_);
    document_ = host_->openDocument(path, text);
}

bool CliSession::chooseFileType(std::string_view requested, std::string& key, std::string& error) {
    if (requested.empty()) {
        DetectedFileType detected = autoDetect(editor(), states());
        // Kept before the result is looked at, so the rules given up on are known even when
        // nothing matched.
        detectionGaveUp_ = std::move(detected.costlyRules);
        if (!detected.found) {
            error = "none matched";
            return false;
        }
        key = detected.key;
    } else {
        bool listed =
            contains(FileTypes::fileTypeList(ConfigStore::primaryPath(ConfigFile::Viewer)), requested) ||
            contains(FileTypes::fileTypeList(ConfigStore::defaultPath(ConfigFile::Viewer)), requested);
        if (!listed) {
            error = "unknown file type '" + std::string(requested) + "'";
            return false;
        }
        key = std::string(requested);
    }
    ConfigStore::selectSetForFileType(key);
    if (states().documentFileType() != key) states().setDocumentFileType(key);
    // Runs only when the document has no theme at this point, so one already set is kept.
    if (states().documentTheme().empty()) states().setDocumentTheme(L"", key);
    return true;
}

std::vector<MarkerProblem> CliSession::uncompiledDetectionRules() const {
    std::vector<MarkerProblem> problems;
    for (const fs::path& file :
         {ConfigStore::primaryPath(ConfigFile::Viewer), ConfigStore::defaultPath(ConfigFile::Viewer)}) {
        // A type listed in both files is tested once per file, against that file.
        for (const std::string& fileType : FileTypes::fileTypeList(file)) {
            std::vector<MarkerProblem> found = uncompiledRules(fileType, file);
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    return problems;
}

bool CliSession::chooseTheme(std::string_view theme, std::string& error) {
    std::wstring name = utf8ToWide(theme);
    // Exact match on the wide name; an unknown one leaves the document's theme as it was.
    for (const std::wstring& known : ConfigStore::themeNames()) {
        if (known == name) {
            states().setDocumentTheme(name, states().documentFileType());
            return true;
        }
    }
    error = "unknown theme '" + std::string(theme) + "'";
    return false;
}

}  // namespace cli
