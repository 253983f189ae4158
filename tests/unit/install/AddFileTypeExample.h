// AddFileTypeExample: the configuration of the worked example of the "Add your own file type"
// page (install/docs/add-file-type.html). A first start seeded from the installed default
// copies, with the page's INI snippets added to the user's files exactly as the page tells
// the user, before the plug-in reads them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "document/RecordTypeLoader.h"
#include "headless/HeadlessHost.h"
#include "headless/MemoryDocument.h"
#include "model/FileTypes.h"

namespace example_test {

namespace fs = std::filesystem;

inline const fs::path kInstall = fs::path(TAVREL_SOURCE_DIR) / "install";
inline const fs::path kDocs = kInstall / "docs";
inline const fs::path kExamples = kDocs / "examples";
inline const char* const kFileType = "FT011_LIBRARY_LOANS";

inline const char* const kExampleFiles[] = {"library-loans.tsv",     "add-to-Viewer.ini",
                                            "add-to-FieldTypes.ini", "add-to-FoldStructs.ini",
                                            "add-to-Extracts.ini",   "loans-due-by-branch.txt"};
inline const char* const kDefaultFiles[] = {"Viewer.ini",      "Themes.ini",   "FieldTypes.ini",
                                            "FoldStructs.ini", "Extracts.ini", "Preferences.ini"};

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Text as a <pre> block of the page holds it: LF line ends, the HTML specials escaped.
inline std::string asPageText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// A first start seeded from the installed default copies, then the page's steps done by hand
// on the user's files before the plug-in reads them.
class AddFileTypeExample : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tavrel-example-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        const fs::path install = root_ / "plugins" / "Tavrel";
        const fs::path config = root_ / "config" / "Tavrel";
        fs::create_directories(install);
        fs::create_directories(config);
        for (const char* file : kDefaultFiles) {
            fs::copy_file(kInstall / ("default_" + std::string(file)),
                          install / ("default_" + std::string(file)));
            fs::copy_file(kInstall / ("default_" + std::string(file)), config / file);
        }
        followThePage(config);
        host_ = std::make_unique<HeadlessHost>(root_ / "plugins", root_ / "config");
        ConfigStore::initialize(*host_);
    }
    void TearDown() override {
        host_.reset();
        fs::remove_all(root_);
    }

    static std::string snippet(const char* name) { return readBytes(kExamples / name); }

    // Step by step as the page says.
    static void followThePage(const fs::path& config) {
        // Viewer.ini: the section name at the end of the FileTypes line, the section at the end.
        std::string viewer = readBytes(config / "Viewer.ini");
        const std::size_t listEnd = viewer.find("\r\n", viewer.find("FileTypes="));
        viewer.insert(listEnd, std::string(",") + kFileType);
        writeBytes(config / "Viewer.ini", viewer + snippet("add-to-Viewer.ini"));
        // FieldTypes.ini: the line right under [Styles].
        std::string fieldTypes = readBytes(config / "FieldTypes.ini");
        const std::size_t styles = fieldTypes.find("[Styles]\r\n") + std::string("[Styles]\r\n").size();
        fieldTypes.insert(styles, snippet("add-to-FieldTypes.ini"));
        writeBytes(config / "FieldTypes.ini", fieldTypes);
        // FoldStructs.ini: FoldStructCount raised by one (9 to 10), the section at the end.
        std::string foldStructs = readBytes(config / "FoldStructs.ini");
        const std::string count = "FoldStructCount=9\r\n";
        ASSERT_EQ(foldStructs.find(count), foldStructs.find("FoldStructCount="));
        foldStructs.replace(foldStructs.find(count), count.size(), "FoldStructCount=10\r\n");
        writeBytes(config / "FoldStructs.ini", foldStructs + snippet("add-to-FoldStructs.ini"));
        // Extracts.ini: the section at the end.
        writeBytes(config / "Extracts.ini",
                   readBytes(config / "Extracts.ini") + snippet("add-to-Extracts.ini"));
    }

    Editor open(const std::string& text) {
        host_->openDocument(root_ / "library-loans.tsv", text);
        return host_->currentEditor();
    }
    LoadedFileType table(const Editor& editor) { return {kFileType, readRecordTypes(kFileType, editor)}; }

    fs::path root_;
    std::unique_ptr<HeadlessHost> host_;
};

}  // namespace example_test
