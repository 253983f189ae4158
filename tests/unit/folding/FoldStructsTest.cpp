// FoldStructs.ini: reading, writing, finding and re-linking fold structures.
#include <gtest/gtest.h>

#include "config/TextConvert.h"
#include "folding/ConfigFolder.h"
#include "folding/FoldStructs.h"

namespace {

// Drives FoldStructs through real INI text: a test that touches files creates a ConfigFolder,
// writes Viewer.ini or FoldStructs.ini content into it, then calls the loader, the finder or the
// relinker and compares results. The files behind ConfigStore are the shared state, so the content
// has to be in place before the call under test. Formatting is checked on its own as exact text,
// and then together with the loader as a round trip. This Viewer content gives five labelled
// record types to FT002_TRANSACTIONS, while FT001_A has a REC001 without a label, which exercises
// the fallback to the key.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_A,FT002_TRANSACTIONS\r\n\r\n"
    "[FT001_A]\r\nFileLabel=Alpha\r\nRecordTypes=REC001\r\n\r\n"
    "[FT002_TRANSACTIONS]\r\nFileLabel=Transactions\r\nDelimiter=|\r\n"
    "RecordTypes=REC001,REC002,REC003,REC004,REC005\r\n"
    "REC001_Label=File Header\r\nREC002_Label=Batch Header\r\nREC003_Label=Detail\r\n"
    "REC004_Label=Batch Trailer\r\nREC005_Label=File Trailer\r\n\r\n";

// Makes the nested initializers below shorter. The label may be left empty where only the written
// text matters, because the writer puts out the keys alone.
EndRecord end(const char* key, const wchar_t* label) { return {key, label}; }

TEST(FoldStructsTest, RecordTypeNumberReadsTheDigitsAfterThreeCharacters) {
    // The first three characters are skipped whatever they are, and digits are read up to the
    // first other character, so "REC012x" gives 12. Zero stands for "no number": no digit follows,
    // or the key is too short.
    EXPECT_EQ(FoldStructs::recordTypeNumber("REC007"), 7);
    EXPECT_EQ(FoldStructs::recordTypeNumber("REC012x"), 12);
    EXPECT_EQ(FoldStructs::recordTypeNumber("XYZ3"), 3);
    EXPECT_EQ(FoldStructs::recordTypeNumber("RECORD"), 0);
    EXPECT_EQ(FoldStructs::recordTypeNumber("REC"), 0);
    EXPECT_EQ(FoldStructs::recordTypeNumber("R1"), 0);
    // Eleven digits do not fit an int. The result is 0, not a wrapped or cut-off number that could
    // match a real record type.
    EXPECT_EQ(FoldStructs::recordTypeNumber("REC99999999999"), 0);
}

TEST(FoldStructsTest, LoadFoldBlocksReadsTheAppliedForm) {
    ConfigFolder folder;
    // The header list holds two empty items, one between the commas and one after the last. Both
    // are dropped, so four items give two blocks.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT002_TRANSACTIONS\r\n"
                 "HeaderRecords=REC002,,REC001,\r\n"
                 "REC001_Priority=-2\r\nREC001_Recursive=Y\r\nREC001_EndRecords=REC004,REC005\r\n"
                 "REC001_Checks=F2=sum(REC003.F2), F3=count(*)\r\n"
                 "REC002_Priority=abc\r\nREC002_Recursive=y\r\n");
    std::vector<AppliedFoldBlock> blocks = FoldStructs::loadFoldBlocks("FS001");
    ASSERT_EQ(blocks.size(), 2u);
    // Blocks keep the order of HeaderRecords, not numeric order: REC002 is listed first and is
    // therefore block 0.
    EXPECT_EQ(blocks[0].recordTypeNumber, 2);
    EXPECT_EQ(blocks[0].priority, 0);          // not a number
    EXPECT_FALSE(blocks[0].recursive);         // only "Y" counts
    EXPECT_EQ(blocks[0].endRecordsText, L"");  // missing
    EXPECT_EQ(blocks[1].recordTypeNumber, 1);
    EXPECT_EQ(blocks[1].priority, -2);
    EXPECT_TRUE(blocks[1].recursive);
    // The applied form keeps the end records as the raw comma-separated text; loadFoldStructs is
    // the reader that splits them into keys with labels.
    EXPECT_EQ(blocks[1].endRecordsText, L"REC004,REC005");
    EXPECT_EQ(blocks[0].checksText, "");
    // The value contains a comma and equals signs of its own. It must come back whole, so only the
    // first equals sign of the line separates key from value.
    EXPECT_EQ(blocks[1].checksText, "F2=sum(REC003.F2), F3=count(*)");
}

TEST(FoldStructsTest, LoadFoldStructsTakesLabelsFromViewerIniAndFillsMissingSections) {
    ConfigFolder folder;
    folder.write(ConfigFile::Viewer, kViewer);
    // The count promises three structures but only FS001 exists, and its header list names REC009,
    // which the Viewer content does not define.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=3\r\n\r\n[FS001]\r\nFileType=FT002_TRANSACTIONS\r\n"
                 "FileLabel=Old label\r\nFoldLevelAuto=Yes\r\nHeaderRecords=REC001,REC009\r\n"
                 "REC001_EndRecords=REC005,REC1\r\n");
    std::vector<FoldStruct> structs = FoldStructs::loadFoldStructs();
    ASSERT_EQ(structs.size(), 3u);
    EXPECT_EQ(structs[0].fileLabel, L"Transactions");  // the current label, not the stored one
    EXPECT_FALSE(structs[0].autoApply);                // "Yes" is not "Y"
    ASSERT_EQ(structs[0].blocks.size(), 2u);
    EXPECT_EQ(structs[0].blocks[0].headerLabel, L"File Header");
    EXPECT_EQ(structs[0].blocks[1].headerLabel, L"REC009");  // no record type 9: its own key
    ASSERT_EQ(structs[0].blocks[0].endRecords.size(), 2u);
    EXPECT_EQ(structs[0].blocks[0].endRecords[0].label, L"File Trailer");
    EXPECT_EQ(structs[0].blocks[0].endRecords[1].label, L"File Header");  // REC1 is number 1
    // Missing sections still take up a place in the result, so index i keeps standing for section
    // i + 1. Skipping them would shift every later structure to the wrong number.
    for (int i : {1, 2}) {
        EXPECT_EQ(structs[i].fileType, "");
        EXPECT_EQ(structs[i].fileLabel, L"");
        EXPECT_TRUE(structs[i].blocks.empty());
    }
}

TEST(FoldStructsTest, ACountBeyondTheAddressableSectionsReadsAs999) {
    // FS1000 and above cannot be named: a count of two thousand million neither stalls the
    // readers nor fills memory with empty structures.
    ConfigFolder folder;
    folder.write(ConfigFile::Viewer, kViewer);
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=2147483647\r\n\r\n[FS001]\r\nFileType=FT001_A\r\n");
    // Only FS001 exists here, so the other 998 entries are empty structures.
    EXPECT_EQ(FoldStructs::loadFoldStructs().size(), 999u);
    EXPECT_EQ(FoldStructs::findFoldStructForFileType("FT001_A"), "FS001");
    // A type that no section holds is the slow case: the search cannot stop early and has to run
    // through to the capped count.
    EXPECT_EQ(FoldStructs::findFoldStructForFileType("FT002_TRANSACTIONS"), "");
}

TEST(FoldStructsTest, WrittenTextHasTheDocumentedLayout) {
    // The end records carry empty labels on purpose. The expected text below holds only their
    // keys, so labels are not needed for writing.
    FoldStruct transactions{"FT002_TRANSACTIONS", L"Transactions", true, {}};
    transactions.blocks.push_back(
        {"REC001", L"File Header", 1, false, {end("REC004", L""), end("REC005", L"")}});
    transactions.blocks.push_back({"REC003", L"Detail", 2, false, {}});
    // The index is zero-based and the section name one-based, so 0 becomes FS001. A block without
    // end records still gets its EndRecords line, with nothing after the equals sign, while empty
    // checks produce no Checks line at all.
    EXPECT_EQ(FoldStructs::formatFoldStructSection(0, transactions),
              L"[FS001]\r\nFileType=FT002_TRANSACTIONS\r\nFileLabel=Transactions\r\nFoldLevelAuto=Y\r\n"
              L"HeaderRecords=REC001,REC003\r\nREC001_Priority=1\r\nREC001_Recursive=N\r\n"
              L"REC001_EndRecords=REC004,REC005\r\nREC003_Priority=2\r\nREC003_Recursive=N\r\n"
              L"REC003_EndRecords=\r\n");
    FoldStruct empty{"FT001_A", L"Alpha", false, {}};
    // The whole-file form adds the Base section with the count, and a blank line after each
    // section. A structure without blocks still writes an empty HeaderRecords line.
    EXPECT_EQ(FoldStructs::formatFoldStructsText({empty}),
              L"[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT001_A\r\nFileLabel=Alpha\r\n"
              L"FoldLevelAuto=N\r\nHeaderRecords=\r\n\r\n");
    // A label with edge blanks is quoted so that it reads back as written.
    FoldStruct spaced{"FT001_A", L" Alpha ", false, {}};
    EXPECT_NE(FoldStructs::formatFoldStructSection(0, spaced).find(L"\r\nFileLabel=\" Alpha \"\r\n"),
              std::wstring::npos);
}

TEST(FoldStructsTest, ThreeStructuresReadBackEqual) {
    ConfigFolder folder;
    folder.write(ConfigFile::Viewer, kViewer);
    // The data covers what a round trip could lose: a negative priority, end records out of
    // numeric order, checks with a leading blank and commas, a structure without blocks, and one
    // file type used twice. Labels are taken from the Viewer content on loading, so they must
    // equal what it yields. For FT001_A that is the key REC001 itself, as no label is defined
    // there.
    std::vector<FoldStruct> written = {
        {"FT002_TRANSACTIONS",
         L"Transactions",
         true,
         {{"REC001", L"File Header", 1, false, {end("REC005", L"File Trailer")}, L" F2=sum(REC003.F2), F3=count(*)"},
          {"REC002",
           L"Batch Header",
           -2,
           true,
           {end("REC004", L"Batch Trailer"), end("REC003", L"Detail")}}}},
        {"FT001_A", L"Alpha", false, {{"REC001", L"REC001", 0, false, {}}}},
        {"FT002_TRANSACTIONS", L"Transactions", false, {}},
    };
    ConfigStore::writeWholeFile(FoldStructs::formatFoldStructsText(written),
                                ConfigStore::primaryPath(ConfigFile::FoldStructs));
    std::vector<FoldStruct> read = FoldStructs::loadFoldStructs();
    // The size checks are ASSERTs because the loops index both vectors; going on after a mismatch
    // could read past the end of the shorter one.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].fileType, written[i].fileType);
        EXPECT_EQ(read[i].fileLabel, written[i].fileLabel);
        EXPECT_EQ(read[i].autoApply, written[i].autoApply);
        ASSERT_EQ(read[i].blocks.size(), written[i].blocks.size());
        for (size_t b = 0; b < read[i].blocks.size(); ++b) {
            const FoldBlock& r = read[i].blocks[b];
            const FoldBlock& w = written[i].blocks[b];
            EXPECT_EQ(r.headerKey, w.headerKey);
            EXPECT_EQ(r.headerLabel, w.headerLabel);
            EXPECT_EQ(r.priority, w.priority);
            EXPECT_EQ(r.recursive, w.recursive);
            // The first block's checks begin with a blank, so this fails if either writing or
            // reading trims the value.
            EXPECT_EQ(r.checks, w.checks);
            ASSERT_EQ(r.endRecords.size(), w.endRecords.size());
            for (size_t e = 0; e < r.endRecords.size(); ++e) {
                EXPECT_EQ(r.endRecords[e].key, w.endRecords[e].key);
                EXPECT_EQ(r.endRecords[e].label, w.endRecords[e].label);
            }
        }
    }
}

TEST(FoldStructsTest, FindReturnsTheLowestNumberedSectionOfTheFileType) {
    ConfigFolder folder;
    // FS002 and FS003 share a file type to show which one wins, and FS004 lies past the count of 3
    // to show that the count, not the sections present, bounds the search.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=3\r\n\r\n[FS001]\r\nFileType=FT001_A\r\n\r\n"
                 "[FS002]\r\nFileType=FT002_B\r\n\r\n[FS003]\r\nFileType=FT002_B\r\n\r\n"
                 "[FS004]\r\nFileType=FT004_D\r\n");
    EXPECT_EQ(FoldStructs::findFoldStructForFileType("FT002_B"), "FS002");
    EXPECT_EQ(FoldStructs::findFoldStructForFileType("ft002_b"), "");  // byte for byte
    EXPECT_EQ(FoldStructs::findFoldStructForFileType("FT004_D"), "");  // beyond the count
    EXPECT_EQ(FoldStructs::findFoldStructForFileType(""), "");
}

TEST(FoldStructsTest, RelinkAfterADeletionRenumbersWithOneBackup) {
    ConfigFolder folder;
    // B deleted: C moved from FT003 to FT002.
    folder.write(ConfigFile::Viewer, "[Base]\r\nFileTypes=FT001_A,FT002_C\r\n");
    // Matching goes by the part after the number: FT003_C and FT007_C both have the suffix C and
    // become FT002_C. FT001_A already agrees with the Viewer list and does not count as a change,
    // which makes the result 2.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=5\r\n\r\n[FS001]\r\nFileType=FT003_C\r\n\r\n"
                 "[FS002]\r\nFileType=FT002_B\r\n\r\n[FS003]\r\nFileType=FT001_A\r\n\r\n"
                 "[FS004]\r\nFileType=FT9\r\n\r\n[FS005]\r\nFileType=FT007_C\r\n");
    // Taken before relinking, which rewrites the file in place, so that the backup can be compared
    // with it byte for byte.
    const std::string before = folder.read(ConfigFile::FoldStructs);
    EXPECT_EQ(FoldStructs::relinkFoldStructFileTypes(), 2);
    // Two sections change but only one backup appears. A backup per write would leave a second one
    // that already contains the first change.
    EXPECT_EQ(folder.backupCount(), 1);
    auto fileType = [](const char* section) {
        return ConfigStore::readFoldText(section, "FileType",
                                         ConfigStore::primaryPath(ConfigFile::FoldStructs));
    };
    EXPECT_EQ(fileType("FS001"), "FT002_C");
    EXPECT_EQ(fileType("FS002"), "FT002_B");  // no file type with the suffix B
    EXPECT_EQ(fileType("FS003"), "FT001_A");
    EXPECT_EQ(fileType("FS004"), "FT9");  // too short for a suffix, left alone
    EXPECT_EQ(fileType("FS005"), "FT002_C");
    // The backup holds the file as it was before the first write.
    for (const auto& entry : std::filesystem::directory_iterator(ConfigStore::backupFolder()))
        EXPECT_EQ(ConfigStore::readWholeFile(entry.path()), before);
}

TEST(FoldStructsTest, RelinkWorksOnThePrimaryFilesWhileTheDefaultSetIsActive) {
    ConfigFolder folder;
    folder.write(ConfigFile::Viewer, "[Base]\r\nFileTypes=FT001_C\r\n");
    folder.write(ConfigFile::FoldStructs, "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT003_C\r\n");
    // Both default files say FT003_C and so agree with each other. Had relinking read the active
    // set, it would have found nothing to change and returned 0 instead of 1.
    const auto installed = ConfigStore::defaultPath(ConfigFile::Viewer);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(installed, std::ios::binary) << "[Base]\r\nFileTypes=FT003_C\r\n";
    std::ofstream(ConfigStore::defaultPath(ConfigFile::FoldStructs), std::ios::binary)
        << "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT003_C\r\n";
    // These files were written directly and not through ConfigStore, so its cache is dropped
    // before the sets are switched.
    ConfigStore::flushCache();
    ConfigStore::useDefaultSet();
    EXPECT_EQ(FoldStructs::relinkFoldStructFileTypes(), 1);
    EXPECT_EQ(ConfigStore::readFoldText("FS001", "FileType", ConfigStore::primaryPath(ConfigFile::FoldStructs)),
              "FT001_C");
    // The active set is switched through a static call and not through the folder object, so it is
    // put back here. The checks above are EXPECTs, which let the test reach this line even when
    // they fail.
    ConfigStore::usePrimarySet();
}

TEST(FoldStructsTest, RelinkWithNothingToChangeWritesNothing) {
    ConfigFolder folder;
    folder.write(ConfigFile::Viewer, "[Base]\r\nFileTypes=FT001_A\r\n");
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=2\r\n\r\n[FS001]\r\nFileType=FT001_A\r\n");
    EXPECT_EQ(FoldStructs::relinkFoldStructFileTypes(), 0);  // FS002 has an empty FileType
    // No backup shows that the file was left untouched, not rewritten with equal content.
    EXPECT_EQ(folder.backupCount(), 0);
}

}  // namespace
