// ConfigFolder: a fresh plug-in home and configuration folder under the system's temporary
// folder for one test, with the store initialised over it; removed again at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/ConfigStore.h"

class ConfigFolder {
public:
    ConfigFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("tavrel-" + std::string(test ? test->name() : "test") + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "home" / "Tavrel");
        ConfigStore::initialize(root_ / "home", root_ / "config");
    }
    ~ConfigFolder() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    ConfigFolder(const ConfigFolder&) = delete;  // owns the folder on disk
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    // Writes a primary file (CR LF is left to the caller) and drops the store's parsed copies.
    void write(ConfigFile slot, std::string_view text) const {
        std::ofstream(ConfigStore::primaryPath(slot), std::ios::binary) << text;
        ConfigStore::flushCache();
    }
    std::string read(ConfigFile slot) const {
        return ConfigStore::readWholeFile(ConfigStore::primaryPath(slot));
    }
    int backupCount() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(ConfigStore::backupFolder())) {
            (void)entry;
            ++count;
        }
        return count;
    }

private:
    std::filesystem::path root_;
};
