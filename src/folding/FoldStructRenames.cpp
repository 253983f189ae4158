/*
 * Walks the numbered structures of a parsed fold file and rewrites their file-type name and
 * record-type keys from a rename map. apply hands each section to applyToSection, which chooses
 * between the map and a match by name suffix; only the mapped case goes on to remapRecordKeys. The
 * map is keyed by old names, so the lookups use the FileType read before any write. The changed
 * flags travel back up to tell the caller whether anything was altered.
 */
#include "folding/FoldStructRenames.h"

#include <algorithm>
#include <map>
#include <optional>

#include "config/TextConvert.h"
#include "folding/FoldStructs.h"
#include "model/FileTypes.h"

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string valueOf(const IniDocument& document, const std::string& section, const std::string& key) {
    auto value = document.value(section, key);
    return value ? std::string(*value) : std::string();
}

// "FT" + three digits + "_" + suffix.
bool isRenumberedName(const std::string& item, std::string_view suffix) {
    // The length test comes first: it guarantees at least six characters, so item[5] and the digit
    // loop stay in range.
    if (item.size() != suffix.size() + 6 || item.compare(0, 2, "FT") != 0 || item[5] != '_') return false;
    for (int i = 2; i < 5; ++i) {
        if (item[i] < '0' || item[i] > '9') return false;
    }
    return item.compare(6, std::string::npos, suffix) == 0;
}

// The new key of a header or end record; the item itself when its number is unknown or kept.
std::string mappedKey(const FileTypeRenames& renames, const std::string& fileType, const std::string& item) {
    // The map is asked with the key rebuilt from the number, not with the item's own spelling, and
    // an unchanged key returns that spelling untouched. An empty result means the record type was
    // deleted, and the callers drop the item.
    const int number = FoldStructs::recordTypeNumber(item);
    if (number <= 0) return item;
    const std::string oldKey = FileTypes::recordTypeKey(number);
    const std::string newKey = renames.recordKey(fileType, oldKey);
    return newKey == oldKey ? item : newKey;
}

// The list with every item mapped; the list as it stands when no item changes.
std::string mappedList(const FileTypeRenames& renames, const std::string& fileType, const std::string& list) {
    std::string result;
    bool changed = false;
    for (const std::string& item : splitText(std::string_view(list), std::string_view(","))) {
        const std::string key = mappedKey(renames, fileType, item);
        // A dropped item counts as a change too. With REC002 deleted and REC003 moved to REC002,
        // "REC001,REC002,REC003" becomes "REC001,REC002"; if every item goes, the result is an
        // empty list.
        changed |= key != item;
        if (key.empty()) continue;
        if (!result.empty()) result += ',';
        result += key;
    }
    return changed ? result : list;
}

const char* const kHeaderSuffixes[] = {"_Priority", "_Recursive", "_EndRecords"};

}  // namespace

bool FoldStructRenames::apply(IniDocument& foldStructs, const FileTypeRenames& renames,
                              const std::vector<std::string>& oldSections,
                              const std::vector<std::string>& newSections) {
    const int count = std::clamp(toInt(valueOf(foldStructs, "Base", "FoldStructCount"), 10), 0, 999);
    bool changed = false;
    // The call stands on the right of |=, which does not short-circuit, so later sections are
    // still processed after one has changed.
    for (int i = 1; i <= count; ++i)
        changed |= applyToSection(foldStructs, FoldStructs::sectionName(i), renames, oldSections, newSections);
    return changed;
}

bool FoldStructRenames::applyToSection(IniDocument& foldStructs, const std::string& section,
                                       const FileTypeRenames& renames, const std::vector<std::string>& oldSections,
                                       const std::vector<std::string>& newSections) {
    if (!foldStructs.hasSection(section)) return false;
    const std::string fileType = valueOf(foldStructs, section, "FileType");
    if (renames.sections.count(fileType) || contains(oldSections, fileType)) {
        const std::string newName = renames.section(fileType);
        // The file type was deleted: the structure names none, so that no file type written
        // under the old name later (or by this very save) takes it over.
        if (newName.empty()) return !fileType.empty() && foldStructs.setValue(section, "FileType", "");
        bool changed = remapRecordKeys(foldStructs, section, fileType, renames);
        if (newName != fileType) changed |= foldStructs.setValue(section, "FileType", newName);
        return changed;
    }
    if (contains(newSections, fileType) || fileType.size() < 6) return false;
    // The first six characters are cut off whatever they are. With FT002_CSV gone and FT004_CSV in
    // newSections, the suffix CSV matches and FT004_CSV is written; the first match in list order
    // wins.
    const std::string_view suffix = std::string_view(fileType).substr(6);
    for (const std::string& item : newSections) {
        if (isRenumberedName(item, suffix)) return foldStructs.setValue(section, "FileType", item);
    }
    return false;
}

bool FoldStructRenames::remapRecordKeys(IniDocument& foldStructs, const std::string& section,
                                        const std::string& fileType, const FileTypeRenames& renames) {
    if (!renames.recordKeys.count(fileType)) return false;
    const std::string headerList = valueOf(foldStructs, section, "HeaderRecords");
    const std::vector<std::string> headers = splitText(std::string_view(headerList), std::string_view(","));
    // Every header's three values, read before anything is written (a header may take the
    // name of another).
    std::map<std::string, std::map<std::string, std::optional<std::string>>> values;
    // A header listed twice yields one map entry, and a missing key is held as nullopt so that it
    // is not created later.
    for (const std::string& header : headers) {
        for (const char* suffix : kHeaderSuffixes) {
            auto value = foldStructs.value(section, header + suffix);
            values[header][suffix] = value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
        }
    }
    bool changed = false;
    // Old keys go before any new ones are written. If REC001 and REC002 swap places, removing
    // REC001's keys after REC002's values had been written there would destroy the moved values.
    for (const auto& [header, keys] : values) {
        if (mappedKey(renames, fileType, header) == header) continue;
        for (const char* suffix : kHeaderSuffixes) changed |= foldStructs.removeKey(section, header + suffix);
    }
    for (const auto& [header, keys] : values) {
        const std::string newHeader = mappedKey(renames, fileType, header);
        if (newHeader.empty()) continue;
        for (const auto& [suffix, value] : keys) {
            if (!value) continue;
            // End records are mapped even when their header keeps its name, since they may name a
            // record type that moved.
            const std::string newValue =
                suffix == std::string("_EndRecords") ? mappedList(renames, fileType, *value) : *value;
            if (newHeader != header || newValue != *value)
                changed |= foldStructs.setValue(section, newHeader + suffix, newValue);
        }
    }
    const std::string newList = mappedList(renames, fileType, headerList);
    if (newList != headerList) changed |= foldStructs.setValue(section, "HeaderRecords", newList);
    return changed;
}
