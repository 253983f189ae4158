// FieldValidator: the checks of a single line of a loaded file type. A field whose label
// names a field type (Label:FieldType) is valid when its whole text matches that field
// type's expression of FieldTypes.ini's section Validations; a field type without one
// validates nothing. A record type with RT_StrictFields=Y wants exactly its labelled number
// of fields on every line. Built once per loaded file type. Expressions of the regular subset
// are matched by an automaton whose cache grows as it runs: a validator (and its copies) is
// used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/LoadedFileType.h"
#include "document/RecordClassification.h"
#include "model/LazyDfa.h"
#include "model/Regex.h"

// One problem of a line: the field (0-based) and the byte offset in the line where it is
// reported, and its text ("Invalid: does not match \d{8}").
struct FieldProblem {
    std::size_t field = 0;
    std::int64_t column = 0;
    std::string text;
    bool operator==(const FieldProblem&) const = default;
};

// A validation expression that does not compile, or that the engine gave up on as too costly
// on some field (such a field counts as invalid).
struct ValidationRegexProblem {
    std::wstring fieldType;
    std::string pattern;
    std::string message;
    bool operator==(const ValidationRegexProblem&) const = default;
};

// Where a line stands in a record that goes on over lines of a record type continuing the
// previous record (BAI2's 16 and its 88s). By default a line is a record of its own.
struct RecordLine {
    static constexpr std::size_t kRecordEnds = static_cast<std::size_t>(-1);
    // The line goes on with the record above: its first field is its record code, the fields
    // after it are the record's next ones (split holds the fields before them as placeholders).
    bool continuation = false;
    // The record goes on on the next line from this field: the line's fields from here on (the
    // empty one after a delimiter that ends the line) are the next line's, and the field count
    // is checked on the record's last line. kRecordEnds: the record ends with this line.
    std::size_t nextLineField = kRecordEnds;
};

class FieldValidator {
public:
    // A field type's name and its validation expression (UTF-8), as section Validations holds them.
    using Validation = std::pair<std::wstring, std::string>;

    FieldValidator() = default;  // validates nothing
    // Strict record types are those with strictFields set.
    FieldValidator(const std::vector<RecordTypeInfo>& recordTypes, const std::vector<Validation>& validations);

    // Nothing to check: no field has a validation and no record type is strict.
    bool empty() const;

    // The problem of field (0-based) of a line of recordType (0-based) whose text is text;
    // nothing when the field is valid or has no validation.
    std::optional<std::string> problemAt(int recordType, std::size_t field, std::string_view text) const;
    // Whether the field of recordType has a validation at all.
    bool validates(int recordType, std::size_t field) const;
    // The number of fields a line of recordType must have; nothing when it is not strict.
    std::optional<std::size_t> strictFieldCount(int recordType) const;

    // Every problem of one line: split holds its fields as splitFields cuts them for the
    // record type's labelled field count (so that surplus text shows as overflow). Field
    // problems in field order, then the field-count problem. A record type whose last field runs
    // to the line's end (lastFieldToEnd) has no surplus fields; split should then be extended. Fields of earlier lines of a
    // quoted or continued record (before split.firstField) are not checked. A record over lines
    // (place) is counted across them: missing fields on its last line, at the line's end.
    // Without texts the problems come with empty texts (a pass that only marks them).
    void checkLine(int recordType, std::string_view text, std::string_view delimiter, const FieldSplit& split,
                   const QuoteRule& rule, std::vector<FieldProblem>& out, const RecordLine& place = {},
                   bool texts = true) const;

    // "Invalid: does not match PATTERN"
    static std::string mismatchText(std::string_view pattern);
    // "Field count: 9 fields, 7 expected"
    static std::string fieldCountText(std::size_t found, std::size_t expected);

    // The validation expressions that do not compile (always) and those the engine gave up on
    // (once it did), in field-type order.
    std::vector<ValidationRegexProblem> regexProblems() const;

private:
    struct Check {
        std::wstring fieldType;
        Regex regex;
        // For an expression of the regular subset: the automaton of "(?:expression)$", whose
        // match at the field's start is the whole match, without backtracking.
        std::shared_ptr<const LazyDfa> automaton;
    };
    // The check of field of recordType, which has a validation, and whether text passes it.
    const Check& checkOf(int recordType, std::size_t field) const;
    static bool matches(const Check& check, std::string_view text);

    // checks_[recordType][field]: index into regexes_, or -1.
    std::vector<std::vector<int>> fieldChecks_;
    // checkedFields_[recordType]: the fields with an index, in order (what a line's check visits).
    std::vector<std::vector<std::size_t>> checkedFields_;
    std::vector<Check> regexes_;
    std::vector<std::optional<std::size_t>> strict_;
    std::vector<bool> lastFieldToEnd_;
};

// The validator of a loaded file type: section Validations of the primary FieldTypes.ini and
// the record types' strictFields (RT_StrictFields=Y of Viewer.ini).
FieldValidator loadFieldValidator(const LoadedFileType& table);
// Section Validations of the primary FieldTypes.ini in key order, values as UTF-8.
std::vector<FieldValidator::Validation> readValidations();
