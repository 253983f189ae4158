// IniSections: the sections of an INI text in file order, each with its own text, duplicates
// included. IniDocument keeps the first of two sections of one name and never reads the
// second; an appended exchange text (two extracts that both say "[FS001]") needs every
// section, so that each editor can rename or renumber them by its own rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/IniDocument.h"

struct IniSection {
    std::string name;      // trimmed and unquoted, as IniDocument reads it
    std::string text;      // the header line and the lines below it, up to the next header
    IniDocument document;  // text parsed: the section's keys under name

    // The section's value of key, or fallback when the key is missing.
    std::string value(std::string_view key, std::string_view fallback = {}) const;
};

class IniSections {
public:
    // Every section of the text in order. Lines before the first header belong to none; the
    // header rules are those of IniDocument ("[name]", or "[" and a name without "]").
    static std::vector<IniSection> split(std::string_view text);
};
