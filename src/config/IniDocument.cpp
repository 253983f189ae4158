/*
 * Keeps an INI text as sections of raw lines, so a change touches only the lines concerned and
 * text() returns the others with their own spelling and line ends. parse() decodes the bytes,
 * splits them, lets classify() locate key and value, then builds two indexes: sorted key hashes
 * per section and a map of section names. Reads use the lookup functions, which also try a name
 * without its edge blanks; writes and removals take the name as given. Both indexes hold
 * positions, so they are rebuilt whenever lines or sections shift.
 */
#include "config/IniDocument.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "config/IniQuoting.h"
#include "config/TextConvert.h"

namespace {

constexpr std::string_view kSpaces = " \t";

// classify() subtracts raw.data() from views made here, so even a blank text must give a view
// inside the original: for "key=" the value starts at the end of the line.
std::string_view trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return text.substr(text.size());  // empty, pointing into text
    std::size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

void appendUtf8(std::string& out, std::uint32_t c) {
    std::wstring one;
    // Where wchar_t has 16 bits, a character above U+FFFF needs two units: 0x1F600 less 0x10000 is
    // 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
    if (c > 0xFFFF && sizeof(wchar_t) == 2) {
        c -= 0x10000;
        one += static_cast<wchar_t>(0xD800 + (c >> 10));
        one += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        one += static_cast<wchar_t>(c);
    }
    out += wideToUtf8(one);
}

// UTF-16 bytes after the mark to UTF-8; unpaired surrogates and a dangling byte give U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t at) {
        auto b0 = static_cast<unsigned char>(bytes[at]), b1 = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? static_cast<std::uint32_t>(b0 << 8 | b1)
                         : static_cast<std::uint32_t>(b1 << 8 | b0);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        // A pair is joined only when both bytes of a second unit remain: D83D DE00 becomes 0x10000
        // + 0xF400 + 0x200 = 0x1F600. A next unit that is no low surrogate is not consumed and is
        // decoded in its own turn.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            std::uint32_t next = unit(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            appendUtf8(out, c);
        }
    }
    if (i < bytes.size()) appendUtf8(out, 0xFFFD);
    return out;
}

// Line::end indexes this table and parse() assigns the same numbers; 0 means no break, which in
// parsed text only the last line can have.
constexpr std::string_view kEnds[] = {"", "\r\n", "\n", "\r"};
constexpr std::uint8_t kCrLf = 1;

}  // namespace

void IniDocument::Line::classify() {
    isKey = false;
    std::string_view content = trim(raw);
    std::size_t equals = content.find('=');
    if (content.empty() || content.front() == ';' || content.front() == '[' ||
        equals == std::string_view::npos)
        return;
    std::string_view key = iniUnquoted(trim(content.substr(0, equals)));
    if (key.empty()) return;
    std::string_view value = iniUnquoted(trim(content.substr(equals + 1)));
    value = value.substr(0, value.find('\0'));
    isKey = true;
    // Offsets into raw stay valid when the line is moved, where views might not. In " Name = abc "
    // the key starts at 1 with length 4 and the value at 8 with length 3.
    keyStart = static_cast<std::uint32_t>(key.data() - raw.data());
    keyLength = static_cast<std::uint32_t>(key.size());
    valueStart = static_cast<std::uint32_t>(value.data() - raw.data());
    valueLength = static_cast<std::uint32_t>(value.size());
    keyHash = static_cast<std::uint32_t>(FoldedHash{}(key));
}

std::string IniDocument::decodeToUtf8(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return utf16ToUtf8(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return utf16ToUtf8(bytes.substr(2), true);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    return std::string(bytes);
}

IniDocument IniDocument::parse(std::string_view bytes) {
    IniDocument document;
    std::string decoded;
    bool plain =
        !(bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF"));
    if (plain) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    } else {
        // decoded is declared outside this branch because bytes views it throughout the loop
        // below.
        decoded = decodeToUtf8(bytes);
        bytes = decoded;
    }
    // The first section has no header and takes the lines before the first "[". text() writes them
    // back, but rebuildIndex() leaves the section out, so no lookup finds keys there.
    document.sections_.push_back(Section{});
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        Line line;
        if (end == std::string_view::npos) {
            line.raw = bytes.substr(pos);
            pos = bytes.size();
        } else {
            line.raw = bytes.substr(pos, end - pos);
            bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            line.end = crLf ? 1 : (bytes[end] == '\n' ? 2 : 3);
            pos = end + (crLf ? 2 : 1);
        }
        std::string_view content = trim(line.raw);
        if (!content.empty() && content.front() == '[') {
            // In "[Base]" close is 5, so four characters form the name. Without a "]" the rest of
            // the line is the name; text after a "]" survives only in raw.
            std::size_t close = content.find(']');
            std::string_view name =
                content.substr(1, close == std::string_view::npos ? content.npos : close - 1);
            Section section;
            section.hasHeader = true;
            section.name = iniUnquoted(trim(name));
            section.lines.push_back(std::move(line));
            document.sections_.push_back(std::move(section));
            continue;
        }
        line.classify();
        document.sections_.back().lines.push_back(std::move(line));
    }
    for (Section& section : document.sections_) section.indexKeys();
    document.rebuildIndex();
    return document;
}

std::size_t IniDocument::FoldedHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;  // FNV-1a over the lower-cased bytes
    // Names that FoldedEqual treats as equal must hash alike, hence the folding of A to Z.
    // classify() and findKey() must cut the result to 32 bits in the same way.
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

bool IniDocument::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    return equalsIgnoreAsciiCase(a, b);
}

// Sorting pairs of hash and line number keeps equal hashes in line order, so the first of several
// duplicate keys wins in findKey(). The lines must be classified before this runs.
void IniDocument::Section::indexKeys() {
    keys.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].isKey) keys.emplace_back(lines[i].keyHash, static_cast<std::uint32_t>(i));
    }
    std::sort(keys.begin(), keys.end());
}

void IniDocument::rebuildIndex() {
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        Section& section = sections_[i];
        if (!section.hasHeader) continue;
        // emplace() leaves an existing entry alone, so the first section of a name answers for it;
        // later ones are skipped by sectionNames() but still written by text().
        section.duplicate = !index_.emplace(section.name, i).second;
    }
}

IniDocument::Section* IniDocument::findSection(std::string_view name) {
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : &sections_[found->second];
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
    return const_cast<IniDocument*>(this)->findSection(name);
}

// The exact name goes first, so a section whose name has edge blanks is preferred to the plain
// one. trim() only shortens, so equal sizes mean there is no second name to try.
IniDocument::Section* IniDocument::lookupSection(std::string_view name) {
    if (Section* found = findSection(name)) return found;
    std::string_view trimmed = trim(name);
    return trimmed.size() == name.size() ? nullptr : findSection(trimmed);
}

const IniDocument::Section* IniDocument::lookupSection(std::string_view name) const {
    return const_cast<IniDocument*>(this)->lookupSection(name);
}

std::size_t IniDocument::findKey(const Section& section, std::string_view key) {
    const auto hash = static_cast<std::uint32_t>(FoldedHash{}(key));
    // The lines of that hash in line order: the first whose key matches is the first of the name.
    auto at = std::lower_bound(section.keys.begin(), section.keys.end(), std::make_pair(hash, std::uint32_t{0}));
    for (; at != section.keys.end() && at->first == hash; ++at) {
        // Different keys can share a 32-bit hash, so the text decides.
        if (equalsIgnoreAsciiCase(section.lines[at->second].key(), key)) return at->second;
    }
    return kNoLine;
}

std::size_t IniDocument::lookupKey(const Section& section, std::string_view key) {
    std::size_t at = findKey(section, key);
    std::string_view trimmed = trim(key);
    if (at == kNoLine && trimmed.size() != key.size()) at = findKey(section, trimmed);
    return at;
}

std::optional<std::string_view> IniDocument::value(std::string_view section, std::string_view key) const {
    const Section* found = lookupSection(section);
    if (!found) return std::nullopt;
    std::size_t at = lookupKey(*found, key);
    if (at == kNoLine) return std::nullopt;
    // The view points into the stored line, so it must not be kept across a change to the
    // document. "key=" gives an empty view, distinct from the nothing returned for a missing key.
    return found->lines[at].value();
}

bool IniDocument::hasSection(std::string_view section) const { return lookupSection(section) != nullptr; }

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : sections_) {
        if (section.hasHeader && !section.duplicate) names.push_back(section.name);
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    const Section* found = lookupSection(section);
    if (!found) return names;
    // Views into the lines, which outlive the set; a hash set keeps a large section linear.
    std::unordered_set<std::string_view, FoldedHash, FoldedEqual> seen;
    for (const Line& line : found->lines) {
        if (line.isKey && seen.insert(line.key()).second) names.emplace_back(line.key());
    }
    return names;
}

// Without a break on the last line, an appended header would join it: "a=1" and "[B]" would become
// "a=1[B]".
void IniDocument::endLastLine() {
    for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
        if (section->lines.empty()) continue;
        if (section->lines.back().end == 0) section->lines.back().end = kCrLf;
        return;
    }
}

bool IniDocument::setValue(std::string_view sectionName, std::string_view keyName, std::string_view value) {
    // Names and values that would read back as something else are refused: a line break
    // splits the line, "]" ends a header early, "=" ends a key early, a key written starting
    // with ";" or "[" reads as a comment or a header. Edge blanks and enclosing quotes are kept
    // by quoting (IniQuoting.h).
    std::string key = iniQuoted(keyName);
    if (trim(sectionName).empty() || trim(keyName).empty() || hasLineBreak(sectionName) ||
        hasLineBreak(keyName) || hasLineBreak(value) || sectionName.find(']') != sectionName.npos ||
        keyName.find('=') != keyName.npos || key.front() == ';' || key.front() == '[') {
        return false;
    }
    Line entry;
    entry.raw = iniKeyLine(keyName, value);
    entry.end = kCrLf;
    entry.classify();
    // Writes and removals go to the name exactly as given: a name with edge blanks (a template
    // named " abc ") is its own section and never replaces the plain one ("abc").
    Section* section = findSection(sectionName);
    if (!section) {
        endLastLine();
        Section added;
        added.hasHeader = true;
        added.name = sectionName;
        Line header;
        header.raw = iniSectionHeader(sectionName);
        header.end = kCrLf;
        added.lines.push_back(std::move(header));
        added.lines.push_back(std::move(entry));
        added.indexKeys();
        sections_.push_back(std::move(added));
        rebuildIndex();
        return true;
    }
    if (std::size_t found = findKey(*section, keyName); found != kNoLine) {
        Line& line = section->lines[found];
        // The new text is built before the old line is overwritten, since line.key() views that
        // line. Later duplicates of the key stay as they are.
        entry.raw = iniKeyLine(line.key(), value);  // the key keeps its spelling
        entry.end = line.end;
        entry.classify();
        line = std::move(entry);
        section->indexKeys();
        return true;
    }
    // After the last line of the section that is not blank, so that blank separator lines
    // stay between this section and the next.
    std::size_t at = section->lines.size();
    while (at > 1 && trim(section->lines[at - 1].raw).empty()) --at;
    if (section->lines[at - 1].end == 0) section->lines[at - 1].end = kCrLf;
    section->lines.insert(section->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    section->indexKeys();
    return true;
}

bool IniDocument::removeKey(std::string_view sectionName, std::string_view keyName) {
    Section* section = findSection(sectionName);
    if (!section) return false;
    std::size_t found = findKey(*section, keyName);
    if (found == kNoLine) return false;
    // Only the first line of the name goes; a later duplicate is then the one that reads find.
    section->lines.erase(section->lines.begin() + static_cast<std::ptrdiff_t>(found));
    section->indexKeys();
    return true;
}

bool IniDocument::removeSection(std::string_view sectionName) {
    std::size_t before = sections_.size();
    // Sections go with all their lines, comments included, and duplicates of the name go too. The
    // headerless first section is kept whatever the name.
    std::erase_if(sections_, [&](const Section& section) {
        return section.hasHeader && equalsIgnoreAsciiCase(section.name, sectionName);
    });
    // Erasing moves the later sections down, so the stored positions would point at the wrong
    // ones.
    rebuildIndex();
    return sections_.size() != before;
}

std::string IniDocument::text() const {
    std::string out;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            out += line.raw;
            out += kEnds[line.end];
        }
    }
    // Text that begins like a byte-order mark would not read back as itself: a UTF-16 mark
    // makes the whole file UTF-16, a UTF-8 one is skipped. With a UTF-8 mark in front, the
    // read skips that one and keeps every byte after it.
    std::string_view start(out);
    if (start.starts_with("\xEF\xBB\xBF") || start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
        out.insert(0, "\xEF\xBB\xBF");
    return out;
}
