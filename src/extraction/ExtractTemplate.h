// ExtractTemplate and LineItem: a named, reusable list of fields to extract, as stored in
// Extracts.ini (one section per template).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One field to extract with the text around it. Positions are 0-based, -1 = none. prefix and
// suffix keep the escape sequences \n and \t as typed; they are converted only for a run.
struct LineItem {
    std::wstring prefix;
    std::int32_t recordType = -1;
    std::int32_t field = -1;
    std::wstring suffix;

    // Empty items are not saved.
    bool empty() const { return prefix.empty() && suffix.empty() && recordType < 0 && field < 0; }
    bool operator==(const LineItem&) const = default;
};

struct ExtractTemplate {
    std::wstring name;     // the section name; saved only when at least 3 bytes in UTF-8
    std::string fileType;  // a file-type section name of Viewer.ini
    std::wstring fileLabel;
    bool trimSpaces = false;
    std::vector<LineItem> lineItems;  // at most kMaxLineItems
    // Values of a quoted file type come without their quotes (Unquote=N: as they stand).
    bool unquote = true;
};

inline constexpr int kMaxLineItems = 30;
