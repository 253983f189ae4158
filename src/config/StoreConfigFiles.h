// StoreConfigFiles: ConfigFiles over the process-wide ConfigStore.
#pragma once

#include "config/ConfigFiles.h"

// Puts the program's configuration files behind the ConfigFiles interface, so callers can locate,
// read, write, back up and re-encode them and handle temporary files without naming this class. It
// declares no data members, so an instance carries no state of its own.
class StoreConfigFiles : public ConfigFiles {
public:
    Path primaryPath(ConfigFile file) override;
    Path activePath(ConfigFile file) override;
    Path backupFolder() override;
    bool defaultSetActive() override;
    void usePrimarySet() override;
    bool read(const Path& path, std::string& text) override;
    bool exists(const Path& path) const override;
    bool write(ConfigFile file, std::string_view text) override;
    Path backup(ConfigFile file) override;
    bool normalizeEncoding(ConfigFile file) override;
    bool normalizeEncoding(const Path& path) override;
    bool writeFile(const Path& path, std::string_view text) override;
    Path temporaryFile(const std::string& prefix) override;
    void removeFile(const Path& path) override;
};
