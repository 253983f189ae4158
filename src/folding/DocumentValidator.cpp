/*
 * Finds field errors and control-total errors in one pass over the lines. A line is classified,
 * cut into fields and given to the field validator; then it opens, feeds or closes fold blocks,
 * whose accumulators are compared with the end record. When some record type continues the
 * previous record, a line waits in the pass until the next one settles its place, so its errors
 * come one call later. The order of calls is begin, addLine for the lines from top to bottom,
 * finish. A false from the sink travels up through the callers and can leave a line half handled,
 * so start again with begin after it.
 */
#include "folding/DocumentValidator.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "config/TextConvert.h"
#include "document/DocumentQuotes.h"
#include "document/QuoteState.h"
#include "document/RecordClassification.h"
#include "folding/FoldBlockStack.h"
#include "folding/FoldLevels.h"
#include "folding/FoldStructs.h"
#include "model/ExactDecimal.h"
#include "model/FileTypes.h"

namespace {

// What one check has gathered over the lines of its block so far.
struct Accumulator {
    // Used by both count kinds; a Sum check leaves it at 0 and fills the decimal below instead.
    std::int64_t count = 0;
    ExactDecimal sum;
    std::string notNumber;  // the first summed field that is no number, described
};

// Any index outside the table, -1 for a line without a type included, gives an empty label. The
// sign is tested before the cast, which would turn -1 into a huge index.
std::string labelOf(const LoadedFileType& table, int recordType) {
    if (recordType < 0 || static_cast<std::size_t>(recordType) >= table.recordTypes.size()) return {};
    return wideToUtf8(table.recordTypes[static_cast<std::size_t>(recordType)].label);
}

// field is 0-based, but the fallback name is 1-based like the fields in _Checks: index 4 of a type
// with three labels becomes "F5".
std::string fieldLabelOf(const LoadedFileType& table, int recordType, std::size_t field) {
    if (recordType < 0 || static_cast<std::size_t>(recordType) >= table.recordTypes.size()) return {};
    const std::vector<std::wstring>& labels = table.recordTypes[static_cast<std::size_t>(recordType)].fieldLabels;
    return field < labels.size() ? wideToUtf8(labels[field]) : "F" + std::to_string(field + 1);
}

// A span's end is inclusive, hence the + 1: start 5 and end 7 give three bytes. A field the split
// did not reach gives an empty view, so callers that must tell missing from empty compare with
// split.fields.size() themselves. The result points into text and lives no longer than it.
std::string_view fieldText(std::string_view text, const FieldSplit& split, std::size_t field) {
    if (field >= split.fields.size()) return {};
    const FieldSpan& span = split.fields[field];
    return text.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.end - span.start + 1));
}

}  // namespace

std::vector<BlockChecks> loadBlockChecks(std::string_view section) {
    std::vector<BlockChecks> result;
    for (AppliedFoldBlock& block : FoldStructs::loadFoldBlocks(section)) {
        // Parsed before the block is moved from on the next line. A parse error stays in the
        // list's error and does not drop the block, so the result keeps one entry per fold block.
        ControlCheckList checks = parseControlChecks(block.checksText);
        result.push_back({std::move(block), std::move(checks)});
    }
    return result;
}

// An open block: its header line and, when it declares checks, one accumulator per check.
struct DocumentValidator::Frame {
    int block = 0;
    std::int64_t headerLine = 0;
    // Parallel to the checks of blocks_[block]: totals[c] belongs to checks[c]. It is empty for a
    // block without checks.
    std::vector<Accumulator> totals;
};

// The state of one pass, replaced as a whole by begin so that nothing of an earlier document
// carries over. The block indexes the stack returns are used directly on blocks_, which works
// because applied_ is built in the same order.
struct DocumentValidator::Pass {
    Pass(const std::vector<AppliedFoldBlock>& blocks, int recordTypes) : stack(blocks, recordTypes) {}

    FoldBlockStack stack;
    std::vector<Frame> frames;  // parallel to the stack's open blocks
    QuoteState quoteState;
    std::vector<FieldProblem> problems;
    FieldSplit split;
    // Kept apart from split because sums cut a line up to the highest summed field and by its own
    // record type, whereas split follows the labelled fields of the record being continued.
    FieldSplit sumSplit;
    std::int64_t lastLine = -1;
    // With record types continuing the previous record: the state at the held line, and the
    // line itself until the next one is read (heldLine -1: none).
    ContinuedRecord chain;
    std::int64_t heldLine = -1;
    // A copy, since the caller's view need not outlast addLine: validateLines reads the next line
    // into the same buffer.
    std::string heldText;
    int heldType = -1;
    bool heldQuoted = false;  // the held line starts inside a quote
    // The field open in a quote at the end of the last line cut, and that line's record type:
    // where the next line stands when it continues the quoted record (-1: no field open).
    std::int64_t openField = -1;
    int quotedType = -1;
};

// Besides storing its arguments, this works out how far each record type must be cut for the sums.
// With sums over fields 2 and 5 of record type 3, sumReach_ grows to three entries and
// sumReach_[2] ends as 5; types that no sum reads stay at 0 or lie past the end.
DocumentValidator::DocumentValidator(const LoadedFileType& table, std::string delimiter, FieldValidator fields,
                                     std::vector<BlockChecks> blocks)
    : table_(table), delimiter_(std::move(delimiter)), fields_(std::move(fields)), blocks_(std::move(blocks)) {
    for (const BlockChecks& block : blocks_) {
        applied_.push_back(block.block);
        for (const ControlCheck& check : block.checks.checks) {
            for (const ControlCheck::FieldRef& ref : check.sumFields) {
                const std::size_t index = static_cast<std::size_t>(ref.recordTypeNumber - 1);
                if (sumReach_.size() <= index) sumReach_.resize(index + 1, 0);
                sumReach_[index] = std::max(sumReach_[index], ref.field);
            }
        }
    }
    // Creates pass_ at once, because addLine and finish dereference it without a test.
    begin();
}

// Defined here because unique_ptr needs the complete Pass to delete it, and the header only
// declares that type.
DocumentValidator::~DocumentValidator() = default;

bool DocumentValidator::empty() const {
    if (!fields_.empty()) return false;
    return std::none_of(blocks_.begin(), blocks_.end(),
                        [](const BlockChecks& block) { return !block.checks.checks.empty(); });
}

// Also reads the quote syntax and the continuation setting from the table again. Without a
// delimiter no fields are cut, so lines are then not held back for continuations.
void DocumentValidator::begin() {
    pass_ = std::make_unique<Pass>(applied_, static_cast<int>(table_.recordTypes.size()));
    quoting_ = quoteSyntax(table_, delimiter_);
    continuations_ = hasContinuingRecordTypes(table_) && !delimiter_.empty();
}

bool DocumentValidator::addLine(std::int64_t line, std::string_view text, const Sink& sink) {
    Pass& pass = *pass_;
    pass.lastLine = line;
    // The state before this line decides whether it begins inside a quote, so it is copied before
    // the next statement moves the pass on to the state after the line.
    const QuoteState atStart = pass.quoteState;
    if (quoting_.quotes()) pass.quoteState = stateAfterLine(quoting_, atStart, line, text);
    // A line that continues a quoted record holds the record's next fields; it starts no record.
    const bool quoted = atStart.continues();
    const bool skipped = quoted || text.empty();
    const int recordType = skipped ? -1 : classifyLine(table_, text);
    // With continuations even empty and quoted lines go this way, because each of them also tells
    // how the held line ends.
    if (continuations_) return holdLine(line, text, quoted, recordType, sink);
    if (quoted) return checkQuotedLine(line, text, {}, sink);
    // Quoted lines have returned above, so skipped now means an empty line: it has no fields to
    // check and does not reach the block tracking.
    return skipped || checkRecordLine(line, text, recordType, {}, {}, sink);
}

bool DocumentValidator::holdLine(std::int64_t line, std::string_view text, bool quoted, int recordType,
                                 const Sink& sink) {
    Pass& pass = *pass_;
    // A line inside a quote goes on with no record by its text (recordType is -1).
    if (!releaseHeld(recordType, sink)) return false;
    // An empty line outside a quote ends the record. Nothing is held, and the cleared state keeps
    // a later continuation line from joining the record above the gap.
    if (!quoted && text.empty()) {
        pass.chain = {};
        pass.openField = -1;
        return true;
    }
    pass.heldLine = line;
    pass.heldText.assign(text);
    pass.heldType = recordType;
    pass.heldQuoted = quoted;
    return true;
}

bool DocumentValidator::releaseHeld(int nextType, const Sink& sink) {
    Pass& pass = *pass_;
    if (pass.heldLine < 0) return true;
    // The state before the held line is kept while chain moves past it, as recordLineOf needs both
    // to place the line within its record.
    const ContinuedRecord at = pass.chain;
    const std::int64_t line = pass.heldLine;
    pass.heldLine = -1;
    if (pass.heldQuoted) {
        // Reads openField, so it has to run before checkQuotedLine, which resets that field.
        pass.chain = continuedAfterQuoted(at, table_, delimiter_, pass.heldText, pass.openField);
        return checkQuotedLine(line, pass.heldText, recordLineOf(at, pass.chain, table_, -1, nextType), sink);
    }
    pass.chain = continuedAfter(at, table_, delimiter_, pass.heldType, pass.heldText, line);
    return checkRecordLine(line, pass.heldText, pass.heldType, at,
                           recordLineOf(at, pass.chain, table_, pass.heldType, nextType), sink);
}

// Uses two record types on purpose: the fields are checked as those of the record being continued,
// while the blocks get the line's own type. Both see the text without the record end, so a summed
// last field does not carry it.
bool DocumentValidator::checkRecordLine(std::int64_t line, std::string_view text, int recordType,
                                        const ContinuedRecord& at, const RecordLine& place, const Sink& sink) {
    // Fields are cut from the line without the file type's record end (BAI2's "/").
    text = withoutRecordEnd(text, table_.recordEnd);
    // A continuation line is checked as the fields of its record.
    const int record = place.continuation ? at.recordType : recordType;
    // The -1 says that no field is open in a quote at the line's start; a quote of '\0' stands for
    // a file type without quoting.
    const QuoteRule rule{quoting_.quotes() ? quoting_.quote : '\0', -1};
    if (!checkFields(line, text, record, rule, at, place, sink)) return false;
    return blocks_.empty() || trackBlocks(line, text, recordType, sink);
}

// Checks fields only. It does not call trackBlocks, so a line that starts inside a quote neither
// opens nor closes a block and adds nothing to the totals.
bool DocumentValidator::checkQuotedLine(std::int64_t line, std::string_view text, const RecordLine& place,
                                        const Sink& sink) {
    Pass& pass = *pass_;
    // The field open at the line's start: the first when the quote states, which read the
    // record end too, say the line continues the record while its cut lines end outside one.
    const QuoteRule rule{quoting_.quote, std::max<std::int64_t>(pass.openField, 0)};
    // Cleared after the rule has taken its value, since the return below skips checkFields, which
    // would otherwise set it.
    pass.openField = -1;
    if (pass.quotedType < 0) return true;  // the record's first line was not cut
    return checkFields(line, withoutRecordEnd(text, table_.recordEnd), pass.quotedType, rule, {}, place, sink);
}

bool DocumentValidator::checkFields(std::int64_t line, std::string_view text, int record, const QuoteRule& rule,
                                    const ContinuedRecord& at, const RecordLine& place, const Sink& sink) {
    Pass& pass = *pass_;
    // Reset before the early return, so that a line without a record type leaves no open field or
    // type behind for a quoted line after it.
    pass.openField = -1;
    pass.quotedType = -1;
    if (record < 0 || delimiter_.empty()) return true;
    const RecordTypeInfo& info = table_.recordTypes[static_cast<std::size_t>(record)];
    const std::size_t labelled = info.fieldLabels.size();
    if (place.continuation)
        splitContinuedLine(text, delimiter_, labelled, at.nextField, rule.quote, pass.split);
    else
        splitFields(text, delimiter_, labelled, pass.split, rule);
    if (info.lastFieldToEnd && pass.split.firstField < labelled) extendLastField(pass.split, labelled, text.size());
    // A line ending inside a quoted field: the next line, when it continues the record, starts in it.
    pass.openField = pass.split.openField;
    pass.quotedType = record;
    // The vector is reused from line to line; without this the problems of earlier lines would be
    // reported again.
    pass.problems.clear();
    fields_.checkLine(record, text, delimiter_, pass.split, rule, pass.problems, place);
    for (const FieldProblem& problem : pass.problems) {
        DataError error{line,
                        problem.column,
                        record,
                        static_cast<std::int64_t>(problem.field),
                        labelOf(table_, record),
                        fieldLabelOf(table_, record, problem.field),
                        std::string(fieldText(text, pass.split, problem.field)),
                        problem.text};
        if (!sink(error)) return false;
    }
    return true;
}

// The order makes the totals include both ends of a block: a header pushes its frame before the
// line is added, and an end record is added before its frame is popped.
bool DocumentValidator::trackBlocks(std::int64_t line, std::string_view text, int recordType, const Sink& sink) {
    Pass& pass = *pass_;
    // The stack and the checks number record types from 1, so a line without a type becomes 0.
    const int r = recordType + 1;
    const int header = pass.stack.header(r);
    if (header >= 0) {
        // The stack has already dropped these blocks, so exactly as many frames must go to keep
        // the two parallel. Each reports its missing end record if it has checks.
        const int closed = pass.stack.closeForHeader(header, r);
        for (int i = 0; i < closed; ++i) {
            if (!closeWithoutEnd(line, sink)) return false;
        }
        pass.stack.push(header);
        Frame frame;
        frame.block = header;
        frame.headerLine = line;
        frame.totals.resize(blocks_[static_cast<std::size_t>(header)].checks.checks.size());
        pass.frames.push_back(std::move(frame));
    }
    // The size test comes first because sumReach_ ends at the highest record type any sum reads.
    const bool needsFields = recordType >= 0 && static_cast<std::size_t>(recordType) < sumReach_.size() &&
                             sumReach_[static_cast<std::size_t>(recordType)] > 0;
    if (needsFields && !delimiter_.empty())
        splitFields(text, delimiter_, sumReach_[static_cast<std::size_t>(recordType)], pass.sumSplit,
                    QuoteRule{quoting_.quotes() ? quoting_.quote : '\0', -1});
    // Every open frame gets the line, not just the innermost, which is how nested lines count in
    // the outer block. The one cut above serves them all.
    for (Frame& frame : pass.frames) addToFrame(frame, line, text, recordType);
    // A line that opened a block is not also tried as an end record, because closeForRecord is
    // then not called.
    if (header >= 0 || !pass.stack.closeForRecord(r)) return true;
    Frame frame = std::move(pass.frames.back());
    pass.frames.pop_back();
    return checkEndRecord(frame, line, text, recordType, sink);
}

// A record type listed twice in a count still counts the line once, as the list is only searched;
// a field listed twice in a sum is added twice, as the loop visits each reference.
void DocumentValidator::addToFrame(Frame& frame, std::int64_t line, std::string_view text, int recordType) {
    const std::vector<ControlCheck>& checks = blocks_[static_cast<std::size_t>(frame.block)].checks.checks;
    const int r = recordType + 1;
    for (std::size_t c = 0; c < checks.size(); ++c) {
        const ControlCheck& check = checks[c];
        Accumulator& total = frame.totals[c];
        switch (check.kind) {
        case ControlCheck::Kind::CountAll:
            ++total.count;
            break;
        case ControlCheck::Kind::Count:
            if (std::find(check.recordTypeNumbers.begin(), check.recordTypeNumbers.end(), r) !=
                check.recordTypeNumbers.end())
                ++total.count;
            break;
        case ControlCheck::Kind::Sum:
            for (const ControlCheck::FieldRef& ref : check.sumFields) {
                if (ref.recordTypeNumber != r) continue;
                const std::string_view value = fieldText(text, pass_->sumSplit, ref.field - 1);
                // A field missing from a short line also arrives here as an empty view and is
                // skipped.
                if (value.find_first_not_of(' ') == std::string_view::npos) continue;  // an empty amount adds nothing
                const std::optional<ExactDecimal> number = ExactDecimal::parse(value);
                if (number)
                    total.sum += *number;
                else if (total.notNumber.empty())
                    total.notNumber = labelOf(table_, recordType) + " \"" + fieldLabelOf(table_, recordType, ref.field - 1) +
                                      "\" on line " + std::to_string(line + 1) + " is not a number: \"" +
                                      std::string(value) + "\"";
            }
            break;
        }
    }
}

bool DocumentValidator::checkEndRecord(const Frame& frame, std::int64_t line, std::string_view text, int recordType,
                                       const Sink& sink) {
    const std::vector<ControlCheck>& checks = blocks_[static_cast<std::size_t>(frame.block)].checks.checks;
    if (checks.empty()) return true;
    FieldSplit split;
    std::size_t reach = 0;
    for (const ControlCheck& check : checks) reach = std::max(reach, check.field);
    // Cuts only as far as the highest field a check names. Without a delimiter a line feed stands
    // in; as text has no line end, the whole line becomes field 1, so a check on F1 still works.
    splitFields(text, delimiter_.empty() ? std::string_view("\n") : std::string_view(delimiter_), reach, split,
                QuoteRule{quoting_.quotes() ? quoting_.quote : '\0', -1});
    for (std::size_t c = 0; c < checks.size(); ++c) {
        const ControlCheck& check = checks[c];
        const Accumulator& total = frame.totals[c];
        const std::size_t field = check.field - 1;
        const std::string_view found = fieldText(text, split, field);
        const std::string head = "Control total " + check.text + ": ";
        std::string problem;
        if (!total.notNumber.empty()) {
            problem = head + total.notNumber;
        } else {
            // Counts become decimals here so that both kinds share the remainder and the
            // comparison below: a count of 1234 with mod 10^2 is expected as 34.
            ExactDecimal expected =
                check.kind == ControlCheck::Kind::Sum ? total.sum : ExactDecimal::fromInteger(total.count);
            if (check.modPower) expected = expected.mod10(*check.modPower);
            const std::optional<ExactDecimal> value = ExactDecimal::parse(found);
            // Tested before the value, because a missing field also reads as empty text and would
            // otherwise be taken for one that is not a number.
            if (field >= split.fields.size())
                problem = head + expected.text() + " expected, the field is missing";
            else if (!value)
                problem = head + expected.text() + " expected, \"" + std::string(found) + "\" found (not a number)";
            else if (!(expected == *value))
                problem = head + expected.text(value->scale()) + " expected, " + value->text() + " found";
        }
        if (problem.empty()) continue;
        // A missing field has no position, so the error points just past the line's text.
        const std::int64_t column = field < split.fields.size() ? split.fields[field].start : static_cast<std::int64_t>(text.size());
        DataError error{line,           column, recordType, static_cast<std::int64_t>(field), labelOf(table_, recordType),
                        fieldLabelOf(table_, recordType, field), std::string(found), problem, true};
        if (!sink(error)) return false;
    }
    return true;
}

// Pops only the frame; the caller must have popped the stack's block already, as closeForHeader
// and finish do. Blocks without checks close silently.
bool DocumentValidator::closeWithoutEnd(std::int64_t closingLine, const Sink& sink) {
    Pass& pass = *pass_;
    Frame frame = std::move(pass.frames.back());
    pass.frames.pop_back();
    const BlockChecks& block = blocks_[static_cast<std::size_t>(frame.block)];
    if (block.checks.checks.empty()) return true;
    const int recordType = block.block.recordTypeNumber - 1;
    const std::string where = closingLine < 0 ? "the document ends" : "closed by line " + std::to_string(closingLine + 1);
    DataError error{frame.headerLine, 0, recordType, -1, labelOf(table_, recordType), {}, {},
                    "Control totals: the block has no end record (" + where + ")", true};
    return sink(error);
}

bool DocumentValidator::finish(const Sink& sink) {
    Pass& pass = *pass_;
    // The last line may still be held, and it can be the end record of an open block, so it is
    // checked before the remaining blocks are declared unclosed.
    if (!releaseHeld(-1, sink)) return false;
    while (!pass.frames.empty()) {
        pass.stack.pop();
        if (!closeWithoutEnd(-1, sink)) return false;
    }
    return true;
}

ValidatedLines validateLines(const Editor& editor, DocumentValidator& validator, std::int64_t first,
                             std::int64_t end, std::int64_t maxBytes, const DocumentValidator::Sink& sink,
                             std::string& buffer) {
    if (buffer.size() < static_cast<std::size_t>(kFoldLineLimit) + 1)
        buffer.assign(static_cast<std::size_t>(kFoldLineLimit) + 1, '\0');
    std::int64_t bytes = 0;
    Editor::Line line = first;
    // The first line is read whatever maxBytes says; otherwise a limit of 0 would return the same
    // line each time and the caller would never advance.
    while (line < end && (line == first || bytes < maxBytes)) {
        const Editor::Position total = editor.lineLength(line);
        // Counted before the length test, so lines passed over as too long use up the byte limit
        // too.
        bytes += total;
        // Lines the fold-level pass leaves unclassified are left alone here too.
        if (total <= kFoldLineLimit) {
            // The limit is tested on the full line length, but the validator gets only the text up
            // to the line end. For an empty line the buffer keeps old bytes, which the zero length
            // hides; the line is still passed on, since it can end a held record.
            const Editor::Position length = editor.lineEndPosition(line) - editor.positionFromLine(line);
            if (length > 0) editor.getLine(line, buffer.data());
            const std::string_view text(buffer.data(), static_cast<std::size_t>(std::max<Editor::Position>(length, 0)));
            // Counts the line as done even though the sink stopped on it, so next is the line
            // after it.
            if (!validator.addLine(line, text, sink)) return {line + 1, true};
        }
        ++line;
    }
    return {line, false};
}

// Works in slices of 4096 lines and asks progress before each one and once at the end: for 10000
// lines it is called with 0, 4096, 8192 and 10000.
bool validateDocument(const Editor& editor, DocumentValidator& validator, const DocumentValidator::Sink& sink,
                      const ValidationProgress& progress) {
    constexpr Editor::Line kProgressEvery = 4096;
    constexpr std::int64_t kNoByteLimit = INT64_MAX;
    validator.begin();
    beginClassificationPass(validator.table());
    std::string buffer;
    const Editor::Line lines = editor.lineCount();
    for (Editor::Line line = 0; line < lines;) {
        if (progress && !progress(line, lines)) return false;
        const ValidatedLines done =
            validateLines(editor, validator, line, std::min(line + kProgressEvery, lines), kNoByteLimit, sink, buffer);
        if (done.stopped) return false;
        line = done.next;
    }
    // Cancelling here still skips finish, so neither a held line nor the blocks left open are
    // reported.
    if (progress && !progress(lines, lines)) return false;
    return validator.finish(sink);
}
