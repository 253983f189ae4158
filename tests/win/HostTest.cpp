// The test host's answers to the host messages, without a plug-in: the Win32 tests of the
// plug-in trust these answers, so they must be the host's.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/MessageBoxHook.h"
#include "host/PngWriter.h"
#include "host/TestHost.h"

namespace {

// Each test sends host messages to a live test host and checks the answer, what was written
// through the pointer it passed and the state the host then reports. Googletest builds a new
// fixture, and so a new host, for each TEST_F, so documents, command ids, registered dialogs and
// panels start afresh. Within a test the order counts, as later checks build on what earlier
// messages left behind. The last two tests need no host: one reads an encoded PNG at fixed byte
// offsets, the other drives the static message box hook through real MessageBoxW calls.
class HostTest : public ::testing::Test {
protected:
    TestHost host;
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(host.window(), message, wParam, lParam);
    }
    // The host writes through this address while it handles the message, and SendMessageW returns
    // only after that, so pointers to locals are enough.
    template <typename T>
    LPARAM l(T* pointer) {
        return reinterpret_cast<LPARAM>(pointer);
    }
};

}  // namespace

TEST_F(HostTest, FolderMessagesAnswerAsTheHostDoes) {
    std::wstring home = host.pluginHome().wstring();
    wchar_t buffer[MAX_PATH] = {};
    // The plug-in home answers the length; the configuration folder answers TRUE.
    EXPECT_EQ(send(npp::NPPM_GETPLUGINHOMEPATH, 0, 0), static_cast<LRESULT>(home.size()));
    // A capacity equal to the length has no place for the null, so the answer is 0 although a
    // buffer is given.
    EXPECT_EQ(send(npp::NPPM_GETPLUGINHOMEPATH, home.size(), l(buffer)), 0) << "no room for the terminator";
    EXPECT_EQ(send(npp::NPPM_GETPLUGINHOMEPATH, MAX_PATH, l(buffer)), static_cast<LRESULT>(home.size()));
    EXPECT_EQ(std::wstring(buffer), home);
    EXPECT_EQ(send(npp::NPPM_GETPLUGINSCONFIGDIR, MAX_PATH, l(buffer)), TRUE);
    EXPECT_EQ(std::filesystem::path(buffer), host.configFolder());
    EXPECT_TRUE(std::filesystem::is_directory(host.configFolder()));
    EXPECT_EQ(host.pluginFolder(), host.pluginHome() / L"Tavrel");
}

TEST_F(HostTest, DocumentsPathsAndBufferIds) {
    wchar_t buffer[MAX_PATH] = {};
    EXPECT_EQ(send(npp::NPPM_GETFULLCURRENTPATH, MAX_PATH, l(buffer)), TRUE);
    EXPECT_STREQ(buffer, L"new 1");
    // "new 1" has 5 characters, so with its null it needs 6 and a capacity of 5 is still refused.
    EXPECT_EQ(send(npp::NPPM_GETFULLCURRENTPATH, 5, l(buffer)), FALSE) << "length >= capacity";

    std::filesystem::path file = host.root() / L"data.dsv";
    // Binary mode keeps \r\n as two bytes. The file has 11 bytes: 3 of byte-order mark and 8 of
    // text, the length the view reports below. H is no hex digit, so it ends the \xBF escape; a
    // letter from A to F there would become part of it.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFH|a\r\nD|1";
    EXPECT_EQ(send(npp::NPPM_DOOPEN, 0, l(file.c_str())), TRUE);
    auto id = static_cast<BufferIdValue>(send(npp::NPPM_GETCURRENTBUFFERID));
    EXPECT_EQ(host.currentDocument().document.text(), "H|a\r\nD|1") << "byte-order mark dropped";
    EXPECT_EQ(SendMessageW(host.view(0), sci::SCI_GETLENGTH, 0, 0), 8);
    // A null buffer asks for the length alone. It does not count the null, hence the extra
    // character in the string below.
    LRESULT length = send(npp::NPPM_GETFULLPATHFROMBUFFERID, id, 0);
    ASSERT_EQ(length, static_cast<LRESULT>(file.wstring().size()));
    std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
    EXPECT_EQ(send(npp::NPPM_GETFULLPATHFROMBUFFERID, id, l(path.data())), length);
    // The string still holds its extra null, so comparing it whole would fail; c_str() stops at
    // the end of the path.
    EXPECT_EQ(path.c_str(), file.wstring());
    EXPECT_EQ(send(npp::NPPM_GETFULLPATHFROMBUFFERID, id + 1, 0), -1);

    std::size_t count = host.documents().size();
    EXPECT_EQ(send(npp::NPPM_DOOPEN, 0, l(file.c_str())), TRUE) << "already open";
    EXPECT_EQ(host.documents().size(), count);
    EXPECT_EQ(send(npp::NPPM_DOOPEN, 0, l(L"Z:\\no\\such\\file.dsv")), FALSE);
    // The id is still the first one, so neither the second open nor the failed one changed the
    // current document.
    EXPECT_EQ(send(npp::NPPM_GETCURRENTBUFFERID), static_cast<LRESULT>(id));
}

TEST_F(HostTest, MenuCommandsCreateDocumentsAndSwitchViews) {
    EXPECT_EQ(send(npp::NPPM_GETCURRENTVIEW), 0);
    send(npp::NPPM_MENUCOMMAND, 0, npp::IDM_FILE_NEW);
    // The views start with "new 1" and "new 2", so the next new document gets number 3.
    EXPECT_EQ(host.currentDocument().path, L"new 3");
    EXPECT_EQ(host.documentIn(0).path, L"new 3");

    send(npp::NPPM_MENUCOMMAND, 0, npp::IDM_VIEW_SWITCHTO_OTHER_VIEW);
    EXPECT_EQ(send(npp::NPPM_GETCURRENTVIEW), 1);
    // Starts at a value that is no view, so an answer of TRUE without a write is noticed.
    int which = -1;
    EXPECT_EQ(send(npp::NPPM_GETCURRENTSCINTILLA, 0, l(&which)), TRUE);
    EXPECT_EQ(which, 1);
    wchar_t buffer[MAX_PATH] = {};
    send(npp::NPPM_GETFULLCURRENTPATH, MAX_PATH, l(buffer));
    EXPECT_STREQ(buffer, L"new 2");
    send(npp::NPPM_MENUCOMMAND, 0, npp::IDM_VIEW_SWITCHTO_OTHER_VIEW);
    EXPECT_EQ(send(npp::NPPM_GETCURRENTVIEW), 0);

    // Each message is logged with the view current after it.
    auto switches = host.callsOf(npp::NPPM_MENUCOMMAND);
    ASSERT_EQ(switches.size(), 3u);
    // Entry 0 is the new-file command; the two switches are entries 1 and 2.
    EXPECT_EQ(switches[1].currentViewAfter, 1);
    EXPECT_EQ(switches[2].currentViewAfter, 0);
}

TEST_F(HostTest, CommandIdsComeFromTheDynamicPool) {
    int first = -1;
    EXPECT_EQ(send(npp::NPPM_ALLOCATECMDID, 8, l(&first)), TRUE);
    EXPECT_EQ(first, 23000);
    EXPECT_EQ(send(npp::NPPM_ALLOCATECMDID, 8, l(&first)), TRUE);
    // The first block took 23000 to 23007, so the second starts at 23008 and ends at 23015. A
    // further 2000 would run to 25015.
    EXPECT_EQ(first, 23008);
    EXPECT_EQ(send(npp::NPPM_ALLOCATECMDID, 8, 0), FALSE);
    EXPECT_EQ(send(npp::NPPM_ALLOCATECMDID, 2000, l(&first)), FALSE) << "past 24999";
    EXPECT_EQ(first, 0);
    host.options().refuseCommandIds = true;
    // The refusal above left 0 here; without the reset the last check would pass even if nothing
    // were written.
    first = -1;
    EXPECT_EQ(send(npp::NPPM_ALLOCATECMDID, 8, l(&first)), FALSE);
    EXPECT_EQ(first, 0);
}

TEST_F(HostTest, ModelessRegistrationAnswersAsTheHostSourceDoes) {
    HWND dialog =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, host.window(), nullptr, nullptr, nullptr);
    // The two operations answer in opposite ways: adding gives the handle on success and 0 on
    // refusal, removing gives 0 on success and the handle when it is not registered.
    EXPECT_EQ(send(npp::NPPM_MODELESSDIALOG, npp::MODELESSDIALOGADD, l(dialog)), l(dialog));
    EXPECT_EQ(send(npp::NPPM_MODELESSDIALOG, npp::MODELESSDIALOGADD, l(dialog)), 0) << "already registered";
    EXPECT_EQ(host.modelessDialogs().count(dialog), 1u);
    EXPECT_EQ(send(npp::NPPM_MODELESSDIALOG, npp::MODELESSDIALOGREMOVE, l(dialog)), 0) << "found and removed";
    EXPECT_EQ(send(npp::NPPM_MODELESSDIALOG, npp::MODELESSDIALOGREMOVE, l(dialog)), l(dialog));
    EXPECT_TRUE(host.modelessDialogs().empty());
    DestroyWindow(dialog);
}

TEST_F(HostTest, DockingRegistrationShowsThePanelOnTheRight) {
    // Created without WS_VISIBLE and as a child of the main window, so being visible in the dock
    // container later is the work of the registration.
    HWND panel = CreateWindowExW(0, L"STATIC", L"panel", WS_CHILD, 0, 0, 100, 100, host.window(), nullptr,
                                 nullptr, nullptr);
    // The record's strings live in a buffer that the test overwrites after registering: the
    // host's copy must keep what was registered.
    wchar_t name[32] = L"Tavrel Viewer";
    npp::DockingData record{};
    record.hClient = panel;
    record.pszName = name;
    record.dlgID = 0;
    record.uMask = npp::DWS_DF_CONT_RIGHT | npp::DWS_ICONTAB | npp::DWS_USEOWNDARKMODE;
    // LoadIconW returns a shared icon, which must not be destroyed; the copy is a separate icon
    // that may be.
    record.hIconTab = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    record.pszModuleName = L"Tavrel.dll";
    EXPECT_EQ(send(npp::NPPM_DMMREGASDCKDLG, 0, l(&record)), TRUE);
    wcscpy(name, L"changed");

    const DockedPanel* docked = host.panel(panel);
    ASSERT_NE(docked, nullptr);
    EXPECT_EQ(docked->name, L"Tavrel Viewer");
    EXPECT_EQ(docked->moduleName, L"Tavrel.dll");
    // A literal instead of the three constants, so a wrong flag value in the header fails here
    // too.
    EXPECT_EQ(docked->record.uMask, 0x10000009u);
    EXPECT_TRUE(docked->tabIcon);
    EXPECT_EQ(GetParent(panel), host.dockContainer());
    EXPECT_TRUE(IsWindowVisible(panel));
    // Window rectangles are in screen coordinates, so they compare directly whatever the parents
    // are.
    RECT dock, view;
    GetWindowRect(host.dockContainer(), &dock);
    GetWindowRect(host.view(1), &view);
    EXPECT_GE(dock.left, view.right) << "the container is right of both views";

    EXPECT_EQ(send(npp::NPPM_DMMHIDE, 0, l(panel)), TRUE);
    EXPECT_FALSE(IsWindowVisible(panel));
    // With its only panel hidden, the container disappears as well.
    EXPECT_FALSE(IsWindowVisible(host.dockContainer()));
    EXPECT_EQ(send(npp::NPPM_DMMSHOW, 0, l(panel)), TRUE);
    EXPECT_TRUE(IsWindowVisible(panel));
    // A panel that does not answer DMN_CLOSE (0) is hidden by the host.
    EXPECT_EQ(host.closePanel(panel), 0);
    EXPECT_FALSE(IsWindowVisible(panel));
    // Closing only hides the panel; its registration stays.
    EXPECT_EQ(host.panels().size(), 1u);
}

TEST(PngWriter, ChecksumsAndLayoutMatchTheFormat) {
    // Well-known check values of CRC-32 and Adler-32.
    const char* text = "123456789";
    EXPECT_EQ(PngWriter::crc32(reinterpret_cast<const std::uint8_t*>(text), 9), 0xCBF43926u);
    EXPECT_EQ(PngWriter::adler32(reinterpret_cast<const std::uint8_t*>("Wikipedia"), 9), 0x11E60398u);

    // 200 x 120 RGB is 72,120 bytes of rows: more than one stored block of 65,535.
    std::vector<std::uint8_t> rgb(200 * 120 * 3, 0x7F);
    // Each row gets a filter byte in front of its 600 colour bytes: 120 x 601 = 72,120.
    std::vector<std::uint8_t> png = PngWriter::encode(200, 120, rgb);
    ASSERT_GT(png.size(), 72120u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // The zlib stream after the IDAT type: header, then a first block that is not final
    // and holds 65,535 bytes.
    std::size_t idat = 8 + 25;
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, CRC 4), so
    // IDAT's length field starts at 33 and its type at 37.
    EXPECT_EQ(
        std::string(png.begin() + static_cast<long>(idat) + 4, png.begin() + static_cast<long>(idat) + 8),
        "IDAT");
    std::size_t stream = idat + 8;
    EXPECT_EQ(png[stream], 0x78);
    // After the two zlib header bytes comes the block header: bit 0 marks the final block and the
    // next two bits give the type, 0 for stored. The block's length follows, low byte first.
    EXPECT_EQ(png[stream + 2], 0) << "first block not final";
    EXPECT_EQ(png[stream + 3] | (png[stream + 4] << 8), 65535);
    // IEND has no data, so the file ends with its type and a 4-byte CRC.
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

TEST(MessageBoxHook, AnswersAndRecordsCallsOfAPatchedModule) {
    // The test program itself imports MessageBoxW from USER32: patch it and call it.
    ASSERT_GE(MessageBoxHook::install(GetModuleHandleW(nullptr)), 1);
    // Records are shared by the whole process, so earlier calls must go before they are counted.
    MessageBoxHook::clear();
    MessageBoxHook::queueAnswers({IDNO});
    EXPECT_EQ(
        MessageBoxW(nullptr, L"Discard changes?", L"Viewer", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
        IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"Done", L"Viewer", MB_OK), IDOK)
        << "default answer once the queue is empty";
    ASSERT_EQ(MessageBoxHook::records().size(), 2u);
    const MessageBoxRecord& first = MessageBoxHook::records()[0];
    EXPECT_EQ(first.caption, L"Viewer");
    EXPECT_EQ(first.text, L"Discard changes?");
    // The call's flags, 0x124, come apart as icon 0x20, buttons 0x4 and default button 0x100.
    EXPECT_EQ(first.icon(), static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(first.buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(first.defaultButton(), static_cast<UINT>(MB_DEFBUTTON2));
}
