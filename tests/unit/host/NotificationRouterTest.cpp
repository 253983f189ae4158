#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/CommandTable.h"
#include "host/NotificationRouter.h"
#include "host/ScintillaApi.h"

namespace {

// Records every event as a short text, so a test states the whole expected sequence.
class RecordingEvents : public PluginEvents {
public:
    std::vector<std::string> log;
    void ready() override { log.push_back("ready"); }
    void toolbarModification() override { log.push_back("toolbar"); }
    void fileBeforeClose(BufferId b) override { log.push_back("close " + std::to_string(b)); }
    void shutdown() override { log.push_back("shutdown"); }
    void bufferActivated(BufferId b) override { log.push_back("activated " + std::to_string(b)); }
    void darkModeChanged() override { log.push_back("dark"); }
    void toolbarIconSetChanged(int set) override { log.push_back("iconset " + std::to_string(set)); }
    void updateUi(int view, int updated) override {
        log.push_back("updateui " + std::to_string(view) + " " + std::to_string(updated));
    }
    void textModified(int view, std::int64_t position, std::int64_t linesAdded) override {
        log.push_back("modified " + std::to_string(view) + " " + std::to_string(position) + " " +
                      std::to_string(linesAdded));
    }
};

// Only the addresses matter, as distinct handles; the values are never read. otherWindow is never
// given to the router and so plays a foreign sender.
int hostWindow, mainView, secondView, otherWindow;

class NotificationRouterTest : public ::testing::Test {
protected:
    NotificationRouterTest() { router.setHandles({&hostWindow, &mainView, &secondView}); }
    void send(void* sender, unsigned code, std::uintptr_t id = 0, int updated = 0) {
        // The notification lists the id before the code, while send takes the code first so that
        // tests can leave out the id.
        router.route({sender, id, code, updated});
    }
    // Declared before the router, which is constructed from it: members are initialised in this
    // order and destroyed in reverse.
    RecordingEvents events;
    NotificationRouter router{events};
};

}  // namespace

TEST_F(NotificationRouterTest, HostNotificationsReachTheirHandlersWithTheBufferId) {
    send(&hostWindow, npp::NPPN_READY);
    send(&hostWindow, npp::NPPN_TBMODIFICATION);
    send(&hostWindow, npp::NPPN_FILEBEFORECLOSE, 77);
    send(&hostWindow, npp::NPPN_BUFFERACTIVATED, 78);
    send(&hostWindow, npp::NPPN_DARKMODECHANGED);
    // The id field is not always a buffer id: for this code it carries the icon set number.
    send(&hostWindow, npp::NPPN_TOOLBARICONSETCHANGED, 2);
    send(&hostWindow, npp::NPPN_SHUTDOWN);
    EXPECT_EQ(events.log, (std::vector<std::string>{"ready", "toolbar", "close 77", "activated 78", "dark",
                                                    "iconset 2", "shutdown"}));
}

TEST_F(NotificationRouterTest, UpdateUiNamesTheViewItCameFrom) {
    send(&mainView, sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_V_SCROLL);
    send(&secondView, sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_H_SCROLL);
    // The main view is 0 and the second view 1; the update flags, 4 for vertical and 8 for
    // horizontal scrolling, pass through unchanged.
    EXPECT_EQ(events.log, (std::vector<std::string>{"updateui 0 4", "updateui 1 8"}));
}

// Inserted and removed text reaches the viewer with its view, position and lines added; style
// changes and other modifications, and modifications from other windows, do not.
TEST_F(NotificationRouterTest, TextModificationsNameTheViewPositionAndLinesAdded) {
    auto modified = [this](void* sender, int type, std::int64_t position, std::int64_t lines) {
        Notification n{sender, 0, sci::SCN_MODIFIED, 0};
        n.modificationType = type;
        n.position = position;
        n.linesAdded = lines;
        router.route(n);
    };
    modified(&mainView, sci::SC_MOD_INSERTTEXT, 10, 2);
    modified(&secondView, sci::SC_MOD_DELETETEXT, 4, -1);
    modified(&mainView, 0x4 /* SC_MOD_CHANGESTYLE */, 0, 0);
    modified(&otherWindow, sci::SC_MOD_INSERTTEXT, 1, 0);
    EXPECT_EQ(events.log, (std::vector<std::string>{"modified 0 10 2", "modified 1 4 -1"}));
}

// Other plug-ins' windows and editors send the same codes; a host code from a view, an
// editor code from the host, unknown codes and null senders are all ignored.
TEST_F(NotificationRouterTest, ForeignSendersAndUnknownCodesAreIgnored) {
    send(&otherWindow, npp::NPPN_SHUTDOWN);
    send(&mainView, npp::NPPN_BUFFERACTIVATED, 5);
    send(&otherWindow, sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_CONTENT);
    send(&hostWindow, sci::SCN_UPDATEUI, 0, sci::SC_UPDATE_CONTENT);
    send(nullptr, npp::NPPN_READY);
    // A real host code from the right sender, but one without an event of its own.
    send(&hostWindow, npp::NPPN_FILEOPENED, 5);
    send(&hostWindow, 0xFFFFFFFFu);
    EXPECT_TRUE(events.log.empty());
}

TEST(NotificationRouterUnset, NothingIsRoutedBeforeTheHandlesAreKnown) {
    RecordingEvents events;
    NotificationRouter router(events);
    // The null sender is the hard case: it would equal a handle that is still null, so comparing
    // the two is not enough to reject it.
    router.route({nullptr, 0, npp::NPPN_READY, 0});
    router.route({nullptr, 0, sci::SCN_UPDATEUI, 4});
    EXPECT_TRUE(events.log.empty());
}

// The host keeps pointers to the table's shortcut records until NPPN_SHUTDOWN frees them:
// afterwards no entry may still point at a freed record, and a rebuild gives new ones.
TEST(CommandTableTest, FreedShortcutsLeaveNoEntryPointingAtThem) {
    CommandTable table;
    CommandTable::Callbacks callbacks{};
    table.build(callbacks, false);
    // Shows that the entry had a shortcut to begin with; otherwise the null check after freeing
    // would prove nothing.
    ASSERT_NE(table.item(command::ShowPanel)._pShKey, nullptr);
    EXPECT_EQ(table.item(command::FieldPaste)._pShKey->_key, 0xBE);
    table.freeShortcuts();
    for (int i = 0; i < command::count; ++i) EXPECT_EQ(table.item(i)._pShKey, nullptr) << i;
    table.build(callbacks, true);
    EXPECT_EQ(table.item(command::HopRight)._pShKey->_key, 0x27);
    // The second argument of build was true this time and arrives as the initial check mark of the
    // panel command.
    EXPECT_TRUE(table.item(command::ShowPanel)._init2Check);
}

TEST(CommandTableTest, HostCommandIdsMapBackToTableIndexes) {
    CommandTable table;
    table.build(CommandTable::Callbacks{}, false);
    for (int i = 0; i < command::count; ++i) table.items()[i]._cmdID = 22000 + i;
    EXPECT_EQ(table.indexOfCommandId(22013), command::About);
    EXPECT_EQ(table.commandId(command::JumpToField), 22004);
    EXPECT_EQ(table.indexOfCommandId(0), -1);
    EXPECT_EQ(table.indexOfCommandId(21999), -1);
    EXPECT_EQ(table.commandId(command::DefineFieldTypes), 22016);
    EXPECT_EQ(table.commandId(command::count), 0);
    EXPECT_EQ(table.commandId(-1), 0);
}
