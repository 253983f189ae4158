// MemoryConfigFiles: ConfigFiles held in memory, for the editors' native tests. Primary files
// live under "/config/", default copies under "/install/default_", backups under
// "/config/Backup/" numbered in the order they were made. A file can be made unreadable or
// unwritable to exercise the failure paths.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"

class MemoryConfigFiles : public ConfigFiles {
public:
    Path primaryPath(ConfigFile file) override;
    Path activePath(ConfigFile file) override;
    Path backupFolder() override { return "/config/Backup"; }
    bool defaultSetActive() override { return defaultSet_; }
    void usePrimarySet() override { defaultSet_ = false; }
    bool read(const Path& path, std::string& text) override;
    bool write(ConfigFile file, std::string_view text) override;
    Path backup(ConfigFile file) override;
    bool normalizeEncoding(ConfigFile file) override;

    // Test set-up and inspection.
    static Path defaultPath(ConfigFile file);
    void setFile(const Path& path, std::string text) { files_[path] = std::move(text); }
    void setPrimary(ConfigFile file, std::string text) { setFile(primaryPath(file), std::move(text)); }
    void setDefault(ConfigFile file, std::string text) { setFile(defaultPath(file), std::move(text)); }
    void useDefaultSet() { defaultSet_ = true; }
    void failReading(const Path& path) { unreadable_.insert(path); }
    void failWriting(ConfigFile file) { unwritable_.insert(file); }
    bool exists(const Path& path) const { return files_.count(path) != 0; }
    std::string text(const Path& path) const;
    std::string primary(ConfigFile file) { return text(primaryPath(file)); }
    const std::vector<Path>& backups() const { return backups_; }
    int writes() const { return writes_; }

private:
    std::map<Path, std::string> files_;
    std::set<Path> unreadable_;
    std::set<ConfigFile> unwritable_;
    std::vector<Path> backups_;
    bool defaultSet_ = false;
    int writes_ = 0;
};
