// Tavrel.dll in the test host: loading in the host's order, the command table and menu,
// the SCN_UPDATEUI dispatch between the two views, and the About dialog.
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/MessageBoxHook.h"
#include "host/Screenshot.h"
#include "host/TestHost.h"

namespace {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBoxHook::clear();
        ASSERT_TRUE(host.start()) << std::string(host.error().begin(), host.error().end());
    }
    // Opens an installed sample through the "Sample Data Files" submenu into the current
    // view; the plug-in shows the panel and visualizes it.
    void openSample(int index) {
        SendMessageW(host.window(), WM_COMMAND, MAKEWPARAM(TestHost::firstDynamicCommandId + index, 0), 0);
        host.pump();
    }
    static int styledBytes(const MemoryDocument& document, MemoryDocument::Line first,
                           MemoryDocument::Line end) {
        int styled = 0;
        for (MemoryDocument::Position p = document.lineStart(first); p < document.lineStart(end); ++p)
            if (document.styleAt(p) != 0) ++styled;
        return styled;
    }

    TestHost host;
};

struct Entry {
    int index;
    const wchar_t* text;
    bool hasShortcut;
    npp::ShortcutKey key;
};

}  // namespace

TEST_F(PluginTest, LoadsInTheHostsOrderWithItsCommands) {
    EXPECT_EQ(host.exportCalls(),
              (std::vector<std::string>{"isUnicode", "getName", "setInfo", "getFuncsArray"}));
    EXPECT_EQ(host.pluginName(), L"Tavrel Viewer") << "getName answers before setInfo";
    ASSERT_EQ(host.funcCount(), 21);

    const Entry commands[] = {
        {0, L"Show Tavrel &Viewer Panel", true, {true, false, false, 0x78}},
        {1, L"Configure &File Types", false, {}},
        {2, L"Configure Color &Themes", false, {}},
        {4, L"&Jump to Field", true, {true, true, false, 0x25}},
        {5, L"Hop to &Left edge of the Field", true, {false, true, false, 0x25}},
        {6, L"Hop to &Right edge of the Field", true, {false, true, false, 0x27}},
        {7, L"Field &Copy", true, {false, true, false, 0xBC}},
        {8, L"Field &Paste", true, {false, true, false, 0xBE}},
        {9, L"&Data Extraction", false, {}},
        {13, L"A&bout", false, {}},
        {14, L"&New File Type from This Document", false, {}},
        // Later commands come after the others, which keep their ids.
        {15, L"Define Fold &Structures", false, {}},
        {16, L"Define Field T&ypes", false, {}},
        {18, L"Validate Doc&ument", false, {}},
        {19, L"Ne&xt Error", true, {false, true, false, 0x77}},
        {20, L"Previ&ous Error", true, {false, true, true, 0x77}},
    };
    int expectedId = TestHost::firstPluginCommandId;
    for (const Entry& entry : commands) {
        SCOPED_TRACE(entry.index);
        const npp::FuncItem& item = host.funcItems()[entry.index];
        EXPECT_STREQ(item._itemName, entry.text);
        EXPECT_NE(item._pFunc, nullptr);
        EXPECT_EQ(item._cmdID, expectedId++) << "ids in table order from 22000, separators skipped";
        ASSERT_EQ(item._pShKey != nullptr, entry.hasShortcut);
        if (entry.hasShortcut) {
            EXPECT_EQ(item._pShKey->_isCtrl, entry.key._isCtrl);
            EXPECT_EQ(item._pShKey->_isAlt, entry.key._isAlt);
            EXPECT_EQ(item._pShKey->_isShift, entry.key._isShift);
            EXPECT_EQ(item._pShKey->_key, entry.key._key);
        }
    }
    for (int index : {3, 10, 11, 12, 17}) {
        SCOPED_TRACE(index);
        const npp::FuncItem& item = host.funcItems()[index];
        EXPECT_EQ(item._itemName[0], L'\0');
        EXPECT_EQ(item._pFunc, nullptr);
        EXPECT_FALSE(item._init2Check);
        EXPECT_EQ(item._pShKey, nullptr);
    }

    // The host's menu: our submenu by name in the plug-ins menu, shortcut texts appended,
    // the placeholder replaced by the samples submenu once the host is ready.
    wchar_t name[64] = {};
    GetMenuStringW(host.pluginsMenu(), 0, name, 64, MF_BYPOSITION);
    EXPECT_STREQ(name, L"Tavrel Viewer");
    std::vector<std::wstring> texts = host.submenuTexts();
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[0], L"Show Tavrel &Viewer Panel\tCtrl+F9");
    EXPECT_EQ(texts[7], L"Field &Copy\tAlt+,");
    EXPECT_EQ(texts[11], L"Sample Data Files");
    EXPECT_EQ(texts[19], L"Ne&xt Error\tAlt+F8");
    EXPECT_EQ(texts[20], L"Previ&ous Error\tAlt+Shift+F8");
    HMENU samples = GetSubMenu(host.pluginSubmenu(), 11);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(GetMenuItemCount(samples), 10);
    EXPECT_EQ(GetMenuItemID(samples, 0), static_cast<UINT>(TestHost::firstDynamicCommandId));
}

TEST_F(PluginTest, VerticalScrollInTheOtherViewIsRefreshedBetweenTwoSwitches) {
    // The host may or may not announce a view switch; without the announcement only the
    // refresh itself can style the lines, which is what this test is about.
    host.options().notifyOnViewSwitch = false;
    host.setCurrentView(1);
    openSample(0);  // "Apollo Missions (Pipe)" in the second view
    MemoryDocument& second = host.documentIn(1).document;
    ASSERT_GT(styledBytes(second, 0, 10), 0) << "the sample is visualized";
    Screenshot::save(host.window(), L"host-sample-in-second-view");
    host.setCurrentView(0);

    // The lines that scrolled into view are unstyled, as Scintilla would show them.
    second.setFirstVisibleLine(20);
    second.message(sci::SCI_STARTSTYLING, 0, 0);
    second.message(sci::SCI_SETSTYLING, static_cast<sci::uptr_t>(second.length()), 0);
    host.clearCalls();
    host.updateUI(1, sci::SC_UPDATE_V_SCROLL);

    std::vector<HostCall> switches = host.callsOf(npp::NPPM_MENUCOMMAND);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].lParam, npp::IDM_VIEW_SWITCHTO_OTHER_VIEW);
    EXPECT_EQ(switches[1].lParam, npp::IDM_VIEW_SWITCHTO_OTHER_VIEW);
    EXPECT_EQ(switches[0].currentViewAfter, 1);
    EXPECT_GT(switches[1].viewDirectCalls[1], switches[0].viewDirectCalls[1])
        << "the second view was read and styled between the switches";
    EXPECT_EQ(host.currentView(), 0) << "the same view is current as before";
    EXPECT_GT(styledBytes(second, 20, 30), 0);
    EXPECT_EQ(styledBytes(host.documentIn(0).document, 0, host.documentIn(0).document.lineCount()), 0);

    // From the current view: refreshed in place, no switch.
    host.setCurrentView(1);
    second.message(sci::SCI_STARTSTYLING, 0, 0);
    second.message(sci::SCI_SETSTYLING, static_cast<sci::uptr_t>(second.length()), 0);
    host.clearCalls();
    host.updateUI(1, sci::SC_UPDATE_V_SCROLL);
    EXPECT_TRUE(host.callsOf(npp::NPPM_MENUCOMMAND).empty());
    EXPECT_GT(styledBytes(second, 20, 30), 0);
}

TEST_F(PluginTest, OnlyTheHorizontalScrollBitDoesNothing) {
    openSample(0);
    MemoryDocument& shown = host.documentIn(0).document;
    shown.message(sci::SCI_STARTSTYLING, 0, 0);
    shown.message(sci::SCI_SETSTYLING, static_cast<sci::uptr_t>(shown.length()), 0);
    host.clearCalls();
    host.viewWindow(0).resetCounts();
    host.viewWindow(1).resetCounts();

    host.updateUI(0, sci::SC_UPDATE_H_SCROLL);
    host.updateUI(1, sci::SC_UPDATE_H_SCROLL);

    EXPECT_TRUE(host.calls().empty()) << "not even the current view was asked for";
    EXPECT_EQ(host.viewWindow(0).directCalls(), 0);
    EXPECT_EQ(host.viewWindow(1).directCalls(), 0);
    EXPECT_EQ(host.viewWindow(0).windowMessages(), 0);
    EXPECT_EQ(styledBytes(shown, 0, shown.lineCount()), 0);

    // The same document with the selection bit is refreshed: the test above is not blind.
    host.updateUI(0, sci::SC_UPDATE_SELECTION);
    EXPECT_GT(styledBytes(shown, 0, 10), 0);
}

TEST_F(PluginTest, AboutShowsTheVersionTextsInOneWindow) {
    host.runCommand(13);
    std::vector<HWND> about = TestHost::windowsWithCaption(L"About");
    ASSERT_EQ(about.size(), 1u);
    HWND dialog = about[0];
    EXPECT_EQ(TestHost::controlText(dialog, 12001), L"Tavrel Viewer plugin for Notepad++");
    EXPECT_EQ(TestHost::controlText(dialog, 12002), L"Version: 1.1.0.1 (64-bit)");
    std::wstring buildTime = TestHost::controlText(dialog, 12005);
    EXPECT_TRUE(std::regex_match(
        buildTime, std::wregex(LR"(Build time: [A-Z][a-z]{2} [ 123]\d \d{4} - \d{2}:\d{2}:\d{2})")))
        << std::string(buildTime.begin(), buildTime.end());
    EXPECT_FALSE(TestHost::controlText(dialog, 12003).empty()) << "legal notice";
    EXPECT_NE(TestHost::controlText(dialog, 12004).find(L"http"), std::wstring::npos) << "home page link";
    EXPECT_EQ(TestHost::controlText(dialog, IDOK), L"&OK");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), host.window());
    EXPECT_FALSE(Screenshot::save(dialog, L"about").empty());

    // A second show brings back the same window.
    host.runCommand(13);
    EXPECT_EQ(TestHost::windowsWithCaption(L"About", true), std::vector<HWND>{dialog});
    EXPECT_TRUE(IsWindowVisible(dialog));

    // OK hides it; it is kept for the next show.
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    host.pump();
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindow(dialog));
    host.runCommand(13);
    EXPECT_EQ(TestHost::windowsWithCaption(L"About"), std::vector<HWND>{dialog});
    EXPECT_TRUE(MessageBoxHook::records().empty());
}
