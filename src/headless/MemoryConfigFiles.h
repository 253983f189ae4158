// MemoryConfigFiles: ConfigFiles held in memory, for the editors' native tests. Primary files
// live under "/config/", default copies under "/install/default_", backups under
// "/config/Backup/" numbered in the order they were made, temporary files there as prefix +
// "1.tmp", "2.tmp", ... A file can be made unreadable, unwritable or impossible to clean up,
// and temporary files and backups impossible to make, to exercise the failure paths.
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
    bool exists(const Path& path) const override { return files_.count(path) != 0; }
    bool write(ConfigFile file, std::string_view text) override;
    Path backup(ConfigFile file) override;
    bool normalizeEncoding(ConfigFile file) override;
    bool normalizeEncoding(const Path& path) override;
    bool writeFile(const Path& path, std::string_view text) override;
    Path temporaryFile(const std::string& prefix) override;
    void removeFile(const Path& path) override { files_.erase(path); }

    // Test set-up and inspection.
    static Path defaultPath(ConfigFile file);
    void setFile(const Path& path, std::string text) { files_[path] = std::move(text); }
    void setPrimary(ConfigFile file, std::string text) { setFile(primaryPath(file), std::move(text)); }
    void setDefault(ConfigFile file, std::string text) { setFile(defaultPath(file), std::move(text)); }
    void useDefaultSet() { defaultSet_ = true; }
    void failReading(const Path& path) { unreadable_.insert(path); }
    void allowReading(const Path& path) { unreadable_.erase(path); }
    void failWriting(ConfigFile file) { unwritable_.insert(file); }
    void allowWriting(ConfigFile file) { unwritable_.erase(file); }
    void failWriting(const Path& path) { unwritablePaths_.insert(path); }
    void failNormalizing(const Path& path) { unnormalizable_.insert(path); }
    void failTemporaryFiles() { noTemporaryFiles_ = true; }
    void failBackups() { noBackups_ = true; }
    std::string text(const Path& path) const;
    std::string primary(ConfigFile file) { return text(primaryPath(file)); }
    const std::vector<Path>& backups() const { return backups_; }
    int writes() const { return writes_; }

private:
    std::map<Path, std::string> files_;
    std::set<Path> unreadable_;
    std::set<ConfigFile> unwritable_;
    std::set<Path> unwritablePaths_;
    std::set<Path> unnormalizable_;
    bool noTemporaryFiles_ = false;
    bool noBackups_ = false;
    int temporaryFiles_ = 0;
    std::vector<Path> backups_;
    bool defaultSet_ = false;
    int writes_ = 0;
};
