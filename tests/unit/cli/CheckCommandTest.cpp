// tavrel check: the default configuration checks clean, each kind of configuration fault is
// named with its file, section and key, and a data file's lines are counted by record type.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editors/PatternRisk.h"
#include "cli/TavrelFixture.h"

namespace {

using namespace tavrel_test;

// Runs the check command in-process through the fixture's run and compares its exit code and
// printed text. A test writes small ini files into the fixture's config folder, adds a data file
// if it needs one, runs check and looks for the expected message. Configuration problems are
// matched as file path, section, key and text, so the two path helpers must spell the folder the
// same way. The exit code is 0 when nothing is found and 1 for configuration problems, data errors
// or unclassified lines. The last test calls patternRisk directly, which supplies the reasons that
// check prints for risky markers.
class CheckCommand : public TavrelFixture {
protected:
    // The file replaces the one of that name in the config folder, so a later call in the same
    // test undoes an earlier fault in that file and leaves the other files as they were.
    void writeConfig(const char* name, const std::string& text) { write(fs::path("config") / name, text); }
    // The user's own file types only: no fold structures or templates that name the samples'.
    void writeOwnFileTypes(const std::string& viewer) {
        // The three files go together: a fold structure or template that names a file type absent
        // from this Viewer.ini would be a problem of its own and spoil both the expected text and
        // the exit code. Themes.ini is not touched here.
        writeConfig("Viewer.ini", viewer);
        writeConfig("FoldStructs.ini", "[Base]\r\nFoldStructCount=0\r\n");
        writeConfig("Extracts.ini", "");
    }
    std::string configFile(const char* name) const { return (root_ / "config" / name).string(); }
};

TEST_F(CheckCommand, TheDefaultConfigurationAndEverySampleCheckClean) {
    Result result = run({"check"});
    EXPECT_EQ(result.code, 0) << result.out;
    // Whole-output equality: without a FILE argument a clean check prints the summary line and
    // nothing else, so any extra line fails here.
    EXPECT_EQ(result.out, "0 problems in " + (root_ / "config").string() + "\n");
    // The bank statement carries one deliberate error, to show what one looks like: an amount
    // with a letter O for a zero, which its account's control total cannot add up.
    const std::string bank = (kSamples / "BankStatement-bai2.txt").string();
    for (const auto& entry : fs::directory_iterator(kSamples)) {
        Result sampleResult = run({"check", entry.path().string()});
        // This stands before the skip below on purpose: the bank statement has a wrong amount, yet
        // each of its lines must still get a record type.
        EXPECT_NE(sampleResult.out.find("  no record type: 0 lines\n"), std::string::npos) << sampleResult.out;
        if (entry.path().string() == bank) continue;
        EXPECT_EQ(sampleResult.code, 0) << entry.path() << "\n" << sampleResult.out << sampleResult.err;
        // The two lines are searched as one string, so nothing may stand between the count of
        // unclassified lines and the summary. A data error would be printed there and break the
        // match.
        EXPECT_NE(sampleResult.out.find("  no record type: 0 lines\n0 problems in "), std::string::npos)
            << sampleResult.out;
    }
    Result bankResult = run({"check", bank});
    EXPECT_EQ(bankResult.code, 1);
    EXPECT_TRUE(bankResult.out.ends_with(
        "  no record type: 0 lines\n" +
        bank + ":11:8: Transaction \"Amount:Amount\": Invalid: does not match [+-]?\\d+(\\.\\d+)?\n" +
        bank + ":13:4: Account Trailer \"Account Control Total:Amount\": Control total "
               "F2=sum(REC003.F5,REC004.F3): Transaction \"Amount:Amount\" on line 11 is not a number: \"40O000\"\n"
               "0 problems in " + (root_ / "config").string() + "; 0 lines of " + bank +
        " without a record type; 2 data errors\n"))
        << bankResult.out;
}

TEST_F(CheckCommand, EachFaultIsOneLineNamingFileSectionAndKey) {
    writeConfig("Viewer.ini",
                "[Base]\r\nFileTypes=FT001_BANK,FT002_GONE,FT001_BANK\r\n\r\n"
                "[FT001_BANK]\r\nFileLabel=Bank\r\nDelimiter=<tab>\r\nFileTheme=Plaid\r\n"
                "ADFT_Line_01=1\r\nADFT_Regex_01=^01,([\r\nADFT_Line_02=first\r\nADFT_Regex_02=^x\r\n"
                "RecordTypes=REC001,REC04,REC003,REC005\r\n"
                "REC001_Marker=^16,([0-9A-Z. ]+,?)+$\r\nREC001_FieldLabels=Code,Amount:Money\r\n"
                "REC003_Marker=^(?:a|b)*(?:a|b)*c\r\nREC003_Theme=Nope\r\n"
                "REC004_Marker=^88\r\nREC005_Label=Five\r\n"
                "REC001_FieldLabels=second\r\n"
                "ADFT_Regex_03=" + std::string(40000, 'x') + "\r\n"
                "\r\n[FT003_ORPHAN]\r\nDelimiter=,\r\n"
                "[ft001_bank]\r\nDelimiter=;\r\n");
    // RecordTypes lists four entries, and the mistyped REC04 counts as one of them, hence "it has
    // 4" in the messages. REC003 in the end records is valid and must give no line; REC0 beside it
    // must.
    writeConfig("FoldStructs.ini",
                "[Base]\r\nFoldStructCount=3\r\n[FS001]\r\nFileType=FT001_BANK\r\nHeaderRecords=REC001,REC009\r\n"
                "REC001_EndRecords=REC003,REC0\r\n[FS002]\r\nFileType=FT009_NONE\r\n");
    // Record and field numbers count from 0: 00_Record=0 is REC001, whose first FieldLabels line
    // gives two fields, so field 5 does not exist. The later value "second" would give one field,
    // so the count of 2 also shows that the first of two equal keys is the one read.
    writeConfig("Extracts.ini",
                "[Bank amounts]\r\nFileType=FT001_BANK\r\nLineItemCount=3\r\n00_Record=0\r\n00_Field=5\r\n"
                "01_Record=7\r\n01_Field=0\r\n[Lost]\r\nFileType=FT777_LOST\r\nLineItemCount=1\r\n");
    // The installed themes are kept and a second [Base] is put after them, so the repeated section
    // is the only fault in this file.
    writeConfig("Themes.ini", read(kInstall / "default_Themes.ini") + "\r\n[Base]\r\nThemes=Spring\r\n");

    Result result = run({"check"});
    EXPECT_EQ(result.code, 1);
    const std::string viewer = configFile("Viewer.ini") + " ";
    const std::string fold = configFile("FoldStructs.ini") + " ";
    const std::string extracts = configFile("Extracts.ini") + " ";
    // Each entry is searched as a part of the output, so some stop early, such as "does not
    // compile: ", where the reason that follows is left open. The list must also be complete,
    // since its size is compared with the number of problem lines below. A new fault in the files
    // above needs its entry here.
    const std::string expected[] = {
        viewer + "[Base] FileTypes: lists FT001_BANK twice",
        viewer + "[Base] FileTypes: lists FT002_GONE, which has no section",
        viewer + "[FT003_ORPHAN]: not listed in [Base] FileTypes",
        viewer + "[ft001_bank]: a second section of this name (line 24)",
        viewer + "[FT001_BANK] REC001_FieldLabels: a second key of this name (line 19)",
        viewer + "[FT001_BANK] ADFT_Regex_03: value of 40000 bytes is cut at 32,766 bytes",
        viewer + "[FT001_BANK] Delimiter: unknown token <tab>",
        viewer + "[FT001_BANK] FileTheme: theme Plaid does not exist",
        viewer + "[FT001_BANK] ADFT_Regex_01: does not compile: ",
        viewer + "[FT001_BANK] ADFT_Line_02: 'first' is no line number",
        viewer + "[FT001_BANK] REC001_Marker: can take time without bound on a long line: nested quantifiers",
        viewer + "[FT001_BANK] REC003_Marker: can take time without bound on a long line: the repeated group "
                 "(?:a|b)* follows itself",
        viewer + "[FT001_BANK] REC001_FieldLabels: field type Money (of label Amount:Money) does not exist",
        viewer + "[FT001_BANK] RecordTypes: lists REC04, which has no keys (no REC04_Marker): it matches no line",
        viewer + "[FT001_BANK] REC004_Marker: REC004 is not in RecordTypes",
        viewer + "[FT001_BANK] REC003_Theme: theme Nope does not exist",
        viewer + "[FT001_BANK] REC005_Marker: missing",
        configFile("Themes.ini") + " [Base]: a second section of this name",
        fold + "[FS001] HeaderRecords: REC009 names no record type of FT001_BANK (it has 4)",
        fold + "[FS001] REC001_EndRecords: REC0 is no record-type key of FT001_BANK (REC001 to REC004, exactly "
               "so): it closes no block",
        fold + "[FS002] FileType: FT009_NONE is no file type of Viewer.ini",
        fold + "[Base] FoldStructCount: 3, but there is no section [FS003]",
        extracts + "[Bank amounts] LineItemCount: 3, but only 2 items are defined",
        extracts + "[Bank amounts] 00_Field: field 5 does not exist in record type REC001 (it has 2 fields",
        extracts + "[Bank amounts] 01_Record: record type 7 does not exist in FT001_BANK (it has 4",
        extracts + "[Lost] FileType: FT777_LOST is no file type of Viewer.ini",
    };
    for (const std::string& line : expected) EXPECT_NE(result.out.find(line), std::string::npos) << line;
    // One line per problem, every one starting with its file, and the count at the end.
    std::istringstream lines(result.out);
    // Declared outside the loop because it is used after it: the loop stops at the first line that
    // does not start with the root folder, and that line must be the summary. A message broken
    // over two lines would stop the loop early and fail both checks below.
    std::string line;
    int problems = 0;
    while (std::getline(lines, line) && line.starts_with(root_.string())) ++problems;
    EXPECT_EQ(problems, std::size(expected)) << result.out;
    EXPECT_EQ(line, std::to_string(problems) + " problems in " + (root_ / "config").string());
}

// What an editor's save once wrote without a word: each now a problem of its own.
TEST_F(CheckCommand, ThemesNamedLikeBaseOrQuotedEmptyMarkersAndABlockTwiceOnOneHeader) {
    // The text ends inside [FT001_D], so a key appended by a case belongs to that section.
    const std::string viewer =
        "[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\nDelimiter=|\r\nRecordTypes=REC001,REC002\r\n"
        "REC001_Marker=^H\r\nREC002_Marker=^D\r\n";
    // The body of one complete theme with a single colour entry, shared by the theme sections so
    // that their names are the only thing at fault.
    const std::string theme = "Count=1\r\nEOL=000000 FFFFFF 00\r\nBFBI_00=000000 FFFFFF 00\r\n";
    struct Case {
        const char* file;
        std::string text;
        std::string expected;
    };
    // An empty expected text does not mean a clean check here: REC003 is missing from RecordTypes,
    // so its key may still be reported, and only the complaint about an empty marker must be
    // absent. The second case has the same empty marker on a listed record type, where it is a
    // problem.
    const Case cases[] = {
        {"Viewer.ini", viewer + "REC003_Marker=\r\n" , ""},
        {"Viewer.ini", "[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\nDelimiter=|\r\nRecordTypes=REC001\r\nREC001_Marker=\r\n",
         "[FT001_D] REC001_Marker: empty"},
        {"Themes.ini", "[Base]\r\nThemes=Spring,base\r\n[Spring]\r\n" + theme + "[base]\r\n" + theme,
         "[Base] Themes: lists base, which is the [Base] section itself"},
        {"Themes.ini", "[Base]\r\nThemes=\"Spring\"\r\n[\"Spring\"]\r\n" + theme,
         "[Base] Themes: lists \"Spring\" in quotes"},
        {"FoldStructs.ini",
         "[Base]\r\nFoldStructCount=1\r\n[FS001]\r\nFileType=FT001_D\r\nHeaderRecords=REC001,REC001\r\n",
         "[FS001] HeaderRecords: lists REC001 twice"},
    };
    for (const Case& c : cases) {
        // All files are set back to a good state before the case overwrites one of them. In the
        // other order the case's own Viewer.ini or FoldStructs.ini would be lost, and without the
        // reset a fault of the previous round would remain.
        writeOwnFileTypes(viewer);
        writeConfig("Themes.ini", "[Base]\r\nThemes=Spring\r\n[Spring]\r\n" + theme);
        writeConfig(c.file, c.text);
        Result result = run({"check"});
        if (c.expected.empty()) {
            // A key of a record type the list does not name, as before; no marker problem.
            EXPECT_EQ(result.out.find("Marker: empty"), std::string::npos) << result.out;
            continue;
        }
        EXPECT_EQ(result.code, 1) << c.expected;
        EXPECT_NE(result.out.find(configFile(c.file) + " " + c.expected), std::string::npos) << result.out;
    }
}

TEST_F(CheckCommand, DelimitersThatReadAsNothingOrDifferently) {
    // Each first part carries its own line end, so the empty one leaves the key out altogether,
    // which must read the same as an empty value. Quotes around a value are taken off before it is
    // judged: "<tab>" in quotes is reported as <tab>. Token names depend on case, so <tab> and
    // <soh> are unknown, and an unknown token stands for its own characters: <0x0A> is six of
    // them.
    const std::pair<const char*, const char*> cases[] = {
        {"Delimiter=\r\n", "Delimiter: empty"},
        {"", "Delimiter: empty"},
        {"Delimiter=   \r\n", "Delimiter: white space only"},
        {"Delimiter= | \r\n", "Delimiter: the white space around '|' is trimmed"},
        {"Delimiter=<TAB >\r\n", "Delimiter: unknown token <TAB >"},
        {"Delimiter=\"<tab>\"\r\n", "Delimiter: unknown token <tab>"},
        {"Delimiter=\"\"\r\n", "Delimiter: empty"},
        {"Delimiter=<soh>\r\n", "Delimiter: unknown token <soh>"},
        {"Delimiter=<0x0A>\r\n", "Delimiter: unknown token <0x0A>: taken as its 6 characters (the tokens are <TAB>, "
                                  "<US>, <SOH> and <0xNN> for a byte other than 00, 0A and 0D)"},
        {"Delimiter=<0x00>\r\n", "Delimiter: unknown token <0x00>"},
        {"Delimiter=<0x1>\r\n", "Delimiter: unknown token <0x1>"},
    };
    for (const auto& [line, message] : cases) {
        writeOwnFileTypes(std::string("[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\n") + line +
                                      "RecordTypes=REC001\r\nREC001_Marker=.\r\n");
        Result result = run({"check"});
        EXPECT_EQ(result.code, 1) << line;
        EXPECT_NE(result.out.find(configFile("Viewer.ini") + " [FT001_D] " + message), std::string::npos)
            << line << result.out;
    }
    // The counterparts that must pass: hex digits may be lower case, a delimiter may have several
    // characters, and quotes keep white space that would otherwise be trimmed, as in " | " against
    // the bare form above. Exit code 0 rules out a problem anywhere else in the configuration too.
    for (const char* good : {"<TAB>", "<US>", "<SOH>", "<0x01>", "<0xfe>", "||", "::", "\" \"", "\" | \""}) {
        writeOwnFileTypes(std::string("[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\nDelimiter=") + good +
                                      "\r\nRecordTypes=REC001\r\nREC001_Marker=.\r\n");
        EXPECT_EQ(run({"check"}).code, 0) << good;
    }
}

// Slips that the files read without a word: each gives exactly one problem, at its key.
TEST_F(CheckCommand, SlipsTheReadersPassOverAreOneProblemEach) {
    const std::string viewer =
        "[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\nDelimiter=,\r\nRecordTypes=REC001,REC002,REC003\r\n"
        "REC001_Marker=^A\r\nREC001_FieldLabels=a,b\r\nREC002_Marker=^B\r\nREC003_Marker=^C\r\n";
    // Writes three structures, of which only FS001 gets the given end records. If all three had
    // them, one slip would be reported three times and the expected "1 problem" would not hold.
    // The parameter is taken by value because the loop overwrites it.
    auto fold = [](const std::string& count, std::string ends) {
        std::string text = "[Base]\r\nFoldStructCount=" + count + "\r\n";
        for (const char* section : {"FS001", "FS002", "FS003"}) {
            text += std::string("[") + section + "]\r\nFileType=FT001_D\r\nHeaderRecords=REC001\r\n" +
                    "REC001_EndRecords=" + ends + "\r\n";
            ends = "REC003";  // the slip in the first structure only
        }
        return text;
    };
    // The good values are record 0 and field 1, which is label b of REC001. A word in place of
    // either is read as 0, and record 0 and field 0 both exist, so the slip brings no second
    // problem about a missing record or field.
    auto extracts = [](const std::string& record, const std::string& field) {
        return "[T]\r\nFileType=FT001_D\r\nLineItemCount=1\r\n00_Record=" + record + "\r\n00_Field=" + field + "\r\n";
    };
    // REC4 and REC3 differ in the advice: REC003 exists, so REC3 gets "write REC003", while there
    // is no fourth type to suggest for REC4. The line end in those messages fixes where they stop.
    // The clean cases among the faults show that a Y or N value and two end records are accepted.
    const struct {
        std::string viewer, foldStructs, extracts;
        std::string message;  // empty: no problem
    } cases[] = {
        {viewer, fold("3", "REC003,REC002"), extracts("0", "1"), ""},
        {viewer, fold("3", "REC4"), extracts("0", "1"),
         "[FS001] REC001_EndRecords: REC4 is no record-type key of FT001_D (REC001 to REC003, exactly so): it "
         "closes no block\n"},
        {viewer, fold("3", "REC3"), extracts("0", "1"), "REC3 is no record-type key of FT001_D (REC001 to REC003, "
                                                         "exactly so): it closes no block; write REC003\n"},
        {viewer, fold("3", "rec003"), extracts("0", "1"), "rec003 is no record-type key"},
        {viewer, fold("ten", "REC003"), extracts("0", "1"),
         "[Base] FoldStructCount: 'ten' is no number: read as 0, so no fold structure is read"},
        {viewer, fold("3", "REC003"), extracts("GGA", "1"), "[T] 00_Record: 'GGA' is no number: read as 0"},
        {viewer, fold("3", "REC003"), extracts("0", "second"), "[T] 00_Field: 'second' is no number: read as 0"},
        {viewer + "REC002_LastFieldToEnd=yes\r\n", fold("3", "REC003"), extracts("0", "1"),
         "[FT001_D] REC002_LastFieldToEnd: 'yes' is neither Y nor N: read as N"},
        {viewer + "REC002_LastFieldToEnd=Y\r\n", fold("3", "REC003"), extracts("0", "1"), ""},
        {viewer + "REC002_ContinuesPrevious=yes\r\n", fold("3", "REC003"), extracts("0", "1"),
         "[FT001_D] REC002_ContinuesPrevious: 'yes' is neither Y nor N: read as N"},
        {viewer + "REC002_StrictFields=1\r\n", fold("3", "REC003"), extracts("0", "1"),
         "[FT001_D] REC002_StrictFields: '1' is neither Y nor N: read as N"},
        {viewer + "REC002_ContinuesPrevious=Y\r\nREC003_StrictFields=N\r\n", fold("3", "REC003"),
         extracts("0", "1"), ""},
        {viewer + "REC002_FieldLabels a,b\r\n", fold("3", "REC003"), extracts("0", "1"),
         "[FT001_D]: line 10 'REC002_FieldLabels a,b' has no '=': it is no key and is not read"},
    };
    // All three files are written anew in each round, so no slip carries over to the next case.
    for (const auto& c : cases) {
        writeConfig("Viewer.ini", c.viewer);
        writeConfig("FoldStructs.ini", c.foldStructs);
        writeConfig("Extracts.ini", c.extracts);
        Result result = run({"check"});
        const std::string summary = (c.message.empty() ? "0 problems in " : "1 problem in ") + (root_ / "config").string();
        EXPECT_NE(result.out.find(summary), std::string::npos) << c.message << "\n" << result.out;
        // For a clean case the message is empty and this search succeeds at once; the summary and
        // the exit code do the checking there.
        EXPECT_NE(result.out.find(c.message), std::string::npos) << c.message << "\n" << result.out;
        EXPECT_EQ(result.code, c.message.empty() ? 0 : 1) << c.message;
    }
}

// A line longer than the viewer reads (32,767 bytes with its line end) is counted apart, as
// the viewer and folding leave it unclassified; one byte less is classified.
TEST_F(CheckCommand, LinesLongerThanTheViewerReadsAreCountedApart) {
    writeOwnFileTypes("[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\nDelimiter=,\r\nRecordTypes=REC001\r\n"
                      "REC001_Label=Any\r\nREC001_Marker=^A\r\n");
    const fs::path file = write("long.csv", "A,1\r\nA" + std::string(32764, 'x') + "\r\nA" +
                                                 std::string(32765, 'x') + "\r\nA,4\n");
    // The type has no detection rule (ADFT_ keys), so it is named on the command line.
    Result result = run({"check", "--type", "FT001_D", file.string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find("  REC001 Any: 3 lines, first 1, 2, 4\n  no record type: 0 lines\n"
                              "  longer than 32,767 bytes with the line end (not classified): 1 line, first 3\n"
                              "0 problems in "),
              std::string::npos)
        << result.out;
    // The summary adds the overlong line to those without a record type, although the line "no
    // record type" above says 0. That is also why the exit code is 1 with no configuration
    // problem.
    EXPECT_NE(result.out.find("; 1 line of " + file.string() + " without a record type\n"), std::string::npos)
        << result.out;
}

// A quote of more than one character, or one that is the delimiter, quotes nothing.
TEST_F(CheckCommand, QuotesThatQuoteNothing) {
    // The outer pair of quotes is taken off first, so four quote marks leave two, which is more
    // than one character. The tab is written in quotes to keep it from being trimmed, and it is
    // compared with the byte that <TAB> stands for, not with the token's text.
    const std::pair<const char*, const char*> cases[] = {
        {"Delimiter=,\r\nQuote=\"\"\"\"\r\n", "Quote: '\"\"' is more than one character"},
        {"Delimiter=,\r\nQuote=ab\r\n", "Quote: 'ab' is more than one character"},
        {"Delimiter=,\r\nQuote=,\r\n", "Quote: ',' is the delimiter"},
        {"Delimiter=<TAB>\r\nQuote=\"\t\"\r\n", "Quote: '\t' is the delimiter"},
    };
    for (const auto& [lines, message] : cases) {
        writeOwnFileTypes(std::string("[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\n") + lines +
                          "RecordTypes=REC001\r\nREC001_Marker=.\r\n");
        Result result = run({"check"});
        EXPECT_EQ(result.code, 1) << lines;
        EXPECT_NE(result.out.find(configFile("Viewer.ini") + " [FT001_D] " + message), std::string::npos)
            << lines << result.out;
    }
    // A single quote mark has no partner to be taken off with and counts as one character. An
    // empty or absent Quote is accepted, whereas an empty Delimiter is a problem.
    for (const char* good : {"Quote=\"", "Quote='", "Quote=", "Quote=\"\"", ""}) {
        writeOwnFileTypes(std::string("[Base]\r\nFileTypes=FT001_D\r\n[FT001_D]\r\nDelimiter=,\r\n") + good +
                          "\r\nRecordTypes=REC001\r\nREC001_Marker=.\r\n");
        EXPECT_EQ(run({"check"}).code, 0) << good;
    }
}

// With a file: the lines of each record type and those no record type claims, counted, with
// their first line numbers; a typo'd entry gets no line.
TEST_F(CheckCommand, AFilesLinesAreCountedByRecordType) {
    writeOwnFileTypes(
                "[Base]\r\nFileTypes=FT001_BANK\r\n[FT001_BANK]\r\nFileLabel=Bank\r\nDelimiter=,\r\n"
                "ADFT_Line_01=1\r\nADFT_Regex_01=^01,\r\nRecordTypes=REC001,REC02,REC003\r\n"
                "REC001_Label=Header\r\nREC001_Marker=^01\r\nREC003_Label=Trailer\r\n"
                "REC003_Marker=^99\r\n");
    std::string text = "01,head\r\n";
    for (int i = 0; i < 8; ++i) text += "16,amount\r\n";
    text += "99,end\r\n";
    const fs::path file = write("bank.csv", text);
    Result result = run({"check", file.string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find("[FT001_BANK] RecordTypes: lists REC02, which has no keys"), std::string::npos);
    EXPECT_NE(result.out.find(file.string() + ": file type FT001_BANK (Bank)\n"
                                              "  REC001 Header: 1 line, first 1\n"
                                              "  REC02 REC02: 0 lines\n"
                                              "  REC003 Trailer: 1 line, first 10\n"
                                              "  no record type: 8 lines, first 2, 3, 4, 5, 6, ...\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("1 problem in " + (root_ / "config").string() + "; 8 lines of " + file.string() +
                              " without a record type\n"),
              std::string::npos)
        << result.out;
    // Named file type, standard input; errors as in every command.
    EXPECT_EQ(run({"check", "--type", "FT001_BANK", file.string()}).out, result.out);
    // The option is spelled --type above and --file-type here; both are accepted. The last of
    // these cases shows that naming a type makes sense only together with a data file.
    expectError(run({"check", (root_ / "missing.csv").string()}), "missing.csv: no such file");
    expectError(run({"check", "--file-type", "FT404", file.string()}), "unknown file type 'FT404'");
    expectError(run({"check", "a", "b"}), "one FILE only");
    expectError(run({"check", "--file-type", "FT001_BANK"}), "--file-type needs a FILE");
}

// A catastrophic marker that needs the engine (a back-reference) on a line it cannot match: the
// engine gives up, the line goes to the next record type, and check names the marker as a
// problem of the file.
TEST_F(CheckCommand, AMarkerTheEngineGivesUpOnIsAProblemOfTheFile) {
    writeOwnFileTypes("[Base]\r\nFileTypes=FT001_SLOW\r\n[FT001_SLOW]\r\nDelimiter=,\r\n"
                      "RecordTypes=REC001,REC002\r\nREC001_Label=Slow\r\nREC001_Marker=^(a+)+\\1$\r\n"
                      "REC002_Label=Rest\r\nREC002_Marker=.\r\n");
    const fs::path file = write("slow.csv", "aaaa\n" + std::string(5000, 'a') + "b\n");
    Result result = run({"check", "--file-type", "FT001_SLOW", file.string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.out.find("  REC001 Slow: 1 line, first 1\n  REC002 Rest: 1 line, first 2\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\n  FT001_SLOW REC001 (Slow): "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("too costly"), std::string::npos) << result.out;
    // One problem comes from reading the pattern, the other from running it on this file; a check
    // without the file could report only the first.
    EXPECT_NE(result.out.find("2 problems in "), std::string::npos) << result.out;  // nested quantifiers too
}

// The two shapes whose backtracking costs the engine its whole budget on every long line run in
// the automaton: every line gets its true record type and no marker gives up.
TEST_F(CheckCommand, OverlappingAlternationAndCountedDotStarClassifyEveryLine) {
    writeOwnFileTypes("[Base]\r\nFileTypes=FT001_SLOW\r\n[FT001_SLOW]\r\nDelimiter=,\r\n"
                      "RecordTypes=REC001,REC002,REC003\r\nREC001_Label=As\r\nREC001_Marker=(a|aa)+$\r\n"
                      "REC002_Label=Eleven\r\nREC002_Marker=(.*?,){11}P\r\nREC003_Label=Rest\r\nREC003_Marker=.\r\n");
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += std::string(3000, 'a') + (i % 2 ? "b\n" : "\n");
        text += std::string(3000, ',') + (i % 2 ? "Q\n" : "P\n");
    }
    const fs::path file = write("slow.csv", text);
    Result result = run({"check", "--file-type", "FT001_SLOW", file.string()});
    EXPECT_NE(result.out.find("  REC001 As: 100 lines, first 1, 5, 9, 13, 17, ...\n"
                              "  REC002 Eleven: 100 lines, first 2, 6, 10, 14, 18, ...\n"
                              "  REC003 Rest: 200 lines, first 3, 4, 7, 8, 11, ...\n  no record type: 0 lines\n"),
              std::string::npos)
        << result.out;
    // Searched in the whole output: giving up on even one of the 400 lines would print this text.
    EXPECT_EQ(result.out.find("too costly"), std::string::npos) << result.out;
    // The risk analysis names both shapes all the same: detection rules run on the engine.
    EXPECT_NE(result.out.find("alternation with overlapping branches inside the repetition (a|aa)+"),
              std::string::npos);
    EXPECT_NE(result.out.find("a .* inside the counted repetition (.*?,){11}"), std::string::npos);
}

// An empty result from patternRisk means that the pattern is not considered risky; otherwise it
// holds the reason. Only that difference is tested here, while the wording of several reasons is
// tested through check above.
TEST(PatternRisk, NamesTheShapesWhoseBacktrackingExplodes) {
    // Many entries are near pairs that mark a boundary. (a|aa)+ is risky because four letters a
    // can be split in five ways, and the number grows with the length; (a|b)+ has one way only.
    // (.*?,){11} is risky because the dot also matches the comma, so each round can end at many
    // places, whereas \d* in the same position cannot pass a comma. An x between two equal groups
    // separates them, so the second no longer follows the first directly.
    const std::pair<const char*, bool> cases[] = {
        {"^(a+)+$", true},
        {"^16,([0-9A-Z. ]+,?)+$", true},
        {"(x*y)*", true},
        {"((ab)+c)+", true},
        {"(a+){2,}", true},
        {"(a+){2,5}", false},        // bounded: a power of the length at most
        {"^L(\\t\\d+){3}", false},
        {"(?:a|b)*(?:a|b)*c", true},
        {"^HDR\\|Apollo", false},
        {"^(MSN|CRW)\\|", false},
        {"^(a+)?$", false},          // optional, not repeated
        {"^(ab){3}", false},         // repeated a fixed number of times, nothing unbounded inside
        {"^[(a+)+]", false},         // a character class
        {"^\\(a+\\)+", false},       // escaped parentheses
        {"^.*,.*,.*$", false},
        {"(?:a|b)*x(?:a|b)*", false},
        {"(a|aa)+$", true},          // overlapping branches, repeated
        {"(?:\\d|\\w)*,", true},
        {"(a|b)+$", false},          // branches that never start alike
        {"(HDR|TRL){2}", false},
        {"(a|ab)?", false},          // not repeated
        {"(.*?,){11}P", true},       // a .* inside a counted repetition
        {"(x(.+);){2,}", true},
        {"(.*,){1}", false},
        {"(\\d*,){11}P", false},
    };
    for (const auto& [pattern, risky] : cases) EXPECT_EQ(!patternRisk(pattern).empty(), risky) << pattern;
}

}  // namespace
