/*
 * Checks the file buttons that three editors share: their captions, the questions and errors they
 * raise, and the effects they hand back to the editor. A ConfigFileButtons object is built for one
 * ExchangeKind, then driven against in-memory files and scripted dialog answers. The buttons do
 * not load an editor's data themselves: they return Effects and remember the chosen backup in
 * sourceFile(). The dialog tests compare the full list of recorded calls at the end, so the order
 * of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/ConfigFileButtons.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

using Button = ConfigFileButtons::Button;
using Effects = ConfigFileButtons::Effects;
using Call = ScriptedServices::Call;
using Kind = ScriptedServices::Kind;

Call discard(const wchar_t* caption) { return {Kind::Confirm, caption, L"Discard changes?", MessageIcon::Question, 0}; }
Call openBackup() {
    return {Kind::File, L"Open Backup Configuration File", L"/config/Backup|*.ini|open", MessageIcon::Information,
            0};
}
Call error(const wchar_t* caption, const std::wstring& text) {
    return {Kind::Message, caption, text, MessageIcon::Error, 0};
}

// The effects of an accepted reload: unsaved is true after loading a backup, whose content is not
// yet in the primary file, and false after rereading the primary file itself.
Effects reloaded(bool unsaved) {
    Effects effects;
    effects.reload = true;
    effects.markUnsaved = unsaved;
    return effects;
}

}  // namespace

TEST(ConfigFileButtons, TextsOfTheThreeEditors) {
    struct Case {
        ExchangeKind kind;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {ExchangeKind::FileTypes,
         {L"&Save as Primary Configuration", L"&Reload Primary Configuration", L"&Load Backup Configuration",
          L"&View Backup Folder", L"E&xtract Selected File Type Data", L"&Append New File Type Data"}},
        {ExchangeKind::Themes,
         {L"&Save as Primary Themes File", L"&Reload Primary Themes File", L"&Load Backup Themes File",
          L"&View Backup Folder", L"E&xtract Selected Theme Data", L"&Append New Theme Data"}},
        {ExchangeKind::FoldStructs,
         {L"&Save as Primary Fold Structs", L"&Reload Primary Fold Structs", L"&Load Backup Fold Structs",
          L"&View Backup Folder", L"E&xtract Selected Fold Structure", L"&Append New Fold Structure"}},
    };
    for (const Case& c : cases) {
        const ConfigFileButtons buttons(c.kind);
        std::vector<std::wstring> texts;
        // Buttons are taken by number, so each expected list must stand in the order of the Button
        // values.
        for (int i = 0; i < ConfigFileButtons::kButtonCount; ++i) texts.push_back(buttons.text(Button(i)));
        EXPECT_EQ(texts, c.texts);
    }
    const ConfigFileButtons buttons(ExchangeKind::Themes);
    // The bool beside the caption goes with the star: both are absent in the first view and
    // present in the second.
    EXPECT_EQ(buttons.view(true, true, {}), (ConfigFileButtons::View{{L"&Save as Primary Themes File", false}, true}));
    EXPECT_EQ(buttons.view(false, false, {}),
              (ConfigFileButtons::View{{L"&Save as Primary Themes File*", true}, false}));
}

TEST(ConfigFileButtons, ReloadAndLoadBackupAskBeforeDroppingChanges) {
    MemoryConfigFiles files;
    files.setPrimary(ConfigFile::FoldStructs, "[Base]\r\nFoldStructCount=1\r\n");
    files.setFile("/config/Backup/FoldStructs_1.ini", "[Base]\r\nFoldStructCount=3\r\n");
    files.setFile("/config/Backup/Themes_1.ini", "[Base]\r\nThemes=Ocean\r\n");
    // Its content would pass as a fold structs backup, so only the failed read can refuse it.
    files.setFile("/config/Backup/locked.ini", "[Base]\r\nFoldStructCount=3\r\n");
    files.failReading("/config/Backup/locked.ini");
    ScriptedServices services;
    ConfigFileButtons buttons(ExchangeKind::FoldStructs);
    const wchar_t* caption = L"Fold Structures Editor";
    EXPECT_EQ(buttons.sourceFile(), std::filesystem::path());

    // With unsaved changes the question comes first, and a No ends the call before any file dialog
    // opens; the answers for that dialog are therefore scripted only afterwards.
    services.confirmAnswers = {false};
    EXPECT_EQ(buttons.loadBackup(services, files, true), Effects{}) << "No to the discard question";
    // Each loadBackup below takes one answer in turn, nullopt being a cancelled dialog.
    services.fileAnswers = {std::nullopt, L"/config/Backup/Themes_1.ini", L"/config/Backup/locked.ini",
                            L"/config/Backup/FoldStructs_1.ini"};
    EXPECT_EQ(buttons.loadBackup(services, files, false), Effects{}) << "cancelled";
    EXPECT_EQ(buttons.loadBackup(services, files, false), Effects{}) << "a backup of another file";
    EXPECT_EQ(buttons.loadBackup(services, files, false), Effects{}) << "unreadable";
    // The cancelled and refused attempts leave the source as it was; an empty path stands for the
    // primary file.
    EXPECT_EQ(buttons.sourceFile(), std::filesystem::path());
    EXPECT_EQ(buttons.loadBackup(services, files, false), reloaded(true));
    EXPECT_EQ(buttons.sourceFile(), std::filesystem::path("/config/Backup/FoldStructs_1.ini"))
        << "the chosen backup, for the editor's session to load";

    // No keeps the backup as the source, Yes goes back to the primary file.
    services.confirmAnswers = {false, true};
    EXPECT_EQ(buttons.reload(services, true), Effects{});
    EXPECT_EQ(buttons.sourceFile(), std::filesystem::path("/config/Backup/FoldStructs_1.ini"));
    EXPECT_EQ(buttons.reload(services, true), reloaded(false));
    EXPECT_EQ(buttons.sourceFile(), std::filesystem::path());

    // Nine calls: the No, four file dialogs of which two are followed by an error, and the two
    // questions of reload. Cancelling shows no message.
    EXPECT_EQ(services.calls,
              (std::vector<Call>{
                  discard(caption), openBackup(), openBackup(),
                  error(caption, L"The file is no backup of FoldStructs.ini: its [Base] section has no "
                                 L"FoldStructCount key. Nothing was loaded.\r\n/config/Backup/Themes_1.ini"),
                  openBackup(), error(caption, L"The file could not be read:\r\n/config/Backup/locked.ini"),
                  openBackup(), discard(caption), discard(caption)}));
}

TEST(ConfigFileButtons, SaveBacksUpThenWritesAndSaysWhatFailed) {
    MemoryConfigFiles files;
    ScriptedServices services;
    ConfigFileButtons buttons(ExchangeKind::FileTypes);
    EXPECT_TRUE(buttons.savePrimary(services, files, "first")) << "no primary file yet: nothing to back up";
    EXPECT_TRUE(files.backups().empty());
    EXPECT_TRUE(buttons.savePrimary(services, files, "second"));
    ASSERT_EQ(files.backups().size(), 1u);
    EXPECT_EQ(files.text(files.backups()[0]), "first");
    EXPECT_EQ(files.primary(ConfigFile::Viewer), "second");

    // The backup is made before the write, so when it fails the primary file still holds "second".
    files.failBackups();
    EXPECT_FALSE(buttons.savePrimary(services, files, "third")) << "never written without its backup";
    EXPECT_EQ(files.primary(ConfigFile::Viewer), "second");
    // Fresh files drop the backup failure set above, leaving the write as the only step that can
    // fail; the primary text has to be set again.
    files = MemoryConfigFiles();
    files.setPrimary(ConfigFile::Viewer, "second");
    files.failWriting(ConfigFile::Viewer);
    EXPECT_FALSE(buttons.savePrimary(services, files, "third"));
    EXPECT_EQ(files.primary(ConfigFile::Viewer), "second");
    // Only the two failed saves show a message; the successful ones are silent.
    EXPECT_EQ(services.calls,
              (std::vector<Call>{
                  error(L"File Type Metadata Editor",
                        L"No backup could be made of the file, so it was not saved:\r\n/config/Viewer.ini"),
                  error(L"File Type Metadata Editor", L"The file could not be written:\r\n/config/Viewer.ini")}));
}

TEST(ConfigFileButtons, FolderAndExchange) {
    MemoryConfigFiles files;
    ConfigFileButtons buttons(ExchangeKind::Themes);
    Effects folder;
    folder.openFolder = std::filesystem::path("/config/Backup");
    EXPECT_EQ(buttons.viewBackupFolder(files), folder);
    // The exchange effect is true for extracting and false for appending; viewBackupFolder leaves
    // it at its default.
    EXPECT_EQ(buttons.extract().exchange, std::optional<bool>(true));
    EXPECT_EQ(buttons.append().exchange, std::optional<bool>(false));
}
