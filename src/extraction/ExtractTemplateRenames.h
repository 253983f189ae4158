// ExtractTemplateRenames: an Extracts.ini text brought in step with one save of Viewer.ini.
// Each template's FileType moves to its file type's new section name, and each item's
// NN_Record (the 0-based position of a record type) to the record type's new position; an
// item whose record type was deleted keeps its texts and names no record type (-1). A
// template of a deleted file type is left as it is. Every value is mapped once from its old
// value, never in a chain.
#pragma once

#include <string>

#include "config/IniDocument.h"
#include "model/FileTypeRenames.h"

class ExtractTemplateRenames {
public:
    // Returns whether the text changed.
    static bool apply(IniDocument& extracts, const FileTypeRenames& renames);

private:
    static bool applyToSection(IniDocument& extracts, const std::string& section, const FileTypeRenames& renames);
};
