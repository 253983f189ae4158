/*
 * Builds the text that describes the caret's record type, field, column and byte. buildCursorData
 * chooses between a fixed message for a line without a known record type, the record code of a
 * continuing line, and the field under the caret, and then adds the byte line in each case.
 * addLine joins the lines with CR LF, and callTipLines turns such text into LF lines. Positions
 * are 0-based in the data and 1-based in the text.
 */
#include "navigation/CursorData.h"

#include <cwchar>

#include "config/TextConvert.h"
#include "document/RecordClassification.h"

namespace {

// Callers pass short patterns with one or two unsigned placeholders, which fit the 64 characters;
// with one placeholder, b is ignored.
std::wstring format(const wchar_t* pattern, unsigned a, unsigned b = 0) {
    wchar_t text[64];
    std::swprintf(text, 64, pattern, a, b);
    return text;
}

void addLine(std::wstring& text, std::wstring_view line) {
    // The break goes before a line and not after it, so the text never ends in an empty line.
    if (!text.empty()) text += L"\r\n";
    text += line;
}

unsigned byteAt(const Editor& editor, Editor::Position pos) {
    // The mask keeps the low byte: a sign-extended -61 becomes 195 (0xC3).
    return static_cast<unsigned>(editor.getCharAt(pos)) & 0xFFu;
}

// The field lines of field (0-based) of labelCount, spanning start to end (offsets in the line).
void addFieldLines(std::wstring& text, unsigned field, unsigned labelCount, const std::wstring& label,
                   std::int64_t start, std::int64_t end, std::int64_t column) {
    // end is the field's last byte, inclusive. With start 4, end 9 and column 6 the text shows
    // start 5, width 6 and column 3. A caret past end gets ">>" before the label, as does a caret
    // at the start of an empty field, whose end is start - 1.
    addLine(text, L"Record Field#: " + format(L"%u", field + 1) + L"/" + format(L"%u", labelCount) +
                      L" [Cursor/Defined]");
    addLine(text, L"  Field Label: " + std::wstring(column > end ? L">>" : L"") + label);
    addLine(text, L"  Field Start: " + std::to_wstring(start + 1));
    addLine(text, L"  Field Width: " + std::to_wstring(end - start + 1));
    addLine(text, L" Field Column: " + std::to_wstring(column - start + 1));
}

// The record code of a line that goes on with the record above: the first field of the line's
// own record type, which continues the record of line continuedFrom.
void addRecordCodeLines(std::wstring& text, const CaretLineFields& caretLine, const RecordTypeInfo& codeType,
                        std::int64_t column) {
    addLine(text, L"  Record Type: " + codeType.label);
    addLine(text, L"    Continues: the record of line " + std::to_wstring(caretLine.continuedFrom + 1));
    const auto labelCount = static_cast<unsigned>(codeType.fieldLabels.size());
    if (labelCount == 0) {
        addLine(text, L"Record Field#: _/0 [Cursor/Defined]");
        addLine(text, L"    Overflow!");
        return;
    }
    // The code stands at the start of the line, so its bounds come from codeLength and not from
    // the stored field bounds.
    addFieldLines(text, 0, labelCount, codeType.fieldLabels[0], 0, caretLine.codeLength - 1, column);
}

}  // namespace

std::wstring byteLine(const Editor& editor, Editor::Position pos) {
    const unsigned b = byteAt(editor, pos);
    if (b < 0x80) return L"    ANSI Byte: " + format(L"0x%X [%u]", b, b);
    // Taken as the first byte of a UTF-8 sequence, whatever the document's encoding.
    const int length = (b & 0xF0) == 0xF0 ? 4 : (b & 0xE0) == 0xE0 ? 3 : 2;
    // The payload bits of the lead byte. A byte from 0x80 to 0xBF falls to length 2 as well and is
    // shown with its successor.
    const unsigned leadBits = length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F;
    std::wstring line = L"  UTF-8 Bytes: " + format(L"%X", b);
    unsigned codePoint = b & leadBits;
    for (int k = 1; k < length; ++k) {
        const unsigned next = byteAt(editor, pos + k);
        line += format(L" %X", next);
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return line + format(L"  (U+%X)", codePoint);
}

CursorData buildCursorData(const Editor& editor, const CaretLineFields& caretLine,
                           const LoadedFileType& table, std::size_t delimiterLength) {
    CursorData data;
    const Editor::Position caret = editor.getCurrentPos();
    const auto recordType = static_cast<std::size_t>(caretLine.recordType);
    // The sign is tested first because the cast turns a negative type into a huge index.
    if (caretLine.recordType < 0 || recordType >= table.recordTypes.size()) {
        const Editor::Line line = editor.lineFromPosition(caret);
        const bool blank = editor.positionFromLine(line) == editor.lineEndPosition(line);
        data.text = blank ? kBlankLineText : kUnknownRecordTypeText;
    } else if (const auto code = static_cast<std::size_t>(caretLine.continuationType);
               caretLine.continuationType >= 0 && code < table.recordTypes.size() &&
               caret - caretLine.lineStart < caretLine.codeLength + static_cast<std::int64_t>(delimiterLength)) {
        // This branch covers the code and the delimiter after it: with a code of 3 bytes and a
        // delimiter of 1, columns 0 to 3 come here and column 4 is looked up as a field.
        // currentField stays -1.
        addRecordCodeLines(data.text, caretLine, table.recordTypes[code], caret - caretLine.lineStart);
    } else {
        const RecordTypeInfo& info = table.recordTypes[recordType];
        const auto labelCount = static_cast<unsigned>(info.fieldLabels.size());
        const std::int64_t column = caret - caretLine.lineStart;
        const int field = caretField(caretLine, column, delimiterLength);
        addLine(data.text, L"  Record Type: " + info.label);
        if (caretLine.continuedFrom >= 0)
            addLine(data.text, L"    Continued: from line " + std::to_wstring(caretLine.continuedFrom + 1));
        if (caretLine.quoteCapped)
            addLine(data.text, L"  Quote Error: field closed at the line limit");
        // Why the caret's field, or the line, is invalid: near the top, where a box of a few
        // lines still shows it.
        for (const CaretLineProblem& problem : caretLine.problems)
            if (problem.field < 0 || problem.field == field) addLine(data.text, utf8ToWide(problem.text));
        // A caret in no field leaves currentField at -1, which callers can test.
        if (field < 0) {
            addLine(data.text, L"Record Field#: _/" + format(L"%u", labelCount) + L" [Cursor/Defined]");
            addLine(data.text, L"    Overflow!");
        } else {
            data.currentField = field;
            // One index serves the labels, starts and ends, so the field must be valid in all
            // three.
            const auto j = static_cast<std::size_t>(field);
            addFieldLines(data.text, static_cast<unsigned>(field), labelCount, info.fieldLabels[j],
                          caretLine.fieldStarts[j], caretLine.fieldEnds[j], column);
        }
    }
    addLine(data.text, byteLine(editor, caret));
    return data;
}

std::wstring callTipLines(std::wstring_view boxText) {
    std::wstring lines;
    lines.reserve(boxText.size());
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays in the text.
        if (boxText[i] == L'\r' && i + 1 < boxText.size() && boxText[i + 1] == L'\n') continue;
        lines += boxText[i];
    }
    return lines;
}

std::wstring foldLineSuffix(int foldLevel) {
    if (foldLevel <= 0) return {};
    // The mask removes the flag bits above the depth: 0x2401 gives depth 1 and, with 0x2000 set,
    // "Fold Header: 2", while 0x402 gives "Fold Level: 2".
    const int depth = (foldLevel - 0x400) & 0xFFF;
    std::wstring line = (foldLevel & 0x2000) ? L"\n  Fold Header: " + std::to_wstring(depth + 1)
                                             : L"\n   Fold Level: " + std::to_wstring(depth);
    return L"\n" + std::wstring(40, L'-') + line;
}
