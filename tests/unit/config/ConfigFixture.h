// ConfigFixture: a fresh plug-in home and configuration folder in the temporary directory,
// with ConfigStore initialised over them, removed again after the test.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "config/ConfigStore.h"

// SetUp only chooses the paths and makes the installation folder. A test places its default copies
// or older user files first and calls initialize() after that, so that the store's start finds
// them.
class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // Clock, random number and counter together keep the names apart, so test processes
        // running side by side do not delete each other's files.
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = std::filesystem::temp_directory_path() /
               ("tavrel-config-" + std::to_string(stamp) + "-" + std::to_string(std::random_device{}()) +
                "-" + std::to_string(counter++));
        home = root / "plugins";
        config = root / "config";
        // The folder config is not created here: some tests check that the store makes it, and one
        // puts a plain file in its place.
        std::filesystem::create_directories(home / "Tavrel");
    }
    void TearDown() override {
        std::error_code error;
        // With an error code a failed removal does not throw out of TearDown, and the result is
        // ignored.
        std::filesystem::remove_all(root, error);
    }

    // Writes a default copy ("default_" + name) into the installation folder.
    void installDefault(const std::string& name, std::string_view bytes) {
        writeFile(home / "Tavrel" / ("default_" + name), bytes);
    }
    void initialize() { ConfigStore::initialize(home, config); }
    std::filesystem::path primary(ConfigFile slot) const { return ConfigStore::primaryPath(slot); }

    static void writeFile(const std::filesystem::path& path, std::string_view bytes) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends and byte-order marks exactly as the test gives them.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root;
    std::filesystem::path home;
    std::filesystem::path config;
};
