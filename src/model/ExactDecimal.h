// ExactDecimal: a decimal number summed without rounding: an integer of up to 38 digits and
// the count of its digits after the point. 1.50 and 1.5 are equal. Sums that would need more
// digits overflow (overflowed() stays true from then on) instead of wrapping.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class ExactDecimal {
public:
    ExactDecimal() = default;
    static ExactDecimal fromInteger(long long value);
    // Text of the form [+-]digits[.digits] or [+-].digits, spaces around it allowed. Nothing
    // for any other text; an empty (or all-space) text is nothing too.
    static std::optional<ExactDecimal> parse(std::string_view text);

    ExactDecimal& operator+=(const ExactDecimal& other);
    // The non-negative remainder of division by 10^power (power 0 to 37).
    ExactDecimal mod10(int power) const;
    bool operator==(const ExactDecimal& other) const;

    bool overflowed() const { return overflow_; }
    int scale() const { return scale_; }
    // Plain digits with at least minScale digits after the point ("12345.00", "-3", "7").
    std::string text(int minScale = 0) const;

private:
    // Brings the number to scale digits after the point; false on overflow.
    bool rescale(int scale);

    __int128 value_ = 0;
    int scale_ = 0;
    bool overflow_ = false;
};
