/*
 * Follows records that spread over several lines, by walking up to the first line and then down
 * again while counting fields. A ContinuedRecord is the state handed from line to line:
 * continuedAfter advances it over a line read by its own text, continuedAfterQuoted over one that
 * starts inside a quote. The editor walks build on these two, and splitContinuedLine uses the
 * resulting nextField to number the fields of a single line. Nothing is remembered between calls,
 * so lines must be fed in document order, each with the state the line before it left.
 */
#include "document/ContinuedRecord.h"

#include <algorithm>
#include <string>

namespace {

// The range test comes first, so an unclassified line (-1) simply counts as not continuing and
// callers can pass a type unchecked.
bool continuing(const LoadedFileType& table, int recordType) {
    return recordType >= 0 && static_cast<std::size_t>(recordType) < table.recordTypes.size() &&
           table.recordTypes[static_cast<std::size_t>(recordType)].continuesPrevious;
}

// Does no range check: the caller must already know that recordType is a valid index, for instance
// from a state whose firstLine is not -1.
std::size_t fieldCountOf(const LoadedFileType& table, int recordType) {
    return table.recordTypes[static_cast<std::size_t>(recordType)].fieldLabels.size();
}

// The number of fields part holds, at most limit.
std::size_t fieldsIn(std::string_view part, std::string_view delimiter, std::size_t limit, char quote) {
    if (limit == 0) return 0;
    return splitFields(part, delimiter, limit, QuoteRule{quote, -1}).fields.size();
}

// Without the delimiter that ends the line as the line is cut, left to right ("C:::" cut at
// "::" ends in the field ":", not in a delimiter).
std::string_view withoutTrailingDelimiter(std::string_view text, std::string_view delimiter) {
    if (delimiter.empty()) return text;
    // The scan steps over whole delimiters from the left, so end is where the last one stops.
    // "A::B::" gives 6, its size, and loses one delimiter; "C:::" gives 3 against a size of 4 and
    // stays whole. With no delimiter end remains npos, which matches no size.
    std::size_t end = std::string_view::npos;
    for (std::size_t hit = text.find(delimiter); hit != std::string_view::npos;
         hit = text.find(delimiter, hit + delimiter.size()))
        end = hit + delimiter.size();
    if (end == text.size()) text.remove_suffix(delimiter.size());
    return text;
}

// The field left open in a quote at the end of a line (text without line end) that stands in
// the record of state at: a line inside a quote (openAtStart >= 0, the field open at its
// start), a continuation line of lineType, or a record's first line; -1 when none is open.
std::int64_t openFieldAfter(const ContinuedRecord& at, const LoadedFileType& table, std::string_view delimiter,
                            int lineType, std::int64_t openAtStart, std::string_view text, FieldSplit& split) {
    const std::string_view fields = withoutRecordEnd(text, table.recordEnd);
    // The quote test comes before the types, since a line inside a quote has no type of its own.
    // In each branch the result is numbered as a field of the record, because splitContinuedLine
    // adds the fields of earlier lines to it.
    if (openAtStart >= 0) {
        if (at.firstLine < 0) return -1;
        splitFields(fields, delimiter, fieldCountOf(table, at.recordType), split, QuoteRule{table.quote, openAtStart});
    } else if (at.takes(table, lineType)) {
        splitContinuedLine(fields, delimiter, fieldCountOf(table, at.recordType), at.nextField, table.quote, split);
    } else if (lineType >= 0 && static_cast<std::size_t>(lineType) < table.recordTypes.size()) {
        splitFields(fields, delimiter, fieldCountOf(table, lineType), split, QuoteRule{table.quote, -1});
    } else {
        return -1;
    }
    return split.openField;
}

// One line of a walk down a record's lines: state and open (the field open at the line's start,
// -1 none) become those after line k, of lineType or, inside a quote (quoted), of the record.
void walkLine(ContinuedRecord& state, std::int64_t& open, const LoadedFileType& table, std::string_view delimiter,
              bool quoted, int lineType, std::string_view text, Editor::Line k, FieldSplit& split) {
    if (quoted) {
        // A quoted line whose open field is unknown is read as going on with field 0. Passing -1
        // would make openFieldAfter treat the line as not quoted.
        const std::int64_t atStart = std::max<std::int64_t>(open, 0);
        open = openFieldAfter(state, table, delimiter, -1, atStart, text, split);
        state = continuedAfterQuoted(state, table, delimiter, text, atStart);
    } else {
        // The open field must be worked out before state is replaced: openFieldAfter needs the
        // state at the start of the line, whose nextField numbers the line's fields.
        open = openFieldAfter(state, table, delimiter, lineType, -1, text, split);
        state = continuedAfter(state, table, delimiter, lineType, text, k);
    }
}

// continuedRecordAt over a document whose quoted fields may hold line breaks: the walk up
// passes over a quoted record's later lines to its first line, and the walk down reads them
// as lines of that record.
ContinuedRecord quotedRecordAt(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                               Editor::Line line, Editor::Position maxLineLength, QuoteCheckpoints& quotes) {
    std::string text;
    Editor::Line first = line - 1;
    int continuations = 0;
    while (first >= 0 && continuations < kMaxContinuationLines) {
        const QuoteState state = quotes.stateAt(editor, first);
        // A line inside a quote jumps straight to its record's first line, which is then tested in
        // turn, as it may itself be a continuation line. Such jumps do not count towards
        // kMaxContinuationLines.
        if (state.continues()) {
            first = state.recordStart;
        } else if (continuing(table, recordTypeOfLine(editor, table, first, maxLineLength, text))) {
            --first;
            ++continuations;
        } else {
            break;
        }
    }
    // Either the top of the document was passed without finding a first line, or the limit was
    // used up. Both leave the line with no record to go on with.
    if (first < 0 || continuations >= kMaxContinuationLines) return {};
    ContinuedRecord state;
    std::int64_t open = -1;  // the field open at the start of line k
    FieldSplit split;
    // The state is still empty at the first line, so that line is exempt from the firstLine test.
    // After it, the walk ends as soon as the record is lost.
    for (Editor::Line k = first; k < line && (k == first || state.firstLine >= 0); ++k) {
        const bool quoted = k > first && quotes.stateAt(editor, k).continues();
        int type = -1;
        // maxLineLength is applied only to lines classified by their own text; a line inside a
        // quote is read whatever its length.
        if (quoted)
            text = editor.lineTextWithoutEnd(k);
        else
            type = recordTypeOfLine(editor, table, k, maxLineLength, text);
        walkLine(state, open, table, delimiter, quoted, type, text, k, split);
    }
    return state;
}

}  // namespace

ContinuedRecord continuedAfterQuoted(const ContinuedRecord& at, const LoadedFileType& table,
                                     std::string_view delimiter, std::string_view text, std::int64_t openField) {
    // Without a record above there is no record type to count fields by, so the state stays empty.
    if (at.firstLine < 0) return {};
    ContinuedRecord next = at;
    const std::size_t fieldCount = fieldCountOf(table, at.recordType);
    const std::string_view part = withoutTrailingDelimiter(withoutRecordEnd(text, table.recordEnd), delimiter);
    const QuoteRule rule{table.quote, std::max<std::int64_t>(openField, 0)};
    // The split numbers fields from the start of the record, so this is a total and not an
    // addition. If field 2 is open and the line is "end",x" with its quote closing after end, it
    // holds fields 2 and 3 and through is 4. The maximum below keeps nextField from going back.
    const std::size_t through = splitFields(part, delimiter, fieldCount, rule).fields.size();
    next.nextField = std::max(next.nextField, std::min(through, fieldCount));
    return next;
}

int nextRecordTypeOfLine(const Editor& editor, const LoadedFileType& table, Editor::Line k,
                         Editor::Position maxLineLength, QuoteCheckpoints* quotes, std::string& text) {
    // The range is checked before the quote state is asked for, and text is cleared so that a
    // caller does not go on with the text of an earlier line.
    if (quotes && quotes->syntax().quotes() && k >= 0 && k < editor.lineCount() &&
        quotes->stateAt(editor, k).continues()) {
        text.clear();
        return -1;
    }
    return recordTypeOfLine(editor, table, k, maxLineLength, text);
}

bool ContinuedRecord::takes(const LoadedFileType& table, int lineType) const {
    // A record that already has kMaxContinuationLines continuation lines takes no more, so the
    // next such line stands on its own.
    return firstLine >= 0 && continuationLines < kMaxContinuationLines && continuing(table, lineType);
}

bool hasContinuingRecordTypes(const LoadedFileType& table) {
    return std::any_of(table.recordTypes.begin(), table.recordTypes.end(),
                       [](const RecordTypeInfo& type) { return type.continuesPrevious; });
}

bool continuedFieldsText(std::string_view text, std::string_view delimiter, std::string_view& fields) {
    fields = {};
    // text is a view passed by value, so a caller may pass the same variable as text and fields,
    // as fieldsAdded does. "88,A,B" gives "A,B".
    const std::size_t code = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    if (code == std::string_view::npos) return false;
    fields = text.substr(code + delimiter.size());
    return true;
}

std::size_t fieldsAdded(std::string_view text, bool continuation, std::string_view delimiter,
                        std::string_view recordEnd, std::size_t limit, char quote) {
    // The trailing delimiter goes before the record code is looked for. "88," becomes "88", which
    // has no delimiter left and adds 0 fields, while "88,A,B," adds 2.
    std::string_view part = withoutTrailingDelimiter(withoutRecordEnd(text, recordEnd), delimiter);
    if (continuation && !continuedFieldsText(part, delimiter, part)) return 0;
    return fieldsIn(part, delimiter, limit, quote);
}

ContinuedRecord continuedAfter(const ContinuedRecord& at, const LoadedFileType& table, std::string_view delimiter,
                               int lineType, std::string_view text, Editor::Line line) {
    // An unclassified line ends the record, so a continuation line below it finds nothing to go on
    // with.
    if (lineType < 0 || static_cast<std::size_t>(lineType) >= table.recordTypes.size()) return {};
    // For a record type of 5 fields, "16,A,B," leaves nextField at 3, "88,C,D" raises it to 5, and
    // a further "88,E" only raises continuationLines to 2. The limit passed to fieldsAdded keeps
    // nextField from exceeding the field count.
    if (at.takes(table, lineType)) {
        ContinuedRecord next = at;
        ++next.continuationLines;
        const std::size_t fieldCount = fieldCountOf(table, at.recordType);
        if (next.nextField < fieldCount)
            next.nextField +=
                fieldsAdded(text, true, delimiter, table.recordEnd, fieldCount - next.nextField, table.quote);
        return next;
    }
    if (continuing(table, lineType)) return {};  // a record of its own that nothing goes on with
    const std::size_t fieldCount = fieldCountOf(table, lineType);
    return {line, lineType, fieldsAdded(text, false, delimiter, table.recordEnd, fieldCount, table.quote), 0};
}

RecordLine recordLineOf(const ContinuedRecord& at, const ContinuedRecord& after, const LoadedFileType& table,
                        int lineType, int nextType) {
    RecordLine place;
    place.continuation = at.takes(table, lineType);
    // nextLineField is set only when the next line goes on with this record; otherwise it keeps
    // its default.
    if (after.takes(table, nextType)) place.nextLineField = after.nextField;
    return place;
}

int recordTypeOfLine(const Editor& editor, const LoadedFileType& table, Editor::Line k,
                     Editor::Position maxLineLength, std::string& text) {
    text.clear();
    // The length is tested before the text is fetched, so an overlong line is never copied out of
    // the editor.
    if (k < 0 || k >= editor.lineCount() || editor.lineLength(k) > maxLineLength) return -1;
    text = editor.lineTextWithoutEnd(k);
    return text.empty() ? -1 : classifyLine(table, text);
}

ContinuedRecord continuedRecordAt(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                                  Editor::Line line, Editor::Position maxLineLength, QuoteCheckpoints* quotes) {
    if (quotes && quotes->syntax().quotes()) return quotedRecordAt(editor, table, delimiter, line, maxLineLength, *quotes);
    auto typeOf = [&](Editor::Line k, std::string& text) { return recordTypeOfLine(editor, table, k, maxLineLength, text); };
    std::string text;
    // Up over the continuation lines to the record's first line.
    Editor::Line first = line - 1;
    while (first >= 0 && line - 1 - first < kMaxContinuationLines && continuing(table, typeOf(first, text))) --first;
    // The walk stopped above the top of the document or at the limit, so no first line was found
    // within reach.
    if (first < 0 || line - 1 - first >= kMaxContinuationLines) return {};
    const int firstType = typeOf(first, text);
    // Starting from an empty state makes this line open a record of its own. If it is unclassified
    // the state stays empty and the loop below does not run.
    ContinuedRecord state = continuedAfter({}, table, delimiter, firstType, text, first);
    for (Editor::Line k = first + 1; k < line && state.firstLine >= 0; ++k) {
        const int type = typeOf(k, text);
        state = continuedAfter(state, table, delimiter, type, text, k);
    }
    return state;
}

Editor::Line openRecordStart(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                             Editor::Line last, Editor::Position maxLineLength, QuoteCheckpoints* quotes) {
    if (last < 0 || !hasContinuingRecordTypes(table)) return -1;
    // The state at last + 1 depends only on the lines above it, so that line need not exist yet.
    const ContinuedRecord after = continuedRecordAt(editor, table, delimiter, last + 1, maxLineLength, quotes);
    return after.firstLine >= 0 && after.continuationLines < kMaxContinuationLines ? after.firstLine : -1;
}

Editor::Line recordLineOfField(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                               Editor::Line first, std::size_t field, Editor::Position maxLineLength,
                               QuoteCheckpoints* quotes) {
    if (quotes && !quotes->syntax().quotes()) quotes = nullptr;
    std::string text;
    FieldSplit split;
    const int firstType = recordTypeOfLine(editor, table, first, maxLineLength, text);
    ContinuedRecord state;
    std::int64_t open = -1;
    walkLine(state, open, table, delimiter, false, firstType, text, first, split);
    Editor::Line found = first;
    // With nextField 3 after the first line, field 2 is found there, while field 3 needs the next
    // line. If the record ends before it reaches the field, the last line that belongs to it is
    // returned.
    for (Editor::Line k = first + 1; k < editor.lineCount() && state.nextField <= field; ++k) {
        // A line inside a quote is a line of the record whatever its text.
        const bool quoted = quotes && quotes->stateAt(editor, k).continues();
        int type = -1;
        if (quoted) {
            text = editor.lineTextWithoutEnd(k);
        } else {
            type = recordTypeOfLine(editor, table, k, maxLineLength, text);
            // The type is checked against the state before found moves on, so a line that starts
            // another record is not returned.
            if (!state.takes(table, type)) break;
        }
        found = k;
        walkLine(state, open, table, delimiter, quoted, type, text, k, split);
    }
    return found;
}

std::size_t splitContinuedLine(std::string_view text, std::string_view delimiter, std::size_t fieldCount,
                               std::size_t nextField, char quote, FieldSplit& out) {
    const std::size_t placeholders = std::min(nextField, fieldCount);
    // The minimum turns npos into the text's size. A delimiter that is found starts before the
    // end, so a code equal to the size means there is none.
    const std::size_t code = delimiter.empty() ? text.size() : std::min(text.find(delimiter), text.size());
    const std::size_t restStart = code + delimiter.size();
    if (code == text.size()) {  // the record code alone: no field of the record on this line
        out.fields.assign(placeholders, FieldSpan{});
        out.firstField = placeholders;
        out.openField = -1;
        out.overflowStart = static_cast<std::int64_t>(text.size()) + 1;
        return code;
    }
    // Only the fields the record still lacks are asked for, so that further ones on the line count
    // as overflow.
    splitFields(text.substr(restStart), delimiter, fieldCount - placeholders, out, QuoteRule{quote, -1});
    const auto shift = static_cast<std::int64_t>(restStart);
    // The split saw only the text after the code, so its offsets are moved back to the whole line.
    // In "88,C,D" the rest starts at 3, and the starts 0 and 2 become 3 and 5.
    for (FieldSpan& field : out.fields) {
        field.start += shift;
        field.end += shift;
    }
    // Inserted after the shift, so the placeholders keep their default bounds. With nextField 3, C
    // becomes field 3 and D field 4, and openField below is raised by the same 3.
    out.fields.insert(out.fields.begin(), placeholders, FieldSpan{});
    out.firstField = placeholders;
    out.overflowStart += shift;
    if (out.openField >= 0) out.openField += static_cast<std::int64_t>(placeholders);
    return code;
}
