/*
 * Turns one line of text into a record type and a list of field spans. Classification is handed on
 * to the table's classifier. Splitting is done here: splitFields first deals with an empty
 * delimiter or a field left open by the line above, then lets cutFields cut the rest. Splitting
 * keeps nothing between calls; what one line passes to the next is FieldSplit::openField, which
 * the caller puts into the next line's QuoteRule. Where they are used, withoutRecordEnd comes
 * before the split and extendLastField after it.
 */
#include "document/RecordClassification.h"

#include <algorithm>

#include "document/QuotedText.h"

#include "document/RecordClassifier.h"

int classifyLine(const LoadedFileType& table, std::string_view text) { return table.classifier().classify(text); }

void beginClassificationPass(const LoadedFileType& table) { table.classifier().beginPass(); }

namespace {

// w is the offset just past the field, so an empty field (v == w) gets end = v - 1. Casting before
// subtracting makes w = 0 give -1 instead of wrapping around.
FieldSpan span(std::size_t v, std::size_t w) {
    return {static_cast<std::int64_t>(v), static_cast<std::int64_t>(w) - 1};
}

// Cuts the fields from v on (a field start), as many as fit in fieldCount; returns the
// overflow start. A field open at the end sets out.openField.
std::size_t cutFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount, char quote,
                      std::size_t v, FieldSplit& out) {
    const std::size_t n = text.size();
    // v == n still yields a field: a delimiter at the very end is followed by an empty one. "a,b,"
    // cut at "," gives 0-0, 2-2 and 4-3.
    while (out.fields.size() < fieldCount && v <= n) {
        std::size_t from = v;
        if (quote != 0 && v < n && text[v] == quote) {
            const std::size_t c = QuotedText::closingQuote(text, quote, v + 1);
            if (c == QuotedText::npos) {
                out.openField = static_cast<std::int64_t>(out.fields.size());
                out.fields.push_back(span(v, n));
                // Lies beyond the text because the delimiter is not empty, so the caller finds no
                // overflow to search.
                return n + delimiter.size();
            }
            from = c + 1;
        }
        const std::size_t w = QuotedText::findDelimiter(text, delimiter, from);
        out.fields.push_back(span(v, w));
        v = w + delimiter.size();
    }
    return v;
}

}  // namespace

void splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount, FieldSplit& out,
                 const QuoteRule& rule) {
    out.fields.clear();
    out.firstField = 0;
    out.openField = -1;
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
    const char quote = rule.quote;
    if (quote != 0 && rule.openField >= 0) {
        // A continuation line: the open field goes on from the line's start.
        const auto open = static_cast<std::size_t>(rule.openField);
        out.firstField = std::min(open, fieldCount);
        // Placeholders keep entry j equal to field j: with field 2 open, entries 0 and 1 stand for
        // fields on earlier lines and the cut below goes on at entry 2.
        out.fields.assign(out.firstField, FieldSpan{});
        if (open >= fieldCount) {  // the open field is overflow: so is the line
            out.overflowStart = 0;
            if (QuotedText::endsInQuote(text, 0, delimiter, quote, true))
                out.openField = static_cast<std::int64_t>(fieldCount);
            return;
        }
        const std::size_t c = QuotedText::closingQuote(text, quote, 0);
        if (c == QuotedText::npos) {
            out.openField = static_cast<std::int64_t>(out.fields.size());
            out.fields.push_back(span(0, n));
            out.overflowStart = static_cast<std::int64_t>(n + delimiter.size());
            return;
        }
        const std::size_t w = QuotedText::findDelimiter(text, delimiter, c + 1);
        out.fields.push_back(span(0, w));
        v = w + delimiter.size();
    }
    v = cutFields(text, delimiter, fieldCount, quote, v, out);
    out.overflowStart = static_cast<std::int64_t>(v);
    // The overflow's delimiters are not cut, but a quote opened there still runs on.
    if (quote != 0 && !out.endsInQuote() && v <= n && QuotedText::endsInQuote(text, v, delimiter, quote, false))
        out.openField = static_cast<std::int64_t>(fieldCount);
}

std::string_view withoutRecordEnd(std::string_view text, std::string_view recordEnd) {
    if (!recordEnd.empty() && text.ends_with(recordEnd)) text.remove_suffix(recordEnd.size());
    return text;
}

// Expects the field count the split was made with. For "a,b,c" and two fields the overflow starts
// at 4; the last field grows from 2-2 to 2-4 and the overflow start becomes 6, past the size of 5,
// so a second call changes nothing.
void extendLastField(FieldSplit& split, std::size_t fieldCount, std::size_t textSize) {
    if (!split.hasOverflow(fieldCount, textSize)) return;
    split.fields.back().end = static_cast<std::int64_t>(textSize) - 1;
    split.overflowStart = static_cast<std::int64_t>(textSize) + 1;
    if (split.openField == static_cast<std::int64_t>(fieldCount)) split.openField = static_cast<std::int64_t>(fieldCount) - 1;
}

FieldSplit splitFields(std::string_view text, std::string_view delimiter, std::size_t fieldCount,
                       const QuoteRule& rule) {
    FieldSplit split;
    splitFields(text, delimiter, fieldCount, split, rule);
    return split;
}

int caretField(const CaretLineFields& caretLine, std::int64_t column, std::size_t delimiterLength) {
    const std::size_t count = std::min(caretLine.fieldStarts.size(), caretLine.fieldEnds.size());
    const auto length = static_cast<std::int64_t>(delimiterLength);
    // With a one-byte delimiter a field at 0-2 owns columns 0 to 3, and the next one takes over at
    // 4. A negative firstField counts as 0.
    for (std::size_t j = static_cast<std::size_t>(std::max(caretLine.firstField, 0)); j < count; ++j) {
        if (caretLine.fieldStarts[j] <= column && column <= caretLine.fieldEnds[j] + length) {
            return static_cast<int>(j);
        }
    }
    return -1;
}
