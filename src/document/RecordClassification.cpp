#include "document/RecordClassification.h"

#include <cstring>

#include "document/RecordClassifier.h"

int classifyLine(const LoadedFileType& table, std::string_view text) { return table.classifier().classify(text); }

void beginClassificationPass(const LoadedFileType& table) { table.classifier().beginPass(); }

namespace {

// Offset of the first whole delimiter at or after from, or text.size(). Nothing is searched at
// the end of the text: an empty view may have no data pointer, which memchr must not get.
std::size_t findDelimiter(std::string_view text, std::string_view delimiter, std::size_t from) {
    if (from >= text.size()) return text.size();
    if (delimiter.size() == 1) {
        const void* hit = std::memchr(text.data() + from, delimiter[0], text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
    }
    std::size_t hit = text.find(delimiter, from);
    return hit == std::string_view::npos ? text.size() : hit;
}

}  // namespace

void splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount, FieldSplit& out) {
    out.fields.clear();
    const std::size_t n = text.size();
    std::size_t v = 0;
    if (delimiter.empty()) {  // no delimiter to cut at: the whole line is one field
        if (fieldCount > 0) {
            out.fields.push_back({0, static_cast<std::int64_t>(n) - 1});
            v = n + 1;
        }
        out.overflowStart = static_cast<std::int64_t>(v);
        return;
    }
    while (out.fields.size() < fieldCount && v <= n) {
        std::size_t w = findDelimiter(text, delimiter, v);
        out.fields.push_back({static_cast<std::int64_t>(v), static_cast<std::int64_t>(w) - 1});
        v = w + delimiter.size();
    }
    out.overflowStart = static_cast<std::int64_t>(v);
}

FieldSplit splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount) {
    FieldSplit split;
    splitFields(text, delimiter, fieldCount, split);
    return split;
}

int caretField(const CaretLineFields& caretLine, std::int64_t column, std::size_t delimiterLength) {
    const std::size_t count = std::min(caretLine.fieldStarts.size(), caretLine.fieldEnds.size());
    const auto length = static_cast<std::int64_t>(delimiterLength);
    for (std::size_t j = 0; j < count; ++j) {
        if (caretLine.fieldStarts[j] <= column && column <= caretLine.fieldEnds[j] + length) {
            return static_cast<int>(j);
        }
    }
    return -1;
}
