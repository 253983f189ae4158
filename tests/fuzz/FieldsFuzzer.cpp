// Lines cut into fields and classified into record types, with arbitrary delimiters, markers
// and lines. Input: the delimiter, LF, the record types' markers separated by TAB, LF, then
// the lines (LF-separated). Each line is cut with several field counts; the spans must tile
// the line at the delimiter, and the extraction engine's field bounds must agree with them.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "document/RecordClassification.h"
#include "extraction/ExtractionEngine.h"

namespace {

constexpr std::size_t kMaxRecordTypes = 16;

LoadedFileType tableOf(std::string_view markers) {
    LoadedFileType table;
    table.key = "FT001_FUZZ";
    // An empty marker line still splits into one empty piece, so the table holds at least one
    // record type. Markers past the sixteenth are dropped.
    for (std::string_view marker : FuzzInput::split(markers, '\t')) {
        if (table.recordTypes.size() == kMaxRecordTypes) break;
        RecordTypeInfo type;
        type.pattern = MarkerPattern::compile(marker);
        type.marker = type.pattern.marker();
        table.recordTypes.push_back(std::move(type));
    }
    return table;
}

// Checks the spans of one cut. Ends are inclusive, so an empty field has its end one below its
// start, which is why the arithmetic is signed. "a,,b" cut at "," gives 0 to 0, 2 to 1 and 3 to 3;
// asked for two fields only, it stops after 2 to 1 and the overflow starts at 1 + 1 + 1 = 3, the
// "b".
void checkSplit(std::string_view text, std::string_view delimiter, std::size_t fieldCount,
                const FieldSplit& split) {
    const auto n = static_cast<std::int64_t>(text.size());
    const auto d = static_cast<std::int64_t>(delimiter.size());
    const auto& fields = split.fields;
    fuzzCheck(fields.size() <= fieldCount, "no more fields than asked for");
    if (fieldCount == 0) {
        fuzzCheck(fields.empty(), "no fields asked for, none given");
        return;
    }
    fuzzCheck(!fields.empty() && fields.front().start == 0, "the first field starts the line");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpan& field = fields[i];
        // Must come before the substr below, which throws when the start lies past the end of the
        // text.
        fuzzCheck(field.start <= field.end + 1 && field.end < n, "a field lies inside the line");
        std::string_view value = text.substr(static_cast<std::size_t>(field.start),
                                             static_cast<std::size_t>(field.end + 1 - field.start));
        // An empty delimiter is found in every string, so the search would fail for each field.
        if (d > 0) fuzzCheck(value.find(delimiter) == std::string_view::npos, "a field holds no delimiter");
        if (i + 1 < fields.size()) {
            fuzzCheck(fields[i + 1].start == field.end + 1 + d, "fields are separated by one delimiter");
            fuzzCheck(text.substr(static_cast<std::size_t>(field.end + 1), delimiter.size()) == delimiter,
                      "the delimiter stands between two fields");
        }
    }
    const FieldSpan& last = fields.back();
    // Fewer fields than asked for means the delimiter ran out, so the last one must reach the line
    // end. With an empty delimiter that holds for any count.
    if (fields.size() < fieldCount || d == 0)
        fuzzCheck(last.end == n - 1, "a line with fields to spare is used up");
    // An empty delimiter counts as one byte here, which puts the start at n + 1 and so rules out
    // overflow. A start equal to n does count: "a," cut into one field overflows at 2, with
    // nothing behind the delimiter.
    fuzzCheck(split.overflowStart == last.end + 1 + (d > 0 ? d : 1), "overflow starts after the last field");
    fuzzCheck(split.hasOverflow(fieldCount, text.size()) ==
                  (fields.size() == fieldCount && split.overflowStart <= n),
              "overflow only when every field is cut and text is left");
}

// The extraction engine cuts the same fields, but gives none that starts at the line end.
void checkExtractionBounds(std::string_view text, std::string_view delimiter, int fieldCount,
                           const FieldSplit& split) {
    if (delimiter.empty()) return;
    LineFieldBounds bounds;
    computeFieldBounds(text, delimiter, fieldCount, bounds);
    std::size_t expected = split.fields.size();
    // "a," cut into two fields ends with an empty one starting at 2, the line's length, so one
    // field is expected from extraction. An empty line leaves none. Only the last field can start
    // there, as starts grow by at least the delimiter's length.
    if (expected > 0 && split.fields.back().start == static_cast<std::int64_t>(text.size())) --expected;
    fuzzCheck(bounds.starts.size() == expected && bounds.ends.size() == expected,
              "extraction gives the fields the line reaches");
    for (std::size_t i = 0; i < expected; ++i)
        fuzzCheck(bounds.starts[i] == split.fields[i].start && bounds.ends[i] == split.fields[i].end,
                  "extraction cuts where the viewer cuts");
}

// The reused result is carried across counts and lines, so it still holds an earlier cut when the
// next one writes to it.
void checkLine(const LoadedFileType& table, std::string_view delimiter, std::string_view text,
               FieldSplit& reused) {
    int type = classifyLine(table, text);
    fuzzCheck(type >= -1 && type < static_cast<int>(table.recordTypes.size()),
              "a line's record type is listed");
    if (type >= 0)
        fuzzCheck(table.recordTypes[static_cast<std::size_t>(type)].pattern.matches(text),
                  "its marker matches");
    // The type is at least -1, so adding 2 keeps the count positive: 3 for an unclassified line, 6
    // for type 0. A line of n bytes has at most n + 1 fields, so the last count always leaves one
    // to spare.
    const std::size_t counts[] = {0, 1, 2, static_cast<std::size_t>(type + 2) * 3, text.size() + 2};
    for (std::size_t count : counts) {
        FieldSplit split = splitFields(text, delimiter, count);
        checkSplit(text, delimiter, count, split);
        splitFields(text, delimiter, count, reused);
        fuzzCheck(reused.fields.size() == split.fields.size() && reused.overflowStart == split.overflowStart,
                  "a reused result is overwritten");
        checkExtractionBounds(text, delimiter, static_cast<int>(count), split);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::string_view delimiter = input.line();
    // Each read consumes its line, so the delimiter has to be taken before the markers and both
    // before the rest.
    LoadedFileType table = tableOf(input.line());
    FieldSplit reused;
    for (std::string_view line : FuzzInput::split(input.rest(), '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // An empty line also as a default view (no data pointer), as a caller may hand it in.
        checkLine(table, delimiter, line.empty() ? std::string_view() : line, reused);
    }
    return 0;
}
