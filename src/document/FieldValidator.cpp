/*
 * Compiles the validation expressions once, ties each labelled field to one of them by index, and
 * then checks lines against that table. checkLine visits only the fields that have a check and
 * afterwards compares the field count of strict record types; problemAt answers for a single field
 * through the same checkOf and matches. The vectors indexed by record type are filled together in
 * the constructor and must keep the same length.
 */
#include "document/FieldValidator.h"

#include <algorithm>

#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "document/QuotedText.h"
#include "model/FieldTypes.h"
#include "model/FileTypes.h"
#include "model/RegularSubsetParser.h"

namespace {

// The index of the validation of fieldType in validations, or -1.
int validationOf(const std::vector<FieldValidator::Validation>& validations, const std::wstring& fieldType) {
    // When two validations carry the same name, the first one wins.
    for (std::size_t i = 0; i < validations.size(); ++i)
        if (validations[i].first == fieldType) return static_cast<int>(i);
    return -1;
}

// A quoted field holding a line break: this line has only a piece of it, which is no value of
// its own, so it is not matched against the field's pattern.
bool spansLines(std::size_t f, const FieldSplit& split, const QuoteRule& rule) {
    // A quoted field 2 that opens on one line and closes on the next is caught twice:
    // split.openField is 2 on the first line, rule.openField is 2 on the second.
    const bool fromAbove = rule.openField >= 0 && f == split.firstField &&
                           f == static_cast<std::size_t>(rule.openField);
    const bool goesOn = split.openField >= 0 && f == static_cast<std::size_t>(split.openField);
    return fromAbove || goesOn;
}

}  // namespace

FieldValidator::FieldValidator(const std::vector<RecordTypeInfo>& recordTypes,
                               const std::vector<Validation>& validations) {
    // Every validation takes a slot in regexes_, even one that does not compile. This keeps the
    // indexes equal to those of validations and lets regexProblems report the broken ones.
    for (const Validation& validation : validations) {
        Check check{validation.first, Regex(validation.second), nullptr};
        if (check.regex.valid()) {
            // The group makes $ apply to the whole expression: a|bc becomes (?:a|bc)$, where a|bc$
            // would anchor only the second branch. When the parser returns nothing, automaton
            // stays null and matches uses the regex.
            if (const std::optional<RegexTree> tree = RegularSubsetParser::parse("(?:" + validation.second + ")$")) {
                ByteNfa nfa;
                nfa.add(*tree, 0);
                check.automaton = std::make_shared<const LazyDfa>(std::move(nfa));
            }
        }
        regexes_.push_back(std::move(check));
    }
    fieldChecks_.resize(recordTypes.size());
    checkedFields_.resize(recordTypes.size());
    strict_.resize(recordTypes.size());
    for (std::size_t r = 0; r < recordTypes.size(); ++r) {
        const std::vector<std::wstring>& labels = recordTypes[r].fieldLabels;
        std::vector<int>& checks = fieldChecks_[r];
        checks.assign(labels.size(), -1);
        for (std::size_t f = 0; f < labels.size(); ++f) {
            const std::optional<std::wstring> fieldType = fieldTypeOfLabel(labels[f]);
            if (!fieldType || fieldType->empty()) continue;
            const int index = validationOf(validations, *fieldType);
            // A field whose expression does not compile is left unchecked rather than reported as
            // invalid on every line.
            if (index < 0 || !regexes_[static_cast<std::size_t>(index)].regex.valid()) continue;
            checks[f] = index;
            // Fields are added in ascending order, which checkLine relies on to stop at the first
            // field past the line's end.
            checkedFields_[r].push_back(f);
        }
        // A strict type without labels stores 0, which differs from no value: its lines must then
        // be empty.
        if (recordTypes[r].strictFields) strict_[r] = labels.size();
        lastFieldToEnd_.push_back(recordTypes[r].lastFieldToEnd);
    }
}

bool FieldValidator::empty() const {
    for (const std::optional<std::size_t>& strict : strict_)
        if (strict) return false;
    for (const std::vector<int>& checks : fieldChecks_)
        for (int check : checks)
            if (check >= 0) return false;
    return true;
}

bool FieldValidator::validates(int recordType, std::size_t field) const {
    if (recordType < 0 || static_cast<std::size_t>(recordType) >= fieldChecks_.size()) return false;
    const std::vector<int>& checks = fieldChecks_[static_cast<std::size_t>(recordType)];
    return field < checks.size() && checks[field] >= 0;
}

// Does no range checks, so call it only for a field that validates accepts; an index of -1 would
// read outside regexes_.
const FieldValidator::Check& FieldValidator::checkOf(int recordType, std::size_t field) const {
    const int index = fieldChecks_[static_cast<std::size_t>(recordType)][field];
    return regexes_[static_cast<std::size_t>(index)];
}

bool FieldValidator::matches(const Check& check, std::string_view text) {
    // The constructor added the expression to the automaton under the number 0, so a result of 0
    // means that it matched.
    return check.automaton ? check.automaton->firstMatch(text) == 0 : check.regex.matchWhole(text);
}

// The text is matched as passed in. Unlike checkLine, this removes no quotes, so the caller must
// supply the unquoted value.
std::optional<std::string> FieldValidator::problemAt(int recordType, std::size_t field, std::string_view text) const {
    if (!validates(recordType, field)) return std::nullopt;
    const Check& check = checkOf(recordType, field);
    if (matches(check, text)) return std::nullopt;
    return mismatchText(check.regex.pattern());
}

std::optional<std::size_t> FieldValidator::strictFieldCount(int recordType) const {
    if (recordType < 0 || static_cast<std::size_t>(recordType) >= strict_.size()) return std::nullopt;
    return strict_[static_cast<std::size_t>(recordType)];
}

void FieldValidator::checkLine(int recordType, std::string_view text, std::string_view delimiter,
                               const FieldSplit& split, const QuoteRule& rule, std::vector<FieldProblem>& out,
                               const RecordLine& place, bool texts) const {
    if (recordType < 0 || static_cast<std::size_t>(recordType) >= fieldChecks_.size()) return;
    // kRecordEnds is the largest size_t, so it leaves the number of split fields as it is. With 4
    // split fields and nextLineField 3, only fields 0 to 2 are checked and counted here.
    const std::size_t fields = std::min(split.fields.size(), place.nextLineField);
    for (const std::size_t f : checkedFields_[static_cast<std::size_t>(recordType)]) {
        if (f < split.firstField) continue;
        if (f >= fields) break;
        if (spansLines(f, split, rule)) continue;
        const FieldSpan& span = split.fields[f];
        // The end of a span is inclusive: start 4 and end 6 give 3 bytes.
        const std::string_view raw =
            text.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.end - span.start + 1));
        const Check& check = checkOf(recordType, f);
        const bool valid = rule.quote ? matches(check, QuotedText::unquoted(raw, rule.quote)) : matches(check, raw);
        if (!valid) out.push_back({f, span.start, texts ? mismatchText(check.regex.pattern()) : std::string()});
    }
    const std::optional<std::size_t> expected = strictFieldCount(recordType);
    // When the line stops inside a quote, the open field may go on below, so the fields cannot be
    // counted yet.
    if (!expected || split.endsInQuote()) return;
    // Too few fields is a problem only where the record ends. With 5 of 7 fields, an earlier line
    // reports nothing, while the last line reports field 5, the first missing one counted from 0.
    const bool recordEnds = place.nextLineField == RecordLine::kRecordEnds;
    if (fields < *expected) {
        // Reported where the first missing field would begin: the end of the record's last line.
        if (recordEnds)
            out.push_back({fields, static_cast<std::int64_t>(text.size()),
                           texts ? fieldCountText(fields, *expected) : std::string()});
    } else if (lastFieldToEnd_[static_cast<std::size_t>(recordType)]) {
        return;  // the last field takes the rest of the line: nothing is surplus
    } else if (!recordEnds && split.overflowStart == static_cast<std::int64_t>(text.size())) {
        return;  // only the delimiter before the record's next line
    } else if (*expected == 0 ? !text.empty() : split.hasOverflow(*expected, text.size())) {
        // With 0 fields expected, the surplus is the whole line and starts at column 0.
        const std::int64_t surplusStart = *expected == 0 ? 0 : split.overflowStart;
        if (!texts) {
            out.push_back({*expected, surplusStart, std::string()});
            return;
        }
        // split was cut for the labelled count and cannot tell the real number, so the line is cut
        // again without a limit. On a continuation line with firstField 4 that is cut into 4
        // pieces, the total is 4 + 4 - 1 = 7, because the record code is not counted.
        std::size_t found = splitFields(text, delimiter, static_cast<std::size_t>(-1), rule).fields.size();
        // A continuation line's fields after its record code follow the record's earlier ones.
        if (place.continuation) found += split.firstField - 1;
        out.push_back({*expected, surplusStart, fieldCountText(found, *expected)});
    }
}

std::string FieldValidator::mismatchText(std::string_view pattern) {
    return "Invalid: does not match " + std::string(pattern);
}

std::string FieldValidator::fieldCountText(std::size_t found, std::size_t expected) {
    return "Field count: " + std::to_string(found) + (found == 1 ? " field, " : " fields, ") +
           std::to_string(expected) + " expected";
}

std::vector<ValidationRegexProblem> FieldValidator::regexProblems() const {
    std::vector<ValidationRegexProblem> problems;
    for (const Check& check : regexes_) {
        // gaveUp can turn true only after matches has run the regex itself, so this list may grow
        // once lines have been checked.
        if (!check.regex.valid())
            problems.push_back({check.fieldType, check.regex.pattern(), "does not compile: " + check.regex.error()});
        else if (check.regex.gaveUp())
            problems.push_back({check.fieldType, check.regex.pattern(),
                                "too costly on some field (given up; the field counts as invalid)"});
    }
    return problems;
}

std::vector<FieldValidator::Validation> readValidations() {
    std::vector<FieldValidator::Validation> validations;
    const ConfigStore::Path file = ConfigStore::primaryPath(ConfigFile::FieldTypes);
    // The wide name is kept because validationOf compares it with the field type of a label; only
    // the lookup needs it as UTF-8.
    for (const std::wstring& name : ConfigStore::keyList("Validations", file))
        validations.emplace_back(name, ConfigStore::readString("Validations", wideToUtf8(name), "", file));
    return validations;
}

FieldValidator loadFieldValidator(const LoadedFileType& table) {
    return FieldValidator(table.recordTypes, readValidations());
}
