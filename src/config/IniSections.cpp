/*
 * Cuts a text into sections in one pass over its lines. A header line opens a new section, and
 * each line from there on is appended to the last one with its line end. A section is parsed when
 * the next header or the end of the text is reached, because its text is complete only then.
 */
#include "config/IniSections.h"

#include "config/IniQuoting.h"

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The section name of a header line, or nothing (a null view) for any other line.
std::string_view headerName(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (!text.starts_with('[')) return std::string_view();
    std::string_view name = text.substr(1);
    const auto close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    name = trimmed(name);
    // trimmed returns a null view for blanks, but "[]" is still a header. The non-null empty view
    // keeps it apart from a line that is no header, which split tells by data().
    if (!name.data()) return std::string_view("", 0);
    return iniUnquoted(name);
}

void finish(std::vector<IniSection>& sections) {
    if (!sections.empty()) sections.back().document = IniDocument::parse(sections.back().text);
}

}  // namespace

std::string IniSection::value(std::string_view key, std::string_view fallback) const {
    const auto found = document.value(name, key);
    return std::string(found ? *found : fallback);
}

std::vector<IniSection> IniSections::split(std::string_view text) {
    // line and name are views into this string, so it must outlive the loop.
    const std::string utf8 = IniDocument::decodeToUtf8(text);
    std::vector<IniSection> sections;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find_first_of("\r\n", start);
        std::size_t next = end;
        if (end == std::string::npos) {
            end = next = utf8.size();
        } else {
            next = end + 1;
            // CR LF counts as one end: in "[A]\r\nx=1" end is 3 and next becomes 5.
            if (utf8[end] == '\r' && next < utf8.size() && utf8[next] == '\n') ++next;
        }
        const std::string_view line(utf8.data() + start, end - start);
        const std::string_view name = headerName(line);
        if (name.data()) {
            finish(sections);
            sections.push_back({std::string(name), {}, {}});
        }
        if (!sections.empty()) sections.back().text.append(utf8, start, next - start);
        start = next;
    }
    finish(sections);
    return sections;
}
