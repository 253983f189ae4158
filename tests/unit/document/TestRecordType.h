// A record type of a test table: its key, marker, label and field labels, the rest default.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/RecordTypeInfo.h"

inline RecordTypeInfo recordType(const char* key, const char* marker, const wchar_t* label,
                                 std::vector<std::wstring> fields) {
    RecordTypeInfo info;
    info.key = key;
    info.label = label;
    info.pattern = MarkerPattern::compile(marker);
    info.marker = info.pattern.marker();
    info.fieldLabels = std::move(fields);
    return info;
}
