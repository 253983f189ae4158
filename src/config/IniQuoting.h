// IniQuoting: how a name or value is written into an INI line so that it reads back as itself.
//
// A reader trims blanks (spaces and tabs) around names and values and then removes one pair of
// matching quotes ("..." or '...') that encloses what is left, as the platform's own reader
// does with values. So a text that begins or ends with a blank, or that begins and ends with the
// same quote character, is written enclosed in double quotes; every other text is written as
// it stands. Every writer of INI text (single keys and whole-file formatters) goes through here.
#pragma once

#include <string>
#include <string_view>

// True when text, written bare, would not read back as itself.
bool iniNeedsQuotes(std::string_view text);
bool iniNeedsQuotes(std::wstring_view text);

// The text as it goes after "=" (or between "[" and "]").
std::string iniQuoted(std::string_view text);
std::wstring iniQuoted(std::wstring_view text);

// "key=value" and "[name]" with name and value quoted where needed (no line end).
std::string iniKeyLine(std::string_view key, std::string_view value);
std::string iniSectionHeader(std::string_view name);

// A name or value as read from a line, already trimmed, without one enclosing pair of
// matching quotes; the result points into text.
std::string_view iniUnquoted(std::string_view trimmed);
