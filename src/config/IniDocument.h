// IniDocument: one INI file parsed into sections and lines, editable and written back with
// every line it did not change kept byte for byte (comments, blank lines, lines without "=").
//
// Rules (those of the platform's private-profile layer where they matter):
// - a UTF-8 byte-order mark at the start is skipped; a UTF-16 file (either byte order, with
//   its mark) is decoded to UTF-8 first;
// - section names, key names and values are trimmed of spaces and tabs, then lose one pair of
//   matching quotes that encloses them ("..." or '...'); names are compared without regard
//   to ASCII case. A read looks a name up as given, then trimmed, so that both a quoted name
//   with edge blanks and a name with stray blanks around it are found; writes and removals
//   take the name exactly as given;
// - "[name]" starts a section (text after "]" is ignored); a line starting with "[" without
//   "]" starts a section named by the rest of the line, so that the keys below it never
//   leak into the section before it;
// - a line starting with ";" is a comment; a line without "=" is kept but is no key;
// - the first of duplicate sections and the first of duplicate keys win; later duplicates
//   are kept in the text but never read;
// - lines end at CR LF, LF or CR; a value is cut at its first zero byte.
// Lines added by edits end with CR LF; a new key goes after the last key of its section, a
// new section to the end of the file. Names and values are written quoted where they would not
// read back as themselves otherwise (IniQuoting.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class IniDocument {
public:
    IniDocument() = default;
    // Parses file bytes; never fails.
    static IniDocument parse(std::string_view bytes);

    // The value as read (trimmed, one enclosing pair of quotes removed), or nothing when the
    // section or key is missing.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    bool hasSection(std::string_view section) const;
    // Section names in file order, each once (first spelling).
    std::vector<std::string> sectionNames() const;
    // Key names of the first section of that name, in file order, each once.
    std::vector<std::string> keyNames(std::string_view section) const;

    // Sets the value of a key, adding the key (and the section) when missing; names are taken
    // exactly as given (no trimming), written quoted where needed. Returns false
    // and changes nothing when a name or the value holds CR or LF, or a name is empty after
    // trimming (either would change the file's structure).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key from the first section of that name; false when it was missing.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines; false when there was none.
    bool removeSection(std::string_view section);

    // The whole file text. A UTF-8 mark goes in front only when the text itself begins like a
    // byte-order mark, so that a read takes the bytes as they are.
    std::string text() const;

    // File bytes as UTF-8: a UTF-8 mark dropped, UTF-16 (by its mark) converted.
    static std::string decodeToUtf8(std::string_view bytes);

private:
    // One line without its end. For a key line the key and value are offsets into raw, so
    // that a parse allocates once per line.
    struct Line {
        std::string raw;
        std::uint8_t end = 0;  // kEnds index: "", "\r\n", "\n", "\r"
        bool isKey = false;
        std::uint32_t keyStart = 0, keyLength = 0;      // trimmed, unquoted
        std::uint32_t valueStart = 0, valueLength = 0;  // trimmed, unquoted, cut at a zero byte
        std::uint32_t keyHash = 0;                      // FoldedHash of the key, for the scan

        std::string_view key() const { return std::string_view(raw).substr(keyStart, keyLength); }
        std::string_view value() const { return std::string_view(raw).substr(valueStart, valueLength); }
        // Sets isKey and the offsets from raw (a line that is no header).
        void classify();
    };
    struct Section {
        bool hasHeader = false;   // false only for the lines before the first header
        std::string name;         // trimmed, unquoted
        std::vector<Line> lines;  // lines[0] is the header when hasHeader
        bool duplicate = false;   // a later section with the name of an earlier one
        // (keyHash, line index) of every key line, sorted: a key is found without a walk
        // over the whole section. Rebuilt by indexKeys() after every change of lines.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
        void indexKeys();
    };

    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    // By the name exactly as given.
    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;
    Section* lookupSection(std::string_view name);
    const Section* lookupSection(std::string_view name) const;
    // Index of the first key line of that name (exactly as given, then trimmed), or kNoLine.
    static std::size_t findKey(const Section& section, std::string_view key);
    static std::size_t lookupKey(const Section& section, std::string_view key);
    void endLastLine();
    void rebuildIndex();
    // Hash and equality of names without regard to ASCII case, usable with string_view keys.
    struct FoldedHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::vector<Section> sections_;
    // Name (any ASCII case) -> index of the first section of that name.
    std::unordered_map<std::string, std::size_t, FoldedHash, FoldedEqual> index_;
};
