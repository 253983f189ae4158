// FileTypeRenames: what one save of Viewer.ini did to the names other files refer to: the
// file-type section names (FT001_...) and, per file type, the record-type keys (REC001 ...),
// each old name mapped to its new name, or to "" when the entry was deleted. Names absent from
// the maps kept their names. Every map is applied once per stored value, never in a chain
// (FT001 -> FT002 and FT002 -> FT003 in one save move each value one step).
//
// Built by the File Type Metadata Editor's save; applied to FoldStructs.ini, Extracts.ini,
// the open documents' view states and the open editors' copies.
#pragma once

#include <map>
#include <optional>
#include <string>

struct FileTypeRenames {
    std::map<std::string, std::string> sections;
    // Keyed by the file type's old section name.
    std::map<std::string, std::map<std::string, std::string>> recordKeys;

    bool empty() const { return sections.empty() && recordKeys.empty(); }

    // The new section name of oldSection: itself when it kept its name, "" when deleted.
    std::string section(const std::string& oldSection) const {
        auto found = sections.find(oldSection);
        return found == sections.end() ? oldSection : found->second;
    }
    // The new key of a record type of the file type oldSection: itself when it kept its key,
    // "" when deleted.
    std::string recordKey(const std::string& oldSection, const std::string& oldKey) const {
        auto type = recordKeys.find(oldSection);
        if (type == recordKeys.end()) return oldKey;
        auto found = type->second.find(oldKey);
        return found == type->second.end() ? oldKey : found->second;
    }
    bool operator==(const FileTypeRenames&) const = default;
};
