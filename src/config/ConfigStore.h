// ConfigStore: the only way to read and write configuration. It knows where the six INI files
// live (configuration folder, backup folder, installation folder with the "default_" copies),
// keeps the active set (the user's own Viewer.ini, Themes.ini and FoldStructs.ini, or the
// installed default copies) and offers typed reads and writes, whole-file reads and writes,
// encoding clean-up and timestamped backups.
//
// Protocol: initialize() once, on the user-interface thread, before any other call. The active
// set is switched only on that thread. Reads never fail: a missing file, section or key gives
// the caller's default; a value without a number reads as 0. Write results are ignored by the
// callers; a failed write leaves the old file intact. Reads and writes may come from any
// thread (one engine mutex), but only the caret-flash worker reads off the UI thread.
//
// File arguments: an empty path means the active Viewer.ini unless the operation says
// otherwise. Build paths from UTF-8 with pathFromUtf8 (config/TextConvert.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigFile.h"
#include "config/StyleValue.h"

class Host;
class IniEngine;

namespace ConfigStore {

using Path = std::filesystem::path;

// Start-up: installation folder = pluginHome / "Tavrel"; configuration folder =
// pluginConfig / "Tavrel" (created with its "Backup" folder when missing); "Themes.dat" taken
// over as "Themes.ini"; each missing file seeded from its default copy (never overwriting);
// primary set active. Folder or copy failures are ignored. May be called again (tests): it
// rebuilds all state.
void initialize(Host& host);
void initialize(const Path& pluginHomeFolder, const Path& pluginConfigFolder);
// How the store treats the configuration folder.
enum class FolderUse {
    // The plug-in's: the folders are created, "Themes.dat" is taken over, missing files are
    // seeded from the default copies and normalizeEncoding rewrites a file with a mark.
    Maintain,
    // The command-line tool's: nothing in the configuration folder is ever written or
    // created. A missing file is read from its default copy (its primary path is the default
    // copy's, listed by missingFiles); a "Themes.dat" without "Themes.ini" is read where it is;
    // a file with a byte-order mark is read as it is (the INI reader decodes it) and
    // normalizeEncoding reports success without writing; every write and backup is refused.
    ReadOnly,
};

// The same with the installation and configuration folders themselves (nothing appended):
// the command-line tool's --install and --config folders.
void initializeFolders(const Path& installFolder, const Path& configFolder, FolderUse use = FolderUse::Maintain);
// In ReadOnly use, the files missing from the configuration folder that are read from their
// default copies, in slot order; empty otherwise.
std::vector<ConfigFile> missingFiles();

Path installFolder();
Path configFolder();
Path backupFolder();

// Primary path of a slot (configuration folder + file name); empty for a slot outside 0-5.
Path primaryPath(int slot);
Path primaryPath(ConfigFile slot);
// For Viewer, Themes and FoldStructs the path of the active set; for the others the primary.
Path activePath(int slot);
Path activePath(ConfigFile slot);
// The installed default copy of a slot (installation folder + "default_" + file name).
Path defaultPath(ConfigFile slot);
// The file name of a slot ("Viewer.ini" ...); empty outside 0-5.
std::wstring fileName(int slot);

void usePrimarySet();
void useDefaultSet();
bool defaultSetActive();
// Primary set when section is empty or occurs (substring of the comma-joined section names)
// in the primary Viewer.ini; else default set when it occurs in the default Viewer.ini; else
// primary set.
void selectSetForFileType(std::string_view section);

// Single values. Values are cut at 32,766 bytes.
std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue = {},
                       const Path& file = {});
std::string readString(std::wstring_view section, std::string_view key, std::string_view defaultValue = {},
                       const Path& file = {});
std::wstring readWString(std::string_view section, std::string_view key, std::string_view defaultValue = {},
                         const Path& file = {});
std::wstring readWString(std::wstring_view section, std::string_view key, std::string_view defaultValue = {},
                         const Path& file = {});
// Missing key: defaultValue; present but without a number (or empty): 0; else toInt(..., 10).
int readInt(std::string_view section, std::string_view key, int defaultValue, const Path& file = {});
int readInt(std::wstring_view section, std::string_view key, int defaultValue, const Path& file = {});

// Writes are not done when section, key or value holds CR or LF (the file's structure would
// change). Results are returned for tests; the callers of the system ignore them.
bool writeString(std::string_view section, std::string_view key, std::string_view value,
                 const Path& file = {});
bool writeString(std::string_view section, std::string_view key, std::wstring_view value,
                 const Path& file = {});
bool deleteKey(std::string_view section, std::string_view key, const Path& file = {});
// Removes the whole section (every section of that name).
bool deleteSection(std::string_view section, const Path& file = {});

// Lists. The names texts hold every name followed by a comma ("Base,FT001,"); the count is
// returned; an empty or missing file gives 0 and leaves text unchanged.
int sectionNames(const Path& file, std::string& text);
std::vector<std::string> sectionList(const Path& file = {});
std::vector<std::wstring> sectionListWide(const Path& file = {});
int keyNames(std::string_view section, const Path& file, std::string& text);
std::vector<std::wstring> keyList(std::string_view section, const Path& file = {});
std::vector<std::string> keyListUtf8(std::string_view section, const Path& file = {});
// The value split at commas, empty items dropped, items not trimmed.
std::vector<std::string> readList(std::string_view section, std::string_view key,
                                  std::string_view defaultValue = {}, const Path& file = {});

// Typed readers.
// Key "Delimiter"; with translate, a token ("<TAB>", "<US>", "<SOH>", "<0xNN>") gives its byte
// (config/DelimiterToken.h).
std::string readDelimiter(std::string_view section, const Path& file = {}, bool translate = true);
// A Delimiter value with its token (<TAB>, <US>, <SOH>, <0xNN>) turned into its byte.
std::string translatedDelimiter(std::string value);
// Default empty; an empty file means the active Themes.ini.
std::wstring readThemeText(std::string_view section, std::string_view key, const Path& file = {});
std::wstring readThemeText(std::wstring_view section, std::string_view key, const Path& file = {});
// A value of at least 16 characters by position; a shorter one gives the host's default back
// and fore colours, bold 1, italics 1.
void readStyle(std::string_view section, std::string_view key, const Path& file, StyleValue& style,
               Host& host);
void readStyle(std::wstring_view section, std::string_view key, const Path& file, StyleValue& style,
               Host& host);
// Section "Styles" of the primary FieldTypes.ini, key = the field type name, default empty.
std::string readFieldTypeStyle(std::string_view fieldType);
std::string readFieldTypeStyle(std::wstring_view fieldType);
// Section "Base", key "Themes" split at commas; an empty file means the active Themes.ini.
std::vector<std::wstring> themeNames(const Path& file = {});
// Section "Base", key "FoldStructCount", default 0; an empty file means the active
// FoldStructs.ini.
int foldStructCount(const Path& file = {});
// Default empty; an empty file means the active FoldStructs.ini.
std::string readFoldText(std::string_view section, std::string_view key, const Path& file = {});

// Whole files. readWholeFile: the bytes unchanged, empty when the file cannot be opened; an
// empty path means the active Viewer.ini. writeWholeFile writes the text as UTF-8 bytes, as
// they are (no line-end translation), atomically and durably (AtomicFileWriter: the mode is
// kept, a symbolic link is written through); the INI cache is flushed in any case.
std::string readWholeFile(const Path& file = {});
bool writeWholeFile(std::wstring_view text, const Path& file);
bool writeWholeFile(std::string_view utf8Text, const Path& file);
// Drops the parsed copies of all files (the cache flush of a whole-file write).
void flushCache();

// 0 none, 1 UTF-8, 2 UTF-16 little-endian, 3 UTF-16 big-endian.
int detectBom(const Path& file);
// A file with a mark is backed up, then rewritten as plain UTF-8 (cut at its first zero);
// true when it has no mark afterwards. A file without a mark is left alone.
bool normalizeEncoding(const Path& file);
// Copies the file into the backup folder as stem (first 30 characters) + "_%Y%m%d_%H%M%S" +
// extension, local time; when that name is taken (a backup within the same second, by this
// process or another), "_2", "_3", ... go before the extension: a backup never replaces
// another. The copy is written to a temporary name, flushed and then renamed, so a backup is
// whole or absent. Returns the backup's path, empty on failure.
Path backupFile(const Path& file);

// The engine behind the store (tests and benchmarks look at its parse count).
IniEngine& engine();

}  // namespace ConfigStore
