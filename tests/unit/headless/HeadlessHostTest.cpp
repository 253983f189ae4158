// HeadlessHost: documents, views, files, clipboard and recorded host state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "headless/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own for as long as the object lives; paths returned by write are of
// no use after that.
class TempFolder {
public:
    // One folder per test: CTest runs the tests of this program in parallel.
    TempFolder()
        : path_(fs::temp_directory_path() / (std::string("tavrel-headless-") +
                                             testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A run that was cut short can leave the folder behind, and its old files must not reach
        // this run.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // With an error_code, remove_all reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path file = path_ / name;
        // Binary mode keeps \r\n as given, where text mode on Windows would write \r\r\n. The
        // unnamed stream is destroyed at the end of the statement, so the file is closed before
        // its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(HeadlessHostTest, ViewsShowDocumentsOrNothing) {
    HeadlessHost host("/npp/plugins", "/user/plugins/Config");
    EXPECT_TRUE(host.currentEditor().empty());
    EXPECT_EQ(host.currentBufferId(), 0u);
    EXPECT_EQ(host.currentDocumentPath(), fs::path());

    const BufferId first = host.openDocument("/data/a.txt", "A1\nA2");
    // Unlike openDocument, addDocument leaves the current view alone, so first stays the current
    // buffer.
    const BufferId second = host.addDocument("/data/b.txt", "B");
    ASSERT_NE(first, second);
    EXPECT_EQ(host.currentBufferId(), first);
    EXPECT_EQ(host.currentEditor().lineCount(), 2);
    EXPECT_EQ(host.currentDocumentPath(), fs::path("/data/a.txt"));
    EXPECT_EQ(host.bufferPath(second), fs::path("/data/b.txt"));
    EXPECT_EQ(host.bufferPath(999), fs::path());

    EXPECT_TRUE(host.showDocument(1, second));
    EXPECT_FALSE(host.showDocument(1, 999));
    EXPECT_FALSE(host.showDocument(2, first));
    host.switchToOtherView();
    EXPECT_EQ(host.currentView(), 1);
    EXPECT_EQ(host.currentEditor().text(), "B");
    EXPECT_EQ(host.viewSwitches(), 1);
    // Each view's editor reaches its own document.
    EXPECT_EQ(host.viewEditor(0).text(), "A1\nA2");
    EXPECT_TRUE(host.viewEditor(5).empty());

    EXPECT_TRUE(host.closeDocument(second));
    // The view that showed the closed document becomes empty; it does not fall back to the
    // document of view 0.
    EXPECT_TRUE(host.currentEditor().empty());
    EXPECT_EQ(host.buffers(), std::vector<BufferId>{first});
    EXPECT_EQ(host.pluginHomeFolder(), fs::path("/npp/plugins"));
    EXPECT_EQ(host.pluginConfigFolder(), fs::path("/user/plugins/Config"));
}

TEST(HeadlessHostTest, OpenFileReadsOnceAndActivates) {
    TempFolder folder;
    const fs::path file = folder.write("data.txt", "H|1\r\nD|2\r\n");
    HeadlessHost host;
    host.newDocument();
    const BufferId scratch = host.currentBufferId();

    ASSERT_TRUE(host.openFile(file));
    const BufferId opened = host.currentBufferId();
    EXPECT_NE(opened, scratch);
    EXPECT_EQ(host.currentEditor().text(), "H|1\r\nD|2\r\n");
    // Both sides are made canonical because one file can be spelled in several ways, for instance
    // when the temporary folder is reached through a link.
    EXPECT_EQ(fs::canonical(host.currentDocumentPath()), fs::canonical(file));

    host.showDocument(0, scratch);
    ASSERT_TRUE(host.openFile(folder.path() / "." / "data.txt"));  // same file: activated
    EXPECT_EQ(host.currentBufferId(), opened);
    // The two are the scratch document and data.txt; a comparison of plain path text would have
    // opened a third.
    EXPECT_EQ(host.buffers().size(), 2u);

    EXPECT_FALSE(host.openFile(folder.path() / "missing.txt"));
    EXPECT_FALSE(host.openFile(folder.path()));  // a folder is not a file
    EXPECT_EQ(host.currentBufferId(), opened);
}

TEST(HeadlessHostTest, NewDocumentsTakeTheSmallestFreeName) {
    HeadlessHost host;
    host.newDocument();
    const BufferId first = host.currentBufferId();
    host.newDocument();
    EXPECT_EQ(host.currentDocumentPath(), fs::path("new 2"));
    // Closing the first document frees the name new 1, which the next document takes although new
    // 2 is still open. With both in use again, the text document below becomes new 3.
    host.closeDocument(first);
    host.newDocument();
    EXPECT_EQ(host.currentDocumentPath(), fs::path("new 1"));

    EXPECT_TRUE(host.newDocumentWithText("x\ty\n"));
    EXPECT_EQ(host.currentDocumentPath(), fs::path("new 3"));
    EXPECT_EQ(host.currentEditor().text(), "x\ty\n");
}

TEST(HeadlessHostTest, DocumentsShareTheHostClipboardAndColours) {
    HeadlessHost host;
    host.setDefaultColours(0xDDDDDD, 0x202020);
    host.openDocument("a", "copy me");
    host.currentEditor().copyRange(5, 7);
    EXPECT_EQ(host.clipboardText(), "me");
    host.clipboard() = "set by test";
    EXPECT_EQ(host.clipboardText(), "set by test");

    EXPECT_EQ(host.defaultForegroundColour(), 0xDDDDDDu);
    // Style 45 was never set, so it answers with the default background given before the document
    // was opened.
    EXPECT_EQ(host.currentEditor().styleGetBack(45), 0x202020);
    EXPECT_EQ(host.currentEditor().styleGetFore(sci::STYLE_DEFAULT), 0xDDDDDD);
}

TEST(HeadlessHostTest, RecordsMenuStatesAndReportsPlatform) {
    HeadlessHost host;
    EXPECT_FALSE(host.menuItemCheck(3).has_value());
    host.setMenuItemCheck(3, true);
    host.enableMenuItem(5, false);
    EXPECT_EQ(host.menuItemCheck(3), true);
    EXPECT_EQ(host.menuItemEnabled(5), false);
    // Check marks and enabled states are recorded apart: item 3 has been checked but never enabled
    // or disabled, so it has no value here.
    EXPECT_FALSE(host.menuItemEnabled(3).has_value());

    EXPECT_EQ(host.windowsVersion(), 14);
    EXPECT_EQ(host.toolbarIconSet(), 4);
    EXPECT_FALSE(host.darkModeEnabled());
    host.setWindowsVersion(9);
    host.setToolbarIconSet(1);
    host.setDarkMode(true);
    EXPECT_EQ(host.windowsVersion(), 9);
    EXPECT_EQ(host.toolbarIconSet(), 1);
    EXPECT_TRUE(host.darkModeEnabled());
}

}  // namespace
