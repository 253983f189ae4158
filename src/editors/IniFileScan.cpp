/*
 * Splits INI text into sections, keys and lines without "=", keeping repeats in file order, and
 * finds sections and keys by name. Each scan discards the previous result, so pointers the lookups
 * returned must not be used after the next one.
 */
#include "editors/IniFileScan.h"

#include <string_view>

#include "config/IniDocument.h"
#include "config/IniQuoting.h"
#include "config/TextConvert.h"

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

void IniFileScan::scan(std::string_view bytes) {
    sections_.clear();
    strayLines_.clear();
    const std::string text = IniDocument::decodeToUtf8(bytes);
    Section* current = nullptr;
    Section preamble;  // keys before the first header belong to no section
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        // CR LF counts as one line end, as does a lone CR or LF, which keeps the line numbers
        // right. On a last line without a line end, pos goes past the size and the loop stops.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
        const std::string_view content = trim(line);
        if (content.empty() || content.front() == ';') continue;
        if (content.front() == '[') {
            const size_t close = content.find(']');
            // Without a "]" the name runs to the end of the line, so "[Orders" still opens Orders.
            const std::string_view name = content.substr(1, close == std::string_view::npos ? content.npos : close - 1);
            sections_.push_back({std::string(iniUnquoted(trim(name))), number, {}});
            // Set again after every push_back, which may move the sections and leave the older
            // pointer dangling.
            current = &sections_.back();
            continue;
        }
        // The first "=" divides the line: "a = b=c" gives the name a and the raw value " b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            strayLines_.push_back({current ? current->name : std::string(), std::string(content), number});
            continue;
        }
        (current ? current : &preamble)
            ->keys.push_back({std::string(iniUnquoted(trim(line.substr(0, equals)))), std::string(line.substr(equals + 1)),
                              number});
    }
}

const IniFileScan::Section* IniFileScan::section(const std::string& name) const {
    for (const Section& section : sections_) {
        if (equalsIgnoreAsciiCase(section.name, name)) return &section;
    }
    return nullptr;
}

const IniFileScan::Key* IniFileScan::key(const std::string& sectionName, const std::string& name) const {
    // Only the first section of that name is searched; a key that stands only in a later duplicate
    // is not found.
    const Section* found = section(sectionName);
    if (found == nullptr) return nullptr;
    for (const Key& key : found->keys) {
        if (equalsIgnoreAsciiCase(key.name, name)) return &key;
    }
    return nullptr;
}

