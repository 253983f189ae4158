// FoldStructRenames: a FoldStructs.ini text brought in step with one save of Viewer.ini. Each
// structure's FileType moves to its file type's new section name, and its record-type keys
// (HeaderRecords, the three keys of every header, _EndRecords) to the record types' new
// positions; a header or end record whose record type was deleted is dropped. Every stored
// value is mapped once from its old value, never in a chain.
//
// What the map does not cover falls back to the suffix rule of relinkFoldStructFileTypes: a
// FileType that is neither listed now nor was a section of the saved file is given the listed
// name with the same key suffix. A structure of a deleted file type is left as it is.
#pragma once

#include <string>
#include <vector>

#include "config/IniDocument.h"
#include "model/FileTypeRenames.h"

class FoldStructRenames {
public:
    // oldSections: the file-type sections the save started from; newSections: the FileTypes
    // list written. Returns whether the text changed.
    static bool apply(IniDocument& foldStructs, const FileTypeRenames& renames,
                      const std::vector<std::string>& oldSections, const std::vector<std::string>& newSections);

private:
    static bool applyToSection(IniDocument& foldStructs, const std::string& section, const FileTypeRenames& renames,
                               const std::vector<std::string>& oldSections,
                               const std::vector<std::string>& newSections);
    static bool remapRecordKeys(IniDocument& foldStructs, const std::string& section, const std::string& fileType,
                                const FileTypeRenames& renames);
};
