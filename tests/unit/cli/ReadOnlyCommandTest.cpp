// Every tavrel command only reads the configuration: a file with a byte-order mark is read as
// it is (not rewritten with a backup), a missing file is read from its default copy and said
// once on standard error (not seeded), and without --config nothing is created.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/TavrelFixture.h"
#include "config/Utf16Bytes.h"

namespace {

using namespace tavrel_test;

const std::string kApollo = (kSamples / "ApolloMissions-pipe.dsv").string();
const std::string kApolloType = "FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)";

// Each command with arguments that make it read Viewer.ini, Themes.ini, FoldStructs.ini or
// Extracts.ini.
const std::vector<std::vector<std::string>> kCommands = {
    {"view", "--lines", "1:2", "--color=always", kApollo},
    {"detect", kApollo},
    {"extract", kApollo, "--template", "Apollo Crew Roster"},
    {"fold", kApollo},
    {"check", kApollo},
    {"guess", kApollo},
};

class ReadOnlyCommand : public TavrelFixture {
protected:
    // Every name under the configuration folder with its bytes.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / "config"))
            files[entry.path().lexically_relative(root_).string()] = entry.is_regular_file() ? read(entry.path()) : "/";
        return files;
    }
};

// A UTF-16 Viewer.ini (as an older editor saved it) and a FoldStructs.ini with a UTF-8 mark.
std::string utf16Of(const std::string& ascii) { return utf16Bytes(std::u16string(ascii.begin(), ascii.end()), false); }

TEST_F(ReadOnlyCommand, FilesWithAByteOrderMarkAreReadAsTheyAreAndNeverRewritten) {
    // The user's Viewer.ini names the sample's file type its own way: the label shows which
    // copy was read.
    std::string viewer = read(kInstall / "default_Viewer.ini");
    const std::string label = "FileLabel=Apollo Missions - Crewed (Pipe)";
    viewer.replace(viewer.find(label), label.size(), "FileLabel=My Apollo");
    write(fs::path("config") / "Viewer.ini", utf16Of(viewer));
    write(fs::path("config") / "FoldStructs.ini", "\xEF\xBB\xBF" + read(kInstall / "default_FoldStructs.ini"));
    const auto before = snapshot();
    for (const auto& command : kCommands) {
        Result result = run(command);
        EXPECT_EQ(result.code, 0) << command[0] << ": " << result.err;
        EXPECT_EQ(result.err, "") << command[0];
        EXPECT_EQ(snapshot(), before) << command[0];
    }
    EXPECT_EQ(run({"detect", kApollo}).out, kApolloType + "\tMy Apollo\n");
}

TEST_F(ReadOnlyCommand, AMissingFileIsReadFromTheDefaultCopyAndSaidOnce) {
    fs::remove(root_ / "config" / "Viewer.ini");
    const auto before = snapshot();
    for (const auto& command : kCommands) {
        Result result = run(command);
        EXPECT_EQ(result.code, 0) << command[0] << ": " << result.err;
        EXPECT_EQ(result.err, "tavrel " + command[0] + ": Viewer.ini missing: the default copy is used\n");
        EXPECT_EQ(snapshot(), before) << command[0];
    }
    EXPECT_EQ(run({"detect", kApollo}).out, kApolloType + "\tApollo Missions - Crewed (Pipe)\n");
}

// Without --config the tool reads its own folder; when there is none it uses the default
// copies and creates nothing.
TEST_F(ReadOnlyCommand, WithoutAConfigurationFolderNothingIsCreated) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", (root_ / "home" / ".config").c_str(), 1);
    Result result = runBare({"--install", kInstall.string(), "detect", kApollo});
    if (saved)
        ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, kApolloType + "\tApollo Missions - Crewed (Pipe)\n");
    EXPECT_EQ(result.err,
              "tavrel detect: Viewer.ini, Themes.ini, Preferences.ini, Extracts.ini, FieldTypes.ini, "
              "FoldStructs.ini missing: the default copies are used\n");
    EXPECT_FALSE(fs::exists(root_ / "home"));
}

}  // namespace
