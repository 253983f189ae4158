#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ConfigFixture.h"
#include "config/IniEngine.h"

class IniEngineTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        std::filesystem::create_directories(root);
        file = root / "test.ini";
    }
    std::filesystem::path file;
    IniEngine engine;
};

TEST_F(IniEngineTest, RepeatedReadsParseOnceAndAnyChangeIsSeen) {
    writeFile(file, "[S]\r\nk=one\r\n");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine.read(file, "S", "k").value_or(""), "one");
    EXPECT_EQ(engine.parseCount(), 1u);

    // Changed behind the engine's back: the size differs, so the copy is stale.
    writeFile(file, "[S]\r\nk=three\r\n");
    EXPECT_EQ(engine.read(file, "S", "k").value_or(""), "three");
    EXPECT_EQ(engine.parseCount(), 2u);

    // Same size, later time.
    writeFile(file, "[S]\r\nk=seven\r\n");
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(engine.read(file, "S", "k").value_or(""), "seven");

    EXPECT_TRUE(engine.write(file, "S", "k", "eight"));
    EXPECT_EQ(engine.read(file, "S", "k").value_or(""), "eight");

    std::filesystem::remove(file);
    EXPECT_FALSE(engine.read(file, "S", "k").has_value());
}

// An outside editor saving the file twice within one second, with the same size each time:
// the file's time at full resolution tells the versions apart.
TEST_F(IniEngineTest, OutsideEditsOfTheSameSizeWithinOneSecondAreSeen) {
    const auto start = std::chrono::steady_clock::now();
    for (const char* value : {"aaaa", "bbbb", "cccc", "dddd"}) {
        writeFile(file, std::string("[S]\r\nk=") + value + "\r\n");
        EXPECT_EQ(engine.read(file, "S", "k").value_or(""), value);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(engine.parseCount(), 4u);
}

TEST_F(IniEngineTest, LongValuesAndListsAreCutAtTheBuffer) {
    std::string big(40000, 'v');
    writeFile(file, "[S]\r\nbig=" + big + "\r\nafter=ok\r\n");
    EXPECT_EQ(engine.read(file, "S", "big").value_or("").size(), IniEngine::kBufferSize - 1);
    EXPECT_EQ(engine.read(file, "S", "after").value_or(""), "ok");

    // 4,000 sections of 9 bytes ("S0000001" + separator) hold 36,000 bytes: only the whole
    // names that fit into 32,766 bytes are listed.
    std::string many;
    for (int i = 0; i < 4000; ++i)
        many += "[S" + std::string(7 - std::to_string(i).size(), '0') + std::to_string(i) + "]\n";
    writeFile(file, many);
    auto names = engine.sectionNames(file);
    EXPECT_EQ(names.size(), 32766u / 9);
    EXPECT_EQ(names.back(), "S0003639");
}

TEST_F(IniEngineTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryFiles) {
    writeFile(file, "; kept\r\n[S]\r\nk=1\r\n");
    EXPECT_TRUE(engine.write(file, "S", "k", "2"));
    EXPECT_TRUE(engine.write(file, "T", "new", "x"));
    EXPECT_TRUE(engine.removeKey(file, "S", "k"));
    EXPECT_TRUE(engine.write(file, "U", "u", "1"));
    EXPECT_TRUE(engine.removeSection(file, "U"));
    EXPECT_EQ(readFile(file), "; kept\r\n[S]\r\n[T]\r\nnew=x\r\n");
    int entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(root)) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1);

    // A refused value changes nothing on disk.
    EXPECT_FALSE(engine.write(file, "S", "k", "a\nb"));
    EXPECT_EQ(readFile(file), "; kept\r\n[S]\r\n[T]\r\nnew=x\r\n");
}

TEST_F(IniEngineTest, WritesThatCannotHappenFailQuietly) {
    // A folder that does not exist, and a folder standing where the file should be.
    EXPECT_FALSE(engine.write(root / "missing" / "x.ini", "S", "k", "v"));
    std::filesystem::create_directories(root / "dir.ini");
    EXPECT_FALSE(engine.write(root / "dir.ini", "S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "dir.ini"));
    EXPECT_FALSE(engine.read(root / "dir.ini", "S", "k").has_value());
    EXPECT_FALSE(engine.replaceFile(root / "missing" / "y.ini", "text"));
}

// The caret-flash worker reads while the user-interface thread writes: every read sees one
// whole version of the file, never a missing key or half a file.
TEST_F(IniEngineTest, ConcurrentReadersSeeWholeVersionsOnly) {
    writeFile(file, "[Preferences]\r\nCaretFlashSeconds=5\r\nPadding=" + std::string(20000, 'p') + "\r\n");
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        IniEngine own;  // a second engine reads the file from disk, like another process
        while (!done) {
            auto value = engine.read(file, "Preferences", "CaretFlashSeconds");
            auto direct = own.read(file, "Preferences", "CaretFlashSeconds");
            if (!value || value->size() != 1 || !direct || direct->size() != 1) ++bad;
        }
    });
    for (int i = 0; i < 300; ++i)
        engine.write(file, "Preferences", "CaretFlashSeconds", std::to_string(i % 10));
    done = true;
    reader.join();
    EXPECT_EQ(bad, 0);
}
