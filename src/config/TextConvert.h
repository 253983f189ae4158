// The shared text helpers: UTF-8 <-> wide conversion, whole numbers from text, splitting at a
// delimiter, and paths from and to UTF-8. Configuration values, markers and document text are
// UTF-8 byte strings; labels and names shown to the user are wide text (UTF-16 on Windows,
// UTF-32 where wchar_t has 32 bits).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Every byte sequence that is not valid UTF-8 (a stray continuation byte, a truncated sequence,
// an over-long form, a surrogate or a value above U+10FFFF) becomes one U+FFFD per maximal
// invalid part, as the Unicode standard recommends. Characters above U+FFFF become a surrogate
// pair where wchar_t has 16 bits. Never throws.
std::wstring utf8ToWide(std::string_view text);
// An unpaired surrogate (or, with 32-bit wchar_t, a value that is no Unicode scalar) becomes
// U+FFFD, written as EF BF BD. Never throws.
std::string wideToUtf8(std::wstring_view text);

// A whole number in base 10 or 16 by the standard string-to-integer rules: leading white
// space, an optional sign, for base 16 an optional "0x"/"0X", then digits up to the first
// character that is not a digit of the base. 0 for empty text, text without digits and
// numbers outside the signed 32-bit range.
int toInt(std::string_view text, int base);
int toInt(std::wstring_view text, int base);

// The pieces of text between occurrences of the whole delimiter, in order, empty pieces
// dropped. The list is cleared first; returns its length. An empty delimiter gives the whole
// text as one piece (when not empty).
int splitText(std::string_view text, std::string_view delimiter, std::vector<std::string>& pieces);
int splitText(std::wstring_view text, std::wstring_view delimiter, std::vector<std::wstring>& pieces);
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter);
std::vector<std::wstring> splitText(std::wstring_view text, std::wstring_view delimiter);

// Paths from and to UTF-8, the same on every platform (std::string would mean the ANSI code
// page on Windows). Never throw: with wide paths, invalid UTF-8 and unpaired surrogates become
// U+FFFD as in utf8ToWide and wideToUtf8; with narrow paths the bytes are taken as they are.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);
// Names compared without regard to ASCII case (bytes above 0x7F compare exactly).
inline bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
// The same rule for wide names: only A to Z fold, every other character compares exactly.
inline bool equalsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x == y) continue;
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y) return false;
    }
    return true;
}
