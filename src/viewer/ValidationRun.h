// ValidationRun: a whole-document validation of the open document, fed in slices so that the
// editor stays responsive (the window that shows it calls step from its timer), with progress
// and cancel, and the data errors it found kept sorted by line.
//
// Protocol: start() copies the file type's table and builds the validator over the copy (so a
// reload of the viewer's table does not touch a run), then step() validates a slice of lines
// at a time until it returns false. The errors arrive in line order but for a block without
// its end record, which is known only when the block is closed: it is inserted in its place.
// At most kMaxListed errors are kept (the first ones by line); errorCount() counts them all.
// An edit of the validated document makes the results out of date until the next start().
//
// The state is a plain value (State), compared by tests and by the window, which renders only
// what changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/LoadedFileType.h"
#include "folding/DocumentValidator.h"
#include "host/Editor.h"
#include "host/Host.h"

class ValidationRun {
public:
    enum class Status {
        None,            // nothing validated yet
        NothingToCheck,  // the file type has no validations, no strict record type, no checks
        Running,
        Cancelled,  // the errors found up to the cancel are kept
        Done,
    };
    // What the window shows besides the list.
    struct State {
        Status status = Status::None;
        BufferId document = 0;
        std::int64_t linesDone = 0;
        std::int64_t lineCount = 0;
        std::size_t errorCount = 0;  // every error found, listed or not
        bool outOfDate = false;
        bool documentClosed = false;  // the validated document is no longer open
        bool operator==(const State&) const = default;
    };
    enum class Column { Line, RecordType, Field, Value, Problem };
    static constexpr int kColumnCount = 5;
    static constexpr std::size_t kMaxListed = 100000;
    // A slice of step(): at most this many lines, and about this many bytes of text.
    static constexpr std::int64_t kSliceLines = 4096;
    static constexpr std::int64_t kSliceBytes = 2 * 1024 * 1024;

    ValidationRun();
    ~ValidationRun();
    // The validator refers to the table the run owns: never copied.
    ValidationRun(const ValidationRun&) = delete;
    ValidationRun& operator=(const ValidationRun&) = delete;

    // Starts a pass over document (lineCount lines) with a copy of table, the checks of its
    // fields and the checks of the document's fold structure (blocks). Earlier results are
    // dropped. Nothing runs (NothingToCheck) when nothing is checked.
    void start(BufferId document, std::int64_t lineCount, const LoadedFileType& table, std::string delimiter,
               FieldValidator fields, std::vector<BlockChecks> blocks);
    // One slice of the pass over editor's document (the one started on); false once the pass
    // is over (or was not running).
    bool step(const Editor& editor);
    void cancel();
    // The text of document was changed.
    void edited(BufferId document);
    // The validated document is no longer open: the list stays, its rows lead nowhere.
    void documentClosed();

    const State& state() const { return state_; }
    // Results that describe document as it is now: a pass over it finished, no edit since.
    bool current(BufferId document) const {
        return state_.status == Status::Done && !state_.outOfDate && !state_.documentClosed &&
               state_.document == document;
    }
    const std::vector<DataError>& errors() const { return errors_; }
    // The window's caption: the count, and a word while running, after a cancel, an edit or
    // once the document was closed.
    std::wstring title() const;
    // The line of text below the list (progress, or what the numbers mean).
    std::wstring statusText() const;
    // The text of one cell of the list; empty outside it.
    std::wstring cellText(std::size_t row, Column column) const;
    // Progress in per mille of lines.
    int progressPerMille() const;

    // The error after (next) or before (previous) a place in the document, wrapping around at
    // either end; nothing when there are no errors. A place on an error's first byte is
    // neither after nor before it.
    std::optional<std::size_t> nextError(std::int64_t line, std::int64_t column) const;
    std::optional<std::size_t> previousError(std::int64_t line, std::int64_t column) const;
    // The errors of one line, in column order (sorted, so no search through the others).
    std::pair<std::size_t, std::size_t> lineErrors(std::int64_t line) const;

    // A Next or Previous Error asked for while there were no current results: carried out
    // when the pass that was started for it is done.
    void setPendingMove(bool forward) { pendingMove_ = forward; }
    // The move asked for, once the pass is done (then forgotten); nothing while it runs.
    std::optional<bool> takePendingMove();

private:
    struct Pass;

    bool add(const DataError& error);
    void finishPass();

    State state_;
    std::vector<DataError> errors_;
    std::unique_ptr<Pass> pass_;
    std::optional<bool> pendingMove_;
};

// Moves the caret to error's field and selects it (the caret at its end), unfolding the line
// when it is folded away; a place beyond the line's end (the document changed) is taken back
// to the line's end.
void selectDataError(const Editor& editor, const DataError& error);
