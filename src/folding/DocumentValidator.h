// DocumentValidator: every data error of a document, line by line in one pass: the field and
// field-count problems of each line (FieldValidator) and the control totals of the fold
// blocks whose header declares checks (ControlCheck), with the blocks opened and closed as
// the fold-level pass opens and closes them. Memory is bounded by the open blocks, not by
// the document: errors go to a sink as they are found.
//
// A record that lines of a record type continuing the previous record go on with (BAI2's 16
// and its 88s) is one record: its fields are validated and counted across its lines. Each
// line is therefore checked once the line after it is read. A line inside a quote belongs to
// the quoted record above it: it is no continuation line by its text, and a continuation line
// after a quoted record goes on with the whole record. Control totals count and sum each
// line as its own record type, as the fold blocks see them.
//
// A control total is reported on the end record's line; a block with checks that is closed
// without an end record (by a header, or by the end of the document) on its header's line,
// when it is closed. Errors therefore come in line order but for those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/ContinuedRecord.h"
#include "document/FieldValidator.h"
#include "document/LoadedFileType.h"
#include "document/QuoteState.h"
#include "folding/ControlCheck.h"
#include "folding/FoldStruct.h"
#include "host/Editor.h"

struct DataError {
    std::int64_t line = 0;    // 0-based
    std::int64_t column = 0;  // 0-based byte offset in the line
    int recordType = -1;      // 0-based index, -1 for a line without one
    std::int64_t field = -1;  // 0-based, -1 for the line as a whole
    std::string recordTypeLabel;  // UTF-8
    std::string fieldLabel;       // UTF-8, empty for the line as a whole
    std::string value;            // the field's text
    std::string problem;          // "Invalid: does not match \d{8}", "Control total F2 ...: 15 expected, 14 found"
    // A control total of a fold block, or a block with checks that has no end record: found
    // over the whole block, so a pass over the visible lines alone does not see it.
    bool blockCheck = false;
    bool operator==(const DataError&) const = default;
};

// A fold block's checks: the applied block and its parsed _Checks value.
struct BlockChecks {
    AppliedFoldBlock block;
    ControlCheckList checks;
};

// The blocks of a fold structure section of the active FoldStructs.ini with their checks,
// in HeaderRecords order.
std::vector<BlockChecks> loadBlockChecks(std::string_view section);

class DocumentValidator {
public:
    // Return false to stop the pass.
    using Sink = std::function<bool(const DataError&)>;

    // table is kept by reference and must outlive the validator (a reload of the file type
    // needs a new validator). A pass may be fed in pieces (begin, addLine for some lines at a
    // time, finish), so that an editor can validate a large document while staying responsive.
    DocumentValidator(const LoadedFileType& table, std::string delimiter, FieldValidator fields,
                      std::vector<BlockChecks> blocks);
    ~DocumentValidator();
    DocumentValidator(const DocumentValidator&) = delete;
    DocumentValidator& operator=(const DocumentValidator&) = delete;

    // Nothing to check: no validations, no strict record type, no block with checks.
    bool empty() const;
    const FieldValidator& fields() const { return fields_; }
    const LoadedFileType& table() const { return table_; }

    // Starts a pass over a document.
    void begin();
    // The next line (0-based number, text without its end of line); false when sink stopped.
    bool addLine(std::int64_t line, std::string_view text, const Sink& sink);
    // The end of the document: open blocks with checks are closed without an end record.
    bool finish(const Sink& sink);

private:
    struct Frame;
    struct Pass;

    // The checks of a line of recordType (its own), as a line at place of the record of state at.
    bool checkRecordLine(std::int64_t line, std::string_view text, int recordType, const ContinuedRecord& at,
                         const RecordLine& place, const Sink& sink);
    // The checks of a line that continues a quoted record: its fields from the open one on, as
    // a line at place of the record (whether the record goes on after it).
    bool checkQuotedLine(std::int64_t line, std::string_view text, const RecordLine& place, const Sink& sink);
    // With record types continuing the previous record: releases the line held before and
    // holds this one (quoted: it starts inside a quote) until the next line is read.
    bool holdLine(std::int64_t line, std::string_view text, bool quoted, int recordType, const Sink& sink);
    // Cuts text (without its record end) as a line of record type record and reports its
    // fields' problems.
    bool checkFields(std::int64_t line, std::string_view text, int record, const QuoteRule& rule,
                     const ContinuedRecord& at, const RecordLine& place, const Sink& sink);
    // Checks the line held back until the line after it (of record type nextType, -1 none) told
    // whether it goes on with the record.
    bool releaseHeld(int nextType, const Sink& sink);
    bool trackBlocks(std::int64_t line, std::string_view text, int recordType, const Sink& sink);
    void addToFrame(Frame& frame, std::int64_t line, std::string_view text, int recordType);
    bool checkEndRecord(const Frame& frame, std::int64_t line, std::string_view text, int recordType,
                        const Sink& sink);
    // Pops the innermost frame, whose block a line (-1: the end of the document) closed.
    bool closeWithoutEnd(std::int64_t closingLine, const Sink& sink);

    const LoadedFileType& table_;
    std::string delimiter_;
    FieldValidator fields_;
    std::vector<BlockChecks> blocks_;
    std::vector<AppliedFoldBlock> applied_;
    std::vector<std::size_t> sumReach_;  // per record-type index: the highest field a sum reads (1-based)
    QuoteSyntax quoting_;
    bool continuations_ = false;  // some record type continues the previous record
    std::unique_ptr<Pass> pass_;
};

// Progress of a whole-document pass: lines done of lines in all; return false to cancel.
using ValidationProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Where validateLines stopped: the first line not validated yet, and whether the sink stopped.
struct ValidatedLines {
    std::int64_t next = 0;
    bool stopped = false;
};

// Validates the lines from first (a pass begun, the lines before it given) up to end, or
// until about maxBytes bytes of text were read, whichever comes first (at least one line).
// Lines longer than the fold pass reads are passed over, as the fold pass does. buffer is
// the caller's, kept between calls so that no slice allocates.
ValidatedLines validateLines(const Editor& editor, DocumentValidator& validator, std::int64_t first,
                             std::int64_t end, std::int64_t maxBytes, const DocumentValidator::Sink& sink,
                             std::string& buffer);

// Validates every line of the editor's document, asking progress every few thousand lines.
// Returns false when cancelled or stopped by the sink.
bool validateDocument(const Editor& editor, DocumentValidator& validator, const DocumentValidator::Sink& sink,
                      const ValidationProgress& progress = {});
