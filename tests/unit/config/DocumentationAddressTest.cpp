#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "config/DocumentationAddress.h"

namespace fs = std::filesystem;

namespace {

// An installation folder with one installed page, and a page outside it.
class DocumentationAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several builds may run this suite at once: a folder of its own for each run.
        root = fs::temp_directory_path() / ("tavrel-docs-" + std::to_string(std::random_device{}()));
        fs::remove_all(root);
        fs::create_directories(root / "Tavrel" / "docs");
        std::ofstream(root / "Tavrel" / "docs" / "viewer-panel.html") << "<html></html>";
        std::ofstream(root / "outside.html") << "<html></html>";
        fs::create_directories(root / "Tavrel" / "docs" / "folder.html");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path install() const { return root / "Tavrel"; }
    fs::path root;
};

}  // namespace

TEST_F(DocumentationAddressTest, InstalledPageIsOpenedOnlyWhenItExistsAsAFile) {
    auto target = documentationTarget(L"", install(), L"viewer-panel.html");
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(fs::path(*target), install() / "docs" / "viewer-panel.html");
    EXPECT_FALSE(documentationTarget(L"", install(), L"missing.html").has_value());
    EXPECT_FALSE(documentationTarget(L"", install(), L"folder.html").has_value());
    EXPECT_FALSE(documentationTarget(L"", fs::path(), L"viewer-panel.html").has_value());
}

// Page names are single .html file names: nothing can climb out of the docs folder or
// smuggle another kind of file or a query to the shell.
TEST_F(DocumentationAddressTest, PageNamesThatLeaveTheDocsFolderAreRefused) {
    for (const wchar_t* page :
         {L"../../outside.html", L"..\\..\\outside.html", L"sub/viewer-panel.html", L"C:\\Windows\\x.html",
          L"viewer-panel.exe", L".html", L"", L"a.html?x=1", L"a\".html"}) {
        EXPECT_FALSE(documentationTarget(L"", install(), page).has_value()) << page;
        EXPECT_FALSE(documentationTarget(L"https://docs.example/", install(), page).has_value()) << page;
    }
}

TEST_F(DocumentationAddressTest, BaseAddressGivesTheWebPageAndOnlyWebSchemesAreAccepted) {
    struct Case {
        const wchar_t* base;
        std::optional<std::wstring> expected;
    };
    const Case cases[] = {
        {L"https://docs.example/tavrel", L"https://docs.example/tavrel/viewer-panel.html"},
        {L"http://docs.example/tavrel/", L"http://docs.example/tavrel/viewer-panel.html"},
        {L"HTTPS://docs.example", L"HTTPS://docs.example/viewer-panel.html"},
        {L"file:///C:/Windows/", std::nullopt},
        {L"C:\\Windows\\System32", std::nullopt},
        {L"javascript:alert(1)", std::nullopt},
        {L"https://", std::nullopt},
        {L"https://docs.example/a b", std::nullopt},
        {L"https://docs.example/\"x", std::nullopt},
        {L"calc.exe", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(documentationTarget(c.base, install(), L"viewer-panel.html"), c.expected) << c.base;
    }
}
