#include "headless/MemoryDocument.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace sci;

namespace {

using Position = MemoryDocument::Position;
using Line = MemoryDocument::Line;

Position toPosition(uptr_t value) { return static_cast<Position>(value); }
int levelNumber(int level) { return level & SC_FOLDLEVELNUMBERMASK; }
bool isHeader(int level) { return (level & SC_FOLDLEVELHEADERFLAG) != 0; }
bool isWhite(int level) { return (level & SC_FOLDLEVELWHITEFLAG) != 0; }
// A line belongs to a fold whose header has number levelStart when it is blank or deeper.
bool isSubordinate(int levelStart, int levelTry) {
    return isWhite(levelTry) || levelStart < levelNumber(levelTry);
}
template <typename T>
T* pointer(sptr_t value) {
    return reinterpret_cast<T*>(value);
}

}  // namespace

MemoryDocument::MemoryDocument(std::string_view text) : styleDefinitions_(STYLE_MAX + 1) {
    margins_[0] = Margin{1, 0, 0, false};  // Scintilla's defaults: line numbers, symbols
    margins_[1] = Margin{SC_MARGIN_SYMBOL, 16, ~SC_MASK_FOLDERS, false};
    indicatorStyles_[0] = IndicatorStyle{INDIC_SQUIGGLE, 0x007F00, false};
    indicatorStyles_[1] = IndicatorStyle{INDIC_TT, 0xFF0000, false};
    indicatorStyles_[2] = IndicatorStyle{INDIC_PLAIN, 0x0000FF, false};
    setText(text);
}

Editor MemoryDocument::editor() {
    return Editor(&MemoryDocument::directFunction, reinterpret_cast<sptr_t>(this));
}

// A styling pass sends the two styling messages for every field: they are answered here, in
// a few instructions, before the switch of every message.
sptr_t MemoryDocument::directFunction(sptr_t pointer, unsigned message, uptr_t wParam, sptr_t lParam) {
    auto* document = reinterpret_cast<MemoryDocument*>(pointer);
    if (!document) return 0;
    if (message == SCI_SETSTYLING) {
        document->setStyling(toPosition(wParam), static_cast<int>(lParam));
        return 0;
    }
    if (message == SCI_STARTSTYLING) {
        document->endStyled_ = document->clampPosition(toPosition(wParam));
        return 0;
    }
    return document->message(message, wParam, lParam);
}

// One switch for every message: the core calls this in its inner loops.
sptr_t MemoryDocument::message(unsigned message, uptr_t wParam, sptr_t lParam) {
    const Position pos = toPosition(wParam);
    switch (message) {
        // Text
        case SCI_GETLENGTH:
            return length();
        case SCI_GETCHARAT:
            return (pos >= 0 && pos < length()) ? static_cast<signed char>(text_[pos]) : 0;
        case SCI_GETLINECOUNT:
            return lineCount();
        case SCI_LINELENGTH:
            return (pos < 0 || pos >= lineCount()) ? 0 : lineStart(pos + 1) - lineStart(pos);
        case SCI_GETLINE:
            return getLine(pos, pointer<char>(lParam));
        case SCI_POSITIONFROMLINE:
            return positionFromLine(pos);
        case SCI_LINEFROMPOSITION:
            return lineFromPosition(pos);
        case SCI_GETLINEENDPOSITION:
            return lineEnd(pos);
        case SCI_GETTEXTRANGEFULL:
            return getTextRange(pointer<TextRangeFull>(lParam));
        case SCI_GETTEXT:
            return getText(pos, pointer<char>(lParam));
        case SCI_GETCHARACTERPOINTER:
            return reinterpret_cast<sptr_t>(text_.c_str());
        case SCI_SETTEXT:
            if (lParam) setTextUndoable(pointer<const char>(lParam));
            return 0;
        case SCI_GETCODEPAGE:
            return codePage_;
        case SCI_CLEARALL:
            deleteRange(0, length());
            return 0;
        case SCI_APPENDTEXT:
            // Every one of the wParam bytes, zero bytes included; the caret stays.
            if (lParam && pos > 0)
                edit(length(), 0, std::string_view(pointer<const char>(lParam), static_cast<size_t>(pos)));
            return 0;
        case SCI_INSERTTEXT:
            insertText(pos, pointer<const char>(lParam));
            return 0;
        case SCI_DELETERANGE:
            deleteRange(pos, lParam);
            return 0;
        case SCI_COPYRANGE:
            copyRange(pos, lParam);
            return 0;
        case SCI_POSITIONBEFORE:
            return positionBefore(pos);
        case SCI_POSITIONAFTER:
            return positionAfter(pos);

        // Undo
        case SCI_BEGINUNDOACTION:
            if (undoDepth_++ == 0) undoStepOpen_ = false;
            return 0;
        case SCI_ENDUNDOACTION:
            if (undoDepth_ > 0 && --undoDepth_ == 0) undoStepOpen_ = false;
            return 0;
        case SCI_UNDO:
            undo();
            return 0;
        case SCI_CANUNDO:
            return undoSteps_.empty() ? 0 : 1;
        case SCI_EMPTYUNDOBUFFER:
            undoSteps_.clear();
            undoStepOpen_ = false;
            return 0;
        case SCI_GETDIRECTFUNCTION:
            return reinterpret_cast<sptr_t>(&MemoryDocument::directFunction);
        case SCI_GETDIRECTPOINTER:
            return reinterpret_cast<sptr_t>(this);

        // Styles
        case SCI_GETENDSTYLED:
            return endStyled_;
        case SCI_STARTSTYLING:
            endStyled_ = clampPosition(pos);
            return 0;
        case SCI_SETSTYLING:
            setStyling(pos, static_cast<int>(lParam));
            return 0;
        case SCI_GETSTYLEAT:
            return static_cast<signed char>(styleAt(pos));
        case SCI_GETSTYLEINDEXAT:
            return styleAt(pos);
        case SCI_STYLESETFORE:
            if (StyleDefinition* style = styleFor(wParam)) style->fore = static_cast<int>(lParam & 0xFFFFFF);
            return 0;
        case SCI_STYLESETBACK:
            if (StyleDefinition* style = styleFor(wParam)) style->back = static_cast<int>(lParam & 0xFFFFFF);
            return 0;
        case SCI_STYLESETBOLD:
            if (StyleDefinition* style = styleFor(wParam))
                style->weight = lParam ? SC_WEIGHT_BOLD : SC_WEIGHT_NORMAL;
            return 0;
        case SCI_STYLESETWEIGHT:
            if (StyleDefinition* style = styleFor(wParam)) style->weight = static_cast<int>(lParam);
            return 0;
        case SCI_STYLESETITALIC:
            if (StyleDefinition* style = styleFor(wParam)) style->italic = lParam != 0;
            return 0;
        case SCI_STYLESETFONT:
            if (StyleDefinition* style = styleFor(wParam); style && lParam)
                style->font = pointer<const char>(lParam);
            return 0;
        case SCI_STYLEGETFORE:
            return styleFor(wParam) ? styleFor(wParam)->fore : 0;
        case SCI_STYLEGETBACK:
            return styleFor(wParam) ? styleFor(wParam)->back : 0;
        case SCI_STYLEGETBOLD:
            return styleFor(wParam) ? styleFor(wParam)->bold() : 0;
        case SCI_STYLEGETITALIC:
            return styleFor(wParam) ? styleFor(wParam)->italic : 0;

        // Call tip
        case SCI_CALLTIPSHOW:
            callTip_ = {true, pos, lParam ? pointer<const char>(lParam) : "", callTip_.tabSize};
            return 0;
        case SCI_CALLTIPCANCEL:
            callTip_.shown = false;
            return 0;
        case SCI_CALLTIPUSESTYLE:
            callTip_.tabSize = static_cast<int>(wParam);
            return 0;

        // Caret, selection, scrolling
        case SCI_GETCURRENTPOS:
            return caret_;
        case SCI_GOTOPOS:
            setSelection(pos, pos);
            return 0;
        case SCI_SETSEL:
            setSel(pos, lParam);
            return 0;
        case SCI_GETSELECTIONSTART:
            return std::min(caret_, anchor_);
        case SCI_GETSELECTIONEND:
            return std::max(caret_, anchor_);
        case SCI_SETXCARETPOLICY:
            xCaretPolicy_ = {static_cast<int>(wParam), static_cast<int>(lParam)};
            return 0;
        case SCI_GRABFOCUS:
            ++focusRequests_;
            return 0;
        case SCI_GETCARETSTYLE:
            return caretStyle_;
        case SCI_SETCARETSTYLE:
            caretStyle_ = static_cast<int>(wParam);
            return 0;
        case SCI_GETCARETLINEVISIBLE:
            return caretLineVisible_;
        case SCI_SETCARETLINEVISIBLE:
            caretLineVisible_ = wParam != 0;
            return 0;
        case SCI_BRACEHIGHLIGHT:
            braceHighlight_ = {pos, lParam};
            return 0;
        case SCI_GETFIRSTVISIBLELINE:
            return topLine_;
        case SCI_SETFIRSTVISIBLELINE:
            setFirstVisibleLine(pos);
            return 0;
        case SCI_LINESONSCREEN:
            return linesOnScreen_;

        // Folding
        case SCI_SETFOLDLEVEL:
            return setFoldLevel(pos, static_cast<int>(lParam));
        case SCI_GETFOLDLEVEL:
            return foldLevel(pos);
        case SCI_GETFOLDPARENT:
            return foldParent(pos);
        case SCI_GETLASTCHILD:
            return lastChild(pos, static_cast<int>(lParam));
        case SCI_GETFOLDEXPANDED:
            return foldExpanded(pos);
        case SCI_TOGGLEFOLD:
            toggleFold(pos);
            return 0;
        case SCI_ENSUREVISIBLE:
            if (pos >= 0 && pos < lineCount()) ensureLineVisible(pos);
            return 0;
        case SCI_SETFOLDFLAGS:
            foldFlags_ = static_cast<int>(wParam);
            return 0;
        case SCI_GETLINEVISIBLE:
            return lineVisible(pos);
        case SCI_VISIBLEFROMDOCLINE:
            return visibleFromDocLine(pos);
        case SCI_DOCLINEFROMVISIBLE:
            return docLineFromVisible(pos);

        // Margins, markers, elements
        case SCI_MARKERDEFINE:
            if (wParam < static_cast<uptr_t>(markerCount)) markerSymbols_[wParam] = static_cast<int>(lParam);
            return 0;
        case SCI_MARKERSYMBOLDEFINED:
            return markerSymbol(static_cast<int>(wParam));
        case SCI_SETMARGINTYPEN:
            if (Margin* margin = marginFor(wParam)) margin->type = static_cast<int>(lParam);
            return 0;
        case SCI_SETMARGINWIDTHN:
            if (Margin* margin = marginFor(wParam)) margin->width = static_cast<int>(lParam);
            return 0;
        case SCI_SETMARGINMASKN:
            if (Margin* margin = marginFor(wParam)) margin->mask = static_cast<unsigned>(lParam);
            return 0;
        case SCI_SETMARGINSENSITIVEN:
            if (Margin* margin = marginFor(wParam)) margin->sensitive = lParam != 0;
            return 0;
        case SCI_SETELEMENTCOLOUR:
            elementColours_[static_cast<int>(wParam)] = static_cast<unsigned>(lParam);
            return 0;
        case SCI_GETELEMENTCOLOUR:
            return elementColour(static_cast<int>(wParam)).value_or(0);
        case SCI_INDICSETSTYLE:
        case SCI_INDICGETSTYLE:
        case SCI_INDICSETFORE:
        case SCI_INDICGETFORE:
        case SCI_INDICSETUNDER:
        case SCI_INDICGETUNDER:
        case SCI_SETINDICATORCURRENT:
        case SCI_GETINDICATORCURRENT:
        case SCI_SETINDICATORVALUE:
        case SCI_GETINDICATORVALUE:
        case SCI_INDICATORFILLRANGE:
        case SCI_INDICATORCLEARRANGE:
        case SCI_INDICATORALLONFOR:
        case SCI_INDICATORVALUEAT:
        case SCI_INDICATORSTART:
        case SCI_INDICATOREND:
            return indicatorMessage(message, wParam, lParam);
        default:
            return 0;
    }
}

// ---- Indicators

sptr_t MemoryDocument::indicatorMessage(unsigned message, uptr_t wParam, sptr_t lParam) {
    IndicatorStyle* style = indicatorStyleFor(wParam);
    const int indicator = static_cast<int>(wParam);
    switch (message) {
        case SCI_INDICSETSTYLE:
            if (style) style->style = static_cast<int>(lParam);
            return 0;
        case SCI_INDICGETSTYLE:
            return style ? style->style : 0;
        case SCI_INDICSETFORE:
            if (style) style->fore = static_cast<int>(lParam);
            return 0;
        case SCI_INDICGETFORE:
            return style ? style->fore : 0;
        case SCI_INDICSETUNDER:
            if (style) style->under = lParam != 0;
            return 0;
        case SCI_INDICGETUNDER:
            return style && style->under ? 1 : 0;
        case SCI_SETINDICATORCURRENT:
            indicatorCurrent_ = indicator;
            return 0;
        case SCI_GETINDICATORCURRENT:
            return indicatorCurrent_;
        case SCI_SETINDICATORVALUE:
            indicatorValue_ = indicator;
            return 0;
        case SCI_GETINDICATORVALUE:
            return indicatorValue_;
        case SCI_INDICATORFILLRANGE:
            fillIndicator(toPosition(wParam), lParam, indicatorValue_);
            return 0;
        case SCI_INDICATORCLEARRANGE:
            fillIndicator(toPosition(wParam), lParam, 0);
            return 0;
        case SCI_INDICATORALLONFOR:
            return static_cast<sptr_t>(indicatorsOn(toPosition(wParam)));
        case SCI_INDICATORVALUEAT:
            return indicatorValueAt(indicator, lParam);
        case SCI_INDICATORSTART:
        case SCI_INDICATOREND: {
            if (!style) return 0;
            const auto runs = indicators_.find(indicator);
            if (runs == indicators_.end()) return message == SCI_INDICATORSTART ? 0 : length();
            const Position pos = std::clamp<Position>(lParam, 0, length());
            return message == SCI_INDICATORSTART ? runs->second.runStart(pos) : runs->second.runEnd(pos, length());
        }
        default:
            return 0;
    }
}

MemoryDocument::IndicatorStyle* MemoryDocument::indicatorStyleFor(uptr_t indicator) {
    return indicator <= static_cast<uptr_t>(INDICATOR_MAX) ? &indicatorStyles_[indicator] : nullptr;
}

MemoryDocument::IndicatorStyle MemoryDocument::indicatorStyle(int indicator) const {
    return indicator >= 0 && indicator <= INDICATOR_MAX ? indicatorStyles_[indicator] : IndicatorStyle{};
}

// The range is cut to the document, as Scintilla cuts it.
void MemoryDocument::fillIndicator(Position start, Position size, int value) {
    const Position from = std::clamp<Position>(start, 0, length());
    const Position to = std::clamp<Position>(start + std::max<Position>(size, 0), from, length());
    if (to == from || indicatorCurrent_ < 0 || indicatorCurrent_ > INDICATOR_MAX) return;
    auto runs = indicators_.find(indicatorCurrent_);
    if (runs == indicators_.end()) {
        if (value == 0) return;
        runs = indicators_.emplace(indicatorCurrent_, IndicatorRuns{}).first;
    }
    runs->second.fill(from, to, value);
}

int MemoryDocument::indicatorValueAt(int indicator, Position pos) const {
    const auto runs = indicators_.find(indicator);
    if (runs == indicators_.end() || pos < 0 || pos >= length()) return 0;
    return runs->second.valueAt(pos);
}

unsigned MemoryDocument::indicatorsOn(Position pos) const {
    unsigned mask = 0;
    for (const auto& [indicator, runs] : indicators_)
        if (indicator < 32 && indicatorValueAt(indicator, pos) != 0) mask |= 1u << indicator;
    return mask;
}

MemoryDocument::StyleDefinition* MemoryDocument::styleFor(uptr_t style) {
    return style <= static_cast<uptr_t>(STYLE_MAX) ? &styleDefinitions_[style] : nullptr;
}

MemoryDocument::Margin* MemoryDocument::marginFor(uptr_t index) {
    return index < static_cast<uptr_t>(marginCount) ? &margins_[index] : nullptr;
}

// ---- Text and the line index

void MemoryDocument::setText(std::string_view text) {
    text_.assign(text.data(), text.size());
    textReplaced();
}

void MemoryDocument::swapText(std::string& text) {
    text_.swap(text);
    textReplaced();
}

void MemoryDocument::swapStyledText(std::string& text, std::vector<unsigned char>& styles) {
    styles.swap(styles_);
    swapText(text);
}

void MemoryDocument::textReplaced() {
    styles_.clear();
    styles_.shrink_to_fit();
    buildLineIndex();
    resetPerLineState();
    endStyled_ = 0;
    caret_ = anchor_ = 0;
    topLine_ = 0;
    undoSteps_.clear();
    undoStepOpen_ = false;
    indicators_.clear();
}

// One pass over the text, sixteen bytes at a time where the processor allows: each CR or LF
// found ends a line, except a CR directly followed by LF, whose LF ends it.
void MemoryDocument::buildLineIndex() {
    lineStarts_.assign(1, 0);
    const char* data = text_.data();
    const size_t size = text_.size();
    auto lineEndAt = [this, data, size](size_t at) {
        if (data[at] == '\r' && at + 1 < size && data[at + 1] == '\n') return;
        lineStarts_.push_back(static_cast<Position>(at + 1));
    };
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))));
        for (; found != 0; found &= found - 1) lineEndAt(i + static_cast<size_t>(std::countr_zero(found)));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\n' || data[i] == '\r') lineEndAt(i);
    }
}

void MemoryDocument::resetPerLineState() {
    const size_t lines = lineStarts_.size();
    levels_.assign(lines, SC_FOLDLEVELBASE);
    expanded_.assign(lines, 1);
    visible_.assign(lines, 1);
    hiddenCount_ = 0;
    visibleIndexDirty_ = true;
}

// A line start p > 0 depends on the bytes p - 1 and p only, so the starts in
// [pos, pos + removed + 1] of the old text are dropped and those in [pos, pos + inserted + 1]
// of the new text found again; the starts after them move by the change in length.
void MemoryDocument::replace(Position pos, Position removed, std::string_view inserted) {
    const Position added = static_cast<Position>(inserted.size());
    const Position delta = added - removed;
    const auto first =
        std::lower_bound(lineStarts_.begin() + 1, lineStarts_.end(), std::max<Position>(pos, 1));
    const auto last = std::upper_bound(first, lineStarts_.end(), pos + removed + 1);
    const size_t firstIndex = static_cast<size_t>(first - lineStarts_.begin());
    const size_t removedLines = static_cast<size_t>(last - first);
    for (auto it = last; it != lineStarts_.end(); ++it) *it += delta;
    lineStarts_.erase(first, last);

    text_.replace(static_cast<size_t>(pos), static_cast<size_t>(removed), inserted);
    for (auto& [indicator, runs] : indicators_) {
        runs.deleted(pos, removed);
        runs.inserted(pos, added);
    }
    if (!styles_.empty()) {
        styles_.erase(styles_.begin() + pos, styles_.begin() + pos + removed);
        styles_.insert(styles_.begin() + pos, static_cast<size_t>(added), 0);
    }

    std::vector<Position> starts;
    const Position scanEnd = std::min<Position>(pos + added + 1, length());
    for (Position q = std::max<Position>(pos, 1); q <= scanEnd; ++q) {
        const char c = text_[q - 1];
        if (c == '\n' || (c == '\r' && (q == length() || text_[q] != '\n'))) starts.push_back(q);
    }
    lineStarts_.insert(lineStarts_.begin() + firstIndex, starts.begin(), starts.end());

    // Per-line state: the lines that began at the dropped starts go; new lines are visible
    // and expanded and take the level of the line now at their place, as Scintilla does.
    const auto erased = static_cast<std::ptrdiff_t>(removedLines);
    const auto at = static_cast<std::ptrdiff_t>(firstIndex);
    hiddenCount_ -= std::count(visible_.begin() + at, visible_.begin() + at + erased, 0);
    levels_.erase(levels_.begin() + at, levels_.begin() + at + erased);
    expanded_.erase(expanded_.begin() + at, expanded_.begin() + at + erased);
    visible_.erase(visible_.begin() + at, visible_.begin() + at + erased);
    const int level = firstIndex < levels_.size() ? levels_[firstIndex] : SC_FOLDLEVELBASE;
    levels_.insert(levels_.begin() + at, starts.size(), level);
    expanded_.insert(expanded_.begin() + at, starts.size(), 1);
    visible_.insert(visible_.begin() + at, starts.size(), 1);
    visibleIndexDirty_ = true;

    endStyled_ = std::min(endStyled_, pos);
    clampTopLine();
}

Position MemoryDocument::lineStart(Line line) const {
    if (line < 0) return 0;
    if (line >= lineCount()) return length();
    return lineStarts_[static_cast<size_t>(line)];
}

Line MemoryDocument::lineFromPosition(Position pos) const {
    if (pos <= 0) return 0;
    return (std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos) - lineStarts_.begin()) - 1;
}

// Scintilla's answer: the last line and lines past it end at the end of the text; a
// negative line ends at -1.
Position MemoryDocument::lineEnd(Line line) const {
    if (line >= lineCount() - 1) return lineStart(line + 1);
    Position pos = lineStart(line + 1) - 1;
    if (pos > lineStart(line) && text_[pos - 1] == '\r') --pos;
    return pos;
}

// A negative line stands for the line of the selection's start; one past the last line
// starts at the end of the text; further lines answer -1.
Position MemoryDocument::positionFromLine(Line line) const {
    if (line < 0) return lineStart(lineFromPosition(std::min(caret_, anchor_)));
    return line > lineCount() ? -1 : lineStart(line);
}

Position MemoryDocument::getLine(Line line, char* buffer) const {
    if (line < 0 || line >= lineCount()) return 0;
    const Position start = lineStart(line);
    const Position size = lineStart(line + 1) - start;
    if (buffer) std::memcpy(buffer, text_.data() + start, static_cast<size_t>(size));
    return size;
}

// The range is clamped into the text (Scintilla would copy nothing yet terminate at the
// requested length, past what it wrote); an inverted range writes nothing.
Position MemoryDocument::getTextRange(TextRangeFull* range) const {
    if (!range || !range->lpstrText) return 0;
    const Position cpMax = range->chrg.cpMax == -1 ? length() : range->chrg.cpMax;
    if (cpMax < range->chrg.cpMin) return 0;
    const Position start = clampPosition(range->chrg.cpMin);
    const Position end = std::max(start, clampPosition(cpMax));
    std::memcpy(range->lpstrText, text_.data() + start, static_cast<size_t>(end - start));
    range->lpstrText[end - start] = '\0';
    return end - start;
}

// Copies at most the whole text, NUL-terminated; with no buffer answers the length.
Position MemoryDocument::getText(Position size, char* buffer) const {
    if (!buffer) return length();
    const Position copied = clampPosition(size);
    std::memcpy(buffer, text_.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    return copied;
}

// An inverted range empties the clipboard, as Scintilla.
void MemoryDocument::copyRange(Position start, Position end) {
    start = clampPosition(start);
    end = clampPosition(end);
    *clipboard_ =
        start < end ? text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)) : "";
}

Position MemoryDocument::clampPosition(Position pos) const { return std::clamp<Position>(pos, 0, length()); }

// Scintilla inserts nothing outside [0, length]; the caret moves when it was after the
// insertion point and the selection becomes empty.
void MemoryDocument::insertText(Position pos, const char* text) {
    if (!text) return;
    if (pos == -1) pos = caret_;
    if (pos < 0 || pos > length()) return;
    const std::string_view inserted(text);
    Position caret = caret_;
    edit(pos, 0, inserted);
    if (caret > pos) caret += static_cast<Position>(inserted.size());
    caret_ = anchor_ = caret;
}

// Scintilla deletes nothing when the range is not wholly inside the text; positions inside
// the range move to its start, those after it move back.
void MemoryDocument::deleteRange(Position pos, Position size) {
    if (pos < 0 || size <= 0 || size > length() - pos) return;
    auto move = [&](Position p) { return p <= pos ? p : (p >= pos + size ? p - size : pos); };
    caret_ = move(caret_);
    anchor_ = move(anchor_);
    edit(pos, size, {});
}

// As setText, recorded as one undo step after the history so far.
void MemoryDocument::setTextUndoable(std::string_view text) {
    UndoAction action{0, text_, std::string(text)};
    auto steps = std::move(undoSteps_);
    setText(text);
    undoSteps_ = std::move(steps);
    undoSteps_.push_back({std::move(action)});
    undoStepOpen_ = undoDepth_ > 0;
}

void MemoryDocument::edit(Position pos, Position removed, std::string_view inserted) {
    if (removed == 0 && inserted.empty()) return;
    UndoAction action{pos, text_.substr(static_cast<size_t>(pos), static_cast<size_t>(removed)),
                      std::string(inserted)};
    replace(pos, removed, inserted);
    if (!undoStepOpen_) undoSteps_.emplace_back();
    undoSteps_.back().push_back(std::move(action));
    undoStepOpen_ = undoDepth_ > 0;
}

// Reverts the last step's edits, last first; the caret goes to where the first of them was.
void MemoryDocument::undo() {
    if (undoSteps_.empty()) return;
    const std::vector<UndoAction> step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    undoStepOpen_ = false;
    for (auto action = step.rbegin(); action != step.rend(); ++action) {
        replace(action->pos, static_cast<Position>(action->inserted.size()), action->removed);
    }
    caret_ = anchor_ = clampPosition(step.front().pos);
    scrollCaretIntoView();
}

// ---- Characters

namespace {

bool isTrailByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, 0 for a byte that starts none.
int sequenceLength(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

}  // namespace

Position MemoryDocument::characterStart(Position pos) const {
    if (codePage_ != SC_CP_UTF8 || pos <= 0 || pos >= length()) return pos;
    if (!isTrailByte(static_cast<unsigned char>(text_[pos]))) return pos;
    for (Position lead = pos - 1; lead >= 0 && lead >= pos - 3; --lead) {
        const auto c = static_cast<unsigned char>(text_[lead]);
        if (isTrailByte(c)) continue;
        const int size = sequenceLength(c);
        if (size == 0 || lead + size <= pos || lead + size > length()) return pos;
        for (Position k = lead + 1; k < lead + size; ++k) {
            if (!isTrailByte(static_cast<unsigned char>(text_[k]))) return pos;
        }
        return lead;
    }
    return pos;
}

Position MemoryDocument::positionBefore(Position pos) const {
    const Position before = clampPosition(pos - 1);
    if (before > 0 && text_[before - 1] == '\r' && text_[before] == '\n') return before - 1;
    return characterStart(before);
}

Position MemoryDocument::positionAfter(Position pos) const {
    const Position after = clampPosition(pos + 1);
    if (after > 0 && after < length() && text_[after - 1] == '\r' && text_[after] == '\n') return after + 1;
    const Position start = characterStart(after);
    if (start == after) return after;
    return start + sequenceLength(static_cast<unsigned char>(text_[start]));
}

// Styling past the end of the text is cut at the end (Scintilla asserts instead).
void MemoryDocument::setStyling(Position size, int style) {
    if (size <= 0) return;
    const Position end = endStyled_ + std::min(size, length() - endStyled_);
    if (styles_.empty()) styles_.assign(text_.size(), 0);  // the first styling allocates
    std::fill(styles_.begin() + endStyled_, styles_.begin() + end, static_cast<unsigned char>(style));
    endStyled_ = end;
}

int MemoryDocument::styleAt(Position pos) const {
    return (pos >= 0 && pos < static_cast<Position>(styles_.size())) ? styles_[static_cast<size_t>(pos)] : 0;
}

std::vector<int> MemoryDocument::styles(Position start, Position end) const {
    start = clampPosition(start);
    end = std::max(start, clampPosition(end));
    if (styles_.empty()) return std::vector<int>(static_cast<size_t>(end - start), 0);
    return std::vector<int>(styles_.begin() + start, styles_.begin() + end);
}

std::string MemoryDocument::styleRuns(Position start, Position end) const {
    start = clampPosition(start);
    end = std::max(start, clampPosition(end));
    std::string runs;
    for (Position pos = start; pos < end;) {
        Position runEnd = pos;
        while (runEnd < end && styleAt(runEnd) == styleAt(pos)) ++runEnd;
        if (!runs.empty()) runs += ' ';
        runs += std::to_string(styleAt(pos)) + 'x' + std::to_string(runEnd - pos);
        pos = runEnd;
    }
    return runs;
}

const MemoryDocument::StyleDefinition& MemoryDocument::styleDefinition(int style) const {
    static const StyleDefinition none;
    return (style >= 0 && style <= STYLE_MAX) ? styleDefinitions_[static_cast<size_t>(style)] : none;
}

void MemoryDocument::setAllStyleColours(int fore, int back) {
    for (StyleDefinition& style : styleDefinitions_) {
        style.fore = fore & 0xFFFFFF;
        style.back = back & 0xFFFFFF;
    }
}

// ---- Caret and scrolling

void MemoryDocument::setSelection(Position anchor, Position caret) {
    anchor_ = clampPosition(anchor);
    caret_ = clampPosition(caret);
    scrollCaretIntoView();
}

// SCI_SETSEL: a negative caret stands for the end of the text, a negative anchor for no
// selection.
void MemoryDocument::setSel(Position anchor, Position caret) {
    if (caret < 0) caret = length();
    setSelection(anchor < 0 ? caret : anchor, caret);
}

// The smallest scroll that brings the caret's line on screen.
void MemoryDocument::scrollCaretIntoView() {
    const Line displayLine = visibleFromDocLine(lineFromPosition(caret_));
    if (displayLine < topLine_) {
        topLine_ = displayLine;
    } else if (displayLine >= topLine_ + linesOnScreen_) {
        topLine_ = displayLine - linesOnScreen_ + 1;
    }
    clampTopLine();
}

void MemoryDocument::setLinesOnScreen(Line lines) {
    linesOnScreen_ = std::max<Line>(lines, 1);
    clampTopLine();
}

void MemoryDocument::setFirstVisibleLine(Line displayLine) {
    topLine_ = displayLine;
    clampTopLine();
}

// Scintilla scrolls no further than to show the last line at the bottom of the screen.
void MemoryDocument::clampTopLine() {
    topLine_ = std::clamp<Line>(topLine_, 0, std::max<Line>(0, displayLineCount() - linesOnScreen_));
}

// ---- Folding

int MemoryDocument::foldLevel(Line line) const {
    return (line >= 0 && line < lineCount()) ? levels_[static_cast<size_t>(line)] : SC_FOLDLEVELBASE;
}

bool MemoryDocument::foldExpanded(Line line) const {
    return (line < 0 || line >= lineCount()) || expanded_[static_cast<size_t>(line)] != 0;
}

bool MemoryDocument::lineVisible(Line line) const {
    return (line < 0 || line >= lineCount()) || visible_[static_cast<size_t>(line)] != 0;
}

// The nearest header above with a smaller level number, or -1. Lines past the end have
// the base level and no header flag, so the scan starts at the last line.
Line MemoryDocument::foldParent(Line line) const {
    if (line <= 0) return -1;
    const int level = levelNumber(foldLevel(line));
    Line look = std::min(line - 1, lineCount() - 1);
    while (look > 0 && (!isHeader(foldLevel(look)) || levelNumber(foldLevel(look)) >= level)) --look;
    if (isHeader(foldLevel(look)) && levelNumber(foldLevel(look)) < level) return look;
    return -1;
}

// The last line of the fold that line heads: the following lines that are blank or deeper
// than level (the line's own level when -1), giving back one trailing blank line that
// belongs to the parent.
Line MemoryDocument::lastChild(Line line, int level) const {
    if (line < -1) return line;
    const int levelStart = levelNumber(level == -1 ? foldLevel(line) : level);
    Line last = line;
    while (last < lineCount() - 1 && isSubordinate(levelStart, foldLevel(last + 1))) ++last;
    if (last > line && levelStart > levelNumber(foldLevel(last + 1)) && isWhite(foldLevel(last))) --last;
    return last;
}

sptr_t MemoryDocument::setFoldLevel(Line line, int level) {
    if (line < 0 || line >= lineCount()) return 0;
    const int previous = levels_[static_cast<size_t>(line)];
    if (previous == level) return previous;
    levels_[static_cast<size_t>(line)] = level;
    if (isHeader(level) && !isHeader(previous)) {
        // A new fold point starts expanded.
        foldExpand(line, true, previous);
    } else if (!isHeader(level) && isHeader(previous)) {
        // A header that lost its flag must not leave lines hidden with no way to show them.
        if (line > 0 && levelNumber(foldLevel(line - 1)) == levelNumber(level) && !lineVisible(line - 1)) {
            expandFold(foldParent(line - 1));
        }
        if (!foldExpanded(line)) foldExpand(line, true, previous);
    }
    if (hiddenCount_ > 0 && !isWhite(level) && levelNumber(previous) != levelNumber(level)) {
        const Line parent = foldParent(line);
        if (levelNumber(previous) > levelNumber(level)) {
            // The line may have left a contracted fold.
            if (parent < 0 || (foldExpanded(parent) && lineVisible(parent))) setVisible(line, line, true);
        } else if (parent >= 0 && !foldExpanded(parent) && lineVisible(parent)) {
            // The line joined a contracted fold: show it again.
            expandFold(parent);
        }
    }
    return previous;
}

// SCI_TOGGLEFOLD: on a line that is not a header, the fold that holds it is toggled.
void MemoryDocument::toggleFold(Line line) {
    if (line < 0) return;
    if (!isHeader(foldLevel(line))) {
        line = foldParent(line);
        if (line < 0) return;
    }
    if (!foldExpanded(line)) {
        if (!lineVisible(line)) {
            ensureLineVisible(line);
            setSelection(lineStart(line), lineStart(line));
        }
        expandFold(line);
        return;
    }
    const Line last = lastChild(line);
    if (last > line) {
        expanded_[static_cast<size_t>(line)] = 0;
        setVisible(line + 1, last, false);
    }
}

void MemoryDocument::expandFold(Line line) {
    if (line < 0 || line >= lineCount()) return;
    expanded_[static_cast<size_t>(line)] = 1;
    expandLine(line);
}

// Shows the children of an expanded header; a contracted header inside keeps its own
// children hidden. Returns the header's last child.
Line MemoryDocument::expandLine(Line line) {
    const Line last = lastChild(line);
    Line shownFrom = line + 1;
    for (Line child = line + 1; child <= last; ++child) {
        if (!isHeader(foldLevel(child))) continue;
        setVisible(shownFrom, child, true);
        child = foldExpanded(child) ? expandLine(child) : lastChild(child);
        shownFrom = child + 1;
    }
    if (shownFrom <= last) setVisible(shownFrom, last, true);
    return last;
}

// Expands or contracts a header and every header inside it, showing or hiding all its
// children; the fold's extent is measured with the given level.
void MemoryDocument::foldExpand(Line line, bool expanding, int level) {
    expanded_[static_cast<size_t>(line)] = expanding ? 1 : 0;
    if (expanding && hiddenCount_ == 0) return;
    const Line last = lastChild(line, levelNumber(level));
    setVisible(line + 1, last, expanding);
    for (Line child = line + 1; child <= last; ++child) {
        if (isHeader(foldLevel(child))) expanded_[static_cast<size_t>(child)] = expanding ? 1 : 0;
    }
}

// Expands the folds that hold line, outermost first.
void MemoryDocument::ensureLineVisible(Line line) {
    std::vector<Line> parents;
    for (Line parent = foldParent(line); parent >= 0; parent = foldParent(parent)) parents.push_back(parent);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        if (!foldExpanded(*it)) expandFold(*it);
    }
}

void MemoryDocument::setVisible(Line first, Line last, bool visible) {
    first = std::max<Line>(first, 0);
    last = std::min(last, lineCount() - 1);
    for (Line line = first; line <= last; ++line) {
        unsigned char& flag = visible_[static_cast<size_t>(line)];
        if ((flag != 0) == visible) continue;
        flag = visible ? 1 : 0;
        hiddenCount_ += visible ? -1 : 1;
        visibleIndexDirty_ = true;
    }
    clampTopLine();
}

const std::vector<Line>& MemoryDocument::visibleBefore() const {
    if (visibleIndexDirty_) {
        visibleBefore_.resize(visible_.size() + 1);
        visibleBefore_[0] = 0;
        for (size_t line = 0; line < visible_.size(); ++line) {
            visibleBefore_[line + 1] = visibleBefore_[line] + visible_[line];
        }
        visibleIndexDirty_ = false;
    }
    return visibleBefore_;
}

// Scintilla passes the line through while no line is hidden; a hidden line answers the
// display line of the next visible line.
Line MemoryDocument::visibleFromDocLine(Line line) const {
    if (hiddenCount_ == 0) return std::min(line, lineCount());
    if (line < 0) return 0;
    if (line > lineCount()) return displayLineCount();
    return visibleBefore()[static_cast<size_t>(line)];
}

// The document line shown at a display line; past the last display line, the last line.
Line MemoryDocument::docLineFromVisible(Line displayLine) const {
    if (hiddenCount_ == 0) return displayLine;
    if (displayLine <= 0) return 0;
    if (displayLine >= displayLineCount()) return lineCount() - 1;
    const auto& before = visibleBefore();
    return (std::upper_bound(before.begin(), before.end() - 1, displayLine) - before.begin()) - 1;
}

// ---- Margins, markers, elements

MemoryDocument::Margin MemoryDocument::margin(int index) const {
    return (index >= 0 && index < marginCount) ? margins_[index] : Margin{};
}

int MemoryDocument::markerSymbol(int marker) const {
    return (marker >= 0 && marker < markerCount) ? markerSymbols_[marker] : 0;
}

std::optional<unsigned> MemoryDocument::elementColour(int element) const {
    const auto it = elementColours_.find(element);
    if (it == elementColours_.end()) return std::nullopt;
    return it->second;
}
