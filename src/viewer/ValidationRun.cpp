/*
 * Drives a DocumentValidator over a document in slices and turns what it finds into captions, cell
 * texts and places to jump to. start builds a Pass, step feeds it lines, and the pass is dropped
 * when the last line is done or the run is cancelled, so it lives only while the status is
 * Running. Errors come in through add, which keeps them ordered by line and column; the searches
 * at the end are binary and depend on that order. The texts are made from the state and the list
 * alone.
 */
#include "viewer/ValidationRun.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "config/TextConvert.h"
#include "document/FieldValidator.h"
#include "document/RecordClassification.h"
#include "host/ScintillaApi.h"

namespace {

// The longest value a cell shows; the rest is cut with an ellipsis.
constexpr std::size_t kMaxCellValue = 200;

// Two errors at the same line and column are equivalent here: neither comes before the other.
bool before(const DataError& a, const DataError& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// 1234567 -> "1,234,567"
std::wstring grouped(std::int64_t number) {
    std::wstring digits = std::to_wstring(number < 0 ? -number : number);
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // gets one at 4, then at 1. Three digits start at 0 and get none.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, L',');
    return number < 0 ? L"-" + digits : digits;
}

std::wstring errorsText(std::size_t count) {
    if (count == 0) return L"no errors";
    return grouped(static_cast<std::int64_t>(count)) + (count == 1 ? L" error" : L" errors");
}

std::wstring cellValue(const std::string& value) {
    if (value.size() <= kMaxCellValue) return utf8ToWide(value);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // byte 199, byte 200 is such a byte and the cut moves back to 199.
    std::size_t cut = kMaxCellValue;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return utf8ToWide(value.substr(0, cut)) + L"\u2026";
}

}  // namespace

// The table copy must stay where it is while the validator refers to it.
struct ValidationRun::Pass {
    Pass(const LoadedFileType& source, std::string delimiter, FieldValidator fields, std::vector<BlockChecks> blocks)
        : table(source), validator(table, std::move(delimiter), std::move(fields), std::move(blocks)) {}

    // Has to be declared before validator: members are built in declaration order, and the
    // validator is given this copy, not source.
    LoadedFileType table;
    DocumentValidator validator;
    std::string buffer;
};

ValidationRun::ValidationRun() = default;
// Defined here, where Pass is complete, because the unique_ptr has to delete it.
ValidationRun::~ValidationRun() = default;

void ValidationRun::start(BufferId document, std::int64_t lineCount, const LoadedFileType& table,
                          std::string delimiter, FieldValidator fields, std::vector<BlockChecks> blocks) {
    // pendingMove_ is not reset with the rest, so a move set before the start is still there when
    // the pass is done.
    errors_.clear();
    state_ = State{};
    state_.document = document;
    state_.lineCount = lineCount;
    pass_ = std::make_unique<Pass>(table, std::move(delimiter), std::move(fields), std::move(blocks));
    if (pass_->validator.empty()) {
        pass_.reset();
        state_.status = Status::NothingToCheck;
        return;
    }
    state_.status = Status::Running;
    pass_->validator.begin();
    beginClassificationPass(pass_->table);
}

bool ValidationRun::step(const Editor& editor) {
    if (state_.status != Status::Running || !pass_) return false;
    const DocumentValidator::Sink sink = [this](const DataError& error) { return add(error); };
    // The document may have grown or shrunk since the start (the results are then out of date).
    const std::int64_t lines = std::min(state_.lineCount, static_cast<std::int64_t>(editor.lineCount()));
    // With 10,000 short lines the slices end at 4096, 8192 and 10,000. If the document shrank
    // below linesDone, end is not beyond it, no line is read and the pass finishes.
    const std::int64_t end = std::min(lines, state_.linesDone + kSliceLines);
    if (state_.linesDone < end) {
        const ValidatedLines done = validateLines(editor, pass_->validator, state_.linesDone, end, kSliceBytes, sink,
                                                  pass_->buffer);
        // Taken from the result and not from end, since the byte limit may stop a slice of long
        // lines earlier.
        state_.linesDone = done.next;
    }
    if (state_.linesDone < lines) return true;
    // Counts as complete even when the document shrank, so the progress reaches 1000.
    state_.linesDone = state_.lineCount;
    finishPass();
    return false;
}

void ValidationRun::finishPass() {
    // Must come before the reset: the validator can still report errors here, such as a block left
    // open at the end of the document.
    pass_->validator.finish([this](const DataError& error) { return add(error); });
    pass_.reset();
    state_.status = Status::Done;
}

// The validator's finish is not called, so errors known only at the end of the document are not in
// a cancelled list.
void ValidationRun::cancel() {
    if (state_.status != Status::Running) return;
    pass_.reset();
    pendingMove_.reset();
    state_.status = Status::Cancelled;
}

void ValidationRun::edited(BufferId document) {
    if (state_.status == Status::None || document != state_.document) return;
    // An edit during the run counts too: the flag outlasts the pass, and current() stays false
    // once it is done.
    state_.outOfDate = true;
}

void ValidationRun::documentClosed() {
    if (state_.status == Status::None) return;
    // Does nothing unless a pass is running; finished results keep their status and only get the
    // closed flag.
    cancel();
    state_.documentClosed = true;
}

// Kept in order; a late error (a block without its end record) goes to its place. Once the
// list is full, an error after the last one listed is only counted.
bool ValidationRun::add(const DataError& error) {
    ++state_.errorCount;
    if (errors_.size() >= kMaxListed) {
        if (!before(error, errors_.back())) return true;
        // The list stays at kMaxListed: its last error makes room for the earlier one, which is
        // then compared with the new last error below.
        errors_.pop_back();
    }
    if (errors_.empty() || !before(error, errors_.back())) {
        errors_.push_back(error);
    } else {
        // Goes behind errors at the same place, as appending does, so these stay in order of
        // arrival.
        errors_.insert(std::upper_bound(errors_.begin(), errors_.end(), error, before), error);
    }
    return true;
}

std::optional<bool> ValidationRun::takePendingMove() {
    if (state_.status == Status::Running) return std::nullopt;
    // Once the pass is over the request is forgotten whatever the status, but it is handed out
    // only after Done.
    std::optional<bool> move = pendingMove_;
    pendingMove_.reset();
    return state_.status == Status::Done ? move : std::nullopt;
}

std::wstring ValidationRun::title() const {
    std::wstring title = L"Validate Document";
    switch (state_.status) {
        case Status::None:
            return title;
        case Status::NothingToCheck:
            return title + L": nothing to check";
        case Status::Running:
            return title + L": validating\u2026 " + errorsText(state_.errorCount) + L" so far";
        case Status::Cancelled:
            title += L": " + errorsText(state_.errorCount) + L" (cancelled)";
            break;
        case Status::Done:
            title += L": " + errorsText(state_.errorCount);
            break;
    }
    // Reached only after Cancelled and Done. A closed document takes precedence over an edited
    // one.
    if (state_.documentClosed) return title + L" \u2013 document closed";
    return state_.outOfDate ? title + L" \u2013 out of date" : title;
}

std::wstring ValidationRun::statusText() const {
    const std::wstring lines = grouped(state_.lineCount) + (state_.lineCount == 1 ? L" line" : L" lines");
    std::wstring text;
    switch (state_.status) {
        case Status::None:
            return {};
        case Status::NothingToCheck:
            return L"The file type has no field validations, no strict field counts and no control totals.";
        case Status::Running:
            return L"Validating line " + grouped(state_.linesDone) + L" of " + grouped(state_.lineCount) + L"\u2026";
        case Status::Cancelled:
            text = L"Cancelled after line " + grouped(state_.linesDone) + L" of " + grouped(state_.lineCount) + L".";
            break;
        case Status::Done:
            text = errorsText(state_.errorCount) + L" in " + lines + L".";
            // Turns "no errors" into "No errors"; a leading digit stays as it is.
            text[0] = static_cast<wchar_t>(std::towupper(text[0]));
            break;
    }
    // With 250,000 errors found this adds "The first 100,000 are listed."
    if (state_.errorCount > errors_.size())
        text += L" The first " + grouped(static_cast<std::int64_t>(errors_.size())) + L" are listed.";
    if (state_.documentClosed)
        text += L" The validated document was closed.";
    else if (state_.outOfDate)
        text += L" Out of date: the document was edited since. Validate again.";
    return text;
}

std::wstring ValidationRun::cellText(std::size_t row, Column column) const {
    if (row >= errors_.size()) return {};
    const DataError& error = errors_[row];
    switch (column) {
        case Column::Line:
            // Lines are counted from 0 in the error and from 1 on screen.
            return grouped(error.line + 1);
        case Column::RecordType:
            return utf8ToWide(error.recordTypeLabel);
        case Column::Field:
            return utf8ToWide(error.fieldLabel);
        case Column::Value:
            return cellValue(error.value);
        case Column::Problem:
            return utf8ToWide(error.problem);
    }
    return {};
}

int ValidationRun::progressPerMille() const {
    if (state_.lineCount <= 0) return state_.status == Status::Done ? 1000 : 0;
    // Multiplied before dividing, as whole numbers would otherwise give 0 until the end: 4096 of
    // 10,000 lines is 409. The check above keeps a count of 0 out of the division.
    return static_cast<int>(state_.linesDone * 1000 / state_.lineCount);
}

std::optional<std::size_t> ValidationRun::nextError(std::int64_t line, std::int64_t column) const {
    if (errors_.empty()) return std::nullopt;
    DataError place;
    place.line = line;
    place.column = column;
    // Skips errors at the place itself. With errors at (2,0), (5,3) and (5,9), the next from (5,3)
    // is index 2, and from (5,9) it wraps to 0.
    const auto after = std::upper_bound(errors_.begin(), errors_.end(), place, before);
    return after == errors_.end() ? 0 : static_cast<std::size_t>(after - errors_.begin());
}

std::optional<std::size_t> ValidationRun::previousError(std::int64_t line, std::int64_t column) const {
    if (errors_.empty()) return std::nullopt;
    DataError place;
    place.line = line;
    place.column = column;
    // Finds the first error not before the place; the one in front of it is the answer. In the
    // same list, (5,3) leads to index 0 and (2,0) wraps to 2.
    const auto at = std::lower_bound(errors_.begin(), errors_.end(), place, before);
    return at == errors_.begin() ? errors_.size() - 1 : static_cast<std::size_t>(at - errors_.begin()) - 1;
}

std::pair<std::size_t, std::size_t> ValidationRun::lineErrors(std::int64_t line) const {
    const auto first = std::lower_bound(errors_.begin(), errors_.end(), line,
                                        [](const DataError& error, std::int64_t l) { return error.line < l; });
    const auto last = std::upper_bound(first, errors_.end(), line,
                                       [](std::int64_t l, const DataError& error) { return l < error.line; });
    return {static_cast<std::size_t>(first - errors_.begin()), static_cast<std::size_t>(last - errors_.begin())};
}

void selectDataError(const Editor& editor, const DataError& error) {
    if (!editor) return;
    const Editor::Line lines = editor.lineCount();
    // The inner max keeps the upper bound from falling below 0, which clamp does not allow.
    const Editor::Line line = std::clamp<Editor::Line>(error.line, 0, std::max<Editor::Line>(lines - 1, 0));
    const Editor::Position start = editor.positionFromLine(line);
    const Editor::Position end = editor.lineEndPosition(line);
    const Editor::Position from = std::min(start + error.column, end);
    // Column and value size are both in bytes, so the selection covers the value as it was found,
    // cut at the line's end.
    const Editor::Position to = std::min(from + static_cast<Editor::Position>(error.value.size()), end);
    editor.ensureVisible(line);
    // Set before setSel, which scrolls the caret into view, so that this scroll already follows
    // the policy.
    editor.setXCaretPolicy(sci::CARET_JUMPS | sci::CARET_EVEN, 0);
    editor.setSel(from, to);
}
