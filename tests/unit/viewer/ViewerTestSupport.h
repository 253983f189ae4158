// Shared pieces of the viewer and navigation tests: a configuration in a temporary folder, a
// headless host with documents, the viewer hub, and a panel view that records what the flows
// show.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "config/ConfigStore.h"
#include "headless/HeadlessHost.h"
#include "viewer/ViewerHub.h"
#include "viewer/ViewerPanelView.h"

class FakePanelView : public ViewerPanelView {
public:
    struct Message {
        std::wstring caption;
        std::wstring text;
        MessageIcon icon;
    };

    void showPanelWindow(bool show) override { windowShown = show; }
    void closeOwnedDialogs() override { ++dialogsClosed; }
    void setFileTypeEntries(const std::vector<std::wstring>& entries) override {
        fileTypeEntries = entries;
        selectedFileType = -1;
    }
    void selectFileTypeEntry(int index) override { selectedFileType = index; }
    int selectedFileTypeEntry() const override { return selectedFileType; }
    void setThemeEntries(const std::vector<std::wstring>& names) override {
        themeEntries = names;
        selectedTheme = -1;
    }
    void selectThemeEntry(int index) override { selectedTheme = index; }
    void enableThemeList(bool enabled) override { themeListEnabled = enabled; }
    void setAutoDetectCheck(bool checked) override { autoDetectChecked = checked; }
    void setDefaultBackgroundCheck(bool checked) override { defaultBackgroundChecked = checked; }
    void setShowCalltipCheck(bool checked) override { showCalltipChecked = checked; }
    void enableCursorData(bool enabled) override { cursorDataEnabled = enabled; }
    void setCursorDataText(const std::wstring& text) override { cursorData = text; }
    void enableNavigation(bool enabled) override { navigationEnabled = enabled; }
    void enableCopyPaste(bool enabled) override { copyPasteEnabled = enabled; }
    void focusFileTypeList() override { ++fileTypeListFocused; }
    void showMessage(const std::wstring& caption, const std::wstring& text, MessageIcon icon) override {
        messages.push_back({caption, text, icon});
    }

    // Selects the entry with this text, as the user would; -1 when it is not listed.
    int chooseFileType(std::wstring_view label) {
        selectedFileType = -1;
        for (std::size_t i = 0; i < fileTypeEntries.size(); ++i) {
            if (fileTypeEntries[i] == label) selectedFileType = static_cast<int>(i);
        }
        return selectedFileType;
    }
    std::wstring selectedFileTypeText() const {
        return selectedFileType >= 0 ? fileTypeEntries[static_cast<std::size_t>(selectedFileType)] : L"";
    }
    std::wstring selectedThemeText() const {
        return selectedTheme >= 0 ? themeEntries[static_cast<std::size_t>(selectedTheme)] : L"";
    }

    bool windowShown = false;
    int dialogsClosed = 0;
    std::vector<std::wstring> fileTypeEntries;
    int selectedFileType = -1;
    std::vector<std::wstring> themeEntries;
    int selectedTheme = -1;
    bool themeListEnabled = false;
    bool autoDetectChecked = false;
    bool defaultBackgroundChecked = false;
    bool showCalltipChecked = false;
    bool cursorDataEnabled = false;
    std::wstring cursorData;
    bool navigationEnabled = false;
    bool copyPasteEnabled = false;
    int fileTypeListFocused = 0;
    std::vector<Message> messages;
};

// A configuration folder and an installation folder of their own for each test, the store
// initialised over them, a headless host and a hub with a recording view.
class ViewerFixture : public ::testing::Test {
protected:
    ViewerFixture() : root_(uniqueRoot()), host_(root_ / "home", root_ / "config"), hub_(host_) {
        std::filesystem::create_directories(root_ / "home" / "Tavrel");
        std::filesystem::create_directories(root_ / "config" / "Tavrel");
        hub_.setView(&view_);
    }
    ~ViewerFixture() override {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    static std::filesystem::path fileName(ConfigFile file) {
        static const char* names[] = {"Viewer.ini",   "Themes.ini",     "Preferences.ini",
                                      "Extracts.ini", "FieldTypes.ini", "FoldStructs.ini"};
        return names[static_cast<int>(file)];
    }
    static void writeText(const std::filesystem::path& path, std::string_view text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The user's own copy; call before initialise() or after (the store reads afresh).
    void writeUser(ConfigFile file, std::string_view text) {
        writeText(root_ / "config" / "Tavrel" / fileName(file), text);
    }
    // The installed default copy ("default_" + name).
    void writeDefault(ConfigFile file, std::string_view text) {
        writeText(root_ / "home" / "Tavrel" / ("default_" + fileName(file).string()), text);
    }
    // The configuration of the golden styling cases (data/golden) as the user's own.
    void useGoldenConfiguration() {
        const std::filesystem::path golden =
            std::filesystem::path(TAVREL_SOURCE_DIR) / "tests" / "unit" / "viewer" / "data" / "golden";
        for (ConfigFile file : {ConfigFile::Viewer, ConfigFile::Themes, ConfigFile::FieldTypes}) {
            std::ifstream in(golden / fileName(file), std::ios::binary);
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            writeUser(file, text);
        }
    }
    void initialiseStore() { ConfigStore::initialize(host_); }
    // Store initialised, panel set up and shown (without a document nothing is visualized).
    void showPanel() {
        initialiseStore();
        ASSERT_TRUE(hub_.initialise());
        hub_.display(true);
    }

    // A document shown in the current view; the whole document counts as on screen.
    MemoryDocument& open(const std::string& path, std::string_view text) {
        BufferId buffer = host_.openDocument(path, text);
        MemoryDocument& document = *host_.document(buffer);
        document.setLinesOnScreen(100000);
        return document;
    }
    MemoryDocument& document() { return *host_.currentDocument(); }
    // The document opened and visualized with file type key.
    MemoryDocument& show(const std::string& path, std::string_view text, const std::string& key) {
        MemoryDocument& doc = open(path, text);
        hub_.visualizeDocument(key, false, false, true);
        return doc;
    }
    static std::string runsOfLine(MemoryDocument& doc, MemoryDocument::Line line) {
        return doc.styleRuns(doc.lineStart(line), doc.editor().lineEndPosition(line));
    }
    // The caret to column of line, the view refreshed (cursor data and caret line read).
    void caretTo(MemoryDocument& doc, MemoryDocument::Line line, int column) {
        doc.editor().gotoPos(doc.lineStart(line) + column);
        hub_.refreshView();
    }

    std::filesystem::path root_;
    HeadlessHost host_;
    FakePanelView view_;
    ViewerHub hub_;

private:
    static std::filesystem::path uniqueRoot() {
        static std::atomic<int> counter{0};
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tavrel-") + (test ? test->name() : "test") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / name;
    }
};
