#include "extraction/ExtractTemplateRenames.h"

#include <algorithm>
#include <cstdio>

#include "config/TextConvert.h"
#include "model/FileTypes.h"

namespace {

std::string itemKey(int item) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d_Record", item);
    return text;
}

// The 0-based position named by a key "REC%03d"; -1 for a deleted record type.
int positionOf(const std::string& key) { return key.size() > 3 ? toInt(key.substr(3), 10) - 1 : -1; }

}  // namespace

bool ExtractTemplateRenames::apply(IniDocument& extracts, const FileTypeRenames& renames) {
    bool changed = false;
    for (const std::string& section : extracts.sectionNames()) changed |= applyToSection(extracts, section, renames);
    return changed;
}

bool ExtractTemplateRenames::applyToSection(IniDocument& extracts, const std::string& section,
                                            const FileTypeRenames& renames) {
    auto stored = extracts.value(section, "FileType");
    if (!stored) return false;
    const std::string fileType(*stored);
    const std::string newName = renames.section(fileType);
    // The file type was deleted: the template names none (see FoldStructRenames).
    if (newName.empty()) return renames.sections.count(fileType) && extracts.setValue(section, "FileType", "");
    bool changed = false;
    if (renames.recordKeys.count(fileType)) {
        auto countText = extracts.value(section, "LineItemCount");
        const int count = std::clamp(countText ? toInt(*countText, 10) : 0, 0, 100);
        for (int k = 0; k < count; ++k) {
            // Read as the template reader reads it: missing or not a number is 0.
            auto record = extracts.value(section, itemKey(k));
            const int position = record ? toInt(*record, 10) : 0;
            if (position < 0) continue;  // no record type named
            const std::string oldKey = FileTypes::recordTypeKey(position + 1);
            const std::string newKey = renames.recordKey(fileType, oldKey);
            if (newKey != oldKey) changed |= extracts.setValue(section, itemKey(k), std::to_string(positionOf(newKey)));
        }
    }
    if (newName != fileType) changed |= extracts.setValue(section, "FileType", newName);
    return changed;
}
