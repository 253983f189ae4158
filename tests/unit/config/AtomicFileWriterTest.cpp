// AtomicFileWriter over the real file system, through a recording seam that logs every step
// and can make one fail: the order of the steps, failures that leave the old file alone, names
// unique across processes, the mode and links kept, stale temporary files removed, and
// backups that never take a name another writer holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "config/AtomicFileWriter.h"
#include "config/IniEngine.h"
#include "config/PlatformFileSystem.h"
#include "config/TextConvert.h"

namespace {

namespace fs = std::filesystem;

// The real file system with every call written to a log ("write Viewer.ini.~…tmp") and one
// kind of step ("write", "flush", "close", "create", "replace", "place") made to fail.
class RecordingFileSystem : public FileSystem {
public:
    std::vector<std::string> log;
    std::string failing;
    // Called before place() goes to the disk: another writer taking the name meanwhile.
    std::function<void(const Path&)> beforePlace;

    Path resolveLinks(const Path& path) override { return real_.resolveLinks(path); }
    std::optional<Mode> mode(const Path& path) override { return real_.mode(path); }
    std::unique_ptr<NewFile> createNew(const Path& path, std::optional<Mode> mode) override {
        note("create", path);
        if (failing == "create") return nullptr;
        auto file = real_.createNew(path, mode);
        return file ? std::make_unique<RecordedFile>(*this, path, std::move(file)) : nullptr;
    }
    bool replace(const Path& from, const Path& to) override {
        note("replace", from, to);
        return failing != "replace" && real_.replace(from, to);
    }
    Placed place(const Path& from, const Path& to) override {
        note("place", from, to);
        if (beforePlace) beforePlace(to);
        return failing == "place" ? Placed::Failed : real_.place(from, to);
    }
    bool flushFolder(const Path& folder) override {
        note("flushFolder", folder);
        return real_.flushFolder(folder);
    }
    bool remove(const Path& path) override {
        note("remove", path);
        return real_.remove(path);
    }

    void note(const std::string& step, const Path& path, const Path& to = {}) {
        std::string entry = step + " " + pathToUtf8(path.filename());
        if (!to.empty()) entry += " " + pathToUtf8(to.filename());
        log.push_back(entry);
    }

private:
    class RecordedFile : public NewFile {
    public:
        RecordedFile(RecordingFileSystem& owner, Path path, std::unique_ptr<NewFile> file)
            : owner_(owner), path_(std::move(path)), file_(std::move(file)) {}
        bool write(std::string_view bytes) override { return step("write") && file_->write(bytes); }
        bool flush() override { return step("flush") && file_->flush(); }
        bool close() override { return file_->close() && step("close"); }

    private:
        bool step(const std::string& name) {
            owner_.note(name, path_);
            return owner_.failing != name;
        }
        RecordingFileSystem& owner_;
        Path path_;
        std::unique_ptr<NewFile> file_;
    };

    PlatformFileSystem real_;
};

class AtomicFileWriterTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        dir = root / "save";
        fs::create_directories(dir);
        file = dir / "Viewer.ini";
    }
    // The names in a folder, sorted.
    static std::set<std::string> names(const fs::path& folder) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(pathToUtf8(entry.path().filename()));
        return found;
    }
    // The log with the temporary file's random digits replaced by "T".
    std::vector<std::string> steps() const {
        std::vector<std::string> shown;
        for (std::string entry : files.log) {
            const std::size_t mark = entry.find(".~");
            const std::size_t end = entry.find(".tmp", mark);
            if (mark != std::string::npos && end != std::string::npos) entry.replace(mark, end + 4 - mark, ".T");
            shown.push_back(entry);
        }
        return shown;
    }
    static mode_t modeOf(const fs::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    fs::path dir;
    fs::path file;
    RecordingFileSystem files;
    AtomicFileWriter writer{files};
};

// The new bytes are on the disk before the rename makes them the file, and the rename is on
// the disk (the folder flushed) before the save reports success.
TEST_F(AtomicFileWriterTest, TheTemporaryFileIsFlushedBeforeTheRenameAndTheFolderAfter) {
    writeFile(file, "old");
    ASSERT_TRUE(writer.replace(file, "new"));
        EXPECT_EQ(steps(), (std::vector<std::string>{"create Viewer.ini.T", "write Viewer.ini.T", "flush Viewer.ini.T",
                                                 "close Viewer.ini.T", "replace Viewer.ini.T Viewer.ini",
                                                 "flushFolder save"}));
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(names(dir), std::set<std::string>{"Viewer.ini"});

    files.log.clear();
    fs::create_directories(dir / "Backup");
    const fs::path backup = writer.writeUnderFreeName("copy", file, 3, [&](int n) {
        return dir / "Backup" / ("Viewer_" + std::to_string(n) + ".ini");
    });
    EXPECT_EQ(backup, dir / "Backup" / "Viewer_1.ini");
    EXPECT_EQ(steps(), (std::vector<std::string>{"create Viewer.ini.T", "write Viewer.ini.T", "flush Viewer.ini.T",
                                                 "close Viewer.ini.T", "place Viewer.ini.T Viewer_1.ini",
                                                 "flushFolder Backup"}));
    EXPECT_EQ(readFile(backup), "copy");
}

// A full disk, a failed flush or a refused rename: the save says so, the file keeps its old
// bytes, and no temporary file is left; a backup is whole or absent.
TEST_F(AtomicFileWriterTest, AFailedStepLeavesTheFileAsItWasAndNoTemporaryFile) {
    fs::create_directories(dir / "Backup");
    for (const std::string step : {"create", "write", "flush", "close", "replace", "place"}) {
        SCOPED_TRACE(step);
        writeFile(file, "old");
        files.failing = step;
        if (step != "place") {
            EXPECT_FALSE(writer.replace(file, "new"));
            EXPECT_EQ(readFile(file), "old");
            EXPECT_EQ(names(dir), (std::set<std::string>{"Backup", "Viewer.ini"}));
        }
        if (step != "replace") {
            EXPECT_EQ(writer.writeUnderFreeName("copy", file, 2, [&](int n) { return dir / "Backup" / std::to_string(n); }),
                      fs::path());
            EXPECT_TRUE(fs::is_empty(dir / "Backup"));
        }
    }
    files.failing.clear();
    EXPECT_FALSE(writer.replace(dir / "missing" / "x.ini", "new"));
    EXPECT_FALSE(writer.replace({}, "new"));
}

// Two processes (two editors, or the editor and the tool) saving the same file at once: each
// has a temporary file of its own, every save succeeds, and a reader only ever sees one whole
// version. With a name shared between the processes, one truncated the other's half-written
// file and the other's rename failed.
TEST_F(AtomicFileWriterTest, TwoProcessesSavingAtOnceNeverShareATemporaryFile) {
    const std::string a = "[S]\r\nk=" + std::string(200000, 'a') + "\r\n";
    const std::string b = "[S]\r\nk=" + std::string(150000, 'b') + "\r\n";
    writeFile(file, a);
    IniEngine engine;  // built before the fork: both children start from the same state
    std::vector<pid_t> children;
    for (const std::string* text : {&a, &b}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < 150; ++i) failed += engine.replaceFile(file, *text) ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    int torn = 0, reads = 0;
    std::vector<int> status(children.size(), -1);
    for (bool running = true; running;) {
        const std::string seen = readFile(file);
        ++reads;
        if (seen != a && seen != b) ++torn;
        running = false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (status[i] != -1) continue;
            int result = 0;
            if (::waitpid(children[i], &result, WNOHANG) == children[i])
                status[i] = result;
            else
                running = true;
        }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    for (int result : status) EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == 0) << "a save failed";
    EXPECT_EQ(names(dir), std::set<std::string>{"Viewer.ini"});
}

// A file the person made private stays private after a save; a new file gets the process's
// default mode.
TEST_F(AtomicFileWriterTest, TheModeOfTheFileIsKept) {
    for (mode_t mode : {0600, 0640, 0444}) {
        SCOPED_TRACE(mode);
        writeFile(file, "old");
        fs::permissions(file, static_cast<fs::perms>(mode));
        ASSERT_TRUE(writer.replace(file, "new"));
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(readFile(file), "new");
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(writer.replace(dir / "new.ini", "x"));
    EXPECT_EQ(modeOf(dir / "new.ini"), 0666 & ~mask);
}

// A configuration kept elsewhere behind a symbolic link (a dotfiles repository): the save
// writes the link's target, through a chain of links, and the links stay links.
TEST_F(AtomicFileWriterTest, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    fs::create_directories(dir / "dotfiles");
    writeFile(dir / "dotfiles" / "Viewer.ini", "old");
    fs::create_symlink(fs::path("..") / "dotfiles" / "Viewer.ini", dir / "dotfiles" / "link.ini");
    fs::create_directories(dir / "config");
    fs::create_symlink(dir / "dotfiles" / "link.ini", dir / "config" / "Viewer.ini");

    ASSERT_TRUE(writer.replace(dir / "config" / "Viewer.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "config" / "Viewer.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "dotfiles" / "link.ini"));
    EXPECT_EQ(readFile(dir / "dotfiles" / "Viewer.ini"), "new");
    EXPECT_EQ(names(dir / "config"), std::set<std::string>{"Viewer.ini"});
    EXPECT_EQ(names(dir / "dotfiles"), (std::set<std::string>{"Viewer.ini", "link.ini"}));
}

// A save killed half-way leaves its temporary file; the next save of that file removes the
// old ones of its own name pattern, and nothing else.
TEST_F(AtomicFileWriterTest, StaleTemporaryFilesOfTheFileAreRemovedAtTheNextSave) {
    writeFile(file, "old");
    const auto old = fs::file_time_type::clock::now() - AtomicFileWriter::kStaleAge - std::chrono::minutes(1);
    for (const char* name : {"Viewer.ini.~0.tmp", "Viewer.ini.~3f9a0c1d5e7b2a64.tmp", "Viewer.ini.~1a.tmp",
                             "Themes.ini.~5.tmp", "Viewer.ini.~x1.tmp", "Viewer.ini.~.tmp", "Viewer.ini.bak"}) {
        writeFile(dir / name, "left");
        fs::last_write_time(dir / name, old);
    }
    writeFile(dir / "Viewer.ini.~1b.tmp", "a save in progress");
    ASSERT_TRUE(writer.replace(file, "new"));
    EXPECT_EQ(names(dir), (std::set<std::string>{"Themes.ini.~5.tmp", "Viewer.ini", "Viewer.ini.bak",
                                                  "Viewer.ini.~.tmp", "Viewer.ini.~1b.tmp", "Viewer.ini.~x1.tmp"}));
}

// Another writer takes the first free name between the look and the rename: this one takes
// the next name and the other's file stays as it wrote it.
TEST_F(AtomicFileWriterTest, ABackupNameTakenMeanwhileGivesTheNextName) {
    fs::create_directories(dir / "Backup");
    auto candidate = [&](int n) { return dir / "Backup" / ("Viewer_" + std::to_string(n) + ".ini"); };
    files.beforePlace = [&](const fs::path& to) {
        if (to == candidate(1)) writeFile(to, "the other writer's");
    };
    EXPECT_EQ(writer.writeUnderFreeName("mine", file, 3, candidate), candidate(2));
    EXPECT_EQ(readFile(candidate(1)), "the other writer's");
    EXPECT_EQ(readFile(candidate(2)), "mine");

    // Every name taken: no backup, and nothing left behind.
    files.beforePlace = nullptr;
    EXPECT_EQ(writer.writeUnderFreeName("more", file, 2, candidate), fs::path());
    EXPECT_EQ(names(dir / "Backup"), (std::set<std::string>{"Viewer_1.ini", "Viewer_2.ini"}));
}

}  // namespace
