/*
 * Finds where quoted fields open and close, and converts field values to and from their quoted
 * form. The scans share find() and closingQuote(), so a doubled quote is stepped over as a pair.
 * Whether a line ends inside a quote is decided by jumping from quote to quote for a one-byte
 * delimiter, and field by field for a longer one. No state is kept here: a caller that goes on
 * with the next line passes on whether a quote is open.
 */
#include "document/QuotedText.h"

#include <cstring>

namespace QuotedText {

namespace {

std::size_t find(std::string_view text, char c, std::size_t from) {
    // Callers step past a hit without checking the length, so from may lie beyond the end; the
    // subtraction below would then wrap around.
    if (from >= text.size()) return npos;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
}

// The general walk, for delimiters of more than one byte: field by field, as splitting cuts.
bool walkEndsInQuote(std::string_view text, std::size_t v, std::string_view delimiter, char quote, bool inQuote) {
    const std::size_t n = text.size();
    if (inQuote) {
        const std::size_t c = closingQuote(text, quote, v);
        if (c == npos) return true;
        // Without a further delimiter this lands past the end of the text, which ends the loop
        // below with no field open.
        v = findDelimiter(text, delimiter, c + 1) + delimiter.size();
    }
    while (v < n) {
        std::size_t w;
        if (text[v] == quote) {
            const std::size_t c = closingQuote(text, quote, v + 1);
            if (c == npos) return true;
            w = findDelimiter(text, delimiter, c + 1);
        } else {
            w = findDelimiter(text, delimiter, v);
        }
        v = w + delimiter.size();
    }
    return false;
}

}  // namespace

// from must not fall between the two quotes of a pair, or the second would be taken for a closing
// one. In a""b" read from 0, the pair at 1 and 2 moves from to 3 and the result is 4. A quote that
// is the last byte of text counts as closing.
std::size_t closingQuote(std::string_view text, char quote, std::size_t from) {
    for (;;) {
        const std::size_t i = find(text, quote, from);
        if (i == npos) return npos;
        if (i + 1 < text.size() && text[i + 1] == quote) {
            from = i + 2;
            continue;
        }
        return i;
    }
}

std::size_t findDelimiter(std::string_view text, std::string_view delimiter, std::size_t from) {
    if (from >= text.size()) return text.size();
    if (delimiter.size() == 1) {
        const std::size_t hit = find(text, delimiter[0], from);
        return hit == npos ? text.size() : hit;
    }
    const std::size_t hit = text.find(delimiter, from);
    return hit == npos ? text.size() : hit;
}

bool endsInQuote(std::string_view text, std::size_t from, std::string_view delimiter, char quote, bool inQuote) {
    if (quote == 0 || delimiter.empty()) return false;
    if (delimiter.size() > 1) return walkEndsInQuote(text, from, delimiter, quote, inQuote);
    // One-byte delimiter: outside a quote every delimiter cuts, so a quote begins a field
    // exactly when it stands at from or just after a delimiter; only quotes need finding.
    const char d = delimiter[0];
    std::size_t p = from;
    for (;;) {
        if (inQuote) {
            const std::size_t c = closingQuote(text, quote, p);
            if (c == npos) return true;
            inQuote = false;
            p = c + 1;
            continue;
        }
        const std::size_t i = find(text, quote, p);
        if (i == npos) return false;
        // For a delimiter of one comma, the quote in a,"b opens a field because a comma precedes
        // it, and the line ends inside it; the quote in a"b is ordinary. When i is not from it is
        // greater, so i - 1 stays within the part being read.
        inQuote = i == from || text[i - 1] == d;
        p = i + 1;
    }
}

std::string unquoted(std::string_view field, char quote) {
    if (quote == 0 || field.empty() || field[0] != quote) return std::string(field);
    std::string value;
    // Removing quotes only shortens the field, so its size is enough room.
    value.reserve(field.size());
    std::size_t p = 1;
    for (;;) {
        const std::size_t i = find(field, quote, p);
        if (i == npos) {
            value.append(field.substr(p));
            return value;
        }
        value.append(field.substr(p, i - p));
        // For "a""b"c the pair at 2 and 3 adds one quote and reading goes on at 4; the quote at 5
        // then closes the field and the result is a"bc.
        if (i + 1 < field.size() && field[i + 1] == quote) {
            value += quote;
            p = i + 2;
            continue;
        }
        // The tail is copied byte for byte: quotes in it are neither paired nor removed.
        value.append(field.substr(i + 1));
        return value;
    }
}

std::string quotedForField(std::string_view text, std::string_view delimiter, char quote) {
    if (quote == 0) return std::string(text);
    // An empty delimiter is found at offset 0 of any text, so without the test for it every field
    // would be enclosed.
    const bool needed = (!delimiter.empty() && text.find(delimiter) != npos) ||
                        text.find_first_of(std::string{quote, '\r', '\n'}) != npos;
    if (!needed) return std::string(text);
    std::string field(1, quote);
    for (char c : text) {
        // a"b becomes "a""b", which unquoted() turns back into a"b.
        if (c == quote) field += quote;
        field += c;
    }
    field += quote;
    return field;
}

}  // namespace QuotedText
