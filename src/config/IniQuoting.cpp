/*
 * Writes names and values so that trimming and unquoting give them back, with one set of templates
 * for narrow and wide text. needsQuotes makes the decision for every writer here, and iniUnquoted
 * undoes the result with the same enclosedInQuotes test, so a change to that test affects both
 * directions.
 */
#include "config/IniQuoting.h"

namespace {

template <typename Char>
bool isBlank(Char c) {
    return c == Char(' ') || c == Char('\t');
}

template <typename Char>
bool isQuote(Char c) {
    return c == Char('"') || c == Char('\'');
}

template <typename Char>
bool enclosedInQuotes(std::basic_string_view<Char> text) {
    // The minimum of two keeps a lone quote character from counting as both ends of a pair.
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

template <typename Char>
bool needsQuotes(std::basic_string_view<Char> text) {
    // Text that already has quotes gets a second pair: 'a' is written as "'a'", and the reader
    // removes just the outer one. Quotes inside need no escaping for that reason.
    return !text.empty() && (isBlank(text.front()) || isBlank(text.back()) || enclosedInQuotes(text));
}

template <typename Char>
std::basic_string<Char> quoted(std::basic_string_view<Char> text) {
    if (!needsQuotes(text)) return std::basic_string<Char>(text);
    std::basic_string<Char> out;
    out.reserve(text.size() + 2);
    out += Char('"');
    out += text;
    out += Char('"');
    return out;
}

}  // namespace

bool iniNeedsQuotes(std::string_view text) { return needsQuotes(text); }
bool iniNeedsQuotes(std::wstring_view text) { return needsQuotes(text); }

std::string iniQuoted(std::string_view text) { return quoted(text); }
std::wstring iniQuoted(std::wstring_view text) { return quoted(text); }

// Built by appending: GCC 12 reports a false -Wrestrict on the chained concatenations.
std::string iniKeyLine(std::string_view key, std::string_view value) {
    std::string line = iniQuoted(key);
    line += '=';
    line += iniQuoted(value);
    return line;
}

std::string iniSectionHeader(std::string_view name) {
    std::string line = "[";
    line += iniQuoted(name);
    line += ']';
    return line;
}

std::string_view iniUnquoted(std::string_view trimmed) {
    return enclosedInQuotes(trimmed) ? trimmed.substr(1, trimmed.size() - 2) : trimmed;
}
