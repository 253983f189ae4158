// The INI cache on Windows: the file's time is read at full resolution (the C runtime's stat
// gives whole seconds), so an outside edit of the same size within one second is seen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/FileStamp.h"
#include "config/IniEngine.h"

namespace {

// Rewrites a small file in a temporary folder and checks that the INI engine parses it anew and
// that its stamp changes, though the size stays the same. Each test gets its own folder, named
// from the steady clock, and the file exists only after the first write.
class IniCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tavrel-ini-cache-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        file = folder / L"Viewer \u00E9.ini";
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void write(const std::string& bytes) const {
        // The stream closes on return, so the bytes are in the file before the test reads it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(IniCacheTest, OutsideEditsOfTheSameSizeWithinOneSecondAreSeen) {
    IniEngine engine;
    const auto start = std::chrono::steady_clock::now();
    for (const char* value : {"aaaa", "bbbb", "cccc", "dddd"}) {
        // Every version is 13 bytes long, so only the file's time can reveal the change.
        write(std::string("[S]\r\nk=") + value + "\r\n");
        EXPECT_EQ(engine.read(file, "S", "k").value_or(""), value);
    }
    // Guards the premise: over a longer run, whole-second times could differ too.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(engine.parseCount(), 4u);
}

TEST_F(IniCacheTest, StampHasSizeAndTimeOfRegularFilesOnly) {
    write("12345");
    std::optional<FileStamp> first = fileStamp(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size, 5u);
    write("54321");
    std::optional<FileStamp> second = fileStamp(file);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(first->modified, second->modified);
    EXPECT_FALSE(fileStamp(folder).has_value());
    EXPECT_FALSE(fileStamp(folder / "missing.ini").has_value());
}

}  // namespace
