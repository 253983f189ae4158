/*
 * Keeps the paths of the configuration files in one process-wide State and passes reads and writes
 * to one shared IniEngine. initializeFolders has to run first: it fills the state, then either
 * seeds missing files or, for read-only use, points their slots at the default copies. Lookups
 * given an empty path go through orActive, which picks the file from the set in use, so switching
 * the set redirects later calls. Backups and whole-file replacements go through a complete
 * temporary file, and in read-only use the writing functions change nothing.
 */
#include "config/ConfigStore.h"

#include <array>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "config/DelimiterToken.h"
#include "config/AtomicFileWriter.h"
#include "config/IniDocument.h"
#include "config/IniEngine.h"
#include "config/TextConvert.h"
#include "host/Host.h"

namespace ConfigStore {
namespace {

// Indexed by the numbers of ConfigFile, so the order must match the enum: slot 1, Themes, is
// "Themes.ini". Raising the count without adding a name here would leave a null pointer, from
// which initializeFolders would then build a path.
constexpr std::array<const wchar_t*, kConfigFileCount> kFileNames = {
    L"Viewer.ini", L"Themes.ini", L"Preferences.ini", L"Extracts.ini", L"FieldTypes.ini", L"FoldStructs.ini"};

constexpr std::size_t kMaxValue = IniEngine::kBufferSize - 1;

// The process-wide state of the store: set by initialize, the active set switched only on the
// user-interface thread.
struct State {
    Path installFolder;
    Path configFolder;
    Path backupFolder;
    // Both arrays are indexed by slot. In read-only use an entry of primary can point to a default
    // copy, or to Themes.dat, instead of the usual name in configFolder.
    std::array<Path, kConfigFileCount> primary;
    std::array<Path, kConfigFileCount> defaults;
    bool defaultSet = false;
    bool readOnly = false;
    std::vector<ConfigFile> missing;  // read-only use: read from their default copies
};

State& state() {
    static State instance;
    return instance;
}

bool inActiveSet(int slot) {
    return slot == static_cast<int>(ConfigFile::Viewer) || slot == static_cast<int>(ConfigFile::Themes) ||
           slot == static_cast<int>(ConfigFile::FoldStructs);
}

// The file itself, or the active path of the slot (no copy: the state outlives the call).
const Path& orActive(const Path& file, ConfigFile slot) {
    if (!file.empty()) return file;
    const State& s = state();
    int index = static_cast<int>(slot);
    // With the default set active, Themes gives default_Themes.ini, while Preferences still gives
    // its primary file.
    return s.defaultSet && inActiveSet(index) ? s.defaults[index] : s.primary[index];
}

std::string cut(std::string_view text) { return std::string(text.substr(0, kMaxValue)); }

// A comma follows every name, the last one too: "Csv" and "Log" become "Csv,Log,".
std::string joinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += ',';
    }
    return text;
}

// Makes one level only, so the parent must exist already; initialize therefore creates the plug-in
// folder before the folders inside it.
void createFolder(const Path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) std::filesystem::create_directory(folder, error);
}

bool isFile(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The first count characters of UTF-8 text, a character being a lead byte with its
// continuation bytes: a character beyond U+FFFF is kept or dropped whole.
std::string firstCharacters(std::string text, int count) {
    std::size_t end = 0;
    for (int n = 0; n < count && end < text.size(); ++n) {
        // This step takes the lead byte, the loop below its continuation bytes (binary 10xxxxxx).
        // For "é" (C3 A9) followed by "a" and a count of 1, end becomes 1, then passes A9 to 2,
        // and the result is "é".
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    text.resize(end);
    return text;
}

bool readBytes(const Path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime returns a pointer to storage that later calls reuse, or null on failure: the
    // result is copied at once, and a failure leaves local zeroed.
    if (std::tm* converted = std::localtime(&now)) local = *converted;
    char buffer[32];
    std::size_t length = std::strftime(buffer, sizeof buffer, "_%Y%m%d_%H%M%S", &local);
    return std::string(buffer, length);
}

// A file copied only when its name is free, whole or not at all (a start killed half-way
// leaves no half file that would then never be seeded again).
void seed(const Path& from, const Path& to) {
    std::string bytes;
    if (!readBytes(from, bytes)) return;
    // With a count of 1 and a candidate that ignores its number, to is the only name tried. If a
    // file has appeared there since the caller looked, it stays and nothing is copied.
    AtomicFileWriter(engine().fileSystem()).writeUnderFreeName(bytes, to, 1, [&](int) { return to; });
}

// The plug-in's start: folders, the older release's theme file, seeding.
void maintainFolder(const State& s) {
    createFolder(s.configFolder);
    createFolder(s.backupFolder);
    Path oldThemes = s.configFolder / L"Themes.dat";
    Path themes = s.configFolder / L"Themes.ini";
    std::error_code error;
    // This must come before the seeding: once a default copy stood at Themes.ini, the older file
    // would never be taken over. Where both files exist, Themes.ini is kept and Themes.dat stays
    // unused.
    if (isFile(oldThemes) && !std::filesystem::exists(themes, error))
        std::filesystem::rename(oldThemes, themes, error);
    for (int slot = 0; slot < kConfigFileCount; ++slot) {
        if (!std::filesystem::exists(s.primary[slot], error) && isFile(s.defaults[slot]))
            seed(s.defaults[slot], s.primary[slot]);
    }
}

// The command-line tool's start: nothing written; what is missing is read where it is.
void readMissingFromDefaults(State& s) {
    const int themes = static_cast<int>(ConfigFile::Themes);
    // Settled before the loop, which then finds a file in this slot: the default themes are not
    // used, and Themes is not listed as missing.
    if (!isFile(s.primary[themes]) && isFile(s.configFolder / L"Themes.dat"))
        s.primary[themes] = s.configFolder / L"Themes.dat";
    for (int slot = 0; slot < kConfigFileCount; ++slot) {
        // A slot with neither a primary nor a default file keeps its primary path and is not
        // listed as missing either.
        if (isFile(s.primary[slot]) || !isFile(s.defaults[slot])) continue;
        s.primary[slot] = s.defaults[slot];
        s.missing.push_back(static_cast<ConfigFile>(slot));
    }
}

}  // namespace

void initialize(Host& host) { initialize(host.pluginHomeFolder(), host.pluginConfigFolder()); }

void initialize(const Path& pluginHomeFolder, const Path& pluginConfigFolder) {
    createFolder(pluginConfigFolder);
    initializeFolders(pluginHomeFolder / "Tavrel", pluginConfigFolder / "Tavrel");
}

void initializeFolders(const Path& installFolder, const Path& configFolder, FolderUse use) {
    State& s = state();
    // Drops everything an earlier call left, the list of missing files included, so that a
    // repeated call does not add to it.
    s = State{};
    engine().flush();
    s.readOnly = use == FolderUse::ReadOnly;
    s.installFolder = installFolder;
    s.configFolder = configFolder;
    s.backupFolder = s.configFolder / "Backup";
    for (int slot = 0; slot < kConfigFileCount; ++slot) {
        s.primary[slot] = s.configFolder / kFileNames[slot];
        s.defaults[slot] = s.installFolder / (std::wstring(L"default_") + kFileNames[slot]);
    }
    // The path arrays must be complete by now: the first branch redirects entries of primary, the
    // second copies default files to them.
    if (s.readOnly) {
        readMissingFromDefaults(s);
    } else {
        maintainFolder(s);
    }
    usePrimarySet();
}

std::vector<ConfigFile> missingFiles() { return state().missing; }

Path installFolder() { return state().installFolder; }
Path configFolder() { return state().configFolder; }
Path backupFolder() { return state().backupFolder; }

Path primaryPath(int slot) {
    // A number out of range gives an empty path instead of an access outside the array. Passed on
    // to readString and its like, an empty path means the active Viewer file.
    if (slot < 0 || slot >= kConfigFileCount) return {};
    return state().primary[slot];
}
Path primaryPath(ConfigFile slot) { return primaryPath(static_cast<int>(slot)); }

Path activePath(int slot) {
    if (slot < 0 || slot >= kConfigFileCount) return {};
    // The empty temporary path makes orActive return a reference into the state, never to the
    // temporary itself; the return value is a copy of it.
    return orActive({}, static_cast<ConfigFile>(slot));
}
Path activePath(ConfigFile slot) { return activePath(static_cast<int>(slot)); }

Path defaultPath(ConfigFile slot) {
    int index = static_cast<int>(slot);
    if (index < 0 || index >= kConfigFileCount) return {};
    return state().defaults[index];
}

std::wstring fileName(int slot) {
    if (slot < 0 || slot >= kConfigFileCount) return {};
    return kFileNames[slot];
}

void usePrimarySet() { state().defaultSet = false; }
void useDefaultSet() { state().defaultSet = true; }
bool defaultSetActive() { return state().defaultSet; }

// The primary Viewer file is asked first, so a type found in both files uses the primary set; the
// default set is chosen only for a type found in the default file alone. An empty or unknown type
// falls back to the primary set. Both paths are given explicitly, so the set active before the
// call has no influence.
void selectSetForFileType(std::string_view section) {
    if (section.empty()) return usePrimarySet();
    std::string names;
    if (sectionNames(primaryPath(ConfigFile::Viewer), names) > 0 &&
        names.find(section) != std::string::npos) {
        return usePrimarySet();
    }
    names.clear();
    if (sectionNames(defaultPath(ConfigFile::Viewer), names) > 0 &&
        names.find(section) != std::string::npos) {
        return useDefaultSet();
    }
    usePrimarySet();
}

std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue,
                       const Path& file) {
    auto value = engine().read(orActive(file, ConfigFile::Viewer), section, key);
    // The default stands in only where the engine returns no value; an empty string it returns is
    // passed on as it is. The default is held to kMaxValue bytes.
    return value ? std::move(*value) : cut(defaultValue);
}

std::string readString(std::wstring_view section, std::string_view key, std::string_view defaultValue,
                       const Path& file) {
    // The converted text is a temporary that lives until the end of this statement, so the view of
    // it holds for the whole call. The other wide overloads rely on the same rule.
    return readString(std::string_view(wideToUtf8(section)), key, defaultValue, file);
}

std::wstring readWString(std::string_view section, std::string_view key, std::string_view defaultValue,
                         const Path& file) {
    return utf8ToWide(readString(section, key, defaultValue, file));
}

std::wstring readWString(std::wstring_view section, std::string_view key, std::string_view defaultValue,
                         const Path& file) {
    return utf8ToWide(readString(section, key, defaultValue, file));
}

int readInt(std::string_view section, std::string_view key, int defaultValue, const Path& file) {
    auto value = engine().read(orActive(file, ConfigFile::Viewer), section, key);
    // defaultValue covers a missing value only; one that is there goes to toInt whatever its text.
    return value ? toInt(*value, 10) : defaultValue;
}

int readInt(std::wstring_view section, std::string_view key, int defaultValue, const Path& file) {
    return readInt(std::string_view(wideToUtf8(section)), key, defaultValue, file);
}

bool writeString(std::string_view section, std::string_view key, std::string_view value, const Path& file) {
    if (state().readOnly) return false;
    // With an empty file this writes to the active Viewer file, which is the default copy while
    // the default set is active. The same holds for deleteKey and deleteSection.
    return engine().write(orActive(file, ConfigFile::Viewer), section, key, value);
}

bool writeString(std::string_view section, std::string_view key, std::wstring_view value, const Path& file) {
    return writeString(section, key, std::string_view(wideToUtf8(value)), file);
}

bool deleteKey(std::string_view section, std::string_view key, const Path& file) {
    if (state().readOnly) return false;
    return engine().removeKey(orActive(file, ConfigFile::Viewer), section, key);
}

bool deleteSection(std::string_view section, const Path& file) {
    if (state().readOnly) return false;
    return engine().removeSection(orActive(file, ConfigFile::Viewer), section);
}

// Returns the number of names. With none, text keeps what it held before, so a caller must test
// the count before using it; keyNames behaves the same way.
int sectionNames(const Path& file, std::string& text) {
    std::vector<std::string> names = sectionList(file);
    if (names.empty()) return 0;
    text = joinNames(names);
    return static_cast<int>(names.size());
}

std::vector<std::string> sectionList(const Path& file) {
    return engine().sectionNames(orActive(file, ConfigFile::Viewer));
}

std::vector<std::wstring> sectionListWide(const Path& file) {
    std::vector<std::wstring> names;
    for (const std::string& name : sectionList(file)) names.push_back(utf8ToWide(name));
    return names;
}

int keyNames(std::string_view section, const Path& file, std::string& text) {
    std::vector<std::string> names = keyListUtf8(section, file);
    if (names.empty()) return 0;
    text = joinNames(names);
    return static_cast<int>(names.size());
}

std::vector<std::wstring> keyList(std::string_view section, const Path& file) {
    std::vector<std::wstring> names;
    for (const std::string& name : keyListUtf8(section, file)) names.push_back(utf8ToWide(name));
    return names;
}

std::vector<std::string> keyListUtf8(std::string_view section, const Path& file) {
    return engine().keyNames(orActive(file, ConfigFile::Viewer), section);
}

std::vector<std::string> readList(std::string_view section, std::string_view key,
                                  std::string_view defaultValue, const Path& file) {
    return splitText(readString(section, key, defaultValue, file), ",");
}

std::string translatedDelimiter(std::string value) { return delimiterFromValue(value); }

std::string readDelimiter(std::string_view section, const Path& file, bool translate) {
    std::string value = readString(section, "Delimiter", "", file);
    return translate ? translatedDelimiter(std::move(value)) : value;
}

std::wstring readThemeText(std::string_view section, std::string_view key, const Path& file) {
    // The path is resolved here for the Themes slot, because readWString would take an empty one
    // for the Viewer file. readFoldText, themeNames and foldStructCount resolve their slots in the
    // same way.
    return readWString(section, key, "", orActive(file, ConfigFile::Themes));
}

std::wstring readThemeText(std::wstring_view section, std::string_view key, const Path& file) {
    return readThemeText(std::string_view(wideToUtf8(section)), key, file);
}

void readStyle(std::string_view section, std::string_view key, const Path& file, StyleValue& style,
               Host& host) {
    if (parseStylePrefix(readThemeText(section, key, file), style)) return;
    // Where the text cannot be parsed, all four fields are set here, so none of them keeps a value
    // the caller passed in.
    style.back = static_cast<int>(host.defaultBackgroundColour());
    style.fore = static_cast<int>(host.defaultForegroundColour());
    style.bold = 1;
    style.italics = 1;
}

void readStyle(std::wstring_view section, std::string_view key, const Path& file, StyleValue& style,
               Host& host) {
    readStyle(std::string_view(wideToUtf8(section)), key, file, style, host);
}

std::string readFieldTypeStyle(std::string_view fieldType) {
    // Names its file explicitly, as an empty path would mean Viewer. FieldTypes is not part of the
    // switched sets, so the primary path is right with either one active.
    return readString("Styles", fieldType, "", primaryPath(ConfigFile::FieldTypes));
}

std::string readFieldTypeStyle(std::wstring_view fieldType) {
    return readFieldTypeStyle(std::string_view(wideToUtf8(fieldType)));
}

std::vector<std::wstring> themeNames(const Path& file) {
    return splitText(std::wstring_view(readWString("Base", "Themes", "", orActive(file, ConfigFile::Themes))),
                     std::wstring_view(L","));
}

int foldStructCount(const Path& file) {
    return readInt("Base", "FoldStructCount", 0, orActive(file, ConfigFile::FoldStructs));
}

std::string readFoldText(std::string_view section, std::string_view key, const Path& file) {
    return readString(section, key, "", orActive(file, ConfigFile::FoldStructs));
}

// An empty result can mean an empty file or one that cannot be opened; the caller cannot tell them
// apart.
std::string readWholeFile(const Path& file) {
    std::ifstream in(orActive(file, ConfigFile::Viewer), std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeWholeFile(std::wstring_view text, const Path& file) {
    return writeWholeFile(std::string_view(wideToUtf8(text)), file);
}

// Takes file as given: unlike in readWholeFile, an empty path is not turned into the active Viewer
// file. The engine is flushed whether or not the write succeeded.
bool writeWholeFile(std::string_view utf8Text, const Path& file) {
    bool written = !state().readOnly && engine().replaceFile(file, utf8Text);
    engine().flush();
    return written;
}

void flushCache() { engine().flush(); }

int detectBom(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    char bytes[3] = {};
    in.read(bytes, 3);
    // Only the bytes really read count, so a file shorter than three bytes is not matched against
    // the zeros that fill the array.
    std::string_view head(bytes, static_cast<std::size_t>(in.gcount()));
    if (head.starts_with("\xFF\xFE")) return 2;
    if (head.starts_with("\xFE\xFF")) return 3;
    // The UTF-8 mark needs all three bytes, whereas a UTF-16 mark is recognised even in a file of
    // just two.
    if (head == "\xEF\xBB\xBF") return 1;
    return 0;
}

bool normalizeEncoding(const Path& file) {
    // Read-only use leaves the file as it is: the INI reader decodes a mark itself.
    if (state().readOnly || detectBom(file) == 0) return true;
    // The backup has to come before the rewriting: it copies the bytes from the disk while they
    // still have their mark and their first encoding.
    backupFile(file);
    std::string text = IniDocument::decodeToUtf8(readWholeFile(file));
    // Ends the text at its first zero character. Without one, find returns npos, the largest size,
    // and min keeps the whole text; with five characters and a zero at index 3, three remain.
    text.resize(std::min(text.size(), text.find('\0')));
    engine().replaceFile(file, text);
    // The file on the disk is looked at again, so a replacement that failed and left the mark in
    // place is reported as false.
    return detectBom(file) == 0;
}

Path backupFile(const Path& file) {
    if (state().readOnly) return {};
    // Only the time stamp is formatted: a "%" in the file's name stays as it is.
    const std::string stem = firstCharacters(pathToUtf8(file.stem()), 30) + localTimestamp();
    const std::string extension = pathToUtf8(file.extension());
    std::error_code error;
    std::filesystem::create_directories(state().backupFolder, error);
    // The content is read whole before a backup is begun, so a file that cannot be read gives an
    // empty path and no empty backup.
    std::string bytes;
    if (!isFile(file) || !readBytes(file, bytes)) return {};
    // A backup is the only copy of a file as it was: one made within the same second as an
    // earlier one gets "_2", "_3", ... before the extension instead of replacing it.
    constexpr int kMaxPerSecond = 1000;
    const Path folder = state().backupFolder;
    return AtomicFileWriter(engine().fileSystem()).writeUnderFreeName(bytes, file, kMaxPerSecond, [&](int n) {
        // The time stamp was taken once, so the attempts differ in their number alone: Viewer.ini
        // gives "Viewer", the stamp and ".ini" for n = 1, and "_2" before ".ini" for n = 2. With
        // all 1000 names taken, the result is an empty path.
        std::string name = stem;
        if (n > 1) name.append("_").append(std::to_string(n));
        return folder / pathFromUtf8(name + extension);
    });
}

IniEngine& engine() {
    // Built on first use and kept until the program ends. The file writers in seed and backupFile
    // hold a reference to its file system, so it has to outlive them.
    static IniEngine instance;
    return instance;
}

}  // namespace ConfigStore
