// Field types: named styles in section "Styles" of FieldTypes.ini that fields opt into by a
// label of the form Label:FieldType.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldTypeStyleTable.h"

class Host;
class Editor;

// The text after the first colon, trimmed of spaces (only spaces; further colons belong to the
// name); nothing for an empty label or a label without a colon.
std::optional<std::wstring> fieldTypeOfLabel(std::wstring_view label);
// "%06X %06X 00" of the host's default background and foreground colours.
std::string defaultStyleText(Host& host);
// The field types: the keys of section "Styles" of the primary FieldTypes.ini, in order.
std::vector<std::wstring> fieldTypeNames();

// Fills fieldStyles of each record type, parallel to its fieldLabels, with the numbers of one
// FieldTypeStyleTable run over the record types in order. RecordTypes: a range of records with
// `fieldLabels` (wide texts) and `fieldStyles` (a vector of int).
template <typename RecordTypes>
void assignFieldTypeStyles(RecordTypes& recordTypes, const Editor& editor) {
    FieldTypeStyleTable table;
    for (auto& recordType : recordTypes) {
        recordType.fieldStyles.assign(recordType.fieldLabels.size(), -1);
        for (std::size_t i = 0; i < recordType.fieldLabels.size(); ++i) {
            recordType.fieldStyles[i] = table.styleForLabel(recordType.fieldLabels[i], editor);
        }
    }
}
