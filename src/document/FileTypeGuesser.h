// FileTypeGuesser: proposes a file type for a document nobody has described yet, from its
// first lines and its last ones.
//
// - Delimiter: of the candidates (comma, tab, semicolon, pipe, caret, tilde, unit separator,
//   double colon, double pipe, asterisk, colon, in this order of commonness) the one that cuts
//   the most lines into the most fields, counting a line only when its record type's lines
//   mostly have that many fields. A single character whose every occurrence is half of its
//   doubled form ("::", "||") gives way to it. A tie goes to the more common candidate. When
//   no candidate cuts most lines consistently, nothing is proposed ("no delimiter found").
//   A field that starts with a double quote runs to its closing quote: delimiters inside are
//   not counted, and a line that ends inside one goes on with the next lines (at most 100),
//   as the viewer continues a record. When such fields are seen, the file type's quote is the
//   double quote.
// - Record types: when the first field takes few short values that recur (01, 16, 49; HDR,
//   DTL, TRL; MSH, PID, OBX; ISA, GS, ST), one record type per value in order of first
//   appearance, labelled by the value, its marker the value followed by the delimiter,
//   escaped as a Starts With text is; otherwise one record type ("Record", marker ".") for
//   every line.
// - Field labels: the first line's fields when the file has one record type and that line
//   looks like a header (distinct texts, none a number or date, none of them again in its
//   column below);
//   otherwise "Field 1" ... "Field N", N the most fields a line of the record type has.
// - Detection rule 01: line 1 starts with its first field and the delimiter; a header line
//   with as much of its exact start as the rule's edit takes.
// - Theme: the first of the given themes; label: from the file's name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/FileTypeGuess.h"
#include "host/Editor.h"

class FileTypeGuesser {
public:
    // The lines a guess reads: the first kHeadLines and the last kTailLines.
    static constexpr std::size_t kHeadLines = 2000;
    static constexpr std::size_t kTailLines = 200;

    // lines: the document's lines without their line ends (normally sampleLines of it).
    static FileTypeGuess guess(const std::vector<std::string>& lines, const std::filesystem::path& fileName,
                               const std::vector<std::wstring>& themes);

    // The first kHeadLines and the last kTailLines lines of the document, without line ends (the
    // empty line after a final line end is none).
    static std::vector<std::string> sampleLines(const Editor& editor);
    // The same of a text (its lines end at LF, CR LF or CR).
    static std::vector<std::string> sampleLines(std::string_view text);

    // text as a regular expression matching exactly it, written as a Starts With text is
    // stored (without its "^"); TAB and other control characters as \t and \xHH, since the
    // configuration file trims blanks at a value's edges.
    static std::string literalPattern(std::string_view text);
    // The label a file's name suggests: its stem with "_", "-" and "." read as spaces.
    static std::wstring labelFromFileName(const std::filesystem::path& fileName);
};
