/*
 * Checks configuration files kept in memory, with a primary and a default text for a file, and
 * dialog services that record calls and take their answers from a queue. The first test drives one
 * object step by step, so later expectations depend on the set chosen and the backups made
 * earlier. The second needs its answers queued before the calls that use them.
 */
#include <gtest/gtest.h>

#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

TEST(MemoryConfigFiles, ActiveSetBackupsAndFailures) {
    MemoryConfigFiles files;
    files.setPrimary(ConfigFile::Viewer, "[Base]\r\nFileTypes=A\r\n");
    files.setDefault(ConfigFile::Viewer, "[Base]\r\nFileTypes=D\r\n");
    std::string text;
    EXPECT_TRUE(files.read(files.activePath(ConfigFile::Viewer), text));
    EXPECT_EQ(text, "[Base]\r\nFileTypes=A\r\n");
    files.useDefaultSet();
    EXPECT_EQ(files.activePath(ConfigFile::Viewer), MemoryConfigFiles::defaultPath(ConfigFile::Viewer));
    EXPECT_EQ(files.activePath(ConfigFile::Extracts), files.primaryPath(ConfigFile::Extracts))
        << "only Viewer, Themes and FoldStructs have default copies in the active set";

    auto first = files.backup(ConfigFile::Viewer);
    auto second = files.backup(ConfigFile::Viewer);
    EXPECT_NE(first, second) << "a backup never replaces another";
    // The default set is active at this point, yet the backup holds the primary text.
    EXPECT_EQ(files.text(first), "[Base]\r\nFileTypes=A\r\n");
    EXPECT_TRUE(files.backup(ConfigFile::Themes).empty()) << "no file, no backup";

    files.failWriting(ConfigFile::Viewer);
    EXPECT_FALSE(files.write(ConfigFile::Viewer, "x"));
    EXPECT_EQ(files.primary(ConfigFile::Viewer), "[Base]\r\nFileTypes=A\r\n");
    files.failReading(first);
    EXPECT_FALSE(files.read(first, text));
    // The string still held the text of the first read, so a failed read has to clear it.
    EXPECT_EQ(text, "");
}

TEST(ScriptedServices, RecordsCallsAndAnswersAsEscapeWhenNothingIsQueued) {
    ScriptedServices services;
    services.confirmAnswers = {true};
    EXPECT_TRUE(services.confirm(L"Tavrel", L"Discard changes?"));
    EXPECT_FALSE(services.confirm(L"Tavrel", L"Again?"));
    EditorServices::CustomColours custom{};
    EXPECT_FALSE(services.chooseColour(0x123456, custom));
    services.balloonTip(10005, L"Invalid", L"Only hexadecimal digits");
    // Two confirms, one colour choice and one tip: calls without a queued answer are recorded as
    // well.
    ASSERT_EQ(services.calls.size(), 4u);
    EXPECT_EQ(services.calls[0], (ScriptedServices::Call{ScriptedServices::Kind::Confirm, L"Tavrel",
                                                         L"Discard changes?", MessageIcon::Question, 0}));
    EXPECT_EQ(services.calls[3].kind, ScriptedServices::Kind::BalloonTip);
    EXPECT_EQ(services.calls[3].control, 10005);
}
