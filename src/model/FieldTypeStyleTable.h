// FieldTypeStyleTable: one run of style-number assignment for the field-typed fields of one
// file type. Numbers count down from 240 to 76 (165 at most); fields whose field types have
// identical 16-character style texts share a number. Lives only while one file type loads.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Editor;

class FieldTypeStyleTable {
public:
    static constexpr int kFirstStyle = 240;
    static constexpr int kLastStyle = 76;

    int nextStyle = kFirstStyle;
    std::vector<std::pair<int, std::string>> defined;  // (number, style text), in order

    // The style number of a field label: -1 when it names no field type or no number is left;
    // 32 (STYLE_DEFAULT) when the field type has no 16-character style; otherwise a shared or
    // newly defined number (back, fore, bold, italic sent to the editor, in that order).
    int styleForLabel(std::wstring_view label, const Editor& editor);
    // The same for a style text already read.
    int styleForText(const std::string& styleText, const Editor& editor);
};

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
