#include "viewer/LineVisualizer.h"

#include <algorithm>

// Eight styles give (8 + 1) / 2 - 1 = 3, so record types 0, 1 and 2 start at styles 0, 3 and 6.
// Small themes step by 1, since the formula would give 0 for two styles.
int LineVisualizer::stride(int styleCount) { return styleCount > 4 ? (styleCount + 1) / 2 - 1 : 1; }

void LineVisualizer::prepareIndicator(const Editor& editor) {
    editor.indicSetStyle(kInvalidFieldIndicator, sci::INDIC_SQUIGGLEPIXMAP);
    editor.indicSetFore(kInvalidFieldIndicator, kInvalidFieldColour);
    editor.setIndicatorCurrent(kInvalidFieldIndicator);
    editor.setIndicatorValue(1);
}

// The problems found for the line's fields: each field marked from its first to its last byte
// (an empty field, which has none, by the byte where it would be); a field-count problem from
// its column to the end of the line (missing fields: the line's last byte).
void LineVisualizer::markProblems(Editor::Position lineStart, std::string_view text, bool caretLine,
                                  CaretLineFields& caretFields) {
    const auto length = static_cast<Editor::Position>(text.size());
    for (const FieldProblem& problem : problems_) {
        const bool ofField = problem.field < split_.fields.size() && problem.column == split_.fields[problem.field].start;
        Editor::Position from = problem.column;
        Editor::Position to = ofField ? split_.fields[problem.field].end + 1 : length;
        if (to <= from) {
            if (from >= length) from = length - 1;
            to = from + 1;
        }
        if (from >= 0 && to <= length) addMark(lineStart + from, lineStart + to);
        if (caretLine)
            caretFields.problems.push_back({ofField ? static_cast<int>(problem.field) : -1, problem.text});
    }
}

void LineVisualizer::startLineMarks(Editor::Position from, Editor::Position to) {
    markLine_ = {from, to};
    marks_.clear();
}

void LineVisualizer::addMark(Editor::Position from, Editor::Position to) { marks_.push_back({from, to}); }

void LineVisualizer::readHeldMarks(const Editor& editor, Editor::Position from, Editor::Position to) {
    held_.clear();
    heldNext_ = 0;
    for (Editor::Position pos = from; pos < to;) {
        const int value = editor.indicatorValueAt(kInvalidFieldIndicator, pos);
        Editor::Position end = std::min(editor.indicatorEnd(kInvalidFieldIndicator, pos), to);
        // Scintilla answers 0 for an indicator the document never had.
        if (end <= pos) end = to;
        if (value != 0) held_.push_back({pos, end, value});
        pos = end;
    }
}

bool LineVisualizer::lineHoldsMarks() {
    while (heldNext_ < held_.size() && held_[heldNext_].to <= markLine_.from) ++heldNext_;
    std::size_t k = 0;
    for (std::size_t h = heldNext_; h < held_.size() && held_[h].from < markLine_.to; ++h) {
        const MarkRange run{std::max(held_[h].from, markLine_.from), std::min(held_[h].to, markLine_.to),
                            held_[h].value};
        if (k >= marks_.size() || !(run == marks_[k])) return false;
        ++k;
    }
    return k == marks_.size();
}

void LineVisualizer::finishLineMarks(const Editor& editor) {
    if (markLine_.to <= markLine_.from) return;
    // Overlapping and touching marks are one run in the editor.
    std::sort(marks_.begin(), marks_.end(), [](const MarkRange& a, const MarkRange& b) { return a.from < b.from; });
    std::size_t kept = 0;
    for (const MarkRange& mark : marks_) {
        if (kept > 0 && mark.from <= marks_[kept - 1].to) {
            marks_[kept - 1].to = std::max(marks_[kept - 1].to, mark.to);
        } else {
            marks_[kept++] = mark;
        }
    }
    marks_.resize(kept);
    if (!lineHoldsMarks()) {
        editor.indicatorClearRange(markLine_.from, markLine_.to - markLine_.from);
        for (const MarkRange& mark : marks_) editor.indicatorFillRange(mark.from, mark.to - mark.from);
    }
    markLine_ = {0, 0};
}

namespace {

// The slot a record type is drawn with and where its rotation starts.
struct ThemeChoice {
    const ThemeSlot* slot;
    int offset;
};

ThemeChoice chooseTheme(const RecordTypeInfo& recordType, const std::vector<ThemeSlot>& themes,
                        std::wstring_view documentTheme, int offset) {
    if (recordType.theme.empty() || recordType.theme == documentTheme) return {&themes[0], offset};
    for (const ThemeSlot& slot : themes) {
        if (slot.name == recordType.theme) return {&slot, 0};
    }
    return {&themes[0], offset};  // the record type's theme did not load
}

}  // namespace

void LineVisualizer::visualizeLines(const Editor& editor, const LoadedFileType& table,
                                    std::string_view delimiter, const std::vector<ThemeSlot>& themes,
                                    std::wstring_view documentTheme, Editor::Line first, Editor::Line end,
                                    CaretLineFields& caretLine, QuoteCheckpoints* quotes,
                                    const FieldValidator* validator) {
    caretLine.reset();
    if (!editor || delimiter.empty() || themes.empty() || themes[0].styleCount < 1) return;
    if (quotes && !quotes->syntax().quotes()) quotes = nullptr;
    const int step = stride(themes[0].styleCount);
    end = std::min(end, editor.lineCount());
    // Marks are kept right even without checks: they go when the last validation does.
    const bool validate = validator && !validator->empty();
    if (validator) {
        prepareIndicator(editor);
        const Editor::Line from = std::max<Editor::Line>(first, 0);
        if (from < end) readHeldMarks(editor, editor.positionFromLine(from), editor.lineEndPosition(end - 1));
    }
    const Editor::Line caretLineNumber = editor.lineFromPosition(editor.getCurrentPos());
    buffer_.resize(static_cast<std::size_t>(kMaxLineLength) + 1);
    beginClassificationPass(table);
    const Editor::Position styledBefore = editor.getEndStyled();
    // The record the next line continues, carried from line to line while the lines follow
    // each other; found afresh from the record's first line otherwise.
    RecordContinuation carried;
    Editor::Line carriedFor = -1;
    // The same for records that lines of a continuing record type (BAI2's 88) go on with.
    const bool continuations = hasContinuingRecordTypes(table);
    ContinuedRecord chain;
    Editor::Line chainFor = -1;

    for (Editor::Line a = std::max<Editor::Line>(first, 0); a < end; ++a) {
        if (validator) finishLineMarks(editor);  // the line before
        QuoteRule rule;
        int i = -1;
        Editor::Line continuedFrom = -1;
        if (quotes) {
            if (carriedFor != a) carried = continuationAt(editor, *quotes, table, a, kMaxLineLength);
            carriedFor = -1;
            rule = {quotes->syntax().quote, carried.openField};
            continuedFrom = carried.firstLine;
            i = carried.recordType;
        }
        if (editor.lineLength(a) > kMaxLineLength) continue;
        editor.getLine(a, buffer_.data());
        const Editor::Position s = editor.positionFromLine(a);
        const Editor::Position e = editor.lineEndPosition(a);
        const std::string_view text(buffer_.data(), static_cast<std::size_t>(std::max<Editor::Position>(e - s, 0)));
        if (validator && e > s) startLineMarks(s, e);
        if (continuedFrom < 0) {
            if (e <= s) continue;
            i = classifyLine(table, text);
        }
        // A line going on with the record above is cut as that record's next fields.
        int codeType = -1;
        std::size_t nextField = 0;
        RecordLine place;  // a record of one line, unless lines go on with it
        if (continuations) {
            // A line inside a quote is a line of its quoted record, whatever its text.
            const bool inQuote = continuedFrom >= 0;
            const ContinuedRecord at =
                chainFor == a ? chain : continuedRecordAt(editor, table, delimiter, a, kMaxLineLength, quotes);
            chain = inQuote ? continuedAfterQuoted(at, table, delimiter, text, carried.openField)
                            : continuedAfter(at, table, delimiter, i, text, a);
            chainFor = a + 1;
            if (validate)
                place = recordLineOf(at, chain, table, inQuote ? -1 : i,
                                     nextRecordTypeOfLine(editor, table, a + 1, kMaxLineLength, quotes, nextLineText_));
            if (!inQuote && at.takes(table, i)) {
                codeType = i;
                i = at.recordType;
                nextField = at.nextField;
                continuedFrom = at.firstLine;
            }
        }
        const std::size_t fieldCount =
            i < 0 ? 0 : table.recordTypes[static_cast<std::size_t>(i)].fieldLabels.size();
        const bool toEnd = i >= 0 && table.recordTypes[static_cast<std::size_t>(i)].lastFieldToEnd;
        // The record end (BAI2's "/") is no part of any field: it stays unstyled.
        const std::string_view fieldsText = withoutRecordEnd(text, table.recordEnd);
        std::size_t codeLength = 0;
        auto cut = [&] {
            if (codeType >= 0)
                codeLength = splitContinuedLine(fieldsText, delimiter, fieldCount, nextField, rule.quote, split_);
            else
                splitFields(fieldsText, delimiter, fieldCount, split_, rule);
            if (toEnd && split_.firstField < fieldCount) extendLastField(split_, fieldCount, fieldsText.size());
        };
        if (quotes) {
            cut();
            // The next line goes on with this record when this one ends inside a quote. The
            // quote states read the record end too: when one was cut off, they tell, with the
            // field open taken as the first (as read afresh from the record's first line).
            carriedFor = a + 1;
            carried = {};
            if (split_.endsInQuote() || fieldsText.size() != text.size()) {
                const QuoteState next = quotes->stateAt(editor, a + 1);
                if (next.continues())
                    carried = {next.recordStart, i, split_.endsInQuote() ? split_.openField : 0};
            }
        }
        if (i < 0) continue;

        const RecordTypeInfo& recordType = table.recordTypes[static_cast<std::size_t>(i)];
        const ThemeChoice theme = chooseTheme(recordType, themes, documentTheme, i * step);
        const bool isCaretLine = a == caretLineNumber;
        // The line ends inside a quote that the line limit closed: no line continues it.
        const bool capped = quotes && split_.endsInQuote() && carried.firstLine < 0;
        if (isCaretLine) {
            caretLine.recordType = i;
            caretLine.lineStart = s;
            caretLine.lineEnd = e;
            caretLine.fieldStarts.assign(fieldCount, 0);
            caretLine.fieldEnds.assign(fieldCount, 0);
            caretLine.continuedFrom = continuedFrom;
            caretLine.continuationType = codeType;
            caretLine.quoteCapped = capped;
        }
        // A field the line limit closed (a stray quote) is marked from where it stands on this
        // line to the line's end, as an invalid field is.
        if (validator && capped) {
            const auto open = static_cast<std::size_t>(split_.openField);
            const auto from = static_cast<Editor::Position>(open < split_.fields.size() ? split_.fields[open].start
                                                                                         : split_.overflowStart);
            const auto to = static_cast<Editor::Position>(fieldsText.size());
            if (from >= 0 && to > from) addMark(s + from, s + to);
        }
        if (fieldCount == 0 && !validate) continue;

        if (!quotes) cut();
        if (validate) {
            problems_.clear();
            // Only the caret line's problems are told; the others are marked.
            validator->checkLine(i, fieldsText, delimiter, split_, rule, problems_, place, isCaretLine);
            markProblems(s, fieldsText, isCaretLine, caretLine);
        }
        if (fieldCount == 0) continue;
        if (isCaretLine) {
            caretLine.firstField = static_cast<int>(split_.firstField);
            caretLine.codeLength = static_cast<std::int32_t>(codeLength);
        }
        // A comma can move between a quoted field and a delimiter with an edit: on a quoted
        // file type the bytes between the fields go back to style 0, so no delimiter keeps the
        // colour of the field it was in. Only those bytes: styles that do not change cost the
        // editor nothing, while a line set to 0 and coloured again would change on every pass.
        Editor::Position plainFrom = 0;
        auto plainUpTo = [&](Editor::Position to) {
            if (quotes && to > plainFrom) {
                editor.startStyling(s + plainFrom);
                editor.setStyling(to - plainFrom, 0);
            }
            plainFrom = std::max(plainFrom, to);
        };
        if (codeType >= 0 && codeLength > 0) {
            // The record code is the continuing record type's own first field.
            const RecordTypeInfo& codeRecordType = table.recordTypes[static_cast<std::size_t>(codeType)];
            const ThemeChoice codeTheme = chooseTheme(codeRecordType, themes, documentTheme, codeType * step);
            const int codeStyle = !codeRecordType.fieldStyles.empty() && codeRecordType.fieldStyles[0] >= 0
                                      ? codeRecordType.fieldStyles[0]
                                      : codeTheme.offset % codeTheme.slot->styleCount + codeTheme.slot->firstStyle;
            editor.startStyling(s);
            editor.setStyling(static_cast<Editor::Position>(codeLength), codeStyle);
            plainFrom = static_cast<Editor::Position>(codeLength);
        }
        for (std::size_t j = split_.firstField; j < split_.fields.size(); ++j) {
            const FieldSpan& field = split_.fields[j];
            if (isCaretLine) {
                caretLine.fieldStarts[j] = static_cast<std::int32_t>(field.start);
                caretLine.fieldEnds[j] = static_cast<std::int32_t>(field.end);
            }
            const Editor::Position width = field.end - field.start + 1;
            if (width <= 0) continue;
            const int fieldStyle = j < recordType.fieldStyles.size() ? recordType.fieldStyles[j] : -1;
            const int style =
                fieldStyle >= 0
                    ? fieldStyle
                    : (theme.offset + static_cast<int>(j)) % theme.slot->styleCount + theme.slot->firstStyle;
            plainUpTo(field.start);
            editor.startStyling(s + field.start);
            editor.setStyling(width, style);
            plainFrom = std::max<Editor::Position>(plainFrom, field.end + 1);
        }
        const bool overflow = split_.hasOverflow(fieldCount, fieldsText.size());
        plainUpTo(overflow ? static_cast<Editor::Position>(split_.overflowStart) : e - s);
        if (overflow) {
            // The overflow and one position more: the first end-of-line character.
            editor.startStyling(s + split_.overflowStart);
            editor.setStyling(static_cast<Editor::Position>(text.size()) - split_.overflowStart + 1,
                              theme.slot->firstStyle - 1);
        }
    }
    if (validator) finishLineMarks(editor);
    // The editor takes the text before its end-of-styling position as styled and, from
    // there, has the host's lexer style the rest, through the whole document when idle
    // styling is on: a new round of that after every refresh, since styling the visible lines
    // left the position at their last field. Nothing before the old position lost its styles.
    if (editor.getEndStyled() < styledBefore) editor.startStyling(styledBefore);
}
