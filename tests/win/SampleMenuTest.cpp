// The "Sample Data Files" submenu in the test host: built on NPPN_READY from the installed
// sample files, and opening a sample shows it with its file type from the default set.
#include <thread>

#include "PanelTestSupport.h"

namespace {

class SampleMenuTest : public PanelFixture {
protected:
    // Loads the plug-in, keeps only the named sample files, then sends the notifications the
    // host sends while it finishes starting.
    // The user's Viewer.ini is the People configuration: the samples' file types exist only
    // in the installed default copy.
    void startWithSamples(std::initializer_list<const wchar_t*> keep) {
        std::filesystem::path config = host.configFolder() / L"Tavrel";
        std::filesystem::create_directories(config);
        std::ofstream(config / L"Viewer.ini", std::ios::binary) << peopleViewerIni;
        ASSERT_TRUE(host.loadPlugin(BuildPaths::pluginDll(), BuildPaths::installDir()))
            << std::string(host.error().begin(), host.error().end());
        MessageBoxHook::install(host.module());
        for (const auto& entry : std::filesystem::directory_iterator(samples())) {
            bool kept = false;
            for (const wchar_t* name : keep) kept = kept || entry.path().filename() == name;
            if (!kept) std::filesystem::remove(entry.path());
        }
        host.notify(npp::NPPN_TBMODIFICATION);
        host.notify(npp::NPPN_READY);
        host.pump();
    }
    std::filesystem::path samples() const { return host.pluginFolder() / L"Samples"; }
    HMENU sampleSubmenu() const { return GetSubMenu(host.pluginSubmenu(), 11); }
    void choose(int commandId) {
        SendMessageW(host.window(), WM_COMMAND, static_cast<WPARAM>(commandId), 0);
        host.pump();
    }
};

}  // namespace

TEST_F(SampleMenuTest, OneInstalledSampleGivesOneItemWithItsOwnId) {
    startWithSamples({L"GeoRegions-comma.dsv"});
    HMENU menu = sampleSubmenu();
    ASSERT_NE(menu, nullptr);
    wchar_t text[128] = {};
    GetMenuStringW(host.pluginSubmenu(), 11, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Sample Data Files");
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    GetMenuStringW(menu, 0, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Geological Regions Sampler (Comma)");
    EXPECT_EQ(host.allocatedIds(), 10);
    EXPECT_EQ(static_cast<int>(GetMenuItemID(menu, 0)), TestHost::firstDynamicCommandId + 4);
}

TEST_F(SampleMenuTest, OpeningASampleShowsThePanelWithTheSampleFileType) {
    startWithSamples({L"GeoRegions-comma.dsv", L"Linaeus-tilde.dsv"});
    ASSERT_EQ(GetMenuItemCount(sampleSubmenu()), 2);
    EXPECT_TRUE(host.panels().empty()) << "the panel was never shown";
    choose(TestHost::firstDynamicCommandId + 7);
    EXPECT_EQ(std::filesystem::path(host.currentDocument().path).filename(), L"Linaeus-tilde.dsv");
    ASSERT_EQ(host.panels().size(), 1u);
    EXPECT_TRUE(IsWindowVisible(panel()));
    EXPECT_TRUE(host.isChecked(0));
    EXPECT_EQ(text(IDC_VIZ_FILE_TYPE_LIST), L"Linnaeus Taxonomy (Tilde)");
    EXPECT_GE(document().styleAt(0), 40);
    // The default set is active (the user's Viewer.ini lacks the sample's file type): the tool
    // tip of the INI files button names the default copies.
    click(IDC_VIZ_INI_FILES_BTN);
    EXPECT_NE(toolText(IDC_VIZ_INI_FILES_BTN).find((host.pluginFolder() / L"default_Viewer.ini").wstring()),
              std::wstring::npos);
    Screenshot::save(host.window(), L"sample-menu-opened");
}

TEST_F(SampleMenuTest, IdsOutsideTheRangeAndDeletedFilesDoNothing) {
    startWithSamples({L"GeoRegions-comma.dsv"});
    size_t documents = host.documents().size();
    choose(TestHost::firstDynamicCommandId + 10);  // one past the last sample id
    choose(TestHost::firstDynamicCommandId - 1);
    EXPECT_EQ(host.documents().size(), documents);
    std::filesystem::remove(samples() / L"GeoRegions-comma.dsv");
    choose(TestHost::firstDynamicCommandId + 4);  // its file was deleted after start-up
    EXPECT_EQ(host.documents().size(), documents);
    EXPECT_TRUE(host.panels().empty());
    EXPECT_EQ(host.exports().messageProc(WM_COMMAND, TestHost::firstDynamicCommandId + 4, 0), 1);
}

TEST_F(SampleMenuTest, PanelButtonOffersTheSameSamples) {
    startWithSamples({L"GeoRegions-comma.dsv", L"ApolloMissions-pipe.dsv"});
    host.runCommand(0);
    host.pump();
    // The pop-up menu is modal: another thread picks its second item while it is open.
    std::thread picker([] {
        for (int i = 0; i < 100; ++i) {
            Sleep(20);
            if (HWND menu = FindWindowW(L"#32768", nullptr)) {
                for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageW(menu, WM_KEYDOWN, key, 0);
                return;
            }
        }
    });
    click(IDC_VIZ_SAMPLES_BTN);
    picker.join();
    host.pump(100);
    // The copy carries the submenu's ids: the pick goes to the host as its menu command.
    std::vector<HostCall> commands = host.callsOf(npp::NPPM_MENUCOMMAND);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().lParam, TestHost::firstDynamicCommandId + 4);
}
