// RecordTypeInfo: one record type of the file type a document is viewed with, as loaded for
// classification and colouring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/MarkerPattern.h"

struct RecordTypeInfo {
    std::string key;                        // "REC001" ...
    std::wstring label;                     // the record type's label (default: its key)
    std::string marker;                     // UTF-8 marker as stored (default ".")
    MarkerPattern pattern;                  // marker compiled for prefix matching
    std::wstring theme;                     // record-type theme name, empty for none
    std::vector<std::wstring> fieldLabels;  // whole labels, field-type names included
    std::vector<std::int32_t> fieldStyles;  // parallel to fieldLabels: field-type style or -1
    bool strictFields = false;              // lines need exactly the labelled number of fields
    bool lastFieldToEnd = false;            // the last field runs to the line's end (delimiters in it kept)
    bool continuesPrevious = false;         // a line goes on with the record of the line above
};
