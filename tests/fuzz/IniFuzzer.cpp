// INI files of arbitrary bytes: the parser keeps the text byte for byte, every read agrees
// with a parse of the written text, an edit changes only what it names, and the engine's
// reads and writes on a real file agree with the document's.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "config/IniDocument.h"
#include "config/IniEngine.h"

namespace {

// Every readable value by folded section and key (first spelling wins, as the reads do).
using Values = std::map<std::pair<std::string, std::string>, std::string>;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names as the writes compare them: without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// A name as the reads find it: trimmed of spaces and tabs, ASCII letters in lower case.
std::string folded(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

Values valuesOf(const IniDocument& document) {
    Values values;
    for (const std::string& section : document.sectionNames()) {
        fuzzCheck(document.hasSection(section), "a listed section exists");
        for (const std::string& key : document.keyNames(section)) {
            std::optional<std::string_view> value = document.value(section, key);
            fuzzCheck(value.has_value(), "a listed key has a value");
            fuzzCheck(value->find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
                      "a value holds no line end and no zero byte");
            values.emplace(std::make_pair(folded(section), folded(key)), std::string(*value));
        }
    }
    return values;
}

// The values of after equal those of before, except for the key (or the whole section) named.
void checkOthersKept(const Values& before, const Values& after, std::string_view section,
                     std::optional<std::string_view> key) {
    auto named = [&](const std::pair<std::string, std::string>& name) {
        return name.first == folded(section) && (!key || name.second == folded(*key));
    };
    for (const auto& [name, value] : before) {
        if (named(name)) continue;
        auto found = after.find(name);
        fuzzCheck(found != after.end(), "an edit keeps the other keys");
        fuzzCheck(found->second == value, "an edit keeps the other values");
    }
    for (const auto& entry : after)
        fuzzCheck(named(entry.first) || before.count(entry.first), "an edit adds no other key");
}

// The written text reads as the edited document does.
void checkReparse(const IniDocument& document) {
    fuzzCheck(valuesOf(IniDocument::parse(document.text())) == valuesOf(document),
              "the written text reads as the document");
}

struct Edit {
    std::string section;
    std::string key;
    std::string value;
};

// Names for the edits: mostly an existing section and key, else text from the input.
Edit editFrom(const IniDocument& document, std::string_view bytes) {
    Edit edit;
    std::vector<std::string> sections = document.sectionNames();
    std::string_view tail = bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 24));
    // One input in three names a section and key of its own bytes even when the file has some.
    if (!sections.empty() && bytes.size() % 3 != 0) {
        edit.section = sections[bytes.size() % sections.size()];
        std::vector<std::string> keys = document.keyNames(edit.section);
        edit.key = keys.empty() ? std::string(tail.substr(0, 8)) : keys[bytes.size() % keys.size()];
    } else {
        edit.section = std::string(tail.substr(0, 8));
        edit.key = std::string(tail.substr(tail.size() / 2, 8));
    }
    edit.value = std::string(tail);
    return edit;
}

void checkDocument(std::string_view bytes, const Edit& edit) {
    const IniDocument original = IniDocument::parse(bytes);
    std::string expected = IniDocument::decodeToUtf8(bytes);
    // Text that begins like a byte-order mark is written behind a UTF-8 mark, so it reads back.
    std::string_view start(expected);
    if (start.starts_with("\xEF\xBB\xBF") || start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
        expected.insert(0, "\xEF\xBB\xBF");
    fuzzCheck(original.text() == expected, "an unedited document keeps its text");
    const Values values = valuesOf(original);

    IniDocument document = original;
    if (document.setValue(edit.section, edit.key, edit.value)) {
        std::optional<std::string_view> value = document.value(edit.section, edit.key);
        fuzzCheck(value.has_value(), "a set key reads back");
        if (edit.value.find('\0') == std::string::npos)
            fuzzCheck(*value == edit.value, "a set value reads back as given");
        checkOthersKept(values, valuesOf(document), edit.section, edit.key);
        checkReparse(document);
    } else {
        fuzzCheck(document.text() == original.text(), "a refused edit changes nothing");
    }

    document = original;
    document.removeKey(edit.section, edit.key);
    checkOthersKept(values, valuesOf(document), edit.section, edit.key);
    checkReparse(document);

    document = original;
    document.removeSection(edit.section);
    // Removals take the name exactly as given (a read would also find it trimmed).
    for (const std::string& name : document.sectionNames())
        fuzzCheck(!sameName(name, edit.section), "a removed section is gone");
    checkOthersKept(values, valuesOf(document), edit.section, std::nullopt);
    checkReparse(document);
}

// The engine on a real file answers as the document does, before and after its own writes.
void checkEngine(std::string_view bytes, const Edit& edit, const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    IniEngine engine;
    IniDocument document = IniDocument::parse(bytes);
    fuzzCheck(engine.sectionNames(file) == document.sectionNames(),
              "engine and document list the same sections");
    for (const std::string& section : document.sectionNames())
        fuzzCheck(engine.keyNames(file, section) == document.keyNames(section),
                  "engine and document list the same keys");

    bool written = engine.write(file, edit.section, edit.key, edit.value);
    bool set = document.setValue(edit.section, edit.key, edit.value);
    fuzzCheck(written == set, "the engine writes what the document accepts");
    std::optional<std::string_view> expected = document.value(edit.section, edit.key);
    std::optional<std::string> read = engine.read(file, edit.section, edit.key);
    fuzzCheck(read.has_value() == expected.has_value() && (!read || *read == *expected),
              "the engine reads back what it wrote");

    engine.removeKey(file, edit.section, edit.key);
    document.removeKey(edit.section, edit.key);
    engine.removeSection(file, edit.key);
    document.removeSection(edit.key);
    fuzzCheck(engine.sectionNames(file) == document.sectionNames(),
              "engine and document agree after removals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempFolder folder("tavrel-fuzz-ini");
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Edit edit = editFrom(IniDocument::parse(bytes), bytes);
    checkDocument(bytes, edit);
    if (!folder.path().empty()) checkEngine(bytes, edit, folder.path() / "fuzz.ini");
    return 0;
}
