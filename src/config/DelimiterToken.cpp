/*
 * Turns a stored delimiter value into the bytes it stands for: a recognised token gives one byte,
 * and a malformed or refused token stays as its own characters.
 */
#include "config/DelimiterToken.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<char> delimiterTokenByte(std::string_view value) {
    if (value == "<TAB>") return '\t';
    if (value == "<US>") return '\x1F';
    if (value == "<SOH>") return '\x01';
    if (value.size() != 6 || !value.starts_with("<0x") || value.back() != '>') return std::nullopt;
    const int high = hexDigit(value[3]), low = hexDigit(value[4]);
    if (high < 0 || low < 0) return std::nullopt;
    // The length test above guarantees positions 3 and 4; "<0x7C>" gives 7 and 12, so 7 * 16 + 12
    // = 124.
    const int byte = high * 16 + low;
    if (byte == 0 || byte == '\n' || byte == '\r') return std::nullopt;
    return static_cast<char>(byte);
}

std::string delimiterFromValue(std::string_view value) {
    const std::optional<char> byte = delimiterTokenByte(value);
    return byte ? std::string(1, *byte) : std::string(value);
}
