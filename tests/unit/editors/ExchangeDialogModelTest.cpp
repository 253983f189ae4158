/*
 * Tests the model behind a dialog that saves configuration text to a file or appends typed or
 * loaded text to an editor, with no window and no real disk. Opening the model fixes the kind and
 * the direction, and loading, saving and appending then work on the text held in its state.
 * MemoryConfigFiles holds the files and can be told to fail, while ScriptedServices hands out
 * prepared file dialog answers and records the dialogs and messages in the order they came.
 * Appending passes a temporary file's path to a callback, and a false from that callback brings
 * the dialog back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/AppendRequest.h"
#include "editors/ExchangeDialogModel.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

using Model = ExchangeDialogModel;
using Call = ScriptedServices::Call;
using Kind = ScriptedServices::Kind;

// The text a recorded file dialog call is expected to carry; only its last part tells an open from
// a save.
const std::wstring kDesktopOpen = L"|*.ini|open";
const std::wstring kDesktopSave = L"|*.ini|save";

Call openDialog() { return {Kind::File, L"Open Backup Configuration File", kDesktopOpen, MessageIcon::Information, 0}; }
Call saveDialog() { return {Kind::File, L"Save Backup Configuration File", kDesktopSave, MessageIcon::Information, 0}; }
Call error(const std::wstring& caption, const std::wstring& text) {
    return {Kind::Message, caption, text, MessageIcon::Error, 0};
}

class ExchangeDialogModelTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so text, scripted answers and planned
    // failures don't carry over from one test to the next.
    Model model;
    MemoryConfigFiles files;
    ScriptedServices services;
};

}  // namespace

TEST(ExchangeDialogModel, ModesAndKindsGiveTheirTexts) {
    struct Case {
        ExchangeKind kind;
        bool extract;
        const wchar_t* caption;
        const wchar_t* label;
        const wchar_t* appendButton;
        const wchar_t* closeButton;
        const wchar_t* page;
    };
    const Case cases[] = {
        {ExchangeKind::FileTypes, true, L"Extract File Type Metadata", L"File Type Metadata:",
         L"&Append File Type(s)", L"&Close", L"extract-config.html"},
        {ExchangeKind::FileTypes, false, L"Append File Type Metadata", L"File Type Metadata:",
         L"&Append File Type(s)", L"&Cancel", L"append-config.html"},
        {ExchangeKind::Themes, true, L"Extract Viewer Theme Data", L"Viewer Theme Data:", L"&Append Theme(s)",
         L"&Close", L"extract-config.html"},
        {ExchangeKind::Themes, false, L"Append Viewer Theme Data", L"Viewer Theme Data:", L"&Append Theme(s)",
         L"&Cancel", L"append-config.html"},
        {ExchangeKind::FoldStructs, true, L"Extract Fold Structure Data", L"Fold Structure Data:",
         L"&Append Fold Struct(s)", L"&Close", L"extract-config.html"},
        {ExchangeKind::FoldStructs, false, L"Append Fold Structure Data", L"Fold Structure Data:",
         L"&Append Fold Struct(s)", L"&Cancel", L"append-config.html"},
    };
    Model model;
    // Text is put in before the first opening, so that the first case also has something to empty.
    model.setText(L"left over");
    for (const Case& c : cases) {
        // Gives each pair of kind and direction its own number: a kind of value 1 traces as 2 when
        // appending and 3 when extracting.
        SCOPED_TRACE(static_cast<int>(c.kind) * 2 + c.extract);
        EXPECT_EQ(model.open(c.kind, c.extract), Model::Effects{true});
        const Model::State& s = model.state();
        EXPECT_TRUE(s.shown);
        EXPECT_EQ(s.text, L"") << "every opening empties the box";
        EXPECT_EQ(s.caption(), c.caption);
        EXPECT_EQ(s.label(), c.label);
        EXPECT_EQ(s.appendButton(), c.appendButton);
        EXPECT_EQ(s.closeButton(), c.closeButton);
        EXPECT_EQ(s.documentationPage(), c.page);
        EXPECT_EQ(s.showsSave(), c.extract);
        EXPECT_EQ(s.showsLoad(), !c.extract);
        EXPECT_EQ(s.showsAppend(), !c.extract);
        // Leaves text for the next opening to empty. The dialog isn't closed between cases, so
        // each later opening also replaces the mode of one that is still shown.
        model.edit(L"typed");
    }
    model.close();
    EXPECT_FALSE(model.state().shown);
}

TEST_F(ExchangeDialogModelTest, LoadFromAFileTakesTheWholeTextOrSaysWhatFailed) {
    model.open(ExchangeKind::FoldStructs, false);
    const std::wstring caption = L"Append Fold Structure Data";
    // Larger than the 32,767 characters a fixed buffer would hold, LF line ends.
    std::string big = "[FS001]\n";
    while (big.size() < 40000) big += "FileType=FT001_A_LONG_FILE_TYPE_NAME\n";
    // A closing section unlike the repeated lines shows whether the end survived. The first line
    // has 8 bytes and each repeated one 37, so the loop stops after 1081 of them at 40005 bytes,
    // and this brings the text to 40027 before any CR is added.
    big += "[FS002]\nFileType=LAST\n";
    files.setFile("/desk/big.ini", big);
    files.setFile("/desk/locked.ini", "[X]\r\n");
    // The file exists, so the failure comes from reading it and not from a missing path; the next
    // file fails at the later conversion and must give a different message.
    files.failReading("/desk/locked.ini");
    files.setFile("/desk/utf16.ini", "x");
    files.failNormalizing("/desk/utf16.ini");

    // One answer is used up by each load below, in this order; nullopt stands for a cancelled
    // dialog.
    services.fileAnswers = {std::nullopt, L"/desk/big.ini", L"/desk/locked.ini", L"/desk/utf16.ini"};
    EXPECT_EQ(model.loadFromFile(services, files), Model::Effects{}) << "cancelled";
    EXPECT_EQ(model.state().text, L"");

    EXPECT_EQ(model.loadFromFile(services, files), Model::Effects{true});
    const std::wstring& text = model.state().text;
    EXPECT_GT(text.size(), 40000u);
    EXPECT_TRUE(text.starts_with(L"[FS001]\r\nFileType=")) << "lines end with CR LF in the box";
    EXPECT_TRUE(text.ends_with(L"[FS002]\r\nFileType=LAST\r\n")) << "nothing cut off";

    // These two loads take the locked file and then the one that can't be converted. Neither may
    // touch the text loaded before.
    model.loadFromFile(services, files);
    model.loadFromFile(services, files);
    EXPECT_TRUE(model.state().shown);
    EXPECT_TRUE(model.state().text.ends_with(L"FileType=LAST\r\n")) << "a failed load keeps the text";
    // The order matters: the cancelled and the successful load leave only their dialog, while each
    // failed load has its error directly after its own dialog.
    EXPECT_EQ(services.calls,
              (std::vector<Call>{openDialog(), openDialog(), openDialog(),
                                 error(caption, L"The file could not be read:\r\n/desk/locked.ini"), openDialog(),
                                 error(caption, L"The file could not be converted to UTF-8:\r\n/desk/utf16.ini")}));
}

TEST_F(ExchangeDialogModelTest, SaveToAFileWritesTheTextOrSaysWhatFailed) {
    model.open(ExchangeKind::FileTypes, true);
    model.setText(L"[FT001_A]\nFileLabel=\u00C5sa\n");
    files.failWriting(std::filesystem::path("/desk/readonly.ini"));
    // The third answer cancels, so the last save adds a dialog to the calls but no error.
    services.fileAnswers = {L"/desk/out.ini", L"/desk/readonly.ini", std::nullopt};
    model.saveToFile(services, files);
    model.saveToFile(services, files);
    model.saveToFile(services, files);
    // The box held LF line ends and the file gets CR LF; U+00C5 becomes the two UTF-8 bytes C3 85.
    // The hex escape ends at the s, which is no hex digit; a letter from a to f there would be
    // read as part of it.
    EXPECT_EQ(files.text("/desk/out.ini"), "[FT001_A]\r\nFileLabel=\xC3\x85sa\r\n");
    EXPECT_FALSE(files.exists("/desk/readonly.ini"));
    EXPECT_EQ(services.calls,
              (std::vector<Call>{saveDialog(), saveDialog(),
                                 error(L"Extract File Type Metadata",
                                       L"The file could not be written:\r\n/desk/readonly.ini"),
                                 saveDialog()}));
    EXPECT_TRUE(model.state().shown);
}

TEST_F(ExchangeDialogModelTest, AppendHandsOverATemporaryFileAndRemovesItAfterwards) {
    model.open(ExchangeKind::Themes, false);
    // Two sections share a name on purpose: a reader that merged them or kept only one would not
    // deliver both counts.
    model.edit(L"[Ocean]\r\nCount=1\r\n[Ocean]\r\nCount=2\r\n");
    std::vector<std::string> delivered;
    bool shownDuringDelivery = true;
    std::filesystem::path handed;
    // Runs inside append, so it sees the state and the file as they are at the moment of handing
    // over. The file has to be read here, because it is removed before append returns.
    const auto deliver = [&](const std::filesystem::path& path) {
        handed = path;
        shownDuringDelivery = model.state().shown;
        const auto sections = AppendRequest::sections(files, path);
        // An unreadable file counts as a refusal, which is a different result from a file with no
        // sections.
        if (!sections) return false;
        for (const IniSection& section : *sections) delivered.push_back(section.value("Count"));
        return true;
    };
    EXPECT_EQ(model.append(services, files, deliver), Model::Effects{});
    EXPECT_EQ(handed, std::filesystem::path("/config/Backup/Brask_1.tmp"));
    EXPECT_FALSE(shownDuringDelivery) << "the dialog hides before the editor appends";
    EXPECT_EQ(delivered, (std::vector<std::string>{"1", "2"})) << "both sections of one name";
    EXPECT_FALSE(files.exists(handed)) << "the temporary file is gone afterwards";
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(ExchangeDialogModelTest, AnAppendTheEditorRefusesKeepsTheDialogAndItsText) {
    model.open(ExchangeKind::FileTypes, false);
    const std::wstring text = L"[FT001_A]\r\nFileLabel=A\r\n";
    model.edit(text);
    std::filesystem::path handed;
    const auto refuse = [&](const std::filesystem::path& path) {
        handed = path;
        return false;
    };
    EXPECT_TRUE(model.append(services, files, refuse).focusText);
    // Shows that the callback was reached. With an empty path the check below that the file is
    // gone would prove nothing.
    EXPECT_FALSE(handed.empty());
    EXPECT_TRUE(model.state().shown) << "shown again for another try";
    EXPECT_EQ(model.state().text, text);
    EXPECT_FALSE(files.exists(handed));
    EXPECT_TRUE(services.calls.empty()) << "the editor says why, not the dialog";
}

TEST_F(ExchangeDialogModelTest, AppendFailuresSendNothingAndKeepTheDialog) {
    const std::wstring caption = L"Append File Type Metadata";
    struct Case {
        const char* name;
        std::wstring text;
        bool noTemporaryFile;
        bool unwritable;
        std::wstring message;
    };
    const Case cases[] = {
        {"an empty text", L"", false, false,
         L"The text holds no section to append: each item begins with its section name in square brackets, "
         L"such as [FT001_NAME]."},
        {"keys without a section", L"FileLabel=A\r\n", false, false,
         L"The text holds no section to append: each item begins with its section name in square brackets, "
         L"such as [FT001_NAME]."},
        {"no temporary file", L"[FT001_A]\r\n", true, false,
         L"No temporary file could be made in the backup folder:\r\n/config/Backup"},
        {"an unwritable temporary file", L"[FT001_A]\r\n", false, true,
         L"The temporary file could not be written:\r\n/config/Backup/Brask_1.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These hide the fixture's members of the same names, so that a failure planned for one
        // case doesn't reach the next and each list of calls starts empty.
        MemoryConfigFiles files;
        ScriptedServices services;
        Model model;
        if (c.noTemporaryFile) files.failTemporaryFiles();
        if (c.unwritable) files.failWriting(std::filesystem::path("/config/Backup/Brask_1.tmp"));
        model.open(ExchangeKind::FileTypes, false);
        model.edit(c.text);
        bool delivered = false;
        // The assignment is also the return value, so the callback would accept the file; only a
        // failure before the handover can keep the dialog shown.
        model.append(services, files, [&](const std::filesystem::path&) { return delivered = true; });
        EXPECT_FALSE(delivered);
        EXPECT_TRUE(model.state().shown);
        EXPECT_EQ(model.state().text, c.text);
        EXPECT_FALSE(files.exists("/config/Backup/Brask_1.tmp"));
        // Exactly one message, and no file dialog, is expected for each failure.
        EXPECT_EQ(services.calls, (std::vector<Call>{error(caption, c.message)}));
    }
}

TEST(AppendRequest, AnEmptyPathIsNeverTheEditorsOwnFile) {
    MemoryConfigFiles files;
    files.setPrimary(ConfigFile::Viewer, "[Base]\r\nFileTypes=FT001_A\r\n[FT001_A]\r\nFileLabel=A\r\n");
    // The answer has to be nullopt even though a filled Viewer configuration is at hand: an empty
    // path must not fall back to it.
    EXPECT_EQ(AppendRequest::sections(files, {}), std::nullopt);
    EXPECT_EQ(AppendRequest::sections(files, "/config/Backup/missing.tmp"), std::nullopt);
    EXPECT_EQ(AppendRequest::kMessage, 0x1001u);
}
