// ControlCheck: one check of a fold block's end record, an item "F<k>=<expression>" of the
// header's _Checks key in FoldStructs.ini. Field k (1-based) of the end record must equal
// the expression computed over the block's lines (nested blocks included):
//   count(RECaaa,RECbbb)   the lines of those record types
//   count(*)               every line of the block, header and end record included
//   sum(RECaaa.F<j>, ...)  the sum of those fields (decimal numbers, exact)
// each optionally followed by "mod 10^N" (the non-negative remainder, for hash totals).
// Items are separated by commas outside parentheses (or by semicolons); spaces between
// tokens are free; keywords and record-type keys are compared without regard to case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ControlCheck {
    enum class Kind { Count, CountAll, Sum };
    struct FieldRef {
        int recordTypeNumber = 0;  // 1-based, as fold structures number record types
        std::size_t field = 0;     // 1-based
        bool operator==(const FieldRef&) const = default;
    };

    std::size_t field = 0;  // the end record's field, 1-based
    Kind kind = Kind::Count;
    std::vector<int> recordTypeNumbers;  // Count
    std::vector<FieldRef> sumFields;     // Sum
    std::optional<int> modPower;         // N of "mod 10^N"
    std::string text;                    // the item as written, trimmed

    bool operator==(const ControlCheck&) const = default;
};

struct ControlCheckList {
    std::vector<ControlCheck> checks;
    // Empty when the whole text parsed; else "position P: what was expected" of the first fault.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Parses a _Checks value. An empty (or all-space) text declares no checks.
ControlCheckList parseControlChecks(std::string_view text);
