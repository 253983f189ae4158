// What the plug-in's entry file does at start-up and shutdown besides the command table:
// the tool-bar button, the commands whose editors are not part of this version, and the
// shortcut records freed at shutdown.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "host/BuildPaths.h"
#include "host/MessageBoxHook.h"
#include "host/TestHost.h"

namespace {

class PluginShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start(BuildPaths::pluginDll(), BuildPaths::installDir()));
        MessageBoxHook::install(host.module());
        MessageBoxHook::clear();
    }
    TestHost host;
};

SIZE bitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof(info), &info) != sizeof(info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

int iconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    SIZE size = bitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size.cx;
}

}  // namespace

TEST_F(PluginShellTest, ToolbarButtonOfThePanelCommandCarriesAllThreeImages) {
    ASSERT_EQ(host.toolbarIcons().size(), 1u);
    const ToolbarIconRequest& request = host.toolbarIcons()[0];
    EXPECT_EQ(request.commandId, host.commandId(0));
    auto bitmap = static_cast<HBITMAP>(request.icons.hToolbarBmp);
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(bitmapSize(bitmap).cx, 16);
    // The small Fluent set at 100%: 16-pixel icons, light and dark.
    EXPECT_EQ(iconWidth(static_cast<HICON>(request.icons.hToolbarIcon)), 16);
    EXPECT_EQ(iconWidth(static_cast<HICON>(request.icons.hToolbarIconDarkMode)), 16);
}

// Both configuration editors of the menu are enabled (their windows are tested on their own).
TEST_F(PluginShellTest, TheEditorsCommandsAreEnabled) {
    EXPECT_TRUE(host.isEnabled(1));
    EXPECT_TRUE(host.isEnabled(2));
    EXPECT_TRUE(host.isEnabled(13));
}

TEST_F(PluginShellTest, DataExtractionWithoutADocumentFileTypeOpensNothing) {
    MessageBoxHook::clear();
    host.runCommand(9);
    host.pump(20);
    EXPECT_TRUE(MessageBoxHook::records().empty());
    for (HWND dialog : host.modelessDialogs()) {
        wchar_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        EXPECT_STRNE(caption, L"Tavrel Data Extraction");
    }
}

TEST_F(PluginShellTest, ShutdownFreesTheShortcutRecordsAndNothingElse) {
    npp::FuncItem* items = host.funcItems();
    ASSERT_NE(items[0]._pShKey, nullptr);
    host.notify(npp::NPPN_SHUTDOWN);
    for (int i = 0; i < host.funcCount(); ++i) EXPECT_EQ(items[i]._pShKey, nullptr) << i;
    EXPECT_STREQ(items[13]._itemName, L"A&bout") << "the table itself stays";
    // The host may still run a command afterwards: it works.
    host.runCommand(13);
    host.pump(20);
    EXPECT_FALSE(host.modelessDialogs().empty());
}
