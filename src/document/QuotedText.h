// Quoted fields: with a quote character q, a field that begins with q runs to the next q that
// is not doubled ("" inside stands for one "), and delimiters and line breaks inside it do not
// cut it; text after the closing q up to the next delimiter still belongs to the field. A q
// inside a field that does not begin with one is an ordinary character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QuotedText {

inline constexpr std::size_t npos = std::string_view::npos;

// Offset of the quote that closes a quoted field whose text goes on at from (just after its
// opening quote, or at the start of a line it continues on), doubled quotes skipped; npos when
// the field is still open at the end of text.
std::size_t closingQuote(std::string_view text, char quote, std::size_t from);

// Offset of the first whole delimiter at or after from, or text.size(). delimiter is not empty.
std::size_t findDelimiter(std::string_view text, std::string_view delimiter, std::size_t from);

// Whether a line's text, read from from (where a field begins, or inside a quoted field when
// inQuote), ends inside a quoted field. Every field is walked, however many there are.
bool endsInQuote(std::string_view text, std::size_t from, std::string_view delimiter, char quote, bool inQuote);

// A field's value as a CSV reader gives it: for a field that begins with quote, the text
// between the quotes with doubled quotes made single, followed by the text after the closing
// quote; a field still open at its end loses only its opening quote. Any other field is
// returned as it is. A quote of 0 returns the field as it is.
std::string unquoted(std::string_view field, char quote);

// The text as a field of a quoted file type: enclosed in quotes with the quotes inside
// doubled when it holds the delimiter, the quote, CR or LF (or begins with the quote),
// otherwise as it is.
std::string quotedForField(std::string_view text, std::string_view delimiter, char quote);

}  // namespace QuotedText
