// Extracts.ini: templates saved, loaded, listed and deleted.
#include <gtest/gtest.h>

#include "extraction/ExtractTemplates.h"
#include "folding/ConfigFolder.h"

namespace {

using ExtractTemplates::loadExtractTemplate;
using ExtractTemplates::saveExtractTemplate;

// Argument order follows LineItem's own members, since the braces fill them by position. Tests
// pass -1, -1 for an item that has text but no record type or field.
LineItem item(const wchar_t* prefix, int recordType, int field, const wchar_t* suffix) {
    return {prefix, recordType, field, suffix};
}

// Two record types: the first with three field labels, the second with two.
const std::vector<int> kFieldCounts = {3, 2};

// Compares the whole file text rather than searching it, so key order, CRLF line ends and the
// two-digit item index are all pinned. Empty prefixes and suffixes still get a key, and with
// unquote left at its default no Unquote line appears.
TEST(ExtractTemplatesTest, SavedTemplateHasTheDocumentedLayout) {
    ConfigFolder folder;
    ExtractTemplate customers{L"Customer list", "FT003_CUSTOMERS", L"Customers", true, {}};
    // The doubled backslash gives two characters, a backslash and a letter. Saving must store them
    // as typed, so the file holds \t and \n as text and not a tab or a line feed.
    customers.lineItems = {item(L"Name:\\t", 0, 2, L""), item(L"", 0, 5, L"\\n")};
    EXPECT_TRUE(saveExtractTemplate(customers));
    EXPECT_EQ(folder.read(ConfigFile::Extracts),
              "[Customer list]\r\nFileType=FT003_CUSTOMERS\r\nFileLabel=Customers\r\nLineItemCount=2\r\n"
              "TrimSpaces=Y\r\n00_Prefix=Name:\\t\r\n00_Record=0\r\n00_Field=2\r\n00_Suffix=\r\n"
              "01_Prefix=\r\n01_Record=0\r\n01_Field=5\r\n01_Suffix=\\n\r\n");
}

TEST(ExtractTemplatesTest, SavingSkipsEmptyItemsAndRenumbersWithoutGaps) {
    ConfigFolder folder;
    ExtractTemplate t{L"Gaps", "FT001_A", L"A", false, {}};
    // Items 2 and 5 have no text and no position, so they are dropped. Item 1 has no text either
    // but keeps its place through its position, and item 3 through its suffix. The survivors 0, 1,
    // 3, 4 are written as 00 to 03.
    t.lineItems = {item(L"a", 0, 0, L""),  item(L"", 1, 1, L""),
                   item(L"", -1, -1, L""), item(L"", -1, -1, L"only a suffix"),
                   item(L"e", 1, 0, L""),  item(L"", -1, -1, L"")};
    saveExtractTemplate(t);
    const std::string text = folder.read(ConfigFile::Extracts);
    EXPECT_NE(text.find("LineItemCount=4\r\n"), std::string::npos);
    // The match runs across two items: the suffix of old item 3 must be followed directly by old
    // item 4 under index 03, which a skipped number would break.
    EXPECT_NE(text.find("02_Suffix=only a suffix\r\n03_Prefix=e\r\n03_Record=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("02_Record=-1\r\n02_Field=-1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("04_"), std::string::npos);

    // Field 1 of record type 1 survives loading because kFieldCounts gives that type two fields, 0
    // and 1.
    ExtractTemplate loaded = loadExtractTemplate(L"Gaps", kFieldCounts);
    ASSERT_EQ(loaded.lineItems.size(), 4u);
    EXPECT_EQ(loaded.lineItems[1].recordType, 1);
    EXPECT_EQ(loaded.lineItems[1].field, 1);
    EXPECT_EQ(loaded.lineItems[2].suffix, L"only a suffix");
    EXPECT_EQ(loaded.lineItems[2].recordType, -1);
    EXPECT_EQ(loaded.lineItems[3].prefix, L"e");
    EXPECT_FALSE(loaded.trimSpaces);
}

TEST(ExtractTemplatesTest, SavingUnderAnExistingNameReplacesTheWholeSection) {
    ConfigFolder folder;
    ExtractTemplate t{L"Orders", "FT001_A", L"A", true, {}};
    // Eight items fill 00 to 07. The second save has only three, so overwriting key by key would
    // leave 03 to 07 behind.
    for (int k = 0; k < 8; ++k) t.lineItems.push_back(item(L"p", 0, 0, L""));
    saveExtractTemplate(t);
    t.lineItems.resize(3);
    t.trimSpaces = false;
    saveExtractTemplate(t);
    const std::string text = folder.read(ConfigFile::Extracts);
    EXPECT_EQ(text.find("07_Prefix"), std::string::npos);
    EXPECT_EQ(text.find("03_"), std::string::npos);
    // One section left means the second save did not append another [Orders] beside the first.
    EXPECT_EQ(ConfigStore::sectionList(ConfigStore::primaryPath(ConfigFile::Extracts)).size(), 1u);
    EXPECT_EQ(loadExtractTemplate(L"Orders", kFieldCounts).lineItems.size(), 3u);
}

TEST(ExtractTemplatesTest, NamesThatWouldNotReadBackAreNotSaved) {
    ConfigFolder folder;
    // Two characters are too short, while the three of "abc" are accepted in a later test.
    EXPECT_FALSE(saveExtractTemplate({L"ab", "FT001_A", L"A", false, {item(L"x", 0, 0, L"")}}));
    // Long enough, so it is the brackets that get this name refused: they also delimit section
    // headers.
    EXPECT_FALSE(saveExtractTemplate({L"a]b[c", "FT001_A", L"A", false, {item(L"x", 0, 0, L"")}}));
    EXPECT_TRUE(saveExtractTemplate({L"\u00E9t\u00E9", "FT001_A", L"A", false, {}}));  // 5 bytes in UTF-8
    std::vector<ExtractTemplates::Entry> entries = ExtractTemplates::listExtractTemplates();
    // Only the accepted name is listed, so a refused save leaves no section behind.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, L"\u00E9t\u00E9");
}

TEST(ExtractTemplatesTest, LoadingCapsTheCountAndValidatesPositions) {
    ConfigFolder folder;
    std::string text = "[Many]\r\nLineItemCount=40\r\nTrimSpaces=Y\r\n";
    for (int k = 0; k < 40; ++k) {
        char line[64];
        // Keys use a padded index but the prefix value does not: item 5 is 05_Prefix=p5. The
        // longest text, for two-digit k, is 40 characters and fits the buffer.
        std::snprintf(line, sizeof line, "%02d_Prefix=p%d\r\n%02d_Record=1\r\n%02d_Field=1\r\n", k, k, k, k);
        text += line;
    }
    // The empty 00_Suffix key is enough for item 0 to exist; with no 00_ key at all, loading would
    // give no item.
    text += "[Defaults]\r\nLineItemCount=1\r\nTrimSpaces=y\r\n00_Suffix=\r\n";  // no Record, no Field
    text +=
        "[Positions]\r\nLineItemCount=4\r\n00_Record=2\r\n00_Field=0\r\n"  // record = count
        "01_Record=1\r\n01_Field=2\r\n02_Record=-1\r\n02_Field=1\r\n03_Record=0\r\n03_Field=-5\r\n";
    // Both sections hold a 00_Prefix, so their empty result comes from the count and not from a
    // lack of items.
    text += "[Zero]\r\nLineItemCount=0\r\n00_Prefix=x\r\n[Negative]\r\nLineItemCount=-3\r\n00_Prefix=x\r\n";
    folder.write(ConfigFile::Extracts, text);

    ExtractTemplate many = loadExtractTemplate(L"Many", kFieldCounts);
    ASSERT_EQ(many.lineItems.size(), 30u);
    EXPECT_EQ(many.lineItems[29].prefix, L"p29");
    EXPECT_TRUE(many.trimSpaces);
    EXPECT_TRUE(many.fileType.empty());

    ExtractTemplate defaults = loadExtractTemplate(L"Defaults", kFieldCounts);
    ASSERT_EQ(defaults.lineItems.size(), 1u);
    EXPECT_EQ(defaults.lineItems[0].recordType, 0);  // a missing Record is the first record type
    EXPECT_EQ(defaults.lineItems[0].field, 0);
    EXPECT_FALSE(defaults.trimSpaces);  // only "Y" counts

    ExtractTemplate positions = loadExtractTemplate(L"Positions", kFieldCounts);
    ASSERT_EQ(positions.lineItems.size(), 4u);
    // With field counts {3, 2}, record 2 is out of range and takes its field with it. Record 1
    // stays but field 2 is past its last field, 1. Record -1 discards the otherwise valid field 1,
    // and field -5 becomes -1.
    const int expected[][2] = {{-1, -1}, {1, -1}, {-1, -1}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(positions.lineItems[k].recordType, expected[k][0]) << k;
        EXPECT_EQ(positions.lineItems[k].field, expected[k][1]) << k;
    }
    for (const wchar_t* name : {L"Zero", L"Negative", L"Missing"})
        EXPECT_TRUE(loadExtractTemplate(name, kFieldCounts).lineItems.empty()) << name;
}

// Prefixes and suffixes are mostly blanks and punctuation: they and a name with edge blanks read
// back exactly as saved.
TEST(ExtractTemplatesTest, EdgeBlanksOfNamesPrefixesAndSuffixesAreKept) {
    ConfigFolder folder;
    ExtractTemplate t{L" abc ", "FT001_A", L" A ", false, {}};
    t.lineItems = {item(L"Mission: ", 0, 1, L", "), item(L" launched ", 0, 2, L" ")};
    ASSERT_TRUE(saveExtractTemplate(t));
    std::vector<ExtractTemplates::Entry> entries = ExtractTemplates::listExtractTemplates();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, L" abc ");
    ExtractTemplate loaded = loadExtractTemplate(L" abc ", kFieldCounts);
    ASSERT_EQ(loaded.lineItems.size(), 2u);
    EXPECT_EQ(loaded.lineItems[0].prefix, L"Mission: ");
    EXPECT_EQ(loaded.lineItems[0].suffix, L", ");
    EXPECT_EQ(loaded.lineItems[1].prefix, L" launched ");
    EXPECT_EQ(loaded.lineItems[1].suffix, L" ");
    // Reads the stored key directly, to check that the label's edge blanks reached the file.
    EXPECT_EQ(
        ConfigStore::readWString(" abc ", "FileLabel", "", ConfigStore::primaryPath(ConfigFile::Extracts)),
        L" A ");

    // A template "abc" beside it is another template: saving or deleting one leaves the other.
    ASSERT_TRUE(saveExtractTemplate({L"abc", "FT002_B", L"B", false, {item(L"plain", 0, 0, L"")}}));
    // Saving again removes the old section and appends the new one, which puts " abc " after
    // "abc".
    ASSERT_TRUE(saveExtractTemplate(t));
    entries = ExtractTemplates::listExtractTemplates();
    ASSERT_EQ(entries.size(), 2u);  // a saved template goes to the end
    EXPECT_EQ(entries[0].name, L"abc");
    EXPECT_EQ(entries[0].fileType, "FT002_B");
    EXPECT_EQ(entries[1].name, L" abc ");
    // The name must match blanks included; a trimmed comparison would delete "abc" as well.
    ExtractTemplates::deleteExtractTemplate(L" abc ");
    entries = ExtractTemplates::listExtractTemplates();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, L"abc");
}

// A LineItemCount beyond the items of the section loads the items there are, not made-up
// "record 0, field 0" items that would extract the first record type's first field.
TEST(ExtractTemplatesTest, LoadingStopsAtTheItemsThatExist) {
    ConfigFolder folder;
    folder.write(ConfigFile::Extracts,
                 "[Short]\r\nLineItemCount=5\r\n00_Record=1\r\n00_Field=1\r\n01_Prefix=x\r\n"
                 "[None]\r\nLineItemCount=3\r\nTrimSpaces=Y\r\n"
                 "[Gap]\r\nLineItemCount=3\r\n00_Record=1\r\n02_Record=1\r\n");
    const ExtractTemplate shortList = loadExtractTemplate(L"Short", kFieldCounts);
    ASSERT_EQ(shortList.lineItems.size(), 2u);
    EXPECT_EQ(shortList.lineItems[0].recordType, 1);
    EXPECT_EQ(shortList.lineItems[1].prefix, L"x");
    EXPECT_TRUE(loadExtractTemplate(L"None", kFieldCounts).lineItems.empty());
    // Item 02 is in the section but is not reached, because 01 has no keys.
    EXPECT_EQ(loadExtractTemplate(L"Gap", kFieldCounts).lineItems.size(), 1u);  // stops at the first missing
}

TEST(ExtractTemplatesTest, ListAndDelete) {
    ConfigFolder folder;
    folder.write(ConfigFile::Extracts,
                 "[First]\r\nFileType=FT001_A\r\n[Second]\r\n[Third]\r\nFileType=FT002_B\r\n");
    // The deleted section lies between two others, so the checks below show that both neighbours
    // keep their order and file type.
    ExtractTemplates::deleteExtractTemplate(L"Second");
    std::vector<ExtractTemplates::Entry> entries = ExtractTemplates::listExtractTemplates();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, L"First");
    EXPECT_EQ(entries[0].fileType, "FT001_A");
    EXPECT_EQ(entries[1].name, L"Third");
    EXPECT_EQ(entries[1].fileType, "FT002_B");
}

}  // namespace

namespace {

// Unquote=N is written only when set and read back; a template without it unquotes.
TEST(ExtractTemplatesTest, UnquoteIsKeptThroughASave) {
    ConfigFolder folder;
    // The last false is unquote, the member after the line items.
    ExtractTemplate raw{L"Raw values", "FT001_A", L"A", false, {item(L"", 0, 1, L"")}, false};
    EXPECT_TRUE(saveExtractTemplate(raw));
    EXPECT_NE(folder.read(ConfigFile::Extracts).find("TrimSpaces=N\r\nUnquote=N\r\n"), std::string::npos);
    EXPECT_FALSE(loadExtractTemplate(L"Raw values", kFieldCounts).unquote);
    raw.unquote = true;
    EXPECT_TRUE(saveExtractTemplate(raw));
    // Setting unquote back to true must remove the line written by the first save, as a leftover
    // Unquote=N would load as false.
    EXPECT_EQ(folder.read(ConfigFile::Extracts).find("Unquote"), std::string::npos);
    EXPECT_TRUE(loadExtractTemplate(L"Raw values", kFieldCounts).unquote);
}

}  // namespace
