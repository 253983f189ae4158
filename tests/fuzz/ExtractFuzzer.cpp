// Extraction over arbitrary text and items, compared with a plain re-reading of the rules:
// every field cut at every delimiter, each item's value (empty for a field the line does not
// reach) wrapped in its prefix and suffix. The text then goes into a new document as the
// plug-in's Extract Data puts it there, which must hold every byte of it (zero bytes and other
// control bytes included).
// Input: a flags byte (lowest bit: trim spaces) and the delimiter, LF; the items separated by
// TAB, LF; then the document text. An item is its record type and field (one byte each, or
// 0xFF followed by a 32-bit number for numbers far outside the file type), then its prefix,
// ':' and its suffix (escape sequences \n and \t as typed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "config/TextConvert.h"
#include "extraction/ExtractionEngine.h"
#include "headless/MemoryDocument.h"

namespace {

constexpr std::size_t kMaxItems = 30;

std::int32_t numberFrom(FuzzInput& part) {
    unsigned char first = part.byte();
    if (first != 0xFF) return static_cast<std::int32_t>(first % 12) - 1;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | part.byte();
    return static_cast<std::int32_t>(value);
}

std::vector<LineItem> itemsOf(std::string_view text) {
    std::vector<LineItem> items;
    for (std::string_view piece : FuzzInput::split(text, '\t')) {
        if (items.size() == kMaxItems) break;
        FuzzInput part(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
        LineItem item;
        item.recordType = numberFrom(part);
        item.field = numberFrom(part);
        std::string_view rest = part.rest();
        std::size_t colon = rest.find(':');
        item.prefix = utf8ToWide(rest.substr(0, colon));
        if (colon != std::string_view::npos) item.suffix = utf8ToWide(rest.substr(colon + 1));
        items.push_back(std::move(item));
    }
    return items;
}

int classify(std::string_view line) {
    unsigned hash = 0;
    for (std::size_t i = 0; i < line.size() && i < 2; ++i)
        hash = hash * 31 + static_cast<unsigned char>(line[i]);
    return static_cast<int>(hash % 7) - 1;  // -1 ... 5: record types 0 ... 4 and one past them
}

// The value of field k, or nothing when the line does not reach it or it starts at the end.
std::optional<std::string_view> plainField(std::string_view line, std::string_view delimiter, std::size_t k) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < k; ++i) {
        std::size_t hit = line.find(delimiter, start);
        if (hit == std::string_view::npos) return std::nullopt;
        start = hit + delimiter.size();
    }
    if (start >= line.size()) return std::nullopt;
    return line.substr(start, line.find(delimiter, start) - start);
}

std::string plainExtraction(MemoryDocument& document, const std::vector<ExtractionItem>& items, bool trim,
                            std::string_view delimiter, const std::vector<int>& fieldCounts) {
    if (items.empty() || delimiter.empty()) return {};
    Editor editor = document.editor();
    std::string out;
    for (Editor::Line line = 0; line < editor.lineCount(); ++line) {
        Editor::Position start = editor.positionFromLine(line);
        std::string_view text = std::string_view(document.text())
                                    .substr(static_cast<std::size_t>(start),
                                            static_cast<std::size_t>(editor.lineEndPosition(line) - start));
        if (text.empty()) continue;
        int type = classify(text);
        if (type < 0 || type >= static_cast<int>(fieldCounts.size())) continue;
        bool produced = false;
        for (const ExtractionItem& item : items) {
            if (item.recordType != type || item.field >= fieldCounts[static_cast<std::size_t>(type)])
                continue;
            // A field the line does not reach has the empty value, as an empty field has.
            std::string_view value = plainField(text, delimiter, static_cast<std::size_t>(item.field))
                                         .value_or(std::string_view());
            out += item.prefix;
            out += trim ? trimWhiteSpace(value) : value;
            out += item.suffix;
            produced = true;
        }
        if (produced) out += '\n';
    }
    return out;
}

void checkTrim(std::string_view text) {
    std::string_view trimmed = trimWhiteSpace(text);
    fuzzCheck(trimmed.empty() || (trimmed.data() >= text.data() &&
                                  trimmed.data() + trimmed.size() <= text.data() + text.size()),
              "trimmed text lies inside the text");
    fuzzCheck(trimWhiteSpace(trimmed) == trimmed, "trimming twice changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::string_view head = input.line();
    const bool trim = !head.empty() && (static_cast<unsigned char>(head.front()) & 1) != 0;
    std::string_view delimiter = head.empty() ? head : head.substr(1);
    const std::vector<LineItem> lineItems = itemsOf(input.line());
    MemoryDocument document(input.rest());

    const std::vector<LineItem> runItems = lineItemsForRun(lineItems);
    for (const LineItem& item : runItems)
        fuzzCheck(item.recordType >= 0 && item.field >= 0, "a run item names a record type and a field");
    const std::vector<ExtractionItem> items = extractionItems(runItems);
    for (const ExtractionItem& item : items) {
        checkTrim(item.prefix);
        checkTrim(item.suffix);
    }

    const std::vector<int> fieldCounts = {1, 3, 5, 8, 12};
    ExtractionRecordTypes recordTypes;
    recordTypes.fieldCounts = fieldCounts;
    recordTypes.classify = classify;
    const std::string text = extractText(document.editor(), items, trim, delimiter, recordTypes);
    const std::string expected = plainExtraction(document, items, trim, delimiter, fieldCounts);
    fuzzCheck(text == expected, "extraction gives the fields the rules name");
    MemoryDocument target("text an earlier run left");
    target.editor().setText(text);
    fuzzCheck(target.text() == expected, "the new document holds every byte of the extraction");
    return 0;
}
