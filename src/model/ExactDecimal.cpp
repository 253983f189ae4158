/*
 * Keeps a number as an integer and a scale, so 1.50 is value 150 with scale 2. Operations on two
 * numbers first bring both to the larger scale through rescale and then work on plain integers.
 * Running out of digits sets a flag that later sums and remainders carry along, and text shows it
 * in place of a number.
 */
#include "model/ExactDecimal.h"

#include <algorithm>

namespace {

constexpr int kMaxDigits = 38;  // what __int128 always holds

// Needs power of at most 38, since 10^39 no longer fits in __int128.
__int128 powerOfTen(int power) {
    __int128 result = 1;
    for (int i = 0; i < power; ++i) result *= 10;
    return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

ExactDecimal ExactDecimal::fromInteger(long long value) {
    ExactDecimal result;
    result.value_ = value;
    return result;
}

std::optional<ExactDecimal> ExactDecimal::parse(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    ExactDecimal result;
    int digits = 0, significant = 0;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c)) return std::nullopt;
        ++digits;
        // Leading zeros do not use up the digit limit: 0.005 has one significant digit, value 5
        // and scale 3.
        if (significant > 0 || c != '0') ++significant;
        if (significant > kMaxDigits) return std::nullopt;
        result.value_ = result.value_ * 10 + (c - '0');
        if (point) ++result.scale_;
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (digits == 0) return std::nullopt;
    if (negative) result.value_ = -result.value_;
    return result;
}

bool ExactDecimal::rescale(int scale) {
    if (scale <= scale_) return true;
    const __int128 limit = powerOfTen(kMaxDigits);
    for (; scale_ < scale; ++scale_) {
        // Tested before multiplying, so the product stays below 10^38. On failure value_ and
        // scale_ still agree, though the scale may have grown part of the way.
        if (value_ >= limit / 10 || value_ <= -limit / 10) return false;
        value_ *= 10;
    }
    return true;
}

ExactDecimal& ExactDecimal::operator+=(const ExactDecimal& other) {
    ExactDecimal right = other;
    const int scale = std::max(scale_, right.scale_);
    if (overflow_ || right.overflow_ || !rescale(scale) || !right.rescale(scale)) {
        overflow_ = true;
        return *this;
    }
    const __int128 limit = powerOfTen(kMaxDigits);
    value_ += right.value_;
    if (value_ >= limit || value_ <= -limit) overflow_ = true;
    return *this;
}

ExactDecimal ExactDecimal::mod10(int power) const {
    ExactDecimal result = *this;
    if (overflow_ || power < 0 || power + scale_ >= kMaxDigits) {
        result.overflow_ = true;
        return result;
    }
    // The modulus is scaled like the value: 123.45 mod 10^2 is 12345 % 10^4 = 2345, which is
    // 23.45.
    const __int128 modulus = powerOfTen(power + scale_);
    result.value_ %= modulus;
    // C++ remainders take the sign of the dividend, so -1 mod 10^2 gives -1 first and 99 after
    // this step.
    if (result.value_ < 0) result.value_ += modulus;
    return result;
}

bool ExactDecimal::operator==(const ExactDecimal& other) const {
    // An overflowed number equals nothing, not even itself.
    if (overflow_ || other.overflow_) return false;
    ExactDecimal left = *this, right = other;
    const int scale = std::max(scale_, other.scale_);
    return left.rescale(scale) && right.rescale(scale) && left.value_ == right.value_;
}

std::string ExactDecimal::text(int minScale) const {
    if (overflow_) return "(too large)";
    ExactDecimal shown = *this;
    // When the extra zeros do not fit, the number is shown with its own scale, so fewer than
    // minScale digits can follow the point.
    if (!shown.rescale(std::max(minScale, scale_))) shown = *this;
    __int128 magnitude = shown.value_ < 0 ? -shown.value_ : shown.value_;
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    while (static_cast<int>(digits.size()) <= shown.scale_) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    // The padding above leaves a digit before the point: value 5 with scale 2 becomes 005 and then
    // 0.05.
    if (shown.scale_ > 0) digits.insert(digits.size() - static_cast<std::size_t>(shown.scale_), 1, '.');
    return shown.value_ < 0 ? "-" + digits : digits;
}
