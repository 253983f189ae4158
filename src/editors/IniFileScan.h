// IniFileScan: an INI file's lines read the way the INI layer reads them (IniDocument's rules:
// names and values trimmed of spaces and tabs and then of one pair of enclosing quotes, names
// compared without regard to ASCII case, ";" comments), to find what that layer passes over without a word: a second section or key
// of a name already seen (never read), values and name lists longer than its 32,767-byte
// buffer (cut), values exactly as stored (a delimiter of spaces is trimmed to nothing), and
// lines without "=" (no key: a lost "=" is a common slip).
#pragma once

#include <cstddef>
#include <string_view>
#include <string>
#include <vector>

class IniFileScan {
public:
    struct Key {
        std::string name;
        std::string rawValue;  // after "=", untrimmed, up to the line end
        int line = 0;          // 1-based
    };
    struct Section {
        std::string name;
        int line = 0;
        std::vector<Key> keys;  // every key line, duplicates included
    };
    // A line that is neither empty, a comment, a section header nor a key (it has no "="):
    // the INI layer passes over it.
    struct StrayLine {
        std::string section;  // the section it stands in; empty before the first header
        std::string text;     // trimmed
        int line = 0;
    };

    // The lines of a file's bytes (a missing file has none).
    void scan(std::string_view bytes);

    const std::vector<Section>& sections() const { return sections_; }
    const std::vector<StrayLine>& strayLines() const { return strayLines_; }
    // The first section of that name; null when there is none.
    const Section* section(const std::string& name) const;
    // The raw value of the first key of that name in the first section of that name.
    const Key* key(const std::string& section, const std::string& name) const;

private:
    std::vector<Section> sections_;
    std::vector<StrayLine> strayLines_;
};

