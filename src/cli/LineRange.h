// A range of 1-based line numbers, both ends included, as typed after --lines.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace cli {

struct LineRange {
    std::int64_t first = 1;
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
};

// "A:B", "A:" (to the end), ":B" (from line 1) or "A" (that line alone); numbers are decimal,
// 1 <= A <= B. False, range unchanged, for anything else.
bool parseLineRange(std::string_view text, LineRange& range);

}  // namespace cli
