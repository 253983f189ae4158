/*
 * Checks how file-type definitions pass between the viewer's INI file and FileTypeConfig values.
 * The fixture writes a small file with deliberate gaps and malformed entries, and the reader tests
 * check the values and defaults that come out of it. The writing tests go the other way: they turn
 * FileTypeConfig values into text, and those that test a round trip write it over the fixture's
 * file and read it again. Section names are rebuilt from position and label on each write, so a
 * key held from before a save may no longer exist afterwards.
 */
#include <gtest/gtest.h>

#include "config/ConfigFixture.h"
#include "config/IniDocument.h"
#include "model/FileTypes.h"

using namespace FileTypes;

class FileTypesTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        initialize();
        // The gaps are deliberate: FT002_GHOST is listed but has no section, both lists hold an
        // empty entry, ADFT_Line_03 is not a number, REC002 has an unclosed group as its marker,
        // and REC003 has no keys at all. Tests below rely on each of these, so filling one in
        // removes a case.
        writeFile(primary(ConfigFile::Viewer),
                  "[Base]\r\n"
                  "FileTypes=FT001_ORDERS,FT002_GHOST,\r\n"
                  "\r\n"
                  "[FT001_ORDERS]\r\n"
                  "FileLabel=Orders \xE2\x80\x93 Pipe\r\n"
                  "Delimiter=<TAB>\r\n"
                  "FileTheme=Spring\r\n"
                  "ADFT_Line_01=1\r\n"
                  "ADFT_Regex_01=^HDR\r\n"
                  "ADFT_Line_02=-2\r\n"
                  "ADFT_Line_03=abc\r\n"
                  "RecordTypes=REC001,,REC002,REC003\r\n"
                  "REC001_Label=Header\r\n"
                  "REC001_Marker=^HDR\r\n"
                  "REC001_FieldLabels=Id,Name:Person ,Amount\r\n"
                  "REC001_Theme=Autumn\r\n"
                  "REC002_Marker=(\r\n");
    }
};

TEST_F(FileTypesTest, ReadersResolveValuesAndTheirDefaults) {
    // The comma at the end of FileTypes adds no empty entry; the doubled comma in RecordTypes
    // below is skipped likewise.
    EXPECT_EQ(fileTypeList(), (std::vector<std::string>{"FT001_ORDERS", "FT002_GHOST"}));
    // The file holds the dash as the three UTF-8 bytes E2 80 93, which must arrive as the single
    // character U+2013.
    EXPECT_EQ(fileLabel("FT001_ORDERS"), L"Orders \u2013 Pipe");
    // This reader turns the token <TAB> into a real tab, whereas readFileType keeps the token as
    // written, which is what lets a save reproduce it.
    EXPECT_EQ(resolvedDelimiter("FT001_ORDERS"), "\t");
    EXPECT_EQ(fileTheme("FT001_ORDERS"), "Spring");
    // Rule 2 has a line but no regex and keeps its negative number; rule 3 has "abc" as its line,
    // which reads as 0, the same as no line.
    const struct {
        int number;
        int line;
        const char* regex;
    } rules[] = {{1, 1, "^HDR"}, {2, -2, ""}, {3, 0, ""}};
    for (const auto& r : rules) {
        AdftRule rule = adftRule("FT001_ORDERS", r.number);
        EXPECT_EQ(rule.line, r.line) << r.number;
        EXPECT_EQ(rule.regex, r.regex) << r.number;
    }
    EXPECT_EQ(recordTypeList("FT001_ORDERS"), (std::vector<std::string>{"REC001", "REC002", "REC003"}));
    EXPECT_EQ(recordTypeLabel("FT001_ORDERS", "REC001"), L"Header");
    // With no label stored, the key itself is shown.
    EXPECT_EQ(recordTypeLabel("FT001_ORDERS", "REC003"), L"REC003");
    // A missing marker falls back to ".", whereas the present but malformed "(" of REC002 is
    // handed on unchanged.
    EXPECT_EQ(recordTypeMarker("FT001_ORDERS", "REC003"), ".");
    EXPECT_EQ(recordTypeMarker("FT001_ORDERS", "REC002"), "(");  // kept; the viewer treats it as empty
    EXPECT_EQ(recordTypeTheme("FT001_ORDERS", "REC001"), L"Autumn");
    // Only commas separate field labels: the ":Person" part and the blank after it stay with the
    // second label.
    EXPECT_EQ(recordTypeFieldLabels("FT001_ORDERS", "REC001"),
              (std::vector<std::wstring>{L"Id", L"Name:Person ", L"Amount"}));
    EXPECT_TRUE(recordTypeFieldLabels("FT001_ORDERS", "REC003").empty());

    // A listed file type without a section reads as an empty file type.
    FileTypeConfig ghost = readFileType("FT002_GHOST");
    // The key is filled in even when the section is missing; the other members stay empty or zero.
    EXPECT_EQ(ghost.key, "FT002_GHOST");
    EXPECT_TRUE(ghost.label.empty() && ghost.delimiter.empty() && ghost.theme.empty() &&
                ghost.recordTypes.empty());
    EXPECT_EQ(ghost.adftRules[0].line, 0);
}

TEST_F(FileTypesTest, SectionNamesFollowTheCleaningRules) {
    // The position is padded to three digits and the label upper-cased. In the second case the
    // accented letter and the dash vanish, and the two blanks left give one underscore. In "a_ b"
    // the underscore and the blank each count, giving "A__B", while the tabs before "c" disappear.
    // A label of accented letters only leaves the bare prefix, and 60 letters are cut to 50.
    const struct {
        int position;
        std::wstring label;
        std::string expected;
    } cases[] = {
        {2, L"Orders (Pipe)", "FT002_ORDERS_PIPE"},
        {1, L"Caf\u00E9 \u2013 Menu", "FT001_CAF_MENU"},
        {1, L"Bank, Export (2)", "FT001_BANK_EXPORT_2"},
        {7, L"\u00C9\u00E8\u00EA", "FT007_"},
        {12, L"  a_ b\t\tc  ", "FT012_A__BC"},
        {999, L"x|y\\z^$.*+?=[]{}", "FT999_X_Y_Z"},
        {3, std::wstring(60, L'k'), "FT003_" + std::string(50, 'K')},
    };
    for (const auto& c : cases) EXPECT_EQ(fileTypeSectionName(c.position, c.label), c.expected);
}

TEST_F(FileTypesTest, StartsWithTextBecomesAnEscapedMarker) {
    // An empty prefix gives ".", the same marker the reader supplies when none is stored.
    EXPECT_EQ(markerFromStartsWith(""), ".");
    EXPECT_EQ(markerFromStartsWith("AB-1"), "^AB-1");
    EXPECT_EQ(markerFromStartsWith("01,"), "^01,") << "only what the engine reads is escaped";
    // Every character that is special in a pattern gets a backslash, while < > , - ! : and = pass
    // through as they are.
    EXPECT_EQ(markerFromStartsWith("^$\\(){}[]<>.?*+,-|!:="),
              "^\\^\\$\\\\\\(\\)\\{\\}\\[\\]<>\\.\\?\\*\\+,-\\|!:=");
    EXPECT_EQ(markerFromStartsWith("H 1/"), "^H 1/");
}

TEST_F(FileTypesTest, SectionTextIsWrittenByTheLayoutRules) {
    FileTypeConfig fileType;
    fileType.label = L"Bank, Export (2)";
    fileType.delimiter = "<US>";
    fileType.theme = L"Spring";
    fileType.adftRules[0] = {3, "^H"};
    fileType.adftRules[2] = {0, "ignored?"};
    // The keys OLD7, X and Y must not reach the output: record types are renumbered REC001 to
    // REC003 by their place in this list.
    fileType.recordTypes = {
        {"OLD7", L"Header", "^H", L"Spring", L"A,B:Money"},            // theme = FileTheme: not written
        {"X", L"Detail", ".", L"[Use File Type - Color Theme]", L""},  // placeholder: not written
        {"Y", L"Trailer", "^T", L"Autumn", L"C"},
    };
    auto [name, text] = fileTypeSectionText(fileType, 1);
    EXPECT_EQ(name, "FT001_BANK_EXPORT_2");
    // The whole text is compared so that key order, CRLF ends and omissions are all fixed. The
    // three rule pairs appear even when empty, while a record type's theme line appears only where
    // it differs from the file type's own, here for REC003.
    EXPECT_EQ(text,
              "[FT001_BANK_EXPORT_2]\r\n"
              "FileLabel=Bank, Export (2)\r\n"
              "Delimiter=<US>\r\n"
              "FileTheme=Spring\r\n"
              "ADFT_Line_01=3\r\n"
              "ADFT_Regex_01=^H\r\n"
              "ADFT_Line_02=\r\n"
              "ADFT_Regex_02=\r\n"
              "ADFT_Line_03=\r\n"
              "ADFT_Regex_03=ignored?\r\n"
              "RecordTypes=REC001,REC002,REC003\r\n"
              "REC001_Label=Header\r\n"
              "REC001_Marker=^H\r\n"
              "REC001_FieldLabels=A,B:Money\r\n"
              "REC002_Label=Detail\r\n"
              "REC002_Marker=.\r\n"
              "REC002_FieldLabels=\r\n"
              "REC003_Label=Trailer\r\n"
              "REC003_Marker=^T\r\n"
              "REC003_FieldLabels=C\r\n"
              "REC003_Theme=Autumn\r\n");

    FileTypeConfig bare;
    bare.label = L"Bare";
    auto [bareName, bareText] = fileTypeSectionText(bare, 2);
    EXPECT_EQ(bareName, "FT002_BARE");
    EXPECT_NE(bareText.find("ADFT_Regex_03=\r\n\r\n"), std::string::npos);  // the empty RecordTypes line
    // Without record types the key is left out altogether, not written with an empty value.
    EXPECT_EQ(bareText.find("RecordTypes"), std::string::npos);
}

// What the editor writes, the readers give back: the file-type editor's save and load are
// inverse up to the renumbered keys.
TEST_F(FileTypesTest, WrittenFileReadsBackUnchanged) {
    // Read from the fixture's file, so this model already includes the ghost entry and the values
    // that were malformed on disk.
    std::vector<FileTypeConfig> fileTypes = readFileTypes();
    ASSERT_EQ(fileTypes.size(), 2u);
    std::string text = viewerFileText(fileTypes);
    // FT001_ORDERS becomes FT001_ORDERS_PIPE because the name now comes from the label "Orders –
    // Pipe". The ghost has no label, so only its prefix FT002_ remains.
    EXPECT_TRUE(
        text.starts_with("[Base]\r\nFileTypes=FT001_ORDERS_PIPE,FT002_\r\n\r\n[FT001_ORDERS_PIPE]\r\n"));
    // Replaces the fixture's file, so the reads below see only what was just generated.
    ASSERT_TRUE(ConfigStore::writeWholeFile(std::string_view(text), primary(ConfigFile::Viewer)));

    std::vector<FileTypeConfig> again = readFileTypes();
    ASSERT_EQ(again.size(), 2u);
    const FileTypeConfig& first = again[0];
    EXPECT_EQ(first.key, "FT001_ORDERS_PIPE");
    EXPECT_EQ(first.label, fileTypes[0].label);
    EXPECT_EQ(first.delimiter, "<TAB>");
    EXPECT_EQ(first.theme, L"Spring");
    EXPECT_EQ(first.adftRules[0].line, 1);
    EXPECT_EQ(first.adftRules[0].regex, "^HDR");
    EXPECT_EQ(first.adftRules[1].line, -2);
    // "abc" was read as 0, written as an empty value, and reads as 0 again.
    EXPECT_EQ(first.adftRules[2].line, 0);
    ASSERT_EQ(first.recordTypes.size(), 3u);
    // REC002 and REC003 lack several values in the fixture, so comparing them with the first read
    // also shows that defaults survive a save.
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(first.recordTypes[j].key, recordTypeKey(static_cast<int>(j) + 1));
        EXPECT_EQ(first.recordTypes[j].label, fileTypes[0].recordTypes[j].label);
        EXPECT_EQ(first.recordTypes[j].marker, fileTypes[0].recordTypes[j].marker);
        EXPECT_EQ(first.recordTypes[j].fieldLabels, fileTypes[0].recordTypes[j].fieldLabels);
        EXPECT_EQ(first.recordTypes[j].theme, fileTypes[0].recordTypes[j].theme);
    }
    EXPECT_EQ(again[1].key, "FT002_");
    // Writing the same model again gives the same bytes.
    EXPECT_EQ(viewerFileText(again), text);
}

// Values with edge blanks or enclosing quotes survive the editor's save and the viewer's readers:
// a delimiter of one space, a marker ending in a space (it must not claim "HDR|x" for lines
// starting "H "), field labels and labels with blanks at their ends.
TEST_F(FileTypesTest, EdgeBlanksAndQuotesSurviveASave) {
    FileTypeConfig spaced;
    // These quotes belong to the label, so they must not be taken for INI quoting and stripped on
    // the way back.
    spaced.label = L"\"Spaced\"";
    spaced.delimiter = " ";
    spaced.theme = L"Spring";
    spaced.adftRules[0] = {1, "^H "};
    spaced.recordTypes.push_back({"REC001", L" Header ", "^H ", L"", L" Kind, Name "});
    std::string text = viewerFileText({spaced});
    ASSERT_TRUE(ConfigStore::writeWholeFile(std::string_view(text), primary(ConfigFile::Viewer)));

    // The section name is made during the save, so it has to be asked for and not assumed.
    const std::string key = fileTypeList().at(0);
    EXPECT_EQ(resolvedDelimiter(key), " ");
    EXPECT_EQ(fileLabel(key), L"\"Spaced\"");
    EXPECT_EQ(adftRule(key, 1).regex, "^H ");
    EXPECT_EQ(recordTypeMarker(key, "REC001"), "^H ");
    EXPECT_EQ(recordTypeLabel(key, "REC001"), L" Header ");
    // " Kind, Name " is split at the comma alone; the blanks on both sides of it and at the ends
    // stay.
    EXPECT_EQ(recordTypeFieldLabels(key, "REC001"), (std::vector<std::wstring>{L" Kind", L" Name "}));
    FileTypeConfig again = readFileType(key);
    EXPECT_EQ(again.delimiter, " ");
    // Equal bytes show that whatever protects the blanks in the file is not added a second time.
    EXPECT_EQ(viewerFileText({again}), text);
}

// The quote character survives a save, is written only when set, and quotes fields only as
// one byte that is not the delimiter.
// The record-type option "last field runs to the end of the line" and the file type's record
// end: written only when set, read back by both readers; only "Y" turns the option on.
TEST_F(FileTypesTest, LastFieldToEndAndRecordEndAreSavedWhenSetAndReadBack) {
    // The last member of each record type is the option: off for REC001 and on for REC002, so one
    // saved text shows both the written and the omitted case.
    FileTypeConfig bank;
    bank.label = L"Bank";
    bank.delimiter = ",";
    bank.recordEnd = "/";
    bank.recordTypes = {{"REC001", L"Account", "^03", L"", L"Code,Account", false},
                        {"REC002", L"Detail", "^16", L"", L"Code,Type,Amount,Text", true}};
    const std::string text = viewerFileText({bank});
    // The searched text spans two lines, so it also fixes the place of the new key directly after
    // the field labels; RecordEnd is tied to the Delimiter line in the same way.
    EXPECT_NE(text.find("REC002_FieldLabels=Code,Type,Amount,Text\r\nREC002_LastFieldToEnd=Y\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("REC001_LastFieldToEnd"), std::string::npos) << text;
    EXPECT_NE(text.find("Delimiter=,\r\nRecordEnd=/\r\n"), std::string::npos) << text;
    FileTypeConfig plain = bank;
    plain.recordEnd.clear();
    EXPECT_EQ(viewerFileText({plain}).find("RecordEnd"), std::string::npos) << "written only when set";
    ASSERT_TRUE(ConfigStore::writeWholeFile(std::string_view(text), primary(ConfigFile::Viewer)));
    const std::string key = fileTypeList().at(0);
    EXPECT_EQ(readFileType(key).recordTypes.at(1).lastFieldToEnd, true);
    EXPECT_EQ(readFileType(key).recordTypes.at(0).lastFieldToEnd, false);
    EXPECT_EQ(readFileType(key).recordEnd, "/");
    // This overload reads a parsed document in memory, so the same text is checked apart from the
    // file on disk.
    EXPECT_EQ(readFileTypes(IniDocument::parse(text)).at(0).recordEnd, "/");
    EXPECT_EQ(readFileTypes(IniDocument::parse(text)).at(0).recordTypes.at(1).lastFieldToEnd, true);
    // Each pass overwrites the value left by the one before. Only the first element names its
    // type; the loop deduces the list type from it, so it has to stay spelled out.
    for (const auto& [value, on] : {std::pair{"Y", true}, {"y", false}, {"Yes", false}, {"N", false}}) {
        ASSERT_TRUE(ConfigStore::writeString(key, "REC002_LastFieldToEnd", std::string_view(value), primary(ConfigFile::Viewer)));
        EXPECT_EQ(recordTypeLastFieldToEnd(key, "REC002"), on) << value;
    }
}

TEST_F(FileTypesTest, QuoteIsSavedWhenSetAndReadAsOneCharacter) {
    FileTypeConfig quoted;
    quoted.label = L"Quoted";
    quoted.delimiter = ",";
    quoted.quote = "\"";
    FileTypeConfig plain = quoted;
    plain.label = L"Plain";
    plain.quote.clear();
    std::string text = viewerFileText({quoted, plain});
    EXPECT_NE(text.find("Delimiter=,\r\nQuote=\"\r\n"), std::string::npos) << text;
    // First and last occurrence coincide, so the key is there once: the file type without a quote
    // wrote none.
    EXPECT_EQ(text.find("Quote="), text.rfind("Quote="));
    ASSERT_TRUE(ConfigStore::writeWholeFile(std::string_view(text), primary(ConfigFile::Viewer)));
    EXPECT_EQ(readFileType(fileTypeList().at(0)).quote, "\"");
    EXPECT_EQ(quoteCharacter(fileTypeList().at(0)), '"');
    // 0 stands for "no quote character".
    EXPECT_EQ(quoteCharacter(fileTypeList().at(1)), 0);

    // Two quote characters are not one byte, and a quote equal to the delimiter could not be told
    // from it, so both give 0. "|" beside the delimiter "||" is accepted, since the two strings
    // differ.
    const std::tuple<const char*, const char*, char> cases[] = {
        {"'", ",", '\''}, {"", ",", 0}, {"\"\"", ",", 0}, {",", ",", 0}, {"\t", "\t", 0}, {"|", "||", '|'},
    };
    for (const auto& [quote, delimiter, expected] : cases)
        EXPECT_EQ(effectiveQuote(quote, delimiter), expected) << quote;
}
