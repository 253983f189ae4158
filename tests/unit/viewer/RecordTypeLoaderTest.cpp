/*
 * Loads record type tables from a user configuration written by the fixture and checks defaults,
 * broken markers and when a table is read again. The hub's document state names the file type of
 * the current document; loadRecordTypes fills the table passed to it and returns the number of
 * record types, 0 when nothing applies or -1 without an editor. The table outlives a single call,
 * and its key decides whether the next call reads the configuration again.
 */
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "document/RecordClassification.h"
#include "document/MarkerProblem.h"
#include "document/RecordTypeLoader.h"

namespace {

// REC002 of the first file type has only an empty key, which is enough for it to count as defined.
// In the third, REC02 is listed while the keys belong to REC002, so that entry has none.
const char* kViewer =
    "[Base]\n"
    "FileTypes=FT001_LOAD,FT002_OTHER,FT003_TYPO\n"
    "\n"
    "[FT001_LOAD]\n"
    "FileLabel=Load\n"
    "Delimiter=|\n"
    "FileTheme=Four\n"
    "RecordTypes=REC001,REC002,REC003\n"
    "REC001_Label=Header\n"
    "REC001_Marker=^H\n"
    "REC001_Theme=Three\n"
    "REC001_FieldLabels=Id,,Amount:Money,\n"
    "REC002_FieldLabels=\n"
    "REC003_Marker=(\n"
    "\n"
    "[FT002_OTHER]\n"
    "FileLabel=Other\n"
    "Delimiter=,\n"
    "RecordTypes=REC001\n"
    "REC001_Marker=^O\n"
    "\n"
    "[FT003_TYPO]\n"
    "Delimiter=,\n"
    "RecordTypes=REC001,REC02,REC003\n"
    "REC001_Marker=^A\n"
    "REC002_Marker=^B\n"
    "REC003_Marker=^C\n";

class RecordTypeLoaderTest : public ViewerFixture {
protected:
    void SetUp() override {
        useGoldenConfiguration();
        // The user file has to be in place before the panel is shown and a file type is loaded.
        writeUser(ConfigFile::Viewer, kViewer);
        showPanel();
        open("/data/load.txt", "H|1\n");
    }
    // The current document viewed with fileType, as the panel records it.
    void viewAs(const std::string& fileType) { hub_.documents().setDocumentFileType(fileType); }
    int load() { return loadRecordTypes(host_, hub_.documents(), table_); }

    // Kept between calls of load within a test, which is what makes reuse of a loaded table
    // visible.
    LoadedFileType table_;
};

TEST_F(RecordTypeLoaderTest, DefaultsAndTheMarkerThatDoesNotCompile) {
    viewAs("FT001_LOAD");
    ASSERT_EQ(load(), 3);
    EXPECT_EQ(table_.key, "FT001_LOAD");
    const RecordTypeInfo& header = table_.recordTypes[0];
    EXPECT_EQ(header.label, L"Header");
    EXPECT_EQ(header.marker, "^H");
    EXPECT_EQ(header.theme, L"Three");
    EXPECT_EQ(header.fieldLabels,
              (std::vector<std::wstring>{L"Id", L"Amount:Money"}));  // empty items dropped
    // Styles run parallel to the labels that remain after the empty items are dropped: Id has no
    // type and gets -1, Amount has the type Money and gets a style.
    EXPECT_EQ(header.fieldStyles.size(), 2u);
    EXPECT_EQ(header.fieldStyles[0], -1);
    EXPECT_GE(header.fieldStyles[1], 0);

    const RecordTypeInfo& bare = table_.recordTypes[1];  // no label, marker or theme key
    EXPECT_EQ(bare.label, L"REC002");
    // The default marker is a dot, which needs one byte and so leaves empty lines unmatched.
    EXPECT_EQ(bare.marker, ".");
    EXPECT_EQ(bare.theme, L"");
    EXPECT_TRUE(bare.fieldLabels.empty());
    EXPECT_TRUE(bare.pattern.matches("x"));
    EXPECT_FALSE(bare.pattern.matches(""));

    const RecordTypeInfo& broken = table_.recordTypes[2];
    EXPECT_EQ(broken.key, "REC003");
    EXPECT_EQ(broken.marker, "(");  // kept as stored, to be named in the report
    EXPECT_FALSE(broken.pattern.matches(""));
    EXPECT_FALSE(broken.pattern.matches("("));
    const std::vector<MarkerProblem> problems = markerProblems(table_);
    // Only the marker that fails to compile is reported; the defaulted one of REC002 is not a
    // problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].recordType, "REC003");
    EXPECT_FALSE(problems[0].tooCostly);
    // The parentheses hold the label, which falls back to the key here because REC003 has none.
    EXPECT_EQ(describeMarkerProblem(problems[0]),
              "FT001_LOAD REC003 (REC003): the marker \"(\" does not compile (" + problems[0].error +
                  "): it matches no line");
}

// A RecordTypes entry with no key of its own (REC02 typed for REC002) matches no line, and
// keeps its place: the record types after it keep their indices.
TEST_F(RecordTypeLoaderTest, AnEntryWithoutKeysMatchesNoLine) {
    viewAs("FT003_TYPO");
    ASSERT_EQ(load(), 3);
    const RecordTypeInfo& typo = table_.recordTypes[1];
    EXPECT_EQ(typo.label, L"REC02");
    for (const char* line : {"", "x", "B,1", "REC02"}) EXPECT_FALSE(typo.pattern.matches(line)) << line;
    EXPECT_EQ(classifyLine(table_, "A,1"), 0);
    // The marker ^B exists in the configuration, but under REC002, which the list does not name.
    EXPECT_EQ(classifyLine(table_, "B,1"), -1);
    EXPECT_EQ(classifyLine(table_, "C,1"), 2);
}

TEST_F(RecordTypeLoaderTest, TableIsKeptWhileTheFileTypeStaysAndReloadedWhenItChanges) {
    viewAs("FT001_LOAD");
    ASSERT_EQ(load(), 3);
    std::string changed = kViewer;
    // Replaces the 7 characters of =Header, so only the label of the first record type changes.
    changed.replace(changed.find("=Header"), 7, "=Changed");
    writeUser(ConfigFile::Viewer, changed);
    EXPECT_EQ(load(), 3);
    EXPECT_EQ(table_.recordTypes[0].label, L"Header");  // not read again

    viewAs("FT002_OTHER");
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(table_.key, "FT002_OTHER");
    EXPECT_EQ(table_.recordTypes[0].marker, "^O");
    viewAs("FT001_LOAD");
    // Loading the other file type replaced the table, so coming back reads the configuration again
    // and finds the new label.
    EXPECT_EQ(load(), 3);
    EXPECT_EQ(table_.recordTypes[0].label, L"Changed");

    viewAs("");
    // An empty file type clears the table instead of leaving the last one in place.
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(table_.key, "");
    EXPECT_TRUE(table_.recordTypes.empty());
}

TEST_F(RecordTypeLoaderTest, HeldBackWhileSuspendedAndHiddenAndNothingWithoutAnEditor) {
    viewAs("FT001_LOAD");
    hub_.documents().panelVisible = false;
    hub_.documents().vizSuspended = true;
    // With the panel hidden and styling suspended, the call returns 0 before it fills the table.
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(table_.key, "");

    hub_.documents().panelVisible = true;
    EXPECT_EQ(load(), 3);
    EXPECT_FALSE(hub_.documents().vizSuspended);  // a load clears it

    // Starts from an empty table, so the -1 below does not depend on the load before it.
    table_.clear();
    host_.setCurrentView(1);  // a view without a document
    EXPECT_EQ(load(), -1);
}

}  // namespace
