/*
 * Plays the disk with one map from path to text, so configuration code can run without real files.
 * Calls that take a ConfigFile are turned into a primary path first; activePath alone can lead to
 * a default copy. The failure switches are looked up before the map is changed, so a refused call
 * leaves the stored texts as they were.
 */
#include "headless/MemoryConfigFiles.h"

namespace {

const char* fileName(ConfigFile file) {
    switch (file) {
        case ConfigFile::Viewer:
            return "Viewer.ini";
        case ConfigFile::Themes:
            return "Themes.ini";
        case ConfigFile::Preferences:
            return "Preferences.ini";
        case ConfigFile::Extracts:
            return "Extracts.ini";
        case ConfigFile::FieldTypes:
            return "FieldTypes.ini";
        case ConfigFile::FoldStructs:
            return "FoldStructs.ini";
    }
    return "";
}

bool inActiveSet(ConfigFile file) {
    // Only these three follow the default set. With it active, Viewer resolves to
    // "/install/default_Viewer.ini" while Preferences stays "/config/Preferences.ini".
    return file == ConfigFile::Viewer || file == ConfigFile::Themes || file == ConfigFile::FoldStructs;
}

}  // namespace

MemoryConfigFiles::Path MemoryConfigFiles::primaryPath(ConfigFile file) {
    return Path("/config") / fileName(file);
}

MemoryConfigFiles::Path MemoryConfigFiles::defaultPath(ConfigFile file) {
    return Path("/install") / (std::string("default_") + fileName(file));
}

MemoryConfigFiles::Path MemoryConfigFiles::activePath(ConfigFile file) {
    return defaultSet_ && inActiveSet(file) ? defaultPath(file) : primaryPath(file);
}

bool MemoryConfigFiles::read(const Path& path, std::string& text) {
    // Cleared first so that a failed read does not leave the caller with older text.
    text.clear();
    auto found = files_.find(path);
    if (found == files_.end() || unreadable_.count(path)) return false;
    text = found->second;
    return true;
}

bool MemoryConfigFiles::write(ConfigFile file, std::string_view text) {
    if (unwritable_.count(file)) return false;
    files_[primaryPath(file)] = std::string(text);
    ++writes_;
    return true;
}

MemoryConfigFiles::Path MemoryConfigFiles::backup(ConfigFile file) {
    auto found = files_.find(primaryPath(file));
    if (found == files_.end() || noBackups_) return {};
    Path copy =
        backupFolder() / (primaryPath(file).stem().string() + "_" + std::to_string(backups_.size() + 1) +
                          primaryPath(file).extension().string());
    // Adding to a std::map leaves its iterators valid, so found can still be read here.
    files_[copy] = found->second;
    backups_.push_back(copy);
    return copy;
}

bool MemoryConfigFiles::normalizeEncoding(ConfigFile file) { return normalizeEncoding(primaryPath(file)); }

bool MemoryConfigFiles::normalizeEncoding(const Path& path) {
    if (unnormalizable_.count(path)) return false;
    auto found = files_.find(path);
    // A missing file has nothing to clean up and counts as success.
    if (found == files_.end()) return true;
    std::string& text = found->second;
    // Drops a UTF-8 byte order mark in place, without adding to writes_. A UTF-16 mark in either
    // byte order is left and makes the result false.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return !(text.size() >= 2 &&
             ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')));
}

bool MemoryConfigFiles::writeFile(const Path& path, std::string_view text) {
    // Checks only refusals set by path; failWriting on a ConfigFile affects write, not this call.
    if (path.empty() || unwritablePaths_.count(path)) return false;
    files_[path] = std::string(text);
    ++writes_;
    return true;
}

MemoryConfigFiles::Path MemoryConfigFiles::temporaryFile(const std::string& prefix) {
    if (noTemporaryFiles_) return {};
    Path path = backupFolder() / (prefix + std::to_string(++temporaryFiles_) + ".tmp");
    // The empty entry makes exists() true at once, as with a newly created file.
    files_[path] = std::string();
    return path;
}

std::string MemoryConfigFiles::text(const Path& path) const {
    auto found = files_.find(path);
    // Missing and empty files both give an empty string; exists() tells them apart.
    return found == files_.end() ? std::string() : found->second;
}
