// Tavrel.dll handed nonsense by its host: null handles, unknown codes, foreign senders.
// Nothing may throw out of an export or crash the host, and what the plug-in must ignore
// leaves no trace (no host message, no message box). A crash ends this program with a
// report naming the faulting module (the test host's CrashReport).
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "host/CommandIndex.h"
#include "host/MessageBoxHook.h"
#include "host/TestHost.h"

namespace {

// Feeds bad notifications, messages and handles to the plug-in's exports through the test host and
// then looks for side effects in the recorded host calls and message boxes. Each test ends with
// expectStillWorking, because a plug-in that survives but no longer reacts would otherwise pass.
// The tests share no state: the fixture starts a host of its own for each.
class PluginNonsenseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start()) << std::string(host.error().begin(), host.error().end());
        // Cleared after the start, so that messages from loading the plug-in do not count as
        // reactions to a test's input.
        MessageBoxHook::clear();
        host.clearCalls();
    }
    sci::SCNotification record(void* from, unsigned code, sci::uptr_t id = 0, int updated = 0) {
        // Value initialization zeroes the fields that are not set below, so a record differs from
        // an empty one only in what the test names.
        sci::SCNotification n{};
        n.nmhdr.hwndFrom = from;
        n.nmhdr.idFrom = id;
        n.nmhdr.code = code;
        n.updated = updated;
        return n;
    }
    // The plug-in still answers after the nonsense: About opens.
    void expectStillWorking() {
        // Exactly one window is expected: none means the command is dead, two that a second dialog
        // was created.
        host.runCommand(13);
        EXPECT_EQ(TestHost::windowsWithCaption(L"About").size(), 1u);
    }
    TestHost host;
};

}  // namespace

TEST_F(PluginNonsenseTest, IgnoresUnknownCodesAndForeignSenders) {
    // A valid window that is neither the host nor a view, so it must be turned down by comparing
    // senders; a null check would let it through.
    HWND stranger =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Most entries pair a known code with the wrong sender. The last has the right sender but
    // carries just the horizontal scroll bit, which calls for no refresh.
    const sci::SCNotification ignored[] = {
        record(host.window(), 0),
        record(host.window(), 999),
        record(host.window(), 0xFFFFFFFFu, ~sci::uptr_t{0}),
        record(nullptr, npp::NPPN_READY),
        record(nullptr, sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_V_SCROLL),
        record(stranger, npp::NPPN_BUFFERACTIVATED),
        record(stranger, npp::NPPN_SHUTDOWN),
        record(stranger, sci::SCN_UPDATEUI, 0, -1),
        record(host.view(0), npp::NPPN_DARKMODECHANGED),
        record(host.view(1), 0, 0, -1),
        record(host.window(), sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_V_SCROLL),  // the host is no view
        record(host.view(0), sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_H_SCROLL),
    };
    for (const sci::SCNotification& n : ignored) {
        SCOPED_TRACE(n.nmhdr.code);
        host.notify(n);
    }
    // Called on the export directly to pass a null record.
    host.exports().beNotified(nullptr);
    host.pump();
    // The text after << is evaluated only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(host.calls().empty()) << "an ignored notification sent " << host.calls().front().message;
    EXPECT_TRUE(MessageBoxHook::records().empty());
    DestroyWindow(stranger);
    expectStillWorking();
}

TEST_F(PluginNonsenseTest, HostNotificationsWithOddValuesAreSurvived) {
    // These senders and codes are valid and the values are odd, so host messages are allowed here
    // and the list of calls is not checked.
    const sci::SCNotification odd[] = {
        record(host.window(), npp::NPPN_FILEBEFORECLOSE, 0xDEADBEEF),
        record(host.window(), npp::NPPN_FILEBEFORECLOSE, 0),
        record(host.window(), npp::NPPN_BUFFERACTIVATED, 0),
        record(host.window(), npp::NPPN_BUFFERACTIVATED, 0x12345678),
        record(host.window(), npp::NPPN_TOOLBARICONSETCHANGED, 99),
        record(host.window(), npp::NPPN_DARKMODECHANGED),
        record(host.window(), npp::NPPN_READY),  // a second time
        record(host.window(), npp::NPPN_TBMODIFICATION),
        record(host.view(0), sci::SCN_UPDATEUI, 0, -1),  // every bit
        record(host.view(1), sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_V_SCROLL),
    };
    for (const sci::SCNotification& n : odd) host.notify(n);
    host.pump();
    // A refresh of view 1 may switch to it and back; a missing second switch would leave view 1
    // current.
    EXPECT_EQ(host.currentView(), 0) << "view switches come in pairs";
    EXPECT_TRUE(MessageBoxHook::records().empty());
    expectStillWorking();
}

TEST_F(PluginNonsenseTest, MessageProcAnswersOneToEverything) {
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const int lastSampleId = TestHost::firstDynamicCommandId + 9;  // ten samples
    // The command ids lie just outside the sample range on both sides: one below the first dynamic
    // id and one above the last.
    const Message messages[] = {
        {WM_COMMAND, 0, 0},
        {WM_COMMAND, MAKEWPARAM(TestHost::firstPluginCommandId, 0), 0},
        {WM_COMMAND, MAKEWPARAM(TestHost::firstDynamicCommandId - 1, 0), 0},
        {WM_COMMAND, MAKEWPARAM(lastSampleId + 1, 0), 0},
        {WM_COMMAND, 0xFFFFFFFFu, -1},
        {WM_NOTIFY, 0, 0},
        {WM_USER + 1, 1, 2},
        {0, 0, 0},
        {0xFFFFFFFFu, ~WPARAM{0}, -1},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.message);
        EXPECT_EQ(host.messageProc(m.message, m.wParam, m.lParam), 1);
    }
    EXPECT_TRUE(host.callsOf(npp::NPPM_DOOPEN).empty()) << "no sample opened by an id outside the samples";
    expectStillWorking();
}

TEST_F(PluginNonsenseTest, NullHandlesFromSetInfoDisableEverythingQuietly) {
    host.exports().setInfo(npp::NppData{nullptr, nullptr, nullptr});
    int count = 0;
    // The host holds on to this pointer, so a later call must return the same table and not a new
    // one.
    EXPECT_EQ(host.exports().getFuncsArray(&count), host.funcItems())
        << "the table stays where the host keeps it";
    EXPECT_EQ(count, command::count);
    EXPECT_EQ(host.exports().getFuncsArray(nullptr), host.funcItems());
    // Separators have no function and are skipped; every other command runs with null handles.
    for (int index = 0; index < host.funcCount(); ++index)
        if (host.funcItems()[index]._pFunc) host.funcItems()[index]._pFunc();
    // The null sender now equals the null host handle just set, so comparing the two alone would
    // accept it.
    host.notify(record(nullptr, npp::NPPN_BUFFERACTIVATED));
    // The reverse case: a real view that the plug-in no longer knows.
    host.notify(record(host.view(0), sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_V_SCROLL | sci::SC_UPDATE_CONTENT));
    EXPECT_EQ(host.messageProc(WM_COMMAND, MAKEWPARAM(TestHost::firstDynamicCommandId, 0), 0), 1);
    host.pump();

    // Back to real handles, the plug-in works again.
    host.exports().setInfo(host.nppData());
    expectStillWorking();
}
