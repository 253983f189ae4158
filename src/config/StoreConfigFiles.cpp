/*
 * Gives access to the configuration files by forwarding path, backup, encoding and write requests
 * to ConfigStore, while plain reads, existence checks and removals go straight to the file system.
 * Failures come back as false or an empty path, except in removeFile(), which reports nothing.
 * temporaryFile() reserves a name in the backup folder by creating the file through the engine's
 * file system.
 */
#include "config/StoreConfigFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "config/ConfigStore.h"
#include "config/IniEngine.h"

StoreConfigFiles::Path StoreConfigFiles::primaryPath(ConfigFile file) {
    return ConfigStore::primaryPath(file);
}

StoreConfigFiles::Path StoreConfigFiles::activePath(ConfigFile file) { return ConfigStore::activePath(file); }

StoreConfigFiles::Path StoreConfigFiles::backupFolder() { return ConfigStore::backupFolder(); }

bool StoreConfigFiles::defaultSetActive() { return ConfigStore::defaultSetActive(); }

void StoreConfigFiles::usePrimarySet() { ConfigStore::usePrimarySet(); }

// Text is emptied first, so a file that cannot be opened leaves no earlier content behind.
// Directories and other non-regular files are refused before opening.
bool StoreConfigFiles::read(const Path& path, std::string& text) {
    text.clear();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool StoreConfigFiles::exists(const Path& path) const {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// Goes to the primary path, whatever activePath() currently returns.
bool StoreConfigFiles::write(ConfigFile file, std::string_view text) {
    return ConfigStore::writeWholeFile(text, ConfigStore::primaryPath(file));
}

StoreConfigFiles::Path StoreConfigFiles::backup(ConfigFile file) {
    return ConfigStore::backupFile(ConfigStore::primaryPath(file));
}

bool StoreConfigFiles::normalizeEncoding(ConfigFile file) {
    return ConfigStore::normalizeEncoding(ConfigStore::primaryPath(file));
}

bool StoreConfigFiles::normalizeEncoding(const Path& path) { return ConfigStore::normalizeEncoding(path); }

bool StoreConfigFiles::writeFile(const Path& path, std::string_view text) {
    return !path.empty() && ConfigStore::writeWholeFile(text, path);
}

// Returns an empty path on failure; otherwise an empty, closed file exists at the returned path
// and is left for the caller to remove.
StoreConfigFiles::Path StoreConfigFiles::temporaryFile(const std::string& prefix) {
    const Path folder = ConfigStore::backupFolder();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return {};
    // Four hexadecimal digits as the platform's temporary names have, from a random start;
    // the file is made at once so that the name stays taken.
    std::minstd_rand numbers(std::random_device{}());
    const unsigned start = numbers() & 0xFFFFu;
    // Tries each of the 65,536 suffixes at most once, wrapping at the end: from FFFE it goes on to
    // FFFF, 0000, 0001.
    for (unsigned step = 0; step < 0x10000u; ++step) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", (start + step) & 0xFFFFu);
        Path candidate = folder / (prefix + digits + ".tmp");
        if (std::filesystem::exists(candidate, error)) continue;
        // Created exclusively: a name another process took meanwhile is tried again.
        std::unique_ptr<NewFile> file = ConfigStore::engine().fileSystem().createNew(candidate, std::nullopt);
        if (!file) {
            // If the name is still free, creation failed for another reason, such as a folder that
            // cannot be written, and trying further names would not help.
            if (std::filesystem::exists(candidate, error)) continue;
            return {};
        }
        if (file->close()) return candidate;
        removeFile(candidate);
        return {};
    }
    return {};
}

void StoreConfigFiles::removeFile(const Path& path) {
    // The error code overload keeps a failed removal from throwing; the result is dropped.
    std::error_code error;
    std::filesystem::remove(path, error);
}
