// HeadlessHost: the host of the command-line tool and of the native tests, in memory.
// It holds open documents (a path, a buffer id and a MemoryDocument each), two views that
// each show one document or none (a view showing none answers an empty Editor), the
// current view, the plug-in folders given by the caller, the look the host reports and
// the menu states our commands set. Its documents share the host's clipboard.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/MemoryDocument.h"
#include "host/Host.h"

class HeadlessHost : public Host {
public:
    static constexpr int viewCount = 2;

    HeadlessHost(std::filesystem::path pluginHome = {}, std::filesystem::path pluginConfig = {});
    HeadlessHost(const HeadlessHost&) = delete;  // documents point at our clipboard
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Host
    int currentView() override { return currentView_; }
    Editor viewEditor(int view) override;
    BufferId currentBufferId() override { return viewBuffer(currentView_); }
    std::filesystem::path currentDocumentPath() override { return bufferPath(currentBufferId()); }
    std::filesystem::path bufferPath(BufferId buffer) override;
    std::filesystem::path pluginHomeFolder() override { return pluginHome_; }
    std::filesystem::path pluginConfigFolder() override { return pluginConfig_; }
    std::uint32_t defaultForegroundColour() override { return foreground_; }
    std::uint32_t defaultBackgroundColour() override { return background_; }
    bool darkModeEnabled() override { return darkMode_; }
    int windowsVersion() override { return windowsVersion_; }
    int toolbarIconSet() override { return toolbarIconSet_; }
    // Reads the file into a new document shown in the current view, or shows the document
    // already open under the same path; false (nothing changed) when it cannot be read.
    bool openFile(const std::filesystem::path& path) override;
    // A new empty document "new N" (the smallest N not in use) shown in the current view.
    void newDocument() override;
    // The view showing the document becomes current; a document no view shows is shown in
    // the current view. False for an unknown (closed) id.
    bool activateDocument(BufferId buffer) override;
    // The other view becomes current (also when it shows no document).
    void switchToOtherView() override;
    void setMenuItemCheck(int commandIndex, bool checked) override { menuChecks_[commandIndex] = checked; }
    void enableMenuItem(int commandIndex, bool enabled) override { menuEnabled_[commandIndex] = enabled; }
    std::string clipboardText() override { return clipboard_; }

    // Documents. A new document's styles take the default colours; it is not shown.
    BufferId addDocument(const std::filesystem::path& path, std::string_view text);
    // addDocument, then show it in the current view.
    BufferId openDocument(const std::filesystem::path& path, std::string_view text);
    // Closes a document; a view that showed it shows none. False for an unknown id.
    bool closeDocument(BufferId buffer);
    // Shows a document in a view (0 or 1); buffer 0 shows none. False for an unknown id
    // or view.
    bool showDocument(int view, BufferId buffer);
    void setCurrentView(int view);
    BufferId viewBuffer(int view) const;
    std::vector<BufferId> buffers() const;      // in opening order
    MemoryDocument* document(BufferId buffer);  // null for an unknown id
    MemoryDocument* viewDocument(int view) { return document(viewBuffer(view)); }
    MemoryDocument* currentDocument() { return viewDocument(currentView_); }
    BufferId findBuffer(const std::filesystem::path& path) const;  // 0 when not open

    // Look and platform.
    void setDefaultColours(std::uint32_t foreground, std::uint32_t background);
    void setDarkMode(bool enabled) { darkMode_ = enabled; }
    void setWindowsVersion(int code) { windowsVersion_ = code; }
    void setToolbarIconSet(int choice) { toolbarIconSet_ = choice; }
    void setPluginFolders(std::filesystem::path home, std::filesystem::path config);

    // Recorded state.
    std::optional<bool> menuItemCheck(int commandIndex) const;
    std::optional<bool> menuItemEnabled(int commandIndex) const;
    int viewSwitches() const { return viewSwitches_; }
    std::string& clipboard() { return clipboard_; }

private:
    struct OpenDocument {
        BufferId buffer = 0;
        std::filesystem::path path;
        std::unique_ptr<MemoryDocument> document;
    };

    OpenDocument* find(BufferId buffer);
    const OpenDocument* find(BufferId buffer) const;

    std::filesystem::path pluginHome_;
    std::filesystem::path pluginConfig_;
    std::uint32_t foreground_ = 0x000000;
    std::uint32_t background_ = 0xFFFFFF;
    bool darkMode_ = false;
    int windowsVersion_ = 14;  // Windows 10
    int toolbarIconSet_ = 4;   // standard small icons
    std::vector<OpenDocument> documents_;
    BufferId nextBuffer_ = 1;
    BufferId views_[viewCount] = {0, 0};
    int currentView_ = 0;
    int viewSwitches_ = 0;
    std::map<int, bool> menuChecks_;
    std::map<int, bool> menuEnabled_;
    std::string clipboard_;
};
