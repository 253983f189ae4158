// LineVisualizer: styles the fields of document lines. For each line it finds the record type
// (first matching marker), cuts the line at the delimiter and gives every non-empty field its
// field-type style or the next rotating style of its theme; text beyond the last labelled
// field, plus the first end-of-line character, gets the theme's end-of-line style. Delimiters,
// empty fields, unclassified, empty and over-long lines are left as they are; on a classified
// line of a quoted file type the delimiters are set to style 0 (a comma is a delimiter or
// part of a quoted field by the quotes around it, and an edit can change which).
//
// Rotation: record type i starts at rotating style (i * stride) of the document theme (slot
// 0), where stride = (n + 1) / 2 - 1 for a theme of n > 4 styles and 1 otherwise; a record
// type with a theme of its own (loaded as another slot) starts at that theme's first style.
//
// With a validator, the same pass checks each styled line (FieldValidator::checkLine) and marks
// its invalid fields with the indicator kInvalidFieldIndicator, a squiggle under the text that
// leaves its styles alone. A field-count error marks the surplus text, or the line's last
// character when fields are missing. The caret line's problems go to CaretLineFields::problems.
// Each visited line ends with exactly the marks found for it: the pass reads the marks the
// lines hold once, run by run (two reads per run, two for a screen without marks), and
// changes a line's marks only when they differ, so a pass over unchanged lines (every scroll
// and caret move) clears and fills nothing.
//
// One 32,767-byte line buffer is reused for every line; nothing else is allocated per line
// once the buffers have grown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/CaretLineFields.h"
#include "document/ContinuedRecord.h"
#include "document/FieldValidator.h"
#include "document/LoadedFileType.h"
#include "document/QuoteCheckpoints.h"
#include "document/RecordClassification.h"
#include "document/RecordContinuation.h"
#include "host/Editor.h"
#include "model/ThemeSlot.h"

class LineVisualizer {
public:
    // Longest line, end-of-line characters included, that is styled.
    static constexpr Editor::Position kMaxLineLength = 32767;

    static int stride(int styleCount);

    // The indicator of invalid fields: one of the container indicators (8 and up) that
    // Notepad++ leaves to plug-ins. Its colour, orange red, reads on light and dark themes.
    static constexpr int kInvalidFieldIndicator = 18;
    static constexpr int kInvalidFieldColour = 0x1E50F0;  // 0xBBGGRR
    // Gives the indicator its look in the editor and makes it current.
    static void prepareIndicator(const Editor& editor);

    // Styles the document lines first up to but not including end (cut at the line count).
    // caretLine is reset first and filled when the caret's line is classified. Nothing is
    // styled without an editor, with an empty delimiter or without theme slots. documentTheme
    // is the document's theme name: a record type naming it (or no theme) rotates through
    // slot 0 from its own offset. With quotes (the document's quote states, null or without
    // a quote character for none), fields are cut as quoted and a line that continues a
    // record is coloured as that record's open field and the fields after it.
    void visualizeLines(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                        const std::vector<ThemeSlot>& themes, std::wstring_view documentTheme,
                        Editor::Line first, Editor::Line end, CaretLineFields& caretLine,
                        QuoteCheckpoints* quotes = nullptr, const FieldValidator* validator = nullptr);

private:
    struct MarkRange {
        Editor::Position from;
        Editor::Position to;  // one past the last byte
        int value = 1;
        bool operator==(const MarkRange&) const = default;
    };

    void markProblems(Editor::Position lineStart, std::string_view text, bool caretLine,
                      CaretLineFields& caretFields);
    // The marks of the line [from, to) are collected from here on, replacing what it has.
    void startLineMarks(Editor::Position from, Editor::Position to);
    void addMark(Editor::Position from, Editor::Position to);
    // Gives the line started last its marks, when they differ from those it has.
    void finishLineMarks(const Editor& editor);
    // The runs of the indicator that the editor holds in [from, to), for the lines' checks.
    void readHeldMarks(const Editor& editor, Editor::Position from, Editor::Position to);
    // The line holds exactly marks_.
    bool lineHoldsMarks();

    std::vector<char> buffer_;
    FieldSplit split_;
    std::vector<FieldProblem> problems_;
    std::string nextLineText_;  // the line after one of a record that may go on over lines
    MarkRange markLine_{0, 0};
    std::vector<MarkRange> marks_;
    std::vector<MarkRange> held_;  // sorted, values other than 0
    std::size_t heldNext_ = 0;     // the first held run not before the current line
};
