// What one update (SCN_UPDATEUI) costs with the viewer panel shown and hidden: the calls the
// plug-in makes into the editor, the window messages its panel and controls receive, and the
// messages it sends the host. Prints the counts; an update that changes nothing in the panel
// must send nothing to it or to the host's menu, and a page-down with the panel shown may cost
// at most a fifth more than with it hidden. The figures are printed as "[  FIGURE  ]" lines,
// which scripts/wine-tests shows also when the program passes. The cursor-data box is written
// at a bounded rate, so a measurement ends with a pause in which the panel's timer writes it.
#include <cstdio>

#include "PanelTestSupport.h"

namespace {

// Counts the messages sent or posted on this thread that a filter accepts, given the target
// the counter was made for, the window a message goes to and the message.
class MessageCounter {
public:
    using Filter = bool (*)(HWND target, HWND window, UINT message);

    MessageCounter(HWND target, Filter counts) {
        target_ = target;
        counts_ = counts;
        count_ = 0;
        sent_ = SetWindowsHookExW(WH_CALLWNDPROC, &MessageCounter::onSent, nullptr, GetCurrentThreadId());
        posted_ = SetWindowsHookExW(WH_GETMESSAGE, &MessageCounter::onPosted, nullptr, GetCurrentThreadId());
    }
    ~MessageCounter() {
        if (sent_) UnhookWindowsHookEx(sent_);
        if (posted_) UnhookWindowsHookEx(posted_);
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    static long count() { return count_; }
    static void reset() { count_ = 0; }

    // Every message to the panel window and its controls.
    static bool toPanel(HWND panel, HWND window, UINT) {
        return window && (window == panel || IsChild(panel, window));
    }
    // The writes of an edit box: its whole text set (WM_SETTEXT) or a part of it replaced
    // (EM_REPLACESEL).
    static bool boxWrite(HWND box, HWND window, UINT message) {
        return window == box && (message == WM_SETTEXT || message == EM_REPLACESEL);
    }

private:
    static void note(HWND window, UINT message) {
        if (counts_(target_, window, message)) ++count_;
    }
    static LRESULT CALLBACK onSent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION) note(sent->hwnd, sent->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK onPosted(int code, WPARAM wParam, LPARAM lParam) {
        const auto* posted = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE) note(posted->hwnd, posted->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND target_ = nullptr;
    static inline Filter counts_ = nullptr;
    static inline long count_ = 0;
    HHOOK sent_ = nullptr;
    HHOOK posted_ = nullptr;
};

struct Cost {
    double editorCalls = 0;
    double panelMessages = 0;
    double hostMessages = 0;
    double menuMessages = 0;
    double total() const { return editorCalls + panelMessages + hostMessages; }
};

class PanelCostTest : public PanelFixture {
protected:
    static constexpr int repeats = 20;

    void SetUp() override {
        startPlugin();
        showPanel();
        std::string text;
        for (int i = 0; i < 3000; ++i)
            text += i % 5 == 4 ? "N|note " + std::to_string(i) + "\r\n"
                               : std::to_string(100 + i) + "|Name" + std::to_string(i) + "|code\r\n";
        openText(text.c_str());
        choose(IDC_VIZ_FILE_TYPE_LIST, fileTypeIndex(L"People"));
        moveCaret(document().lineStart(2) + 5);
        host.pump(500);  // what the set-up wrote into the cursor-data box is done with
    }

    // Runs step repeats times and returns the average cost of one update.
    template <typename Step>
    Cost measure(Step step) {
        ViewWindow& view = host.viewWindow(host.currentView());
        MessageCounter counter(panel(), &MessageCounter::toPanel);
        const std::int64_t calls = view.directCalls();
        const std::size_t hostCalls = host.calls().size();
        std::size_t menu = 0;
        MessageCounter::reset();
        for (int i = 0; i < repeats; ++i) step();
        // The box is written at a bounded rate: what the panel's timer writes afterwards counts too.
        host.pump(400);
        for (std::size_t i = hostCalls; i < host.calls().size(); ++i) {
            const UINT message = host.calls()[i].message;
            if (message == npp::NPPM_GETMENUHANDLE || message == npp::NPPM_SETMENUITEMCHECK) ++menu;
        }
        Cost cost;
        cost.editorCalls = static_cast<double>(view.directCalls() - calls) / repeats;
        cost.panelMessages = static_cast<double>(MessageCounter::count()) / repeats;
        cost.hostMessages = static_cast<double>(host.calls().size() - hostCalls) / repeats;
        cost.menuMessages = static_cast<double>(menu) / repeats;
        return cost;
    }

    // The same caret reported again (Scintilla reports a selection update after a click on
    // the caret's own place, for instance).
    void sameCaret() { host.updateUI(host.currentView(), sci::SC_UPDATE_SELECTION); }
    // One byte to the right, and back at the line's start every eight steps.
    void caretStep() {
        sci::Position pos = caret() + 1;
        if (pos >= document().lineStart(document().lineFromPosition(caret()) + 1) - 2)
            pos = document().lineStart(document().lineFromPosition(caret()));
        moveCaret(pos);
    }
    // Page-down as the editor does it: the view scrolls by a screen and the caret follows.
    void pageDown() {
        HWND view = host.view(host.currentView());
        const auto first = SendMessageW(view, sci::SCI_GETFIRSTVISIBLELINE, 0, 0);
        const auto lines = SendMessageW(view, sci::SCI_LINESONSCREEN, 0, 0);
        const auto line = (first + lines) % 2900;
        SendMessageW(view, sci::SCI_SETFIRSTVISIBLELINE, static_cast<WPARAM>(line), 0);
        SendMessageW(view, sci::SCI_GOTOPOS, static_cast<WPARAM>(document().lineStart(line) + 2), 0);
        host.updateUI(host.currentView(), sci::SC_UPDATE_V_SCROLL | sci::SC_UPDATE_SELECTION);
    }

    static void print(const char* what, const Cost& shown, const Cost& hidden) {
        std::printf("[  FIGURE  ] %-20s shown: %7.1f editor calls %5.1f panel messages %5.1f host messages (%4.1f menu)\n",
                    what, shown.editorCalls, shown.panelMessages, shown.hostMessages, shown.menuMessages);
        std::printf("[  FIGURE  ] %-20s hidden: %6.1f editor calls %5.1f panel messages %5.1f host messages (%4.1f menu)\n",
                    "", hidden.editorCalls, hidden.panelMessages, hidden.hostMessages, hidden.menuMessages);
    }
    void hidePanel() {
        showPanel();
        ASSERT_FALSE(IsWindowVisible(panel()));
        ASSERT_GE(document().styleAt(0), 40) << "the colouring goes on while the panel is hidden";
    }
};

}  // namespace

// Paging or holding an arrow key moves the caret faster than a slow system sets the text of
// the cursor-data box: the first move after a quiet spell shows at once, later ones at most
// once per 200 ms, and the box always ends on the caret's last place.
TEST_F(PanelCostTest, CursorDataBoxIsWrittenAtABoundedRateAndEndsOnTheLastPlace) {
    MessageCounter writes(control(IDC_VIZ_CURSOR_DATA), &MessageCounter::boxWrite);
    const sci::Position line = document().lineStart(2);  // "102|Name2|code"
    moveCaret(line);
    EXPECT_EQ(MessageCounter::count(), 1) << "the first move is written at once";
    EXPECT_NE(text(IDC_VIZ_CURSOR_DATA).find(L"  Field Label: Id\r\n"), std::wstring::npos);

    const ULONGLONG start = GetTickCount64();
    constexpr int moves = 40;
    for (int i = 1; i < moves; ++i) moveCaret(line + i % 13);
    moveCaret(line + 5);  // on the "a" of Name2
    const std::wstring last = L"  Field Label: Name\r\n  Field Start: 5\r\n  Field Width: 5\r\n Field Column: 2\r\n";
    const std::wstring shown =
        cursorDataWhen([&](const std::wstring& data) { return data.find(last) != std::wstring::npos; });
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_NE(shown.find(last), std::wstring::npos) << "the box ends on the last place";
    std::printf("[  FIGURE  ] %d caret moves in %llu ms: %ld writes of the cursor-data box\n", moves + 1,
                elapsed, MessageCounter::count());
    EXPECT_LE(MessageCounter::count(), 2 + static_cast<long>(elapsed / 200));
    EXPECT_LT(MessageCounter::count(), moves / 2);
}

TEST_F(PanelCostTest, AnUpdateThatChangesNothingSendsNothingToThePanelOrTheMenu) {
    Cost shownSame = measure([this] { sameCaret(); });
    Cost shownMove = measure([this] { caretStep(); });
    Cost shownPage = measure([this] { pageDown(); });
    hidePanel();
    Cost hiddenSame = measure([this] { sameCaret(); });
    Cost hiddenMove = measure([this] { caretStep(); });
    Cost hiddenPage = measure([this] { pageDown(); });
    print("caret reported again", shownSame, hiddenSame);
    print("caret moved", shownMove, hiddenMove);
    print("page-down", shownPage, hiddenPage);

    EXPECT_EQ(shownSame.panelMessages, 0) << "nothing changed in the panel";
    EXPECT_EQ(shownSame.menuMessages, 0) << "nothing changed in the menu";
    EXPECT_EQ(shownMove.menuMessages, 0) << "the caret stays on fields: the field commands stay enabled";
    EXPECT_GT(shownMove.panelMessages, 0) << "the cursor data shows the new byte";
    EXPECT_EQ(hiddenPage.panelMessages, 0);
    EXPECT_LE(shownPage.total(), 1.2 * hiddenPage.total());
}
