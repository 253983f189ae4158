// ViewWindow: the editor view of the test host, a child window of class "TavrelTestView"
// that plays a Scintilla window over a MemoryDocument.
//
// Protocol, as Scintilla's:
// - Every Scintilla message (2000-4999) sent to the window is answered by the document it
//   shows; SCI_GETDIRECTFUNCTION and SCI_GETDIRECTPOINTER hand out directFunction() and
//   this object's address, so calls through the direct function reach the same document.
// - The direct pointer belongs to the view, not to the document: setDocument() swaps the
//   document behind it (as SCI_SETDOCPOINTER does) and an Editor fetched earlier follows.
// - With no document every message answers 0.
// - Scrolling with the mouse wheel moves the first visible line and sends SCN_UPDATEUI
//   with SC_UPDATE_V_SCROLL to the parent as WM_NOTIFY (hwndFrom = the view, idFrom = its
//   control id); notifyUpdateUI() sends one on demand.
// - The window paints its display lines from the first visible one in a fixed-pitch font
//   with the fore and back colours and weights of their styles, so screenshots show what
//   the plug-in styled and folded: lines inside a contracted fold are skipped. A symbol
//   margin with the folder mask and a width shows the fold tree on the left (a box with "-"
//   or "+" on headers, a vertical line along their folds; no other margin is shown), and
//   the fold flags draw a line above / below a contracted header across the text, in the
//   fold-line element colour (grey when none is set). A call through the direct function
//   schedules one repaint (a posted message), not one per call.
// Everything runs on the thread that created the window.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "headless/MemoryDocument.h"
#include "host/Editor.h"

class ViewWindow {
public:
    static constexpr const wchar_t* className = L"TavrelTestView";

    // Creates a visible child view of parent with the control id; document may be null.
    static std::unique_ptr<ViewWindow> create(HWND parent, int controlId, MemoryDocument* document);
    // The view object of a window of this class, else null.
    static ViewWindow* fromHandle(HWND window);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;  // the window points back at this object
    ViewWindow& operator=(const ViewWindow&) = delete;

    HWND handle() const { return window_; }
    int controlId() const { return controlId_; }
    MemoryDocument* document() const { return document_; }
    void setDocument(MemoryDocument* document);
    // The Editor that SCI_GETDIRECTFUNCTION / SCI_GETDIRECTPOINTER describe.
    Editor editor() { return Editor(&ViewWindow::directFunction, reinterpret_cast<sci::sptr_t>(this)); }
    static sci::sptr_t directFunction(sci::sptr_t pointer, unsigned message, sci::uptr_t wParam,
                                      sci::sptr_t lParam);

    // Calls that reached the document through the direct function: all, and of one message.
    std::int64_t directCalls() const { return directCalls_; }
    std::int64_t directCalls(unsigned message) const;
    // Scintilla messages that arrived as window messages.
    std::int64_t windowMessages() const { return windowMessages_; }
    void resetCounts();

    // Sends SCN_UPDATEUI with the updated bits to the parent, as Scintilla does.
    void notifyUpdateUI(int updated);
    // Height in pixels of one text line.
    int lineHeight() const { return lineHeight_; }

private:
    ViewWindow() = default;
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    sci::sptr_t answer(unsigned message, sci::uptr_t wParam, sci::sptr_t lParam);
    void paint();
    void updateLinesOnScreen();
    void scheduleRepaint();

    HWND window_ = nullptr;
    int controlId_ = 0;
    MemoryDocument* document_ = nullptr;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    bool repaintPosted_ = false;
    std::int64_t directCalls_ = 0;
    std::int64_t windowMessages_ = 0;
    std::array<std::int64_t, 3000> callsByMessage_{};  // index message - 2000
};
