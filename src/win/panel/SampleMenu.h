// SampleMenu: the "Sample Data Files" submenu of the plug-in's menu. It opens one of the
// eight sample files installed beside the plug-in and hands the document to the viewer with
// the file type the sample was written for.
//
// Protocol: buildSampleMenu runs once, on NPPN_READY; it replaces the placeholder entry 11
// of the plug-in's submenu with a popup and asks the host for eight consecutive command ids.
// Entry i of the table always has the id first + i; a missing sample file gets no item and
// keeps its id unused. openSample is given every WM_COMMAND id that reaches messageProc.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct SampleEntry {
    std::string_view label;     // menu text, UTF-8
    std::wstring_view file;     // file name in the samples folder
    std::string_view fileType;  // section of the default Viewer.ini, UTF-8
};

inline constexpr int sampleCount = 10;
inline constexpr int sampleMenuPosition = 11;
inline constexpr wchar_t sampleMenuText[] = L"Sample Data Files";

// The fixed sample table, in menu order. The file names of entries 6 and 7 are spelled
// "Linaeus" on purpose (the installed names).
const std::array<SampleEntry, sampleCount>& sampleTable();

class SampleMenu {
public:
    // Finds the plug-in's submenu in the host's plug-ins menu (the item whose text is
    // displayName and whose submenu holds panelCommandId), puts the popup in place of the
    // placeholder, allocates the ids and appends one item per installed sample. Stops
    // silently at the first step that fails.
    void build(HWND host, const std::wstring& displayName, int panelCommandId,
               const std::filesystem::path& samplesFolder);

    // True when commandId is one of the eight sample ids (whether or not its file exists).
    bool isSampleCommand(int commandId) const;
    // The table index of a sample id; -1 for any other id.
    int sampleIndex(int commandId) const;
    // The file of a sample id; empty for any other id.
    std::filesystem::path samplePath(int commandId) const;

    // The popup the submenu shows; null before build succeeded that far.
    HMENU popup() const { return popup_; }

private:
    static HMENU findPluginSubmenu(HMENU pluginsMenu, const std::wstring& displayName, int commandId);

    HMENU popup_ = nullptr;
    bool idsAllocated_ = false;
    int firstId_ = 0;
    std::filesystem::path samplesFolder_;
};

// The process-wide sample menu.
SampleMenu& sampleMenu();

// What happens to an opened sample: the panel is shown, the default configuration set is
// made active and the document is visualized with fileType, without auto-detection.
using ShowSample = std::function<void(const std::string& fileType)>;

// NPPN_READY: builds the submenu of the process-wide sample menu.
void buildSampleMenu(HWND host, const std::wstring& displayName, int panelCommandId,
                     const std::filesystem::path& samplesFolder);
// A WM_COMMAND id from messageProc. False when it is no sample id. For a sample id: when
// the file still exists and the host opened it (NPPM_DOOPEN), showSample is called with
// the sample's file type; a file that was deleted, or one the host failed to open, does
// nothing more (the current document is never visualized with a sample's file type).
bool openSample(HWND host, int commandId, const ShowSample& showSample);
