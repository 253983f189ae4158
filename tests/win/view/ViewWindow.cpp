#include "view/ViewWindow.h"

#include <string>
#include <vector>

namespace {

constexpr UINT repaintMessage = WM_APP + 1;
constexpr unsigned firstScintillaMessage = 2000;
constexpr unsigned lastScintillaMessage = 4999;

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

COLORREF colour(int value) { return static_cast<COLORREF>(value & 0xFFFFFF); }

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

}  // namespace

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
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewWindow::windowProcedure));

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
    view->updateLinesOnScreen();
    return view;
}

ViewWindow* ViewWindow::fromHandle(HWND window) {
    if (!window || !IsWindow(window)) return nullptr;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != className) return nullptr;
    return reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

ViewWindow::~ViewWindow() {
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_) DeleteObject(font_);
    if (boldFont_) DeleteObject(boldFont_);
}

void ViewWindow::setDocument(MemoryDocument* document) {
    document_ = document;
    updateLinesOnScreen();
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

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

void ViewWindow::scheduleRepaint() {
    if (repaintPosted_ || !window_) return;
    repaintPosted_ = true;
    PostMessageW(window_, repaintMessage, 0, 0);
}

void ViewWindow::updateLinesOnScreen() {
    if (!document_ || !window_) return;
    RECT client;
    GetClientRect(window_, &client);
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

void ViewWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    const int defaultBack = document_ ? document_->styleDefinition(sci::STYLE_DEFAULT).back : 0xFFFFFF;
    HBRUSH background = CreateSolidBrush(colour(defaultBack));
    FillRect(dc, &client, background);
    DeleteObject(background);
    if (document_) {
        MemoryDocument& doc = *document_;
        const int margin = 4;
        const std::string& text = doc.text();
        SetBkMode(dc, OPAQUE);
        for (MemoryDocument::Line row = 0; row * lineHeight_ < client.bottom; ++row) {
            MemoryDocument::Line line = doc.docLineFromVisible(doc.firstVisibleLine() + row);
            if (line < 0 || line >= doc.lineCount() ||
                doc.visibleFromDocLine(line) != doc.firstVisibleLine() + row)
                break;
            MemoryDocument::Position start = doc.lineStart(line);
            MemoryDocument::Position end =
                doc.message(sci::SCI_GETLINEENDPOSITION, static_cast<sci::uptr_t>(line), 0);
            int x = margin;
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
                if (x > client.right) break;
            }
            if (doc.caret() >= start && doc.caret() <= end && GetFocus() == window_) {
                int caretX = margin + static_cast<int>(doc.caret() - start) * charWidth_;
                RECT caret{caretX, y, caretX + 1, y + lineHeight_};
                FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
        }
    }
    EndPaint(window_, &ps);
}
