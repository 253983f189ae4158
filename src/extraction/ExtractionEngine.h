// The extraction engine: picks chosen fields of chosen record types out of a document, line
// by line, wraps each value in its item's prefix and suffix, and gives the text of the new
// document (UTF-8, lines separated by LF).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/QuoteState.h"
#include "extraction/ExtractTemplate.h"
#include "extraction/ExtractionOutput.h"
#include "host/Editor.h"

// \n becomes a line feed and \t a tab, left to right; every other character stays.
std::wstring convertEscapes(std::wstring_view text);

// Removes leading and trailing white space of UTF-8 text: the ASCII white space characters and
// the other characters that the ECMAScript class \s holds (no-break space, the Unicode space
// separators, line and paragraph separator, byte-order mark), so that the result is what
// replacing "^\s+|\s+$" by nothing in the text's wide form gives.
std::string_view trimWhiteSpace(std::string_view text);

// The field bounds of one line: start and end offset (inclusive) of each field, cut at every
// occurrence of delimiter. Only the fields the line reaches are given (at most fieldCount);
// the loop stops as soon as the line is used up, so an empty field after a delimiter that
// ends the line is not among them. An empty field has end = start - 1.
struct LineFieldBounds {
    std::vector<int> starts;
    std::vector<int> ends;
};
// With a quote character (0: none) the fields are cut as quoted: a delimiter inside a quoted
// field does not cut, and line breaks inside one are part of it.
void computeFieldBounds(std::string_view line, std::string_view delimiter, int fieldCount,
                        LineFieldBounds& bounds, char quote = 0);

// The items of a list that take part in a run, as the Data Extraction dialog and the command
// line hand them over: those naming both a record type and a field, in order, with the escape
// sequences of their prefix and suffix converted.
std::vector<LineItem> lineItemsForRun(const std::vector<LineItem>& lineItems);

// A line item in the engine's form: texts in UTF-8 (escape sequences already converted).
struct ExtractionItem {
    int recordType = -1;
    int field = -1;
    std::string prefix;
    std::string suffix;
};

// Run items as the engine holds them; items that name no field are left out.
std::vector<ExtractionItem> extractionItems(const std::vector<LineItem>& runItems);

// The record types of the document's file type as the engine needs them.
struct ExtractionRecordTypes {
    std::vector<int> fieldCounts;                   // number of field labels of each record type, by index
    std::function<int(std::string_view)> classify;  // record-type index of a line's text or -1
    // Quoted fields: a record runs over the lines its quoted fields continue on (classified
    // by its first line); values come unquoted (outer quotes removed, doubled quotes made
    // single) unless unquote is off, with their line breaks as in the file.
    QuoteSyntax quoting;
    bool unquote = true;
    // By record-type index (missing: false): the last field runs to the end of the line.
    std::vector<bool> lastFieldToEnd;
    // Text that ends a record (BAI2's "/"): cut off a record ending in it before its fields.
    std::string recordEnd;
    // By record-type index (missing: false): a line of the record type goes on with the record
    // of the line above (BAI2's 88), its fields after the record code being the record's next
    // fields (document/ContinuedRecord.h). Such lines give no line of their own then.
    std::vector<bool> continuesPrevious;
};

// One pass over the document: the text of the new document. Lines of any length are read
// (the viewer's styling limit does not apply). Lines that match no record type, that no item
// names, or that are empty produce nothing, not even their line feed. Every item of the line's
// record type whose field the record type defines produces its prefix and suffix around the
// field's value; a field the line does not reach (fewer fields on the line than labels, or
// the empty field after a delimiter that ends the line) has the empty value, as an empty
// field has, so that every line of a named record type gives the same columns. With quoting,
// the lines a record continues on are part of its first line's record, and a record still
// open at the document's end ends there. Lines that go on with the record above are part of
// it in the same way. With sink, the text goes to sink in pieces as it is made
// (ExtractionOutput) and the result is empty.
std::string extractText(const Editor& editor, const std::vector<ExtractionItem>& items, bool trimSpaces,
                        std::string_view delimiter, const ExtractionRecordTypes& recordTypes,
                        const ExtractionSink& sink = {});
