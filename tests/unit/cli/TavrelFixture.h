// TavrelFixture: runs the tavrel command in-process with the source tree's installation
// folder and a fresh configuration folder in a temporary folder of its own per test, holding
// the six files as the plug-in seeds them (the tool itself never seeds).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Dispatcher.h"

namespace tavrel_test {

namespace fs = std::filesystem;

inline const fs::path kInstall = fs::path(TAVREL_SOURCE_DIR) / "install";
inline const fs::path kSamples = kInstall / "Samples";
inline constexpr const char* kConfigFiles[] = {"Viewer.ini",   "Themes.ini",     "Preferences.ini",
                                               "Extracts.ini", "FieldTypes.ini", "FoldStructs.ini"};

struct Result {
    int code = 0;
    std::string out;
    std::string err;
};

class TavrelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tavrel-cli-test-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "config");
        for (const char* name : kConfigFiles) fs::copy_file(kInstall / (std::string("default_") + name), root_ / "config" / name);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs tavrel with the source tree's installation folder and a fresh configuration folder.
    Result run(std::vector<std::string> args, bool terminal = false) {
        args.insert(args.begin(), {"--install", kInstall.string(), "--config", (root_ / "config").string()});
        return runBare(args, terminal);
    }
    // run, with input as standard input.
    Result runWithInput(std::vector<std::string> args, const std::string& input) {
        args.insert(args.begin(), {"--install", kInstall.string(), "--config", (root_ / "config").string()});
        std::istringstream in(input);
        return runBare(args, false, &in);
    }
    Result runBare(const std::vector<std::string>& args, bool terminal = false, std::istream* in = nullptr) {
        std::ostringstream out, err;
        Result result;
        result.code = cli::runTavrel(args, out, err, terminal, {}, in);
        result.out = out.str();
        result.err = err.str();
        return result;
    }
    fs::path write(const fs::path& name, const std::string& text) {
        fs::path path = root_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string sample(const char* name) { return (kSamples / name).string(); }

    fs::path root_;
};

// An error is one line on standard error naming the fault, nothing on standard output.
inline void expectError(const Result& result, int code, const std::string& fragment) {
    EXPECT_EQ(result.code, code) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(fragment), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
}

// A user's error: exit code 2.
inline void expectError(const Result& result, const std::string& fragment) { expectError(result, 2, fragment); }

}  // namespace tavrel_test
