#include "extraction/ExtractionEngine.h"

#include <algorithm>
#include <cstring>

#include "config/TextConvert.h"
#include "document/ContinuedRecord.h"
#include "document/QuotedText.h"
#include "document/RecordClassification.h"
#include "host/DocumentLines.h"

std::wstring convertEscapes(std::wstring_view text) {
    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L't')) {
            result.push_back(text[i + 1] == L'n' ? L'\n' : L'\t');
            ++i;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

namespace {

// Length of the white-space character that starts at text[i], 0 when there is none there.
size_t spaceAt(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    unsigned b0 = byte(i);
    if (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
    unsigned b1 = byte(i + 1), b2 = byte(i + 2);
    if (b0 == 0xC2 && b1 == 0xA0) return 2;                // U+00A0
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;  // U+1680
    if (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) && b2 >= 0x80)
        return 3;                                          // U+2000-200A, 2028, 2029, 202F
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;  // U+205F
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;  // U+3000
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return 3;  // U+FEFF
    return 0;
}

// Length of the white-space character that ends text at its end, 0 when there is none.
size_t spaceBefore(std::string_view text) {
    size_t n = text.size();
    for (size_t width = 1; width <= 3 && width <= n; ++width) {
        if (spaceAt(text, n - width) == width) return width;
    }
    return 0;
}

}  // namespace

std::string_view trimWhiteSpace(std::string_view text) {
    while (size_t width = spaceAt(text, 0)) text.remove_prefix(width);
    while (size_t width = spaceBefore(text)) text.remove_suffix(width);
    return text;
}

void computeFieldBounds(std::string_view line, std::string_view delimiter, int fieldCount,
                        LineFieldBounds& bounds, char quote) {
    bounds.starts.clear();
    bounds.ends.clear();
    const size_t length = line.size();
    const size_t d = delimiter.size();
    if (d == 0) return;
    if (quote != 0) {
        const FieldSplit split =
            splitFields(line, delimiter, static_cast<std::size_t>(std::max(fieldCount, 0)), QuoteRule{quote, -1});
        for (const FieldSpan& field : split.fields) {
            if (field.start >= static_cast<std::int64_t>(length) && length > 0) break;  // as the walk below
            bounds.starts.push_back(static_cast<int>(field.start));
            bounds.ends.push_back(static_cast<int>(field.end));
        }
        return;
    }
    const char* data = line.data();
    size_t p = 0;
    for (int k = 0; p < length && k < fieldCount; ++k) {
        size_t q;
        if (d == 1) {
            const void* found = std::memchr(data + p, delimiter[0], length - p);
            q = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : std::string_view::npos;
        } else {
            q = line.find(delimiter, p);
        }
        bounds.starts.push_back(static_cast<int>(p));
        if (q == std::string_view::npos) {
            bounds.ends.push_back(static_cast<int>(length) - 1);
            p = length + d;
        } else {
            bounds.ends.push_back(static_cast<int>(q) - 1);
            p = q + d;
        }
    }
}

std::vector<LineItem> lineItemsForRun(const std::vector<LineItem>& lineItems) {
    std::vector<LineItem> items;
    for (const LineItem& item : lineItems) {
        if (item.recordType < 0 || item.field < 0) continue;
        items.push_back(
            {convertEscapes(item.prefix), item.recordType, item.field, convertEscapes(item.suffix)});
    }
    return items;
}

std::vector<ExtractionItem> extractionItems(const std::vector<LineItem>& runItems) {
    std::vector<ExtractionItem> items;
    for (const LineItem& item : runItems) {
        if (item.recordType < 0 || item.field < 0) continue;
        items.push_back({item.recordType, item.field, wideToUtf8(item.prefix), wideToUtf8(item.suffix)});
    }
    return items;
}

namespace {

// A piece of a record: the text of one of its lines that holds its fields from firstField on
// (the whole first line, the text after a continuation line's record code). A continuation
// line without a delimiter holds none.
struct RecordPiece {
    std::string_view text;
    int firstField = 0;
    bool hasFields = true;
};

// Appends the values of one classified record (one piece, or several when lines went on with
// it); returns whether it produced output. A field's value comes from the last piece starting at
// or before it. Bounds are cut only as far as the last field an item of the record type names
// (boundsNeeded): the fields before it come out the same as with every label cut.
bool extractRecord(const std::vector<RecordPiece>& pieces, int recordType, const std::vector<ExtractionItem>& items,
                   bool trimSpaces, std::string_view delimiter, int fieldCount, int boundsNeeded,
                   LineFieldBounds& bounds, ExtractionOutput& output, char quote, bool unquote, std::string& scratch,
                   bool lastFieldToEnd) {
    std::size_t boundsOf = pieces.size();  // the piece bounds were cut from
    bool produced = false;
    for (const ExtractionItem& item : items) {
        if (item.recordType != recordType || item.field >= fieldCount) continue;
        std::size_t k = pieces.size() - 1;
        while (k > 0 && pieces[k].firstField > item.field) --k;
        const RecordPiece& piece = pieces[k];
        const std::string_view line = piece.text;
        const int field = item.field - piece.firstField;
        // A field the line does not reach has the empty value, as an empty field has.
        std::string_view value;
        if (piece.hasFields) {
            if (boundsOf != k) {
                computeFieldBounds(line, delimiter, boundsNeeded - piece.firstField, bounds, quote);
                boundsOf = k;
            }
            if (static_cast<size_t>(field) < bounds.starts.size()) {
                const size_t from = static_cast<size_t>(bounds.starts[field]);
                size_t to = static_cast<size_t>(bounds.ends[field] + 1);
                // The last field of such a record type keeps the rest of the line, delimiters and all.
                if (to > line.size() || (lastFieldToEnd && item.field == fieldCount - 1)) to = line.size();
                if (from < to) value = line.substr(from, to - from);
            }
        }
        if (quote != 0 && unquote && !value.empty() && value[0] == quote) {
            scratch = QuotedText::unquoted(value, quote);
            value = scratch;
        }
        if (trimSpaces) value = trimWhiteSpace(value);
        output.append(item.prefix);
        output.appendValue(value);
        output.append(item.suffix);
        produced = true;
    }
    return produced;
}

bool continuesPrevious(const ExtractionRecordTypes& recordTypes, int recordType) {
    return recordType >= 0 && static_cast<size_t>(recordType) < recordTypes.continuesPrevious.size() &&
           recordTypes.continuesPrevious[static_cast<size_t>(recordType)];
}

// Appends to text, line k's, the lines that a quoted field left open on it goes on to, each
// after its line end; k becomes the last line taken.
void appendQuotedLines(const Editor& editor, const QuoteSyntax& quoting, Editor::Line& k, std::string& text) {
    QuoteState state = stateAfterLine(quoting, {}, k, text);
    while (state.continues() && k + 1 < editor.lineCount()) {
        text += editor.textRange(editor.lineEndPosition(k), editor.positionFromLine(k + 1));
        ++k;
        const std::string more = editor.lineTextWithoutEnd(k);
        text += more;
        state = stateAfterLine(quoting, state, k, more);
    }
}

// The lines after line that go on with its record (of fieldCount fields, not itself a
// continuation), in lines, and the record's pieces after its first one (fields, whose texts
// point into lines); returns how many lines went on with it. A quoted field opened on such a
// line goes on over the lines its quote holds: they are part of that line's piece.
int continuationPieces(const Editor& editor, Editor::Line line, std::string_view first, std::string_view delimiter,
                       const ExtractionRecordTypes& recordTypes, int fieldCount, char quote,
                       std::vector<std::string>& lines, std::vector<RecordPiece>& pieces) {
    const Editor::Line count = editor.lineCount();
    lines.clear();
    auto next = static_cast<int>(fieldsAdded(first, false, delimiter, recordTypes.recordEnd,
                                             static_cast<std::size_t>(std::max(fieldCount, 0)), quote));
    std::vector<int> firstFields;
    Editor::Line at = line + 1;  // the next line to read
    while (at < count && lines.size() < static_cast<std::size_t>(kMaxContinuationLines)) {
        std::string text = editor.lineTextWithoutEnd(at);
        if (text.empty() || !continuesPrevious(recordTypes, recordTypes.classify(text))) break;
        if (quote != 0) appendQuotedLines(editor, recordTypes.quoting, at, text);
        ++at;
        firstFields.push_back(next);
        if (next < fieldCount)
            next += static_cast<int>(fieldsAdded(text, true, delimiter, recordTypes.recordEnd,
                                                 static_cast<std::size_t>(fieldCount - next), quote));
        lines.push_back(std::move(text));
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        RecordPiece piece;
        piece.firstField = firstFields[k];
        piece.hasFields =
            continuedFieldsText(withoutRecordEnd(lines[k], recordTypes.recordEnd), delimiter, piece.text);
        pieces.push_back(piece);
    }
    return static_cast<int>(at - line - 1);
}

}  // namespace

std::string extractText(const Editor& editor, const std::vector<ExtractionItem>& items, bool trimSpaces,
                        std::string_view delimiter, const ExtractionRecordTypes& recordTypes,
                        const ExtractionSink& sink) {
    if (!editor || items.empty() || delimiter.empty()) return {};
    // Room for as much output as there is input.
    ExtractionOutput output(
        sink, static_cast<size_t>(std::min<Editor::Position>(editor.getLength(), Editor::Position{1} << 30)));
    // Lines of any length are extracted; they are read where the document holds them.
    DocumentLines document(editor);
    LineFieldBounds bounds;
    bounds.starts.reserve(64);
    bounds.ends.reserve(64);
    const int typeCount = static_cast<int>(recordTypes.fieldCounts.size());
    // Per record type: how many fields the items need cut (0: no item names it).
    std::vector<int> boundsNeeded(recordTypes.fieldCounts.size(), 0);
    for (const ExtractionItem& item : items) {
        if (item.recordType < 0 || item.recordType >= typeCount) continue;
        int& needed = boundsNeeded[static_cast<size_t>(item.recordType)];
        const int fieldCount = recordTypes.fieldCounts[static_cast<size_t>(item.recordType)];
        // Compared before adding one, so that any int is a field number (past the last: all).
        needed = std::max(needed, item.field < fieldCount ? item.field + 1 : fieldCount);
    }
    const QuoteSyntax& quoting = recordTypes.quoting;
    const char quote = quoting.quotes() ? quoting.quote : '\0';
    std::string record;
    std::vector<std::string> continued;  // lines that went on with the record
    std::vector<RecordPiece> pieces;
    std::string scratch;
    const bool continuations = std::find(recordTypes.continuesPrevious.begin(), recordTypes.continuesPrevious.end(),
                                         true) != recordTypes.continuesPrevious.end();
    const Editor::Line lines = document.count();
    for (Editor::Line line = 0; line < lines; ++line) {
        DocumentLines::Line current = document.at(line);
        if (current.text.empty()) continue;
        std::string_view text = current.text;
        int j = recordTypes.classify(text);
        if (quote != 0) {
            // The record: this line and the lines its open quoted field goes on to.
            QuoteState state = stateAfterLine(quoting, {}, line, text);
            if (state.continues()) {
                record.assign(text);
                while (state.continues() && line + 1 < lines) {
                    const Editor::Position lineEnd = current.start + static_cast<Editor::Position>(current.text.size());
                    record += editor.textRange(lineEnd, current.next);
                    ++line;
                    current = document.at(line);
                    record += current.text;
                    state = stateAfterLine(quoting, state, line, current.text);
                }
                text = record;
            }
        }
        // The lines that go on with the record are part of it (and skipped with it when no item
        // names its record type); a line that neither is named nor may go on gives nothing.
        const bool named = j >= 0 && j < typeCount && boundsNeeded[static_cast<size_t>(j)] != 0;
        const bool mayGoOn = continuations && j >= 0 && j < typeCount && !continuesPrevious(recordTypes, j);
        if (!named && !mayGoOn) continue;
        pieces.assign(1, RecordPiece{withoutRecordEnd(text, recordTypes.recordEnd)});
        if (mayGoOn)
            line += continuationPieces(editor, line, text, delimiter, recordTypes, recordTypes.fieldCounts[j], quote,
                                       continued, pieces);
        if (!named) continue;
        const bool toEnd = static_cast<size_t>(j) < recordTypes.lastFieldToEnd.size() &&
                           recordTypes.lastFieldToEnd[static_cast<size_t>(j)];
        if (extractRecord(pieces, j, items, trimSpaces, delimiter, recordTypes.fieldCounts[j], boundsNeeded[j],
                          bounds, output, quote, recordTypes.unquote, scratch, toEnd)) {
            output.append("\n");
            output.lineDone();
        }
    }
    return output.finish();
}
