/*
 * Converts between a fixed-width style text and its four fields. All parsers share setFields and
 * check the length first, since substr throws when its start lies past the end. formatStyle writes
 * the same positions that setFields reads.
 */
#include "config/StyleValue.h"

#include <cstdio>

#include "config/TextConvert.h"

namespace {

// Positions: back 0-5, fore 7-12, bold 14, italics 15; each group read by toInt up to its
// first non-digit.
template <typename View>
void setFields(View text, StyleValue& style) {
    // "FF0000 00FF00 10" gives back 0xFF0000, fore 0x00FF00, bold 1 and italics 0; the separators
    // at 6 and 13 are not checked.
    style.back = toInt(text.substr(0, 6), 16);
    style.fore = toInt(text.substr(7, 6), 16);
    style.bold = toInt(text.substr(14, 1), 10);
    style.italics = toInt(text.substr(15, 1), 10);
}

}  // namespace

bool parseStyle(std::string_view text, StyleValue& style) {
    if (text.size() != kStyleTextLength) return false;
    setFields(text, style);
    return true;
}

bool parseStyle(std::wstring_view text, StyleValue& style) {
    if (text.size() != kStyleTextLength) return false;
    setFields(text, style);
    return true;
}

bool parseStylePrefix(std::string_view text, StyleValue& style) {
    if (text.size() < kStyleTextLength) return false;
    setFields(text, style);
    return true;
}

bool parseStylePrefix(std::wstring_view text, StyleValue& style) {
    if (text.size() < kStyleTextLength) return false;
    setFields(text, style);
    return true;
}

std::string formatStyle(const StyleValue& style) {
    char buffer[32];
    // The masks hold each colour to six digits, so the later positions cannot shift.
    std::snprintf(buffer, sizeof buffer, "%06X %06X %c%c", static_cast<unsigned>(style.back) & 0xFFFFFFu,
                  static_cast<unsigned>(style.fore) & 0xFFFFFFu, style.bold ? '1' : '0',
                  style.italics ? '1' : '0');
    return buffer;
}
