// "New File Type from This Document" end to end without the window: an installed sample whose
// file type the configuration lacks is guessed, the proposal goes into the File Type Metadata
// Editor's model over the real configuration files, nothing is written until Save, and the
// saved name shows the document coloured, as the editor window does after its save.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ViewerTestSupport.h"
#include "config/StoreConfigFiles.h"
#include "editors/FileTypeEditorModel.h"
#include "headless/ScriptedServices.h"

namespace {

std::string installed(const std::string& name) {
    std::ifstream in(std::filesystem::path(TAVREL_SOURCE_DIR) / "install" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NewFileTypeFromDocumentTest : public ViewerFixture {};

TEST_F(NewFileTypeFromDocumentTest, ASampleWithoutItsFileTypeIsColouredAfterTheProposalIsSaved) {
    const std::string viewer = "[Base]\r\nFileTypes=\r\n";
    writeUser(ConfigFile::Viewer, viewer);
    writeUser(ConfigFile::Themes, installed("default_Themes.ini"));
    showPanel();
    MemoryDocument& doc = open((root_ / "ApolloMissions-caret.dsv").string(), installed("Samples/ApolloMissions-caret.dsv"));
    hub_.visualizeDocument({}, true, true, true);
    ASSERT_TRUE(hub_.documents().documentFileType().empty()) << "nothing describes the sample";
    const int plain = doc.styleAt(0);
    EXPECT_EQ(doc.styleAt(4), plain) << "not coloured";

    const FileTypeGuess guess = hub_.guessFileType();
    ASSERT_TRUE(guess.found) << guess.problem;
    EXPECT_EQ(guess.fileType.label, L"ApolloMissions caret");
    EXPECT_EQ(guess.fileType.theme, L"Spectrum") << "the first theme of the installed Themes.ini";

    ScriptedServices services;
    StoreConfigFiles files;
    FileTypeEditorModel model(services, files);
    model.open(hub_.documents().documentFileType());
    ASSERT_FALSE(model.addProposed(guess.fileType).refused);
    EXPECT_EQ(model.state().recordTypes.count(), 6);
    EXPECT_EQ(ConfigStore::readWholeFile(ConfigStore::primaryPath(ConfigFile::Viewer)), viewer)
        << "nothing written before Save";

    const FileTypeEditorModel::Effects saved = model.save();
    ASSERT_TRUE(saved.saved && saved.proposedSaved);
    EXPECT_EQ(*saved.proposedSaved, "FT001_APOLLOMISSIONS_CARET");
    hub_.fileTypesSaved(*saved.saved);
    hub_.proposedFileTypeSaved(*saved.proposedSaved);
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_APOLLOMISSIONS_CARET");
    EXPECT_EQ(hub_.loadedFileType().recordTypes.size(), 6u);
    EXPECT_NE(doc.styleAt(0), plain) << "the document is coloured";
    EXPECT_NE(doc.styleAt(0), doc.styleAt(4)) << "field 1 and field 2 in styles of their own";

    // And the next time the sample is opened, auto-detection finds the saved file type.
    open((root_ / "again.dsv").string(), installed("Samples/ApolloMissions-caret.dsv"));
    hub_.visualizeDocument({}, true, true, true);
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_APOLLOMISSIONS_CARET");
}

// Saved while another document is current: that one keeps its file type; the document of
// the proposal finds the new file type by auto-detection when it is visualized again.
TEST_F(NewFileTypeFromDocumentTest, AnotherCurrentDocumentIsLeftAlone) {
    writeUser(ConfigFile::Viewer, "[Base]\r\nFileTypes=\r\n");
    showPanel();
    open((root_ / "codes.txt").string(), "A|1|2\nB|1\nA|3|4\n");
    const FileTypeGuess guess = hub_.guessFileType();
    ASSERT_TRUE(guess.found);
    open((root_ / "other.txt").string(), "x\n");
    ScriptedServices services;
    StoreConfigFiles files;
    FileTypeEditorModel model(services, files);
    model.open();
    ASSERT_FALSE(model.addProposed(guess.fileType).refused);
    const FileTypeEditorModel::Effects saved = model.save();
    ASSERT_TRUE(saved.proposedSaved);
    hub_.proposedFileTypeSaved(*saved.proposedSaved);
    EXPECT_TRUE(hub_.documents().documentFileType().empty());
}

TEST_F(NewFileTypeFromDocumentTest, WithoutADocumentNothingIsProposed) {
    initialiseStore();
    const FileTypeGuess guess = hub_.guessFileType();
    EXPECT_FALSE(guess.found);
    EXPECT_FALSE(guess.problem.empty());
}

}  // namespace
