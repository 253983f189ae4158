// ConfigFiles: the configuration files as the editors see them: whole texts read from the
// active set and written to the primary files, backups, encoding clean-up and the active set.
// StoreConfigFiles puts ConfigStore behind it in the plug-in and the command-line tool; tests
// use headless/MemoryConfigFiles.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "config/ConfigFile.h"

class ConfigFiles {
public:
    using Path = std::filesystem::path;

    virtual ~ConfigFiles() = default;

    virtual Path primaryPath(ConfigFile file) = 0;
    // The active set's file for Viewer, Themes and FoldStructs, the primary file otherwise.
    virtual Path activePath(ConfigFile file) = 0;
    virtual Path backupFolder() = 0;
    virtual bool defaultSetActive() = 0;
    virtual void usePrimarySet() = 0;

    // The bytes of a file; false (text empty) when it cannot be read.
    virtual bool read(const Path& path, std::string& text) = 0;
    // Whether there is a file at path (readable or not).
    virtual bool exists(const Path& path) const = 0;
    // Replaces the primary file with text, atomically; false when it cannot be written.
    virtual bool write(ConfigFile file, std::string_view text) = 0;
    // A copy of the primary file in the backup folder; empty when none was made.
    virtual Path backup(ConfigFile file) = 0;
    // A primary file with a byte-order mark rewritten as plain UTF-8; true when it has none
    // afterwards.
    virtual bool normalizeEncoding(ConfigFile file) = 0;

    // Files the person chose (a backup to load, an exchange text) and the exchange's
    // temporary files, by path.
    // The same clean-up for any file; true when it has no mark afterwards (or is missing, so
    // that reading it then reports the failure).
    virtual bool normalizeEncoding(const Path& path) = 0;
    // Replaces the file with text; false when it cannot be written.
    virtual bool writeFile(const Path& path, std::string_view text) = 0;
    // A new, empty file with a unique name starting with prefix in the backup folder; empty
    // when none could be made.
    virtual Path temporaryFile(const std::string& prefix) = 0;
    virtual void removeFile(const Path& path) = 0;
};
