// "New File Type from This Document" in the File Type Metadata Editor's model: the proposed
// file type is a new entry, selected and shown, written by no one until the person saves; the
// save reports the section name it got wherever the person moved it to, and only once.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/IniDocument.h"
#include "editors/FileTypeEditorModel.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"
#include "model/FileTypes.h"

namespace {

using Model = FileTypeEditorModel;

// Two listed file types at indexes 0 and 1, so a file type added after them lands at index 2 and
// is saved with the number 003.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_P,FT002_Q\r\n\r\n"
    "[FT001_P]\r\nFileLabel=P\r\nDelimiter=|\r\nRecordTypes=REC001\r\nREC001_Label=Head\r\nREC001_Marker=^H\r\n\r\n"
    "[FT002_Q]\r\nFileLabel=Q\r\nDelimiter=,\r\nRecordTypes=REC001\r\nREC001_Label=Only\r\nREC001_Marker=.\r\n";

const char* const kThemes = "[Base]\r\nThemes=Spectrum,Slate\r\n";

// The proposal as a caller would hand it over. Its label gives the name part of the section: "bank
// export" is saved as BANK_EXPORT behind the number of its position.
FileTypeConfig proposal() {
    FileTypeConfig fileType;
    // Filled in so that the test can tell it is discarded: the entry's key must be empty once the
    // proposal has been added.
    fileType.key = "should not survive";
    fileType.label = L"bank export";
    fileType.delimiter = ",";
    fileType.theme = L"Spectrum";
    // Rule index 0 is shown in the first line and regex boxes of the form, and is written under
    // the number 01, as ADFT_Regex_01.
    fileType.adftRules[0] = {1, "01\\,"};
    // One key is out of sequence and the other is empty. The save numbers record types by
    // position, so the second one is read back as REC002.
    fileType.recordTypes = {{"REC009", L"01", "^01\\,", L"", L"Field 1,Field 2"},
                            {"", L"16", "^16\\,", L"", L"Field 1,Field 2,Field 3"}};
    return fileType;
}

class FileTypeEditorProposalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both files have to be in place before open(), which loads the editor from them.
        files.setPrimary(ConfigFile::Viewer, kViewer);
        files.setPrimary(ConfigFile::Themes, kThemes);
        model.open();
    }
    const Model::State& state() const { return model.state(); }

    // The model is built from the services and the files, and members are constructed in the order
    // they are declared, so both must stay above it.
    ScriptedServices services;
    MemoryConfigFiles files;
    Model model{services, files};
};

TEST_F(FileTypeEditorProposalTest, TheProposalIsANewSelectedEntryShownAndWrittenOnlyBySave) {
    ASSERT_FALSE(model.addProposed(proposal()).refused);
    ASSERT_EQ(state().fileTypes.count(), 3);
    EXPECT_EQ(state().fileTypes.selected, 2);
    EXPECT_EQ(state().fileTypeForm.label, L"bank export");
    EXPECT_EQ(state().fileTypeForm.delimiter, ",");
    EXPECT_EQ(state().fileTypeForm.lines[0], L"1");
    EXPECT_EQ(state().fileTypeForm.regexes[0], L"01\\,");
    ASSERT_EQ(state().recordTypes.count(), 2);
    EXPECT_EQ(state().recordTypeForm.label, L"01");
    EXPECT_EQ(state().recordTypeForm.regexKey, L"^01\\,");
    // Field labels are held as one comma-separated text but shown one to a line, here with a CRLF
    // between the two.
    EXPECT_EQ(state().fieldLabels, L"Field 1\r\nField 2");
    // Two levels of pending work are told apart: the panes match their entries, while the list as
    // a whole differs from the file.
    EXPECT_TRUE(state().panesClean()) << "nothing to accept: the person may save at once";
    EXPECT_FALSE(state().configClean()) << "the save button is marked";
    EXPECT_TRUE(state().fileTypes.entries[2].key.empty()) << "a new entry, named by its position when saved";
    EXPECT_EQ(files.writes(), 0);
    EXPECT_EQ(files.primary(ConfigFile::Viewer), kViewer);

    const Model::Effects saved = model.save();
    ASSERT_TRUE(saved.saved);
    // The name is made from position and label: index 2 gives FT003, and the label is upper-cased
    // with its space turned into an underscore.
    EXPECT_EQ(saved.proposedSaved, std::optional<std::string>("FT003_BANK_EXPORT"));
    const IniDocument viewer = IniDocument::parse(files.primary(ConfigFile::Viewer));
    EXPECT_EQ(viewer.value("Base", "FileTypes").value_or(""), "FT001_P,FT002_Q,FT003_BANK_EXPORT");
    EXPECT_EQ(viewer.value("FT003_BANK_EXPORT", "REC002_Marker").value_or(""), "^16\\,");
    EXPECT_EQ(viewer.value("FT003_BANK_EXPORT", "ADFT_Regex_01").value_or(""), "01\\,");
    EXPECT_FALSE(model.save().proposedSaved) << "reported by the first save only";
}

// Where the proposal is when the person saves, after moving and deleting entries.
TEST_F(FileTypeEditorProposalTest, TheSavedNameFollowsMovesAndDeletions) {
    // The steps run between adding the proposal and saving. An empty expected name means that the
    // save has no proposal to report.
    struct Case {
        const char* what;
        std::function<void(Model&)> steps;
        std::optional<std::string> saved;
    } cases[] = {
        {"as added", [](Model&) {}, "FT003_BANK_EXPORT"},
        {"moved up twice",
         [](Model& m) {
             // A move acts on the selected entry, which is the proposal right after it was added:
             // index 2 goes to 1, then to 0.
             m.moveFileType(true);
             m.moveFileType(true);
         },
         "FT001_BANK_EXPORT"},
        {"another moved below it",
         [](Model& m) {
             // Q is selected at index 1 and moved down, which brings the proposal from index 2 to
             // index 1 without it being touched itself.
             m.selectFileType(1);
             m.moveFileType(false);
         },
         "FT002_BANK_EXPORT"},
        {"an entry above it deleted",
         [](Model& m) {
             // With P gone, Q is at index 0 and the proposal at index 1, hence the number 002.
             m.selectFileType(0);
             m.deleteFileType();
         },
         "FT002_BANK_EXPORT"},
        {"a new entry below it reset away",
         [](Model& m) {
             // The reset takes away the entry just created, not the proposal, which stays at index
             // 2 and keeps its number.
             m.newFileType();
             m.resetFileType();
         },
         "FT003_BANK_EXPORT"},
        {"itself deleted", [](Model& m) { m.deleteFileType(); }, std::nullopt},
        {"the file reloaded", [](Model& m) { m.reload(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own services, files and editor, so moves and saves of one case cannot
        // shift the positions in the next.
        ScriptedServices person;
        MemoryConfigFiles config;
        config.setPrimary(ConfigFile::Viewer, kViewer);
        config.setPrimary(ConfigFile::Themes, kThemes);
        Model editor(person, config);
        editor.open();
        person.confirmAnswers = {true};  // the reload's discard question
        ASSERT_FALSE(editor.addProposed(proposal()).refused);
        c.steps(editor);
        EXPECT_EQ(editor.save().proposedSaved, c.saved);
    }
}

TEST_F(FileTypeEditorProposalTest, PendingEditsAreDroppedOnlyWhenThePersonAgrees) {
    // The label is typed but not accepted, so it lives in the form alone. That is the pending edit
    // the model has to ask about.
    model.editFileType([](auto& form) { form.label = L"P typed"; });
    services.confirmAnswers = {false};
    EXPECT_TRUE(model.addProposed(proposal()).refused);
    EXPECT_EQ(state().fileTypes.count(), 2);
    EXPECT_EQ(state().fileTypeForm.label, L"P typed") << "the typing is kept";

    services.confirmAnswers = {true};
    ASSERT_FALSE(model.addProposed(proposal()).refused);
    EXPECT_EQ(state().fileTypes.count(), 3);
    // The entry still has its old label, so agreeing threw the typed text away instead of
    // accepting it into the entry.
    EXPECT_EQ(state().fileTypes.entries[0].label, L"P");
    EXPECT_EQ(state().fileTypeForm.label, L"bank export");
}

}  // namespace

namespace {

// Opened on the installed default set (the document was detected there): the save adds the
// proposal to the user's own file, and reports the name it has there.
TEST_F(FileTypeEditorProposalTest, FromTheDefaultSetTheNameInTheUsersFileIsReported) {
    ScriptedServices person;
    MemoryConfigFiles config;
    // The user's file lists one file type and the default set two, so the number in the reported
    // name shows which file it was taken from: 002 here, 003 for the default set.
    config.setPrimary(ConfigFile::Viewer, "[Base]\r\nFileTypes=FT001_MINE\r\n\r\n[FT001_MINE]\r\nFileLabel=Mine\r\n"
                                          "Delimiter=;\r\nRecordTypes=REC001\r\nREC001_Label=R\r\nREC001_Marker=.\r\n");
    config.setDefault(ConfigFile::Viewer, kViewer);
    config.setPrimary(ConfigFile::Themes, kThemes);
    // The default set has to be active before open(), because the editor loads whichever set is
    // active at that moment.
    config.useDefaultSet();
    Model editor(person, config);
    editor.open();
    ASSERT_EQ(editor.state().fileTypes.count(), 2) << "the default set's file types";
    ASSERT_FALSE(editor.addProposed(proposal()).refused);
    // Answers for the save, which asks before it adds file types from the default set to the
    // user's file.
    person.confirmAnswers = {true, true};
    const Model::Effects saved = editor.save();
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.proposedSaved, std::optional<std::string>("FT002_BANK_EXPORT"));
    const IniDocument viewer = IniDocument::parse(config.primary(ConfigFile::Viewer));
    // P and Q of the default set were not edited, so they are not added along with the proposal.
    EXPECT_EQ(viewer.value("Base", "FileTypes").value_or(""), "FT001_MINE,FT002_BANK_EXPORT");
}

}  // namespace
