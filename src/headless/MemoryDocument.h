// MemoryDocument: an in-memory editor document that answers Scintilla's messages through a
// direct function of Scintilla's own signature. It is the editor of the command-line tool
// and of every native test, so it keeps Scintilla's semantics (line ends CR LF, LF and CR;
// positions are bytes; one style byte per text byte; folding with hidden lines) and stays
// fast on large texts.
//
// Invariants:
// - text_ is contiguous; styles_ is empty until the first styling (every byte then reads
//   style 0), afterwards styles_.size() == text_.size().
// - lineStarts_[0] == 0, strictly increasing, one entry per line; a line start p > 0 means
//   text_[p - 1] is LF, or CR not followed by LF. Every edit keeps it right.
// - levels_, expanded_, visible_ hold one entry per line.
// - Every edit through a message (SCI_INSERTTEXT, SCI_APPENDTEXT, SCI_DELETERANGE,
//   SCI_CLEARALL, SCI_SETTEXT) is recorded for undo; the edits between SCI_BEGINUNDOACTION
//   and its SCI_ENDUNDOACTION (nested pairs count as one) form one undo step, any other edit
//   a step of its own. SCI_UNDO reverts the last step. setText() called directly starts a
//   new history.
// - hiddenCount_ is the number of lines whose visible_ entry is 0. While it is 0 the
//   document is one-to-one: display lines are document lines (Scintilla's answers then
//   pass line numbers through unchanged).
// - indicators_ holds runs only for indicators that were ever filled; edits move them as
//   Scintilla moves its decorations, SCI_SETTEXT clears them.
// Out-of-range lines and positions answer as Scintilla does and never read outside the text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "headless/IndicatorRuns.h"
#include "host/Editor.h"
#include "host/ScintillaApi.h"

class MemoryDocument {
public:
    using Position = sci::Position;
    using Line = sci::Position;

    // What SCI_STYLESET... recorded for one style number. Scintilla keeps bold as a weight:
    // SCI_STYLESETBOLD sets 700 or 400, SCI_STYLEGETBOLD answers weight > 400.
    struct StyleDefinition {
        int fore = 0x000000;
        int back = 0xFFFFFF;
        int weight = sci::SC_WEIGHT_NORMAL;
        bool italic = false;
        std::string font;
        bool bold() const { return weight > sci::SC_WEIGHT_NORMAL; }
    };
    struct CallTip {
        bool shown = false;
        Position position = 0;
        std::string text;
        int tabSize = -1;  // the last SCI_CALLTIPUSESTYLE argument; -1 = never sent
    };
    struct Margin {
        int type = sci::SC_MARGIN_SYMBOL;
        int width = 0;
        unsigned mask = 0;
        bool sensitive = false;
    };
    struct CaretPolicy {
        int flags = sci::CARET_SLOP | sci::CARET_EVEN;  // Scintilla's default
        int slop = 50;
    };
    // What SCI_INDICSET... recorded for one indicator (Scintilla's defaults: 0 a green
    // squiggle, 1 a blue TT, 2 a red line, the others plain black lines).
    struct IndicatorStyle {
        int style = sci::INDIC_PLAIN;
        int fore = 0x000000;
        bool under = false;
    };
    static constexpr int marginCount = 5;
    static constexpr int markerCount = 32;

    explicit MemoryDocument(std::string_view text = {});
    // The direct pointer handed out by editor() is this object's address.
    MemoryDocument(const MemoryDocument&) = delete;
    MemoryDocument& operator=(const MemoryDocument&) = delete;

    // An Editor whose direct function is directFunction and whose pointer is this.
    Editor editor();
    static sci::sptr_t directFunction(sci::sptr_t pointer, unsigned message, sci::uptr_t wParam,
                                      sci::sptr_t lParam);
    // Answers one message; unknown messages answer 0.
    sci::sptr_t message(unsigned message, sci::uptr_t wParam, sci::sptr_t lParam);

    // Text, as SCI_SETTEXT: styles 0, fold state reset, caret and selection at 0.
    void setText(std::string_view text);
    // The same, taking over the string's bytes instead of copying them: text gets the
    // previous text in exchange (its buffer can be filled again without new pages).
    void swapText(std::string& text);
    // The same, and styles gets the previous text's styles in exchange (empty when it was
    // never styled): styled text leaves the document whole, without a copy.
    void swapStyledText(std::string& text, std::vector<unsigned char>& styles);
    const std::string& text() const { return text_; }
    Position length() const { return static_cast<Position>(text_.size()); }
    Line lineCount() const { return static_cast<Line>(lineStarts_.size()); }
    Position lineStart(Line line) const;  // clamped: < 0 -> 0, >= lineCount -> length
    Line lineFromPosition(Position pos) const;

    // Styles (0-255).
    int styleAt(Position pos) const;
    std::vector<int> styles(Position start, Position end) const;
    // One style byte per text byte, where they are; empty before the first styling (every
    // byte style 0).
    std::span<const unsigned char> styleBytes() const { return styles_; }
    // Runs of [start, end) as "style x count" items: "40x3 0x1 41x2"; empty for no bytes.
    std::string styleRuns(Position start, Position end) const;
    // The styling position that SCI_STARTSTYLING set and SCI_SETSTYLING moved.
    Position stylingPosition() const { return endStyled_; }
    const StyleDefinition& styleDefinition(int style) const;
    // Sets fore and back of every style, as the host does with its default style and
    // SCI_STYLECLEARALL.
    void setAllStyleColours(int fore, int back);

    // Caret and selection.
    Position caret() const { return caret_; }
    Position anchor() const { return anchor_; }
    int caretStyle() const { return caretStyle_; }
    CaretPolicy xCaretPolicy() const { return xCaretPolicy_; }
    void setCaretLineVisible(bool visible) { caretLineVisible_ = visible; }
    std::pair<Position, Position> braceHighlight() const { return braceHighlight_; }
    int focusRequests() const { return focusRequests_; }

    const CallTip& callTip() const { return callTip_; }

    // Scrolling: lines on screen and the first visible display line.
    Line linesOnScreen() const { return linesOnScreen_; }
    void setLinesOnScreen(Line lines);
    Line firstVisibleLine() const { return topLine_; }
    void setFirstVisibleLine(Line displayLine);  // clamped as Scintilla scrolls

    // Folding.
    int foldLevel(Line line) const;
    bool foldExpanded(Line line) const;
    bool lineVisible(Line line) const;
    Line displayLineCount() const { return lineCount() - hiddenCount_; }
    Line visibleFromDocLine(Line line) const;
    Line docLineFromVisible(Line displayLine) const;
    Line foldParent(Line line) const;
    Line lastChild(Line line, int level = -1) const;
    int foldFlags() const { return foldFlags_; }

    // Margins, markers, elements.
    Margin margin(int index) const;
    int markerSymbol(int marker) const;
    std::optional<unsigned> elementColour(int element) const;

    // Indicators (0 - INDICATOR_MAX).
    int indicatorValueAt(int indicator, Position pos) const;
    IndicatorStyle indicatorStyle(int indicator) const;

    // Undo: the number of steps SCI_UNDO can revert.
    std::size_t undoSteps() const { return undoSteps_.size(); }

    // Character positions (SCI_POSITIONBEFORE, SCI_POSITIONAFTER): in UTF-8 a character is a
    // whole, valid sequence (any other byte stands alone), otherwise a byte; CR LF is one.
    Position positionBefore(Position pos) const;
    Position positionAfter(Position pos) const;

    // Code page answered by SCI_GETCODEPAGE (default UTF-8).
    void setCodePage(int codePage) { codePage_ = codePage; }

    // The clipboard SCI_COPYRANGE writes to: the document's own string unless a host hands
    // in its own (which must outlive the document).
    void useClipboard(std::string* clipboard) { clipboard_ = clipboard ? clipboard : &ownClipboard_; }
    const std::string& clipboard() const { return *clipboard_; }

private:
    // What SCI_SETTEXT resets once the new text is in text_.
    void textReplaced();
    void buildLineIndex();
    void resetPerLineState();
    // Replaces [pos, pos + removed) with inserted and keeps every index right.
    void replace(Position pos, Position removed, std::string_view inserted);
    Position positionFromLine(Line line) const;
    Position lineEnd(Line line) const;
    Position getLine(Line line, char* buffer) const;
    Position getText(Position size, char* buffer) const;
    Position getTextRange(sci::TextRangeFull* range) const;
    void copyRange(Position start, Position end);
    Position clampPosition(Position pos) const;
    void insertText(Position pos, const char* text);
    // Replaces [pos, pos + removed) as an edit message does: recorded for undo.
    void edit(Position pos, Position removed, std::string_view inserted);
    void setTextUndoable(std::string_view text);
    void undo();
    // The start of the UTF-8 character that holds pos (pos itself when it starts one).
    Position characterStart(Position pos) const;
    void deleteRange(Position pos, Position size);
    void setStyling(Position size, int style);
    void setSelection(Position anchor, Position caret);
    void setSel(Position anchor, Position caret);
    void scrollCaretIntoView();
    void clampTopLine();

    StyleDefinition* styleFor(sci::uptr_t style);    // null past STYLE_MAX
    Margin* marginFor(sci::uptr_t index);            // null past the last margin
    IndicatorStyle* indicatorStyleFor(sci::uptr_t indicator);  // null past INDICATOR_MAX
    sci::sptr_t indicatorMessage(unsigned message, sci::uptr_t wParam, sci::sptr_t lParam);
    void fillIndicator(Position start, Position length, int value);
    unsigned indicatorsOn(Position pos) const;
    sci::sptr_t setFoldLevel(Line line, int level);  // answers the previous level
    void toggleFold(Line line);
    void expandFold(Line line);
    Line expandLine(Line line);
    void foldExpand(Line line, bool expanding, int level);
    void ensureLineVisible(Line line);
    void setVisible(Line first, Line last, bool visible);
    const std::vector<Line>& visibleBefore() const;

    std::string text_;
    std::vector<unsigned char> styles_;
    std::vector<Position> lineStarts_{0};
    std::vector<int> levels_{sci::SC_FOLDLEVELBASE};
    std::vector<unsigned char> expanded_{1};
    std::vector<unsigned char> visible_{1};
    Line hiddenCount_ = 0;
    // visibleBefore_[line] = visible lines among [0, line), size lineCount() + 1; rebuilt
    // on demand after a change of visibility or of the line count.
    mutable std::vector<Line> visibleBefore_;
    mutable bool visibleIndexDirty_ = true;

    Position endStyled_ = 0;
    std::vector<StyleDefinition> styleDefinitions_;
    Position caret_ = 0;
    Position anchor_ = 0;
    int caretStyle_ = sci::CARETSTYLE_LINE;
    bool caretLineVisible_ = false;
    CaretPolicy xCaretPolicy_;
    std::pair<Position, Position> braceHighlight_{-1, -1};
    int focusRequests_ = 0;
    CallTip callTip_;
    Line linesOnScreen_ = 60;
    Line topLine_ = 0;
    int foldFlags_ = 0;
    Margin margins_[marginCount];
    int markerSymbols_[markerCount] = {};
    std::map<int, unsigned> elementColours_;
    IndicatorStyle indicatorStyles_[sci::INDICATOR_MAX + 1];
    std::map<int, IndicatorRuns> indicators_;
    int indicatorCurrent_ = 0;
    int indicatorValue_ = 1;
    int codePage_ = sci::SC_CP_UTF8;
    struct UndoAction {
        Position pos = 0;
        std::string removed;
        std::string inserted;
    };
    std::vector<std::vector<UndoAction>> undoSteps_;
    int undoDepth_ = 0;         // open SCI_BEGINUNDOACTION calls
    bool undoStepOpen_ = false;  // the last step still takes the edits of the open group
    std::string ownClipboard_;
    std::string* clipboard_ = &ownClipboard_;
};
