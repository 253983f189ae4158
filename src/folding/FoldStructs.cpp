/*
 * Reads fold structures in two ways and writes them back. loadFoldBlocks asks ConfigStore key by
 * key and leaves end records and checks as raw text, while the readFoldStruct functions work on a
 * parsed document, split the lists and attach labels from the file types. The format functions
 * turn that second form into text again. sectionName turns a position into a section and
 * recordTypeNumber a record key into a position in the file type's list. relinkFoldStructFileTypes
 * stands apart, as it edits single FileType values in place.
 */
#include "folding/FoldStructs.h"

#include <algorithm>
#include <cstdio>

#include "config/ConfigStore.h"
#include "config/IniDocument.h"
#include "config/IniEngine.h"
#include "config/IniQuoting.h"
#include "config/TextConvert.h"
#include "model/FileTypes.h"

namespace FoldStructs {

namespace {

Path activeFile() { return ConfigStore::activePath(ConfigFile::FoldStructs); }
Path orActive(const Path& file) { return file.empty() ? activeFile() : file; }

// The match is exact: "y", "Yes" and an empty value count as no.
bool isYes(std::string_view value) { return value == "Y"; }

// FoldStructCount of a file, bounded by the sections "FS%03d" can name (FS001 ... FS999).
int structureCount(const Path& file) {
    constexpr int kMaxStructures = 999;
    // Only the upper end is bounded; a zero or negative count makes the callers' loops, which
    // start at 1, run no times.
    return std::min(ConfigStore::foldStructCount(file), kMaxStructures);
}

// "FT" + three decimal digits + "_" + suffix.
bool isRenumberedName(std::string_view item, std::string_view suffix) {
    if (item.size() != 6 + suffix.size() || item.substr(0, 2) != "FT" || item[5] != '_') return false;
    for (size_t i = 2; i < 5; ++i) {
        if (item[i] < '0' || item[i] > '9') return false;
    }
    return item.substr(6) == suffix;
}

}  // namespace

std::string sectionName(int number) {
    char text[24];
    // The width is a minimum: 7 gives FS007, and 1000 would give FS1000. The buffer has room for
    // any int.
    std::snprintf(text, sizeof text, "FS%03d", number);
    return text;
}

int recordTypeNumber(std::string_view key) {
    if (key.size() < 4) return 0;
    long long number = 0;
    bool digits = false;
    // The first three characters are skipped without being compared, and reading stops at the
    // first non-digit, so REC012x gives 12.
    for (size_t i = 3; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i) {
        number = number * 10 + (key[i] - '0');
        digits = true;
        // Tested after each digit, so number stays far below the limit of long long however long
        // the key is; a value above the int range gives 0.
        if (number > 0x7FFFFFFF) return 0;
    }
    return digits ? static_cast<int>(number) : 0;
}

std::string findFoldStructForFileType(std::string_view fileType) {
    // Without this, an empty name would match a structure whose FileType is empty, such as one
    // whose file type was deleted.
    if (fileType.empty()) return {};
    const Path file = activeFile();
    const int count = structureCount(file);
    for (int i = 1; i <= count; ++i) {
        std::string section = sectionName(i);
        if (ConfigStore::readFoldText(section, "FileType", file) == fileType) return section;
    }
    return {};
}

std::vector<AppliedFoldBlock> loadFoldBlocks(std::string_view section) {
    const Path file = activeFile();
    std::vector<AppliedFoldBlock> blocks;
    // A key without a number still yields a block, with recordTypeNumber 0, so the blocks match
    // the list one for one.
    for (const std::string& key : ConfigStore::readList(section, "HeaderRecords", {}, file)) {
        AppliedFoldBlock block;
        block.recordTypeNumber = recordTypeNumber(key);
        block.priority = ConfigStore::readInt(section, key + "_Priority", 0, file);
        block.recursive = isYes(ConfigStore::readString(section, key + "_Recursive", {}, file));
        block.endRecordsText = ConfigStore::readWString(section, key + "_EndRecords", {}, file);
        block.checksText = ConfigStore::readString(section, key + "_Checks", {}, file);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

namespace {

std::string textOf(const IniDocument& document, std::string_view section, std::string_view key) {
    const auto value = document.value(section, key);
    // The value is cut to one byte less than IniEngine::kBufferSize, so a longer list can lose its
    // tail or end in a partial key. A missing key gives an empty string.
    return value ? std::string(value->substr(0, IniEngine::kBufferSize - 1)) : std::string();
}

std::vector<std::string> listOf(const IniDocument& document, std::string_view section, std::string_view key) {
    return splitText(textOf(document, section, key), std::string_view(","));
}

// The label of record type number n (1-based) of the file type's list, or the key itself.
std::wstring labelIn(std::string_view key, const FileTypeConfig* fileType) {
    // With two record types, REC002 gets the label at index 1, while REC003 is out of range and
    // shows as its own key. Number 0 fails the n >= 1 test, which keeps n - 1 from wrapping.
    const int n = recordTypeNumber(key);
    if (fileType && n >= 1 && n <= static_cast<int>(fileType->recordTypes.size()))
        return fileType->recordTypes[static_cast<size_t>(n - 1)].label;
    return utf8ToWide(key);
}

IniDocument parsedFile(const Path& file) { return IniDocument::parse(ConfigStore::readWholeFile(file)); }

std::vector<FileTypeConfig> activeFileTypes() {
    return FileTypes::readFileTypes(parsedFile(ConfigStore::activePath(ConfigFile::Viewer)));
}

}  // namespace

FoldStruct readFoldStructSection(const IniDocument& fold, std::string_view section,
                                 const std::vector<FileTypeConfig>& fileTypes) {
    FoldStruct result;
    result.fileType = textOf(fold, section, "FileType");
    const auto owner = std::find_if(fileTypes.begin(), fileTypes.end(),
                                    [&](const FileTypeConfig& f) { return f.key == result.fileType; });
    // Points into the caller's vector; null when no file type has this key, and the labels then
    // fall back to the keys.
    const FileTypeConfig* fileType = owner == fileTypes.end() ? nullptr : &*owner;
    if (fileType) result.fileLabel = fileType->label;
    // An empty label of a known file type falls back to the key as well. A FileLabel stored in the
    // section is not read.
    if (result.fileLabel.empty()) result.fileLabel = utf8ToWide(result.fileType);
    result.autoApply = isYes(textOf(fold, section, "FoldLevelAuto"));
    for (const std::string& key : listOf(fold, section, "HeaderRecords")) {
        FoldBlock block;
        block.headerKey = key;
        block.headerLabel = labelIn(key, fileType);
        block.priority = toInt(textOf(fold, section, key + "_Priority"), 10);
        block.recursive = isYes(textOf(fold, section, key + "_Recursive"));
        for (const std::string& end : listOf(fold, section, key + "_EndRecords"))
            block.endRecords.push_back({end, labelIn(end, fileType)});
        block.checks = utf8ToWide(textOf(fold, section, key + "_Checks"));
        result.blocks.push_back(std::move(block));
    }
    return result;
}

std::vector<FoldStruct> readFoldStructs(const IniDocument& fold, const std::vector<FileTypeConfig>& fileTypes) {
    constexpr int kMaxStructures = 999;
    const int count = std::min(toInt(textOf(fold, "Base", "FoldStructCount"), 10), kMaxStructures);
    std::vector<FoldStruct> result;
    // One entry is added per number, so entry i stands for section i + 1, the same numbering
    // formatFoldStructSection uses.
    for (int i = 1; i <= count; ++i) result.push_back(readFoldStructSection(fold, sectionName(i), fileTypes));
    return result;
}

FoldStruct loadFoldStructSection(const Path& sourceFile, std::string_view section) {
    return readFoldStructSection(parsedFile(orActive(sourceFile)), section, activeFileTypes());
}

std::vector<FoldStruct> loadFoldStructs(const Path& sourceFile) {
    return readFoldStructs(parsedFile(orActive(sourceFile)), activeFileTypes());
}

std::wstring formatFoldStructSection(int index, const FoldStruct& foldStruct) {
    const std::wstring eol = L"\r\n";
    std::wstring text = L"[" + utf8ToWide(sectionName(index + 1)) + L"]" + eol;
    text += L"FileType=" + iniQuoted(std::wstring_view(utf8ToWide(foldStruct.fileType))) + eol;
    text += L"FileLabel=" + iniQuoted(std::wstring_view(foldStruct.fileLabel)) + eol;
    text += std::wstring(L"FoldLevelAuto=") + (foldStruct.autoApply ? L"Y" : L"N") + eol;
    std::wstring headers;
    // Commas go between keys and not after the last, so no empty item appears when the list is
    // split again. A structure without blocks gets an empty list.
    for (size_t b = 0; b < foldStruct.blocks.size(); ++b) {
        if (b > 0) headers += L",";
        headers += utf8ToWide(foldStruct.blocks[b].headerKey);
    }
    text += L"HeaderRecords=" + iniQuoted(std::wstring_view(headers)) + eol;
    for (const FoldBlock& block : foldStruct.blocks) {
        const std::wstring key = utf8ToWide(block.headerKey);
        text += key + L"_Priority=" + std::to_wstring(block.priority) + eol;
        text += key + L"_Recursive=" + (block.recursive ? L"Y" : L"N") + eol;
        std::wstring ends;
        for (size_t e = 0; e < block.endRecords.size(); ++e) {
            if (e > 0) ends += L",";
            ends += utf8ToWide(block.endRecords[e].key);
        }
        text += key + L"_EndRecords=" + iniQuoted(std::wstring_view(ends)) + eol;
        // Unlike the other keys of a header, this one is left out when empty;
        // readFoldStructSection turns a missing key into the same empty text.
        if (!block.checks.empty()) text += key + L"_Checks=" + iniQuoted(std::wstring_view(block.checks)) + eol;
    }
    return text;
}

std::wstring formatFoldStructsText(const std::vector<FoldStruct>& foldStructs) {
    // The count and the section numbers come from the same vector, so the sections run from FS001
    // without gaps, as the readers' counting loops need.
    std::wstring text = L"[Base]\r\nFoldStructCount=" + std::to_wstring(foldStructs.size()) + L"\r\n\r\n";
    for (size_t i = 0; i < foldStructs.size(); ++i)
        text += formatFoldStructSection(static_cast<int>(i), foldStructs[i]) + L"\r\n";
    return text;
}

int relinkFoldStructFileTypes() {
    // The save wrote the primary Viewer.ini; the primary structures follow it, whichever set
    // the viewer has active.
    const Path viewer = ConfigStore::primaryPath(ConfigFile::Viewer);
    const std::vector<std::string> fileTypes = ConfigStore::readList("Base", "FileTypes", {}, viewer);
    if (fileTypes.empty()) return 0;
    const Path primary = ConfigStore::primaryPath(ConfigFile::FoldStructs);
    const Path& source = primary;
    const int count = structureCount(source);
    int written = 0;
    for (int i = 1; i <= count; ++i) {
        const std::string section = sectionName(i);
        const std::string fileType = ConfigStore::readString(section, "FileType", {}, source);
        const bool listed = std::find(fileTypes.begin(), fileTypes.end(), fileType) != fileTypes.end();
        // A listed file type still exists; a name without a key suffix cannot be re-attached.
        if (listed || fileType.size() < 6) continue;
        const std::string_view suffix = std::string_view(fileType).substr(6);
        // With FT002_CSV stored and FT001_XML and FT003_CSV listed, the first is skipped and
        // FT003_CSV is written. The break keeps a later name with the same suffix from overwriting
        // it.
        for (const std::string& item : fileTypes) {
            if (!isRenumberedName(item, suffix)) continue;
            // written is 0 only before the first write, so one pass makes one backup, and none
            // when nothing needs relinking.
            if (written == 0) ConfigStore::backupFile(primary);
            ConfigStore::writeString(section, "FileType", item, primary);
            ++written;
            break;
        }
    }
    return written;
}

}  // namespace FoldStructs
