// Editor: typed calls to one editor view through Scintilla's direct function.
// An empty Editor (no function) stands for "the current view has no editor"; every
// caller checks it with empty() or operator bool before use. Positions and lines are
// 64-bit. The direct function must be called on the thread that owns the view.
#pragma once

#include <string>
#include <string_view>

#include "host/ScintillaApi.h"

class Editor {
public:
    using Position = sci::Position;
    using Line = sci::Position;

    Editor() = default;
    // The two belong together: pointer goes back to function as its first argument on every call,
    // so the view must outlive this object's use.
    Editor(sci::DirectFunction function, sci::sptr_t pointer) : function_(function), pointer_(pointer) {}

    bool empty() const { return function_ == nullptr; }
    explicit operator bool() const { return function_ != nullptr; }
    sci::DirectFunction directFunction() const { return function_; }
    bool operator==(const Editor& other) const {
        return function_ == other.function_ && pointer_ == other.pointer_;
    }

    // With no function every message answers 0, so an empty Editor reads as length 0, style 0 or
    // false. Only empty() tells that from a real 0.
    sci::sptr_t call(unsigned message, sci::uptr_t wParam = 0, sci::sptr_t lParam = 0) const {
        return function_ ? function_(pointer_, message, wParam, lParam) : 0;
    }

    // Text
    Position getLength() const { return call(sci::SCI_GETLENGTH); }
    // The byte at pos as a signed char widened; mask with 0xFF for the byte value.
    int getCharAt(Position pos) const { return static_cast<int>(call(sci::SCI_GETCHARAT, u(pos))); }
    Line lineCount() const { return call(sci::SCI_GETLINECOUNT); }
    // Length including the end-of-line characters.
    Position lineLength(Line line) const { return call(sci::SCI_LINELENGTH, u(line)); }
    // Copies the whole line with its end of line, without a terminating zero; returns
    // the number of bytes. With a null buffer returns the length only.
    Position getLine(Line line, char* buffer) const { return call(sci::SCI_GETLINE, u(line), p(buffer)); }
    Position positionFromLine(Line line) const { return call(sci::SCI_POSITIONFROMLINE, u(line)); }
    Line lineFromPosition(Position pos) const { return call(sci::SCI_LINEFROMPOSITION, u(pos)); }
    Position lineEndPosition(Line line) const { return call(sci::SCI_GETLINEENDPOSITION, u(line)); }
    // Copies [cpMin, cpMax) into buffer (room for cpMax - cpMin + 1), NUL-terminated.
    Position getTextRangeFull(Position cpMin, Position cpMax, char* buffer) const {
        sci::TextRangeFull range{{cpMin, cpMax}, buffer};
        return call(sci::SCI_GETTEXTRANGEFULL, 0, p(&range));
    }
    std::string textRange(Position cpMin, Position cpMax) const;
    std::string lineText(Line line) const;  // with its end of line
    std::string lineTextWithoutEnd(Line line) const { return textRange(positionFromLine(line), lineEndPosition(line)); }
    Line firstVisibleLine() const { return call(sci::SCI_GETFIRSTVISIBLELINE); }
    void setFirstVisibleLine(Line displayLine) const { call(sci::SCI_SETFIRSTVISIBLELINE, u(displayLine)); }
    Line linesOnScreen() const { return call(sci::SCI_LINESONSCREEN); }
    Line docLineFromVisible(Line displayLine) const {
        return call(sci::SCI_DOCLINEFROMVISIBLE, u(displayLine));
    }
    Line visibleFromDocLine(Line line) const { return call(sci::SCI_VISIBLEFROMDOCLINE, u(line)); }
    // Replaces the whole text by every byte of text, zero bytes included (SCI_SETTEXT would
    // stop at the first one), as one undo step; the caret goes to the start.
    void setText(std::string_view text) const {
        beginUndoAction();
        call(sci::SCI_CLEARALL);
        call(sci::SCI_APPENDTEXT, u(text.size()), p(text.data()));
        endUndoAction();
    }
    // Copies up to length bytes (room for length + 1); with null returns the length.
    Position getText(Position length, char* buffer) const {
        return call(sci::SCI_GETTEXT, u(length), p(buffer));
    }
    std::string text() const;
    // The whole text in one piece with a zero byte after it, valid until the text changes (the
    // editor joins its text for this); null when the editor does not hand it out.
    const char* characterPointer() const {
        return reinterpret_cast<const char*>(call(sci::SCI_GETCHARACTERPOINTER));
    }
    int getCodePage() const { return static_cast<int>(call(sci::SCI_GETCODEPAGE)); }

    // Styles
    Position getEndStyled() const { return call(sci::SCI_GETENDSTYLED); }
    void startStyling(Position pos) const { call(sci::SCI_STARTSTYLING, u(pos)); }
    void setStyling(Position length, int style) const { call(sci::SCI_SETSTYLING, u(length), style); }
    int getStyleAt(Position pos) const { return static_cast<int>(call(sci::SCI_GETSTYLEAT, u(pos))); }
    int getStyleIndexAt(Position pos) const {
        return static_cast<int>(call(sci::SCI_GETSTYLEINDEXAT, u(pos)));
    }
    void styleSetFore(int style, int colour) const { call(sci::SCI_STYLESETFORE, u(style), colour); }
    void styleSetBack(int style, int colour) const { call(sci::SCI_STYLESETBACK, u(style), colour); }
    void styleSetBold(int style, bool bold) const { call(sci::SCI_STYLESETBOLD, u(style), bold ? 1 : 0); }
    void styleSetItalic(int style, bool italic) const {
        call(sci::SCI_STYLESETITALIC, u(style), italic ? 1 : 0);
    }
    void styleSetFont(int style, const char* font) const { call(sci::SCI_STYLESETFONT, u(style), p(font)); }
    void styleSetWeight(int style, int weight) const { call(sci::SCI_STYLESETWEIGHT, u(style), weight); }
    int styleGetFore(int style) const { return static_cast<int>(call(sci::SCI_STYLEGETFORE, u(style))); }
    int styleGetBack(int style) const { return static_cast<int>(call(sci::SCI_STYLEGETBACK, u(style))); }
    bool styleGetBold(int style) const { return call(sci::SCI_STYLEGETBOLD, u(style)) != 0; }
    bool styleGetItalic(int style) const { return call(sci::SCI_STYLEGETITALIC, u(style)) != 0; }

    // Indicators: drawn over the text without changing its styles. Fill and clear act on the
    // current indicator; fill uses the current value (1 unless set).
    void indicSetStyle(int indicator, int style) const { call(sci::SCI_INDICSETSTYLE, u(indicator), style); }
    void indicSetFore(int indicator, int colour) const { call(sci::SCI_INDICSETFORE, u(indicator), colour); }
    void indicSetUnder(int indicator, bool under) const {
        call(sci::SCI_INDICSETUNDER, u(indicator), under ? 1 : 0);
    }
    void setIndicatorCurrent(int indicator) const { call(sci::SCI_SETINDICATORCURRENT, u(indicator)); }
    void setIndicatorValue(int value) const { call(sci::SCI_SETINDICATORVALUE, u(value)); }
    void indicatorFillRange(Position start, Position length) const {
        call(sci::SCI_INDICATORFILLRANGE, u(start), length);
    }
    void indicatorClearRange(Position start, Position length) const {
        call(sci::SCI_INDICATORCLEARRANGE, u(start), length);
    }
    int indicatorValueAt(int indicator, Position pos) const {
        return static_cast<int>(call(sci::SCI_INDICATORVALUEAT, u(indicator), pos));
    }
    unsigned indicatorAllOnFor(Position pos) const {
        return static_cast<unsigned>(call(sci::SCI_INDICATORALLONFOR, u(pos)));
    }
    Position indicatorStart(int indicator, Position pos) const {
        return call(sci::SCI_INDICATORSTART, u(indicator), pos);
    }
    Position indicatorEnd(int indicator, Position pos) const { return call(sci::SCI_INDICATOREND, u(indicator), pos); }

    // Call tip
    void callTipShow(Position pos, const char* text) const { call(sci::SCI_CALLTIPSHOW, u(pos), p(text)); }
    void callTipCancel() const { call(sci::SCI_CALLTIPCANCEL); }
    void callTipUseStyle(int tabSize) const { call(sci::SCI_CALLTIPUSESTYLE, u(tabSize)); }

    // Caret, selection and edits
    Position getCurrentPos() const { return call(sci::SCI_GETCURRENTPOS); }
    // Also drops the selection and scrolls the caret into view, so restore a saved scroll position
    // after this call.
    void gotoPos(Position pos) const { call(sci::SCI_GOTOPOS, u(pos)); }
    // The caret may lie before the anchor. Scintilla reads a negative caret as the end of the
    // document and a negative anchor as no selection.
    void setSel(Position anchor, Position caret) const { call(sci::SCI_SETSEL, u(anchor), caret); }
    // The smaller of anchor and caret, whichever way the selection was made; it equals
    // getSelectionEnd() when nothing is selected.
    Position getSelectionStart() const { return call(sci::SCI_GETSELECTIONSTART); }
    Position getSelectionEnd() const { return call(sci::SCI_GETSELECTIONEND); }
    void setXCaretPolicy(int policy, int slop) const { call(sci::SCI_SETXCARETPOLICY, u(policy), slop); }
    void grabFocus() const { call(sci::SCI_GRABFOCUS); }
    int getCaretStyle() const { return static_cast<int>(call(sci::SCI_GETCARETSTYLE)); }
    void setCaretStyle(int style) const { call(sci::SCI_SETCARETSTYLE, u(style)); }
    bool getCaretLineVisible() const { return call(sci::SCI_GETCARETLINEVISIBLE) != 0; }
    // -1 stands for no brace, so braceHighlight(-1, -1) clears the highlight.
    void braceHighlight(Position a, Position b) const { call(sci::SCI_BRACEHIGHLIGHT, u(a), b); }
    void copyRange(Position start, Position end) const { call(sci::SCI_COPYRANGE, u(start), end); }
    // Takes a length where copyRange() takes an end: bytes 5 to 8 are copyRange(5, 9) but
    // deleteRange(5, 4).
    void deleteRange(Position start, Position length) const { call(sci::SCI_DELETERANGE, u(start), length); }
    void insertText(Position pos, const char* text) const { call(sci::SCI_INSERTTEXT, u(pos), p(text)); }
    // Changes between the two make one undo step.
    void beginUndoAction() const { call(sci::SCI_BEGINUNDOACTION); }
    // Every beginUndoAction() needs its own end, on early returns too; otherwise later edits keep
    // joining the same step.
    void endUndoAction() const { call(sci::SCI_ENDUNDOACTION); }
    void undo() const { call(sci::SCI_UNDO); }
    bool canUndo() const { return call(sci::SCI_CANUNDO) != 0; }
    // The start of the character before pos, and the position after the character at pos,
    // in the document's code page (a CR LF counts as one character).
    Position positionBefore(Position pos) const { return call(sci::SCI_POSITIONBEFORE, u(pos)); }
    // Step with this pair instead of adding 1, which can land inside a multi-byte character. With
    // CR LF at 7, the position after 7 is 9.
    Position positionAfter(Position pos) const { return call(sci::SCI_POSITIONAFTER, u(pos)); }

    // Folding
    void setFoldLevel(Line line, int level) const { call(sci::SCI_SETFOLDLEVEL, u(line), level); }
    int getFoldLevel(Line line) const { return static_cast<int>(call(sci::SCI_GETFOLDLEVEL, u(line))); }
    Line getFoldParent(Line line) const { return call(sci::SCI_GETFOLDPARENT, u(line)); }
    Line getLastChild(Line line, int level = -1) const { return call(sci::SCI_GETLASTCHILD, u(line), level); }
    bool getFoldExpanded(Line line) const { return call(sci::SCI_GETFOLDEXPANDED, u(line)) != 0; }
    void toggleFold(Line line) const { call(sci::SCI_TOGGLEFOLD, u(line)); }
    // Expands every fold that hides line.
    void ensureVisible(Line line) const { call(sci::SCI_ENSUREVISIBLE, u(line)); }
    void setFoldFlags(int flags) const { call(sci::SCI_SETFOLDFLAGS, u(flags)); }
    bool getLineVisible(Line line) const { return call(sci::SCI_GETLINEVISIBLE, u(line)) != 0; }
    void markerDefine(int marker, int symbol) const { call(sci::SCI_MARKERDEFINE, u(marker), symbol); }
    int markerSymbolDefined(int marker) const {
        return static_cast<int>(call(sci::SCI_MARKERSYMBOLDEFINED, u(marker)));
    }
    void setMarginTypeN(int margin, int type) const { call(sci::SCI_SETMARGINTYPEN, u(margin), type); }
    void setMarginWidthN(int margin, int width) const { call(sci::SCI_SETMARGINWIDTHN, u(margin), width); }
    void setMarginMaskN(int margin, unsigned mask) const {
        call(sci::SCI_SETMARGINMASKN, u(margin), static_cast<sci::sptr_t>(mask));
    }
    void setMarginSensitiveN(int margin, bool sensitive) const {
        call(sci::SCI_SETMARGINSENSITIVEN, u(margin), sensitive ? 1 : 0);
    }
    // Colour with alpha, 0xAABBGGRR.
    void setElementColour(int element, unsigned colour) const {
        call(sci::SCI_SETELEMENTCOLOUR, u(element), static_cast<sci::sptr_t>(colour));
    }
    unsigned getElementColour(int element) const {
        return static_cast<unsigned>(call(sci::SCI_GETELEMENTCOLOUR, u(element)));
    }

private:
    // A negative value is sign-extended, so -1 arrives as all ones and turns back into -1 when the
    // receiver casts it to a signed type.
    template <typename T>
    static sci::uptr_t u(T value) {
        return static_cast<sci::uptr_t>(value);
    }
    // T becomes const char for texts and char for buffers, so one template serves both directions.
    template <typename T>
    static sci::sptr_t p(T* pointer) {
        return reinterpret_cast<sci::sptr_t>(pointer);
    }

    sci::DirectFunction function_ = nullptr;
    sci::sptr_t pointer_ = 0;
};

inline std::string Editor::textRange(Position cpMin, Position cpMax) const {
    // A reversed range must leave here: cast to size_t, a negative difference would ask for a huge
    // string.
    if (empty() || cpMax <= cpMin) return {};
    // The extra byte takes the terminating zero: the range 4 to 9 needs 6 bytes, and the resize
    // below cuts the result to the 5 copied.
    std::string result(static_cast<size_t>(cpMax - cpMin) + 1, '\0');
    Position copied = getTextRangeFull(cpMin, cpMax, result.data());
    result.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return result;
}

inline std::string Editor::lineText(Line line) const {
    // An empty Editor gives length 0 and leaves at the next line, so no separate check is needed.
    Position length = lineLength(line);
    if (length <= 0) return {};
    // No spare byte, unlike textRange(), because SCI_GETLINE writes no terminator.
    std::string result(static_cast<size_t>(length), '\0');
    Position copied = getLine(line, result.data());
    result.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return result;
}

inline std::string Editor::text() const {
    Position length = getLength();
    if (length <= 0) return {};
    // One byte more than the text, for the zero that getText() adds.
    std::string result(static_cast<size_t>(length) + 1, '\0');
    Position copied = getText(length, result.data());
    // Sizing by the returned count drops that terminator but keeps zero bytes within the text.
    result.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return result;
}
