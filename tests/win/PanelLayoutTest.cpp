// The viewer panel laid out for the width and height the host gives it: every control inside
// the panel, none over another, the lists and boxes as wide as the panel, and a scroll bar
// when the panel is lower than its controls.
#include "PanelTestSupport.h"

namespace {

class PanelLayoutTest : public PanelFixture {
protected:
    void SetUp() override { startPlugin(); }

    // The panel's controls in client coordinates (the group box listed as such).
    struct Control {
        int id;
        RECT rect;
        bool group;
    };
    std::vector<Control> controls() const {
        std::vector<Control> found;
        for (HWND child = GetWindow(panel(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            RECT rect{};
            GetWindowRect(child, &rect);
            MapWindowPoints(nullptr, panel(), reinterpret_cast<POINT*>(&rect), 2);
            LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
            found.push_back({GetDlgCtrlID(child), rect, (style & BS_TYPEMASK) == BS_GROUPBOX});
        }
        return found;
    }
    RECT client() const {
        RECT rect{};
        GetClientRect(panel(), &rect);
        return rect;
    }
    static bool inside(const RECT& outer, const RECT& inner) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
               inner.bottom <= outer.bottom;
    }
    void expectInsideAndApart(const std::string& where) {
        const RECT area = client();
        const std::vector<Control> all = controls();
        ASSERT_EQ(all.size(), 33u) << where;
        for (const Control& c : all) {
            EXPECT_TRUE(inside(area, c.rect)) << where << ": control " << c.id << " at " << c.rect.left << ","
                                              << c.rect.top << "-" << c.rect.right << "," << c.rect.bottom
                                              << " outside " << area.right << "x" << area.bottom;
        }
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t k = i + 1; k < all.size(); ++k) {
                const Control& a = all[i];
                const Control& b = all[k];
                RECT common{};
                if (!IntersectRect(&common, &a.rect, &b.rect)) continue;
                const bool enclosed = (a.group && inside(a.rect, b.rect)) || (b.group && inside(b.rect, a.rect));
                EXPECT_TRUE(enclosed) << where << ": controls " << a.id << " and " << b.id << " overlap";
            }
    }
    int width(int id) const {
        RECT rect{};
        GetWindowRect(control(id), &rect);
        return rect.right - rect.left;
    }
    bool scrollBarShown() const { return (GetWindowLongPtrW(panel(), GWL_STYLE) & WS_VSCROLL) != 0; }
};

}  // namespace

TEST_F(PanelLayoutTest, AtTheDockWidthOfANewPanelAndWiderNothingIsCutOrOverlaps) {
    viewPeople();
    moveCaret(4);
    for (int dock : {200, 400}) {
        host.setDockWidth(dock);
        const std::string where = std::to_string(dock) + " px";
        RECT area = client();
        ASSERT_EQ(area.right, dock) << "the panel fills the dock";
        EXPECT_FALSE(scrollBarShown()) << where << ": the host is tall enough";
        expectInsideAndApart(where);
        // The lists, the cursor data and the folding group stretch with the panel.
        for (int id : {IDC_VIZ_FILE_TYPE_LIST, IDC_VIZ_THEME_LIST, IDC_VIZ_CURSOR_DATA, IDC_FOLD_GROUP})
            EXPECT_GE(width(id), area.right - 16) << where << ": control " << id;
        Screenshot::save(host.dockContainer(), L"panel-" + std::to_wstring(dock) + L"px");
    }
}

TEST_F(PanelLayoutTest, ALowPanelScrollsToItsLastControls) {
    viewPeople();
    RECT frame{};
    GetWindowRect(host.window(), &frame);
    MoveWindow(host.window(), frame.left, frame.top, frame.right - frame.left, 420, TRUE);
    host.pump();
    ASSERT_TRUE(scrollBarShown());
    // Scrolled or not, no two controls overlap and each keeps the width of the panel.
    const std::vector<Control> all = controls();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t k = i + 1; k < all.size(); ++k) {
            RECT common{};
            if (!IntersectRect(&common, &all[i].rect, &all[k].rect)) continue;
            EXPECT_TRUE(all[i].group || all[k].group) << all[i].id << " and " << all[k].id << " overlap";
        }
    for (const Control& c : all) EXPECT_LE(c.rect.right, client().right) << "control " << c.id;
    Screenshot::save(host.dockContainer(), L"panel-low");
    // Scrolled to the end, the corner buttons come into view.
    SendMessageW(panel(), WM_VSCROLL, SB_BOTTOM, 0);
    host.pump();
    RECT about{};
    GetWindowRect(control(IDC_VIZ_ABOUT_BTN), &about);
    MapWindowPoints(nullptr, panel(), reinterpret_cast<POINT*>(&about), 2);
    EXPECT_TRUE(inside(client(), about));
    Screenshot::save(host.dockContainer(), L"panel-low-scrolled");

    MoveWindow(host.window(), frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    host.pump();
    EXPECT_FALSE(scrollBarShown()) << "tall enough again";
    expectInsideAndApart("tall again");
}
