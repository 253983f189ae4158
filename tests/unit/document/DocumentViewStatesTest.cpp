/*
 * Checks the per-document records of file type, delimiter, theme and fold state. The setters and
 * getters take no document argument: they act on the one the host currently shows, so the tests
 * switch documents through openDocument and showDocument and then ask again. Delimiters and
 * fallback themes come from the Viewer configuration written in SetUp. A callback collects a
 * notice for each file type that is set.
 */
#include <gtest/gtest.h>

#include "config/ConfigFixture.h"
#include "document/DocumentViewStates.h"
#include "headless/HeadlessHost.h"

class DocumentViewStatesTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        initialize();
        writeFile(primary(ConfigFile::Viewer),
                  "[FT001_PIPE]\r\nDelimiter=|\r\nFileTheme=Spring\r\n[FT002_TAB]\r\nDelimiter=<TAB>\r\n");
        // The states object works on this host, so host is declared before it and is destroyed
        // after it.
        host = std::make_unique<HeadlessHost>(home, config);
        states = std::make_unique<DocumentViewStates>(*host);
        // The flag is true when the file type was cleared and false when one was set.
        states->onFileTypeSet = [this](bool empty) { notices.push_back(empty); };
        first = host->openDocument("/data/a.txt", "x");
    }
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<DocumentViewStates> states;
    std::vector<bool> notices;
    BufferId first = 0;
};

TEST_F(DocumentViewStatesTest, FileTypeIsSetOnlyWhileThePanelIsVisible) {
    states->setDocumentFileType("FT001_PIPE");
    EXPECT_TRUE(states->records().empty());
    EXPECT_TRUE(notices.empty());

    states->panelVisible = true;
    states->setDocumentFileType("FT001_PIPE");
    EXPECT_EQ(states->documentFileType(), "FT001_PIPE");
    EXPECT_EQ(states->documentDelimiter(), "|");
    // An empty theme name takes the FileTheme of the given section, here Spring.
    states->setDocumentTheme(L"", "FT001_PIPE");
    states->setDocumentFoldStructSection("FS002");
    states->setDocumentFoldApplied(true);

    states->setDocumentFileType("FT002_TAB");  // another delimiter: the record follows
    EXPECT_EQ(states->documentDelimiter(), "\t");
    states->setDocumentFileType("");
    EXPECT_EQ(states->documentFileType(), "");
    EXPECT_EQ(states->documentDelimiter(), "");
    EXPECT_EQ(states->documentTheme(), L"Spring");  // theme and fold fields stay
    EXPECT_EQ(states->documentFoldStructSection(), "FS002");
    EXPECT_TRUE(states->documentFoldApplied());
    // One notice for each of the three file type calls made while visible; the hidden call and the
    // theme and fold setters add none.
    EXPECT_EQ(notices, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(states->records().size(), 1u);
}

TEST_F(DocumentViewStatesTest, ThemeFallsBackToTheFileTheme) {
    states->setDocumentTheme(L"", "FT001_PIPE");  // creates the record, panel hidden or not
    EXPECT_EQ(states->documentTheme(), L"Spring");
    states->setDocumentTheme(L"Autumn \u2013 Dark", "FT001_PIPE");
    EXPECT_EQ(states->documentTheme(), L"Autumn \u2013 Dark");
    // With no file type to fall back on, the empty name is stored and replaces the earlier theme.
    states->setDocumentTheme(L"", "");
    EXPECT_EQ(states->documentTheme(), L"");
    EXPECT_EQ(states->documentFileType(), "");
}

TEST_F(DocumentViewStatesTest, RenamedThemesAreFollowedByEveryRecord) {
    states->panelVisible = true;
    states->setDocumentTheme(L"Ocean Blue", "");
    host->openDocument("/data/b.txt", "y");
    states->setDocumentTheme(L"ocean blue", "");
    host->openDocument("/data/c.txt", "z");
    states->setDocumentTheme(L"Ocean", "");
    // Whole names are compared without regard to case: "Ocean Blue" and "ocean blue" match, while
    // "Ocean" does not, so two records change.
    EXPECT_EQ(states->renameTheme("OCEAN BLUE", "Deep Ocean"), 2);
    EXPECT_EQ(states->documentTheme(), L"Ocean");
    // The rename must also reach records of documents that are not shown, so the first one is
    // brought back to look.
    host->showDocument(0, first);
    EXPECT_EQ(states->documentTheme(), L"Deep Ocean");
    EXPECT_EQ(states->renameTheme("", "X"), 0) << "records without a theme keep none";
}

TEST_F(DocumentViewStatesTest, RecordsArePerExactPathAndForgottenOnClose) {
    states->panelVisible = true;
    states->setDocumentFileType("FT001_PIPE");
    BufferId upper = host->openDocument("/data/A.txt", "y");  // differs only in case
    EXPECT_EQ(states->documentFileType(), "");
    // Unlike setDocumentTheme, the fold setter does not create a record, so the count stays at 1.
    states->setDocumentFoldApplied(true);  // no record: nothing happens
    EXPECT_EQ(states->records().size(), 1u);
    states->setDocumentFileType("FT002_TAB");
    EXPECT_EQ(states->records().size(), 2u);

    host->showDocument(0, first);
    EXPECT_EQ(states->documentFileType(), "FT001_PIPE");
    // The document is still shown after its record is dropped, so the getters must answer with
    // empty values.
    states->forgetDocument(first);
    EXPECT_EQ(states->documentFileType(), "");
    EXPECT_FALSE(states->documentFoldApplied());
    host->showDocument(0, upper);
    EXPECT_EQ(states->documentFileType(), "FT002_TAB");
    states->forgetDocument(999);  // unknown buffer: nothing removed
    // The record left is the one for /data/A.txt; forgetting /data/a.txt did not touch it.
    EXPECT_EQ(states->records().size(), 1u);

    host->showDocument(0, 0);  // no document at all
    EXPECT_EQ(states->documentFileType(), "");
}
