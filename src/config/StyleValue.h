// StyleValue: one style (back colour, fore colour, bold, italics) and its 16-character text
// "BBBBBB FFFFFF bi" (colours 0x00BBGGRR as "%06X", bold and italics digits).
#pragma once

#include <string>
#include <string_view>

struct StyleValue {
    int back = 0;
    int fore = 0;
    int bold = 0;
    int italics = 0;

    bool operator==(const StyleValue&) const = default;
};

inline constexpr std::size_t kStyleTextLength = 16;

// Sets the four fields from a text of exactly 16 characters (colours at 0-5 and 7-12 in base
// 16, flags at 14 and 15 in base 10, each group read up to its first non-digit, a group
// without digits giving 0); returns false and leaves style untouched for any other length.
bool parseStyle(std::string_view text, StyleValue& style);
bool parseStyle(std::wstring_view text, StyleValue& style);
// Fields of a text of at least 16 characters by position (the theme reader's lenient rule).
// Returns false and leaves style untouched when the text is shorter.
bool parseStylePrefix(std::string_view text, StyleValue& style);
bool parseStylePrefix(std::wstring_view text, StyleValue& style);
// "%06X %06X " + bold digit + italics digit; a flag is written "1" when not 0. Colours are
// masked to 24 bits.
std::string formatStyle(const StyleValue& style);
