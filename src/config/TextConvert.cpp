/*
 * Converts text between UTF-8 and wide strings, reads integers, splits at delimiters and carries
 * paths across as UTF-8. The public overloads are thin: byte and wide variants feed the same
 * templates, so both character types follow identical rules. Decoding and encoding go one scalar
 * at a time through decodeUtf8 and appendUtf8, with surrogate pairs handled by the callers where
 * wchar_t has 16 bits. No state is kept between calls.
 */
#include "config/TextConvert.h"

#include <cstdint>
#include <limits>

namespace {

// Stands in for input that cannot be decoded or encoded, so the conversions need no error result.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one scalar at text[i], advancing i past it, or past the maximal invalid part
// (returning U+FFFD).
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 are left out because they could only begin over-long forms of characters below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        // A second byte under A0 would encode a value below U+0800, which belongs in two bytes; F0
        // has the same kind of limit at 90 for values below U+10000.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        // Stray continuation bytes and impossible leads consume only themselves.
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return kReplacement;
        unsigned char next = byte(i);
        unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
        // The offending byte is not consumed, so it is decoded afresh as a lead: C3 41 gives
        // U+FFFD and then "A".
        if (next < lo || next > hi) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++i;
    }
    return value;
}

// Expects a Unicode scalar; wideToUtf8 replaces anything else beforehand. The branches follow the
// payload of one to four bytes: 7, 11, 16 and 21 bits.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than either supported base, so a non-digit ends the number in parseInt.
    return 99;
}

template <typename Char>
int parseInt(std::basic_string_view<Char> text, int base) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(static_cast<int>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The prefix is skipped only when a hex digit follows. In "0xg" the 0 is read as the number
    // and x ends it.
    if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && digitValue(static_cast<int>(text[i + 2])) < 16) {
        i += 2;
    }
    std::int64_t value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        int c = static_cast<int>(text[i]);
        int digit = (c >= 0 && c < 128) ? digitValue(c) : 99;
        if (digit >= base) break;
        any = true;
        value = value * base + digit;
        // Stopping here keeps the 64-bit value from overflowing on long digit runs. The extra 1
        // lets 2147483648 through, which is valid once negated.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
    }
    if (!any) return 0;
    if (negative) value = -value;
    // Rejects 2147483648 without a minus sign, while "-2147483648" passes.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<int>(value);
}

// Neither text nor delimiter may view strings held in pieces, because clearing the list destroys
// them before they are read.
template <typename Char>
int splitInto(std::basic_string_view<Char> text, std::basic_string_view<Char> delimiter,
              std::vector<std::basic_string<Char>>& pieces) {
    pieces.clear();
    // Searching for an empty delimiter would match at start every time and the loop would never
    // advance.
    if (delimiter.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return static_cast<int>(pieces.size());
    }
    std::size_t start = 0;
    // start may equal text.size() after a trailing delimiter: "a;" reaches 2, finds nothing more,
    // adds no piece and stops.
    while (start <= text.size()) {
        std::size_t found = text.find(delimiter, start);
        std::size_t end = found == std::basic_string_view<Char>::npos ? text.size() : found;
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        if (found == std::basic_string_view<Char>::npos) break;
        // Continues behind the whole delimiter, so matches do not overlap: "aaa" split at "aa"
        // leaves "a".
        start = found + delimiter.size();
    }
    return static_cast<int>(pieces.size());
}

}  // namespace

std::wstring utf8ToWide(std::string_view text) {
    std::wstring out;
    // Enough for the whole result, as no sequence yields more wide units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = decodeUtf8(text, i);
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0x10000) {
                // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits
                // 0x200 give DE00.
                c -= 0x10000;
                out += static_cast<wchar_t>(0xD800 + (c >> 10));
                out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
                continue;
            }
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}

std::string wideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            c &= 0xFFFF;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                char32_t next = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    // Reverses the split in utf8ToWide: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. The extra step of i then skips the low half.
                    c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                    ++i;
                }
            }
        }
        // Pairs are already joined at this point, so a surrogate still seen here is unpaired.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
        appendUtf8(out, c);
    }
    return out;
}

int toInt(std::string_view text, int base) { return parseInt(text, base); }
int toInt(std::wstring_view text, int base) { return parseInt(text, base); }

int splitText(std::string_view text, std::string_view delimiter, std::vector<std::string>& pieces) {
    return splitInto(text, delimiter, pieces);
}
int splitText(std::wstring_view text, std::wstring_view delimiter, std::vector<std::wstring>& pieces) {
    return splitInto(text, delimiter, pieces);
}
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    splitInto(text, delimiter, pieces);
    return pieces;
}
std::vector<std::wstring> splitText(std::wstring_view text, std::wstring_view delimiter) {
    std::vector<std::wstring> pieces;
    splitInto(text, delimiter, pieces);
    return pieces;
}

// Through our own conversions: the library's UTF-8 conversions of a wide path throw on bytes
// that are not UTF-8 and on unpaired surrogates, and nothing may throw out of the plug-in. The
// overload is chosen by the path's character type (wchar_t on Windows, char elsewhere).
namespace {
// The unnamed second parameter only selects the overload by type; its value is not used.
[[maybe_unused]] std::wstring nativeFromUtf8(std::string_view utf8, wchar_t) { return utf8ToWide(utf8); }
[[maybe_unused]] std::string nativeFromUtf8(std::string_view utf8, char) { return std::string(utf8); }
[[maybe_unused]] std::string nativeToUtf8(const std::wstring& native) { return wideToUtf8(native); }
[[maybe_unused]] std::string nativeToUtf8(const std::string& native) { return native; }
}  // namespace

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(nativeFromUtf8(utf8, std::filesystem::path::value_type{}));
}

std::string pathToUtf8(const std::filesystem::path& path) { return nativeToUtf8(path.native()); }
