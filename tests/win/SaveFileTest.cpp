// Saves on Windows (PlatformFileSystemWin32 under AtomicFileWriter): the file is replaced
// whole with its attributes kept and no temporary file left, a read-only file is refused and
// left alone, a backup name taken by someone else gives the next name, stale temporary files
// go, and a symbolic link is written through where links can be made (not under Wine 8).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "config/AtomicFileWriter.h"
#include "config/IniEngine.h"
#include "config/PlatformFileSystem.h"

namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tavrel-save-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(folder);
        file = folder / L"Viewer \u00E9.ini";
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code error;
        fs::remove_all(folder, error);
    }
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::wstring> names() const {
        std::set<std::wstring> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().wstring());
        return found;
    }

    fs::path folder;
    fs::path file;
    PlatformFileSystem files;
    AtomicFileWriter writer{files};
};

TEST_F(SaveFileTest, TheFileIsReplacedWholeWithItsAttributesKept) {
    write(file, "[S]\r\nk=old\r\n");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    IniEngine engine;
    ASSERT_TRUE(engine.write(file, "S", "k", "new"));
    EXPECT_EQ(read(file), "[S]\r\nk=new\r\n");
    EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(names(), std::set<std::wstring>{file.filename().wstring()});
}

TEST_F(SaveFileTest, AReadOnlyFileIsRefusedAndLeftAlone) {
    write(file, "old");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(writer.replace(file, "new"));
    EXPECT_EQ(read(file), "old");
    EXPECT_EQ(names(), std::set<std::wstring>{file.filename().wstring()});
}

TEST_F(SaveFileTest, ATakenBackupNameGivesTheNextAndStaleTemporaryFilesGo) {
    auto candidate = [&](int n) { return folder / (L"Viewer_" + std::to_wstring(n) + L".ini"); };
    write(candidate(1), "someone else's");
    const fs::path stale = folder / (file.filename().wstring() + L".~0.tmp");
    write(stale, "left by a killed save");
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));

    EXPECT_EQ(writer.writeUnderFreeName("mine", file, 3, candidate), candidate(2));
    EXPECT_EQ(read(candidate(1)), "someone else's");
    EXPECT_EQ(read(candidate(2)), "mine");
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(SaveFileTest, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    fs::create_directories(folder / "real");
    const fs::path target = folder / "real" / "Viewer.ini";
    write(target, "old");
    const fs::path link = folder / "link.ini";
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), 0x2 /* unprivileged create */) &&
        !CreateSymbolicLinkW(link.c_str(), target.c_str(), 0))
        GTEST_SKIP() << "symbolic links cannot be made here";
    // Wine 8 makes a link that no call can open; only a link that reads as its target is one.
    if (read(link) != "old") GTEST_SKIP() << "symbolic links made here cannot be read through";
    ASSERT_TRUE(writer.replace(link, "new"));
    EXPECT_EQ(read(target), "new");
    // Still a link: what the target holds next is what the link shows.
    write(target, "later");
    EXPECT_EQ(read(link), "later");
    EXPECT_EQ(names(), (std::set<std::wstring>{L"link.ini", L"real"}));
}

}  // namespace
