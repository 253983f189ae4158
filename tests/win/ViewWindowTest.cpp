// The test host's editor view: Scintilla's protocol over a MemoryDocument, reached both as
// window messages and through the direct function it hands out.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "headless/MemoryDocument.h"
#include "host/Editor.h"
#include "host/Screenshot.h"
#include "view/ViewWindow.h"

namespace {

// A top-level window that records the WM_NOTIFY messages its views send.
class ParentWindow {
public:
    // The window class is registered once per process, in the initializer of a static, so several
    // fixtures can each create a window of it.
    ParentWindow() {
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &ParentWindow::procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = L"TavrelViewTestParent";
            return RegisterClassW(&wc) != 0;
        }();
        (void)registered;
        window = CreateWindowExW(0, L"TavrelViewTestParent", L"View test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 20, 20, 640, 360, nullptr, nullptr, GetModuleHandleW(nullptr), this);
        // Messages sent while CreateWindowExW is still running find no object here yet, so
        // procedure() leaves them to DefWindowProcW.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ParentWindow() { DestroyWindow(window); }

    struct Received {
        HWND from;
        UINT_PTR id;
        unsigned code;
        int updated;
    };
    HWND window = nullptr;
    std::vector<Received> notifications;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<ParentWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NOTIFY && self) {
            const auto* n = reinterpret_cast<const sci::SCNotification*>(lParam);
            // The fields are copied out because the notification belongs to its sender and need
            // not outlive the SendMessage call.
            self->notifications.push_back(
                {static_cast<HWND>(n->nmhdr.hwndFrom), n->nmhdr.idFrom, n->nmhdr.code, n->updated});
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// Asks the view for its direct function and pointer by window message, the way a plug-in does.
// Calls through the returned Editor then go straight to the function without a window message.
Editor editorFromWindow(HWND view) {
    auto function =
        reinterpret_cast<sci::DirectFunction>(SendMessageW(view, sci::SCI_GETDIRECTFUNCTION, 0, 0));
    auto pointer = static_cast<sci::sptr_t>(SendMessageW(view, sci::SCI_GETDIRECTPOINTER, 0, 0));
    return Editor(function, pointer);
}

class ViewWindowTest : public ::testing::Test {
protected:
    // Declaration order matters: the view is created from the parent's window and the document's
    // address. Destruction runs the other way, so the view goes first and never outlives either of
    // them.
    ParentWindow parent;
    // Three lines with mixed line ends, for the length checks below: 14, 6 and 5 bytes, the line
    // ends included.
    MemoryDocument document{"H|alpha|beta\r\nD|1|2\nD|3|4"};
    // The 7 is the view's control id and has to come back as idFrom in its notifications.
    std::unique_ptr<ViewWindow> view = ViewWindow::create(parent.window, 7, &document);
};

}  // namespace

TEST_F(ViewWindowTest, WindowMessagesAndDirectFunctionShareOneDocument) {
    ASSERT_TRUE(view);
    HWND hwnd = view->handle();
    Editor editor = editorFromWindow(hwnd);
    ASSERT_FALSE(editor.empty());
    EXPECT_EQ(editor, view->editor());

    // Read through the direct function what the window was sent, and the other way round.
    EXPECT_EQ(editor.lineCount(), 3);
    EXPECT_EQ(editor.lineLength(0), 14);
    EXPECT_EQ(SendMessageW(hwnd, sci::SCI_LINELENGTH, 1, 0), 6);
    SendMessageW(hwnd, sci::SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("x,y\nz"));
    EXPECT_EQ(editor.text(), "x,y\nz");
    // Styles the three bytes "x,y" of the five in "x,y\nz". Positions 0 to 2 get style 41, while
    // the LF and "z" keep 0, which gives the runs "41x3 0x2".
    editor.startStyling(0);
    editor.setStyling(3, 41);
    EXPECT_EQ(SendMessageW(hwnd, sci::SCI_GETSTYLEAT, 2, 0), 41);
    EXPECT_EQ(SendMessageW(hwnd, sci::SCI_GETSTYLEAT, 3, 0), 0);
    EXPECT_EQ(document.styleRuns(0, 5), "41x3 0x2");

    // Both roads are counted apart, so tests can tell which one the plug-in took.
    EXPECT_EQ(view->directCalls(sci::SCI_SETSTYLING), 1);
    EXPECT_EQ(view->directCalls(sci::SCI_GETSTYLEAT), 0);
    // The test itself has sent six messages by now, two of them to fetch the direct function and
    // pointer, so this is only a lower bound.
    EXPECT_GE(view->windowMessages(), 5);
}

TEST_F(ViewWindowTest, DirectPointerBelongsToTheViewNotTheDocument) {
    // This editor is kept while the view's document is swapped. A plug-in that fetched the pointer
    // once must go on reaching whatever the view shows.
    Editor before = editorFromWindow(view->handle());
    MemoryDocument other("one\ntwo\nthree\nfour");
    view->setDocument(&other);
    EXPECT_EQ(before, editorFromWindow(view->handle()));
    EXPECT_EQ(before.lineCount(), 4);
    EXPECT_EQ(before.lineText(2), "three\n");

    // A view without a document answers as an empty one: no lines, length 0, and getLine leaves
    // the caller's buffer untouched.
    view->setDocument(nullptr);
    EXPECT_EQ(before.lineCount(), 0);
    EXPECT_EQ(SendMessageW(view->handle(), sci::SCI_GETLENGTH, 0, 0), 0);
    char buffer[8] = "keep";
    EXPECT_EQ(before.getLine(0, buffer), 0);
    EXPECT_STREQ(buffer, "keep");
}

TEST_F(ViewWindowTest, SendsUpdateUiToItsParentAsScintillaDoes) {
    view->notifyUpdateUI(sci::SC_UPDATE_SELECTION);
    // One long line and 200 line ends make 201 lines, enough for the view to scroll.
    document.setText(std::string(200, 'a') + std::string(200, '\n'));
    // The high word of wParam carries the wheel distance. A negative WHEEL_DELTA is one notch
    // towards the user, which should move the first visible line from 0 to 3.
    SendMessageW(view->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);

    // Exactly two, one from notifyUpdateUI and one from the scroll, so setText must not send one
    // of its own. The test stops here on a mismatch because both entries are indexed below.
    ASSERT_EQ(parent.notifications.size(), 2u);
    for (const auto& n : parent.notifications) {
        EXPECT_EQ(n.from, view->handle());
        EXPECT_EQ(n.id, 7u);
        EXPECT_EQ(n.code, sci::SCN_UPDATEUI);
    }
    EXPECT_EQ(parent.notifications[0].updated, sci::SC_UPDATE_SELECTION);
    EXPECT_EQ(parent.notifications[1].updated, sci::SC_UPDATE_V_SCROLL);
    EXPECT_EQ(document.firstVisibleLine(), 3);
}

TEST_F(ViewWindowTest, ResizingSetsTheLinesOnScreen) {
    // Twelve line heights, 4 more pixels, and the client edge at top and bottom. The extra pixels
    // must not count as a thirteenth line.
    MoveWindow(view->handle(), 0, 0, 400, view->lineHeight() * 12 + 4 + 2 * GetSystemMetrics(SM_CYEDGE),
               TRUE);
    EXPECT_EQ(editorFromWindow(view->handle()).linesOnScreen(), 12);
}

TEST_F(ViewWindowTest, PaintsTextInTheColoursOfItsStyles) {
    RECT client;
    GetClientRect(parent.window, &client);
    MoveWindow(view->handle(), 0, 0, client.right, client.bottom, TRUE);
    // Colours are COLORREF values, 0x00BBGGRR: 0x800000 is dark blue, 0x00FFFF yellow and 0x0000FF
    // red. ScreenImage::pixel returns the same layout, so they compare directly.
    Editor editor = view->editor();
    // A field styled red on yellow, the rest white on blue as a dark theme would set it.
    editor.styleSetBack(sci::STYLE_DEFAULT, 0x800000);
    editor.styleSetFore(sci::STYLE_DEFAULT, 0xFFFFFF);
    editor.styleSetBack(0, 0x800000);
    editor.styleSetFore(0, 0xFFFFFF);
    editor.styleSetBack(40, 0x00FFFF);
    editor.styleSetFore(40, 0x0000FF);
    editor.styleSetBold(40, true);
    // Positions 2 to 6 are "alpha" in "H|alpha|beta"; the rest stays in style 0.
    editor.startStyling(2);
    editor.setStyling(5, 40);

    ScreenImage image = Screenshot::capture(view->handle());
    ASSERT_GT(image.width, 0);
    // count() takes exact matches only, and smoothed glyph edges may blend into other colours, so
    // the checks ask for a minimum and not for a fixed number.
    EXPECT_GT(image.count(0x00FFFF), 50u) << "the styled field's background";
    EXPECT_GT(image.count(0x0000FF), 5u) << "the styled field's text";
    EXPECT_GT(image.count(0x800000), image.count(0x00FFFF)) << "the default background fills the rest";
    EXPECT_GT(image.count(0xFFFFFF), 5u) << "unstyled text";
    Screenshot::save(parent.window, L"view-window");
}

TEST_F(ViewWindowTest, PaintsDisplayLinesAndTheFoldMarginAsScintillaDoes) {
    RECT parentClient;
    GetClientRect(parent.window, &parentClient);
    MoveWindow(view->handle(), 0, 0, parentClient.right, parentClient.bottom, TRUE);
    document.setText("HEAD\nchild 1\nchild 2\nafter\nlast");
    Editor editor = view->editor();
    editor.setFoldLevel(0, sci::SC_FOLDLEVELBASE | sci::SC_FOLDLEVELHEADERFLAG);
    editor.setFoldLevel(1, sci::SC_FOLDLEVELBASE + 1);
    editor.setFoldLevel(2, sci::SC_FOLDLEVELBASE + 1);
    editor.styleSetBack(40, 0x00FFFF);
    editor.startStyling(document.lineStart(3));
    editor.setStyling(5, 40);  // "after" on yellow
    const int foldWidth = 16;
    editor.setMarginTypeN(3, sci::SC_MARGIN_SYMBOL);
    editor.setMarginMaskN(3, sci::SC_MASK_FOLDERS);
    editor.setMarginWidthN(3, foldWidth);
    editor.setFoldFlags(sci::SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    // Element colours carry their opacity in the top byte. The captured pixel has none, so
    // redOnRowBottom looks for 0xFF.
    editor.setElementColour(sci::SC_ELEMENT_FOLD_LINE, 0xFF0000FFu);  // opaque red

    // Client coordinates in the captured window rectangle, which has a client edge.
    POINT origin{0, 0};
    // The capture starts at the window's corner and not at its client area. The difference between
    // the two origins is the edge to skip before any client coordinate is used.
    ClientToScreen(view->handle(), &origin);
    RECT frame, client;
    GetWindowRect(view->handle(), &frame);
    GetClientRect(view->handle(), &client);
    const int left = origin.x - frame.left, top = origin.y - frame.top, height = view->lineHeight();
    // Yellow pixels in a display row, and the leftmost one's client x (-1 when none).
    auto yellowIn = [&](const ScreenImage& image, int row) {
        std::pair<int, int> found{0, -1};
        for (int y = top + row * height; y < top + (row + 1) * height; ++y)
            for (int x = left; x < left + client.right; ++x)
                if (image.pixel(x, y) == 0x00FFFF) {
                    ++found.first;
                    // The scan goes row by row, so a later row can still hold a pixel further left
                    // than the first one found.
                    if (found.second < 0 || x - left < found.second) found.second = x - left;
                }
        return found;
    };
    auto redOnRowBottom = [&](const ScreenImage& image, int row) {
        int n = 0;
        // Looks only at the last pixel row of the display row, where the fold line is drawn.
        for (int x = left; x < left + client.right; ++x)
            n += image.pixel(x, top + (row + 1) * height - 1) == 0xFF;
        return n;
    };
    // The header's box: its horizontal stroke and where a vertical one would cross above it.
    const int boxX = left + foldWidth / 2, boxY = top + height / 2;

    ScreenImage expanded = Screenshot::capture(view->handle());
    ASSERT_GT(expanded.width, 0);
    EXPECT_GT(yellowIn(expanded, 3).first, 50) << "unfolded, the fourth line is on the fourth row";
    EXPECT_EQ(yellowIn(expanded, 1).first, 0);
    EXPECT_GE(yellowIn(expanded, 3).second, foldWidth) << "the text begins right of the fold margin";
    EXPECT_EQ(redOnRowBottom(expanded, 0), 0) << "no fold line under an expanded header";
    EXPECT_NE(expanded.pixel(boxX - 2, boxY), 0xFFFFFFu) << "the box's minus";
    // Two pixels left of the centre lies on the minus stroke, and two above it would lie on the
    // plus's vertical stroke. Different colours there mean that the vertical stroke is absent.
    EXPECT_NE(expanded.pixel(boxX, boxY - 2), expanded.pixel(boxX - 2, boxY))
        << "an expanded box has no plus";

    editor.toggleFold(0);
    ASSERT_FALSE(document.lineVisible(1));
    ScreenImage contracted = Screenshot::capture(view->handle());
    ASSERT_GT(contracted.width, 0);
    EXPECT_GT(yellowIn(contracted, 1).first, 50) << "the line after the fold is right below its header";
    EXPECT_EQ(yellowIn(contracted, 3).first, 0);
    EXPECT_EQ(redOnRowBottom(contracted, 0), client.right - foldWidth)
        << "the fold line under the contracted header spans the text area in the element colour";
    EXPECT_EQ(redOnRowBottom(contracted, 1), 0);
    EXPECT_EQ(contracted.pixel(boxX, boxY - 2), contracted.pixel(boxX - 2, boxY))
        << "a contracted box shows a plus";
    // Together with the equality above, this rules out that both points match merely because both
    // are white background.
    EXPECT_NE(contracted.pixel(boxX - 2, boxY), 0xFFFFFFu);
    Screenshot::save(parent.window, L"view-window-folded");
}
