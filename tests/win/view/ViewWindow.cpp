/*
 * Plays a Scintilla control: a child window that answers Scintilla messages from a MemoryDocument
 * and paints its text, styles and fold margin with GDI. Requests come as window messages through
 * windowProcedure() and handle(), or as direct calls through directFunction(); both end in
 * answer() and both lead to a repaint. The two ways are counted apart, so a test can tell which
 * one a caller took. The window finds its object through GWLP_USERDATA, which create() sets and
 * the destructor clears.
 */
#include "view/ViewWindow.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// WM_APP + 1 is 32769, above the Scintilla range that handle() tests first, so the two cannot be
// confused.
constexpr UINT repaintMessage = WM_APP + 1;
constexpr unsigned firstScintillaMessage = 2000;
constexpr unsigned lastScintillaMessage = 4999;

// The static initializer runs once and later calls return its stored result, a failure included.
// An already existing class counts as success, since create() needs no more than the name.
bool registerClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = DefWindowProcW;  // replaced per window in create()
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        wc.lpszClassName = ViewWindow::className;
        return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

// Drops the top byte, which holds the alpha in an element colour and is not part of a COLORREF.
COLORREF colour(int value) { return static_cast<COLORREF>(value & 0xFFFFFF); }

// Converts in two passes: the first call asks for the number of UTF-16 units, the second fills the
// string. An empty input returns early because MultiByteToWideChar reports a size of 0 as an
// error.
std::wstring toDisplayText(const char* bytes, std::size_t size) {
    std::wstring wide;
    if (size == 0) return wide;
    int count = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
    wide.resize(static_cast<std::size_t>(count));
    MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), wide.data(), count);
    // Tabs and control characters are shown as one visible mark each.
    for (wchar_t& c : wide) {
        if (c == L'\t')
            c = L'\x2192';
        else if (c < 0x20)
            c = L'\x00B7';
    }
    return wide;
}

constexpr COLORREF markerColour = 0x808080;

bool isHeaderLevel(int level) { return (level & sci::SC_FOLDLEVELHEADERFLAG) != 0; }

// Right and bottom are exclusive, so a line one pixel wide has right = left + 1. An empty or
// reversed rectangle draws nothing, and callers need not check for it.
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top) return;
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// over drawn with alpha (0-255) on under.
COLORREF blend(COLORREF over, COLORREF under, int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    auto channel = [&](int shift) {
        const int a = static_cast<int>((over >> shift) & 0xFF), b = static_cast<int>((under >> shift) & 0xFF);
        // Adding 127 before the division rounds to the nearest value. Grey 128 at alpha 24 over
        // white 255 gives (3072 + 58905 + 127) / 255 = 243.
        return static_cast<COLORREF>((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// What the fold margin shows on one line, as Scintilla's box tree does.
struct FoldMark {
    bool header = false;  // a box: "-" when expanded, "+" when contracted
    bool expanded = true;
    bool lineAbove = false;  // the vertical line from the top of the row to its middle
    bool lineBelow = false;  // and from the middle to the bottom
    bool tail = false;       // a short horizontal line to the right: a fold ends here
};

// Answers the fold mark of a line; remembers the last child of each header it met.
class FoldTree {
public:
    explicit FoldTree(const MemoryDocument& doc) : doc_(doc) {}

    FoldMark mark(MemoryDocument::Line line) {
        FoldMark mark;
        const MemoryDocument::Line parent = doc_.foldParent(line);
        mark.header = isHeaderLevel(doc_.foldLevel(line));
        if (mark.header) {
            mark.expanded = doc_.foldExpanded(line);
            const MemoryDocument::Line last = lastChild(line);
            mark.lineAbove = parent >= 0;
            mark.lineBelow = (mark.expanded && last > line) || continuesAfter(parent, last);
        } else if (parent >= 0) {
            mark.lineAbove = true;
            mark.tail = lastChild(parent) == line;
            // Past the last child its own fold is finished, so the search for a continuing fold
            // starts one level further out.
            mark.lineBelow = !mark.tail || continuesAfter(foldParentOf(parent), line);
        }
        return mark;
    }

private:
    // Asks the document once per header and keeps the answer. The stored values are not refreshed
    // when the document changes, so a FoldTree must not outlive one painting.
    MemoryDocument::Line lastChild(MemoryDocument::Line header) {
        auto found = lastChildren_.find(header);
        if (found == lastChildren_.end()) found = lastChildren_.emplace(header, doc_.lastChild(header)).first;
        return found->second;
    }
    MemoryDocument::Line foldParentOf(MemoryDocument::Line line) const {
        return line < 0 ? -1 : doc_.foldParent(line);
    }
    // Whether header or a fold around it still holds lines after line.
    bool continuesAfter(MemoryDocument::Line header, MemoryDocument::Line line) {
        // Climbs from the given header outwards and stops at the first fold that reaches beyond
        // the line. A negative header means there is no fold, and the answer is false.
        for (; header >= 0; header = foldParentOf(header))
            if (lastChild(header) > line) return true;
        return false;
    }

    const MemoryDocument& doc_;
    std::map<MemoryDocument::Line, MemoryDocument::Line> lastChildren_;
};

// Draws mark in the fold margin [left, left + width) of the row at y.
void paintFoldMark(HDC dc, const FoldMark& mark, int left, int width, int y, int height, COLORREF back) {
    const int centreX = left + width / 2, centreY = y + height / 2;
    // A margin 14 wide and a row 16 high give half = (14 - 4) / 2 = 5, so the box is 11 wide and
    // spans x = 2 to 12 around centre 7. The minimum of 3 leaves room for the sign inside a small
    // box.
    const int half = std::max(3, (std::min(width, height) - 4) / 2);  // the box is 2 * half + 1 wide
    // The vertical lines stop at the edges of a box; without a box both reach the middle and join
    // there.
    const int boxTop = mark.header ? centreY - half : centreY,
              boxBottom = mark.header ? centreY + half + 1 : centreY;
    if (mark.lineAbove) fill(dc, centreX, y, centreX + 1, boxTop, markerColour);
    if (mark.lineBelow) fill(dc, centreX, boxBottom, centreX + 1, y + height, markerColour);
    if (mark.tail) fill(dc, centreX, centreY, centreX + half + 1, centreY + 1, markerColour);
    if (!mark.header) return;
    // The order matters: a solid grey square, then its inside in the background colour, which
    // leaves a frame of one pixel, then the horizontal stroke. The vertical stroke turns "-" into
    // "+" for a contracted header.
    fill(dc, centreX - half, centreY - half, centreX + half + 1, centreY + half + 1, markerColour);
    fill(dc, centreX - half + 1, centreY - half + 1, centreX + half, centreY + half, back);
    fill(dc, centreX - half + 2, centreY, centreX + half - 1, centreY + 1, markerColour);
    if (!mark.expanded) fill(dc, centreX, centreY - half + 2, centreX + 1, centreY + half - 1, markerColour);
}

}  // namespace

// Returns null if the class or the window cannot be made. The document is not owned and may be
// null: messages other than the two direct-access queries are then answered with 0 and the window
// is painted white.
std::unique_ptr<ViewWindow> ViewWindow::create(HWND parent, int controlId, MemoryDocument* document) {
    if (!registerClassOnce()) return nullptr;
    std::unique_ptr<ViewWindow> view(new ViewWindow());
    view->controlId_ = controlId;
    view->document_ = document;
    HWND window = CreateWindowExW(
        WS_EX_CLIENTEDGE, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 400, 300, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetModuleHandleW(nullptr), nullptr);
    if (!window) return nullptr;
    view->window_ = window;
    // The object pointer is stored before the procedure is swapped, so windowProcedure() finds its
    // view from the first message on. Messages sent during CreateWindowExW went to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewWindow::windowProcedure));

    // The negative height asks for a character height of 14 pixels, without the internal leading.
    view->font_ =
        CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    view->boldFont_ =
        CreateFontW(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, view->font_);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) {
        view->lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
        view->charWidth_ = metrics.tmAveCharWidth;
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // The WM_SIZE sent during creation did not reach handle(), so the line count is set here, once
    // the line height is known.
    view->updateLinesOnScreen();
    return view;
}

// The class name is checked before the user data is cast, because another window class may keep
// something else there. The result is also null for a window whose ViewWindow has let go of it.
ViewWindow* ViewWindow::fromHandle(HWND window) {
    if (!window || !IsWindow(window)) return nullptr;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != className) return nullptr;
    return reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

ViewWindow::~ViewWindow() {
    if (window_ && IsWindow(window_)) {
        // Clearing the pointer first sends the messages of DestroyWindow to DefWindowProcW instead
        // of an object being destroyed. IsWindow covers a window that its parent has already
        // destroyed.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_) DeleteObject(font_);
    if (boldFont_) DeleteObject(boldFont_);
}

// The previous document is not deleted. The new one must stay alive until it is replaced here or
// the view is gone.
void ViewWindow::setDocument(MemoryDocument* document) {
    document_ = document;
    updateLinesOnScreen();
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

// The pointer is the view itself, as answer() gives it for SCI_GETDIRECTPOINTER, so it must not be
// used after the view is destroyed. No window message is involved in the call, hence the repaint
// has to be asked for here.
sci::sptr_t ViewWindow::directFunction(sci::sptr_t pointer, unsigned message, sci::uptr_t wParam,
                                       sci::sptr_t lParam) {
    auto* view = reinterpret_cast<ViewWindow*>(pointer);
    if (!view) return 0;
    ++view->directCalls_;
    if (message >= firstScintillaMessage && message < firstScintillaMessage + view->callsByMessage_.size())
        ++view->callsByMessage_[message - firstScintillaMessage];
    view->scheduleRepaint();
    return view->answer(message, wParam, lParam);
}

// A message outside the counted table gives 0, although directFunction() still adds such a call to
// the total.
std::int64_t ViewWindow::directCalls(unsigned message) const {
    if (message < firstScintillaMessage || message >= firstScintillaMessage + callsByMessage_.size())
        return 0;
    return callsByMessage_[message - firstScintillaMessage];
}

void ViewWindow::resetCounts() {
    directCalls_ = 0;
    windowMessages_ = 0;
    callsByMessage_.fill(0);
}

// SendMessageW returns after the parent has handled the notification, so the structure can live on
// the stack. Posting it would leave the parent with a dangling pointer.
void ViewWindow::notifyUpdateUI(int updated) {
    sci::SCNotification notification{};
    notification.nmhdr.hwndFrom = window_;
    notification.nmhdr.idFrom = static_cast<sci::uptr_t>(controlId_);
    notification.nmhdr.code = sci::SCN_UPDATEUI;
    notification.updated = updated;
    SendMessageW(GetParent(window_), WM_NOTIFY, static_cast<WPARAM>(controlId_),
                 reinterpret_cast<LPARAM>(&notification));
}

sci::sptr_t ViewWindow::answer(unsigned message, sci::uptr_t wParam, sci::sptr_t lParam) {
    if (message == sci::SCI_GETDIRECTFUNCTION)
        return reinterpret_cast<sci::sptr_t>(&ViewWindow::directFunction);
    if (message == sci::SCI_GETDIRECTPOINTER) return reinterpret_cast<sci::sptr_t>(this);
    return document_ ? document_->message(message, wParam, lParam) : 0;
}

// At most one repaint message is waiting at a time: a hundred direct calls in a row post one.
// handle() resets the flag when the message arrives, and without that reset no later direct call
// would cause a repaint.
void ViewWindow::scheduleRepaint() {
    if (repaintPosted_ || !window_) return;
    repaintPosted_ = true;
    PostMessageW(window_, repaintMessage, 0, 0);
}

void ViewWindow::updateLinesOnScreen() {
    if (!document_ || !window_) return;
    RECT client;
    GetClientRect(window_, &client);
    // Counts whole rows, and at least one: a client height of 300 with rows of 16 gives 18.
    // paint() also draws the partial row below them.
    document_->setLinesOnScreen(std::max<LONG>(1, (client.bottom - client.top) / lineHeight_));
}

LRESULT CALLBACK ViewWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view) return DefWindowProcW(window, message, wParam, lParam);
    return view->handle(message, wParam, lParam);
}

LRESULT ViewWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= firstScintillaMessage && message <= lastScintillaMessage) {
        ++windowMessages_;
        // Invalidating before answering is enough, as WM_PAINT comes later and shows the state
        // after the message.
        InvalidateRect(window_, nullptr, FALSE);
        return answer(message, wParam, lParam);
    }
    switch (message) {
        case repaintMessage:
            repaintPosted_ = false;
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_SIZE:
            updateLinesOnScreen();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // paint() fills everything
        case WM_PAINT:
            paint();
            return 0;
        case WM_MOUSEWHEEL:
            if (document_) {
                // Turning the wheel forward gives a positive delta and moves towards the start of
                // the document. The size of the delta is not used, so each message scrolls by
                // three lines.
                int lines = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3;
                document_->setFirstVisibleLine(document_->firstVisibleLine() + lines);
                InvalidateRect(window_, nullptr, FALSE);
                notifyUpdateUI(sci::SC_UPDATE_V_SCROLL);
            }
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

// Paints display lines from the first visible one, as Scintilla does: lines inside a
// contracted fold are skipped. The symbol margin that takes the folder markers shows the
// fold tree on the left.
void ViewWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    const int defaultBack = document_ ? document_->styleDefinition(sci::STYLE_DEFAULT).back : 0xFFFFFF;
    fill(dc, client.left, client.top, client.right, client.bottom, colour(defaultBack));
    if (document_) {
        MemoryDocument& doc = *document_;
        // The fold margin, on the left: the first symbol margin with the folder mask and a
        // width. Other margins (line numbers, markers) are not shown and take no room.
        int foldWidth = 0;
        // The loop ends once a width is found, so a later folder margin cannot replace the first.
        for (int index = 0; index < MemoryDocument::marginCount && foldWidth == 0; ++index) {
            const MemoryDocument::Margin margin = doc.margin(index);
            if (margin.width > 0 && margin.type == sci::SC_MARGIN_SYMBOL &&
                (margin.mask & sci::SC_MASK_FOLDERS) != 0)
                foldWidth = margin.width;
        }
        const int marginsRight = foldWidth;
        // On a white background this is the light grey 0xF3F3F3.
        const COLORREF marginBack = blend(markerColour, colour(defaultBack), 24);
        if (marginsRight > 0) fill(dc, 0, 0, marginsRight, client.bottom, marginBack);
        const int textLeft = marginsRight + 4;
        const std::optional<unsigned> foldLineElement = doc.elementColour(sci::SC_ELEMENT_FOLD_LINE);
        // The top byte of the element colour is its alpha, used to mix it with the background. An
        // element that is not set falls back to the marker grey.
        const COLORREF foldLine = foldLineElement
                                      ? blend(colour(static_cast<int>(*foldLineElement)), colour(defaultBack),
                                              static_cast<int>(*foldLineElement >> 24))
                                      : markerColour;
        const int flags = doc.foldFlags();
        FoldTree tree(doc);

        const std::string& text = doc.text();
        SetBkMode(dc, OPAQUE);
        for (MemoryDocument::Line row = 0; row * lineHeight_ < client.bottom; ++row) {
            MemoryDocument::Line line = doc.docLineFromVisible(doc.firstVisibleLine() + row);
            // The line must map back to the very row being painted. Past the end of the document,
            // or if a row is answered with a line belonging to another one, painting stops instead
            // of repeating text.
            if (line < 0 || line >= doc.lineCount() ||
                doc.visibleFromDocLine(line) != doc.firstVisibleLine() + row)
                break;
            MemoryDocument::Position start = doc.lineStart(line);
            // This position lies before the line break, so the break is not drawn as control
            // characters.
            MemoryDocument::Position end =
                doc.message(sci::SCI_GETLINEENDPOSITION, static_cast<sci::uptr_t>(line), 0);
            int x = textLeft;
            const int y = static_cast<int>(row) * lineHeight_;
            // One run of equal style bytes is drawn at a time, in that style's colours.
            for (MemoryDocument::Position runStart = start; runStart < end;) {
                int style = doc.styleAt(runStart);
                MemoryDocument::Position runEnd = runStart + 1;
                while (runEnd < end && doc.styleAt(runEnd) == style) ++runEnd;
                const MemoryDocument::StyleDefinition& definition = doc.styleDefinition(style);
                std::wstring piece =
                    toDisplayText(text.data() + runStart, static_cast<std::size_t>(runEnd - runStart));
                SelectObject(dc, definition.bold() ? boldFont_ : font_);
                SetTextColor(dc, colour(definition.fore));
                SetBkColor(dc, colour(definition.back));
                SIZE extent{};
                GetTextExtentPoint32W(dc, piece.c_str(), static_cast<int>(piece.size()), &extent);
                TextOutW(dc, x, y, piece.c_str(), static_cast<int>(piece.size()));
                x += extent.cx;
                runStart = runEnd;
                // The rest of the line lies beyond the right edge and need not be measured.
                if (x > client.right) break;
            }
            // The end position is included, so a caret behind the last character is shown. With
            // textLeft 18, a character width of 8 and a caret 3 positions into the line, it stands
            // at x = 18 + 24 = 42.
            if (doc.caret() >= start && doc.caret() <= end && GetFocus() == window_) {
                int caretX = textLeft + static_cast<int>(doc.caret() - start) * charWidth_;
                RECT caret{caretX, y, caretX + 1, y + lineHeight_};
                FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
            // The children of a contracted header are not painted, so these optional lines at the
            // top or bottom pixel of its row show where text is hidden. They start right of the
            // fold margin.
            const bool contracted = isHeaderLevel(doc.foldLevel(line)) && !doc.foldExpanded(line);
            if (contracted && (flags & sci::SC_FOLDFLAG_LINEBEFORE_CONTRACTED) != 0)
                fill(dc, marginsRight, y, client.right, y + 1, foldLine);
            if (contracted && (flags & sci::SC_FOLDFLAG_LINEAFTER_CONTRACTED) != 0)
                fill(dc, marginsRight, y + lineHeight_ - 1, client.right, y + lineHeight_, foldLine);
            if (foldWidth > 0)
                paintFoldMark(dc, tree.mark(line), 0, foldWidth, y, lineHeight_, colour(defaultBack));
        }
    }
    EndPaint(window_, &ps);
}
