// FileTypeConfig, RecordTypeConfig, AdftRule: one file type of Viewer.ini in memory, as the
// File Type Metadata Editor and the writers hold it. Texts are UTF-8 unless wide.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AdftRule {
    std::int32_t line = 0;  // 0: rule switched off; negative counts from the end
    std::string regex;
    bool operator==(const AdftRule&) const = default;
};

struct RecordTypeConfig {
    std::string key;           // "REC001" ... (renumbered on every write)
    std::wstring label;        // <key>_Label
    std::string marker;        // <key>_Marker
    std::wstring theme;        // <key>_Theme
    std::wstring fieldLabels;  // <key>_FieldLabels, comma-joined
    bool lastFieldToEnd = false;  // <key>_LastFieldToEnd=Y: the last field runs to the line's end
    bool strictFields = false;    // <key>_StrictFields=Y: lines need exactly the labelled fields
    bool continuesPrevious = false;  // <key>_ContinuesPrevious=Y: a line goes on with the record above
    bool operator==(const RecordTypeConfig&) const = default;
};

struct FileTypeConfig {
    std::string key;        // section name
    std::wstring label;     // FileLabel
    std::string delimiter;  // Delimiter as stored (tokens such as "<TAB>" kept)
    std::string quote;      // Quote as stored: one character, or empty for none
    std::string recordEnd;  // RecordEnd: text that ends a record ("/"), or empty for none
    std::wstring theme;     // FileTheme
    std::array<AdftRule, 3> adftRules;
    std::vector<RecordTypeConfig> recordTypes;
    bool operator==(const FileTypeConfig&) const = default;
};

inline constexpr int kMaxFileTypes = 999;
inline constexpr int kMaxRecordTypes = 999;
inline constexpr int kAdftRuleCount = 3;
