// Data validation of whole documents: field expressions (whole match), strict field counts,
// and control totals of fold blocks, on small fixtures whose errors are listed exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folding/DocumentValidator.h"
#include "document/TestRecordType.h"
#include "headless/MemoryDocument.h"
#include "model/ExactDecimal.h"

namespace {

// "FILE:LINE:COLUMN"-like lines of every error, 1-based, as the command line prints them.
std::vector<std::string> errorsOf(DocumentValidator& validator, const std::string& text) {
    MemoryDocument document(text);
    std::vector<std::string> lines;
    validateDocument(document.editor(), validator, [&](const DataError& error) {
        lines.push_back(std::to_string(error.line + 1) + ":" + std::to_string(error.column + 1) + ": " +
                        error.recordTypeLabel + " \"" + error.fieldLabel + "\": " + error.problem);
        return true;
    });
    return lines;
}

using Lines = std::vector<std::string>;

TEST(FieldValidatorTest, ValidationIsAWholeMatchOfTheFieldTypesExpression) {
    const std::vector<RecordTypeInfo> types = {
        recordType("REC001", "D", L"Detail", {L"Tag", L"When:Date", L"Note:Free", L"Opt:OptDate", L"Name:Word"})};
    const FieldValidator validator(
        types, {{L"Date", "\\d{8}"}, {L"OptDate", "(\\d{8})?"}, {L"Word", "^\\w+$"}, {L"Unused", "x"}});
    struct Row {
        std::size_t field;
        const char* text;
        bool valid;
    };
    const Row rows[] = {
        {1, "20261231", true},   {1, "2026123", false},   {1, "20261231x", false}, {1, "x20261231", false},
        {1, "", false},          {3, "", true},           {3, "20261231", true},   {3, "2026", false},
        {2, "anything", true},   {2, "", true},  // a field type without a validation
        {0, "", true},                           // a label without a field type
        {4, "abc_1", true},      {4, "ab c", false},      // anchors written by the user
        {4, "\xC3\xA9t\xC3\xA9", false},                  // \w is ASCII: UTF-8 letters do not match
        {9, "beyond the labels", true},
    };
    for (const Row& row : rows) {
        const std::optional<std::string> problem = validator.problemAt(0, row.field, row.text);
        EXPECT_EQ(!problem.has_value(), row.valid) << "field " << row.field << " \"" << row.text << "\"";
    }
    EXPECT_EQ(validator.problemAt(0, 1, "1"), std::optional<std::string>("Invalid: does not match \\d{8}"));
    EXPECT_EQ(validator.problemAt(1, 1, "1"), std::nullopt);  // no such record type
    EXPECT_TRUE(validator.regexProblems().empty());
}

TEST(FieldValidatorTest, UTF8ContentMatchesByteForByte) {
    const std::vector<RecordTypeInfo> types = {recordType("REC001", "D", L"D", {L"Tag", L"City:City"})};
    const FieldValidator validator(types, {{L"City", "(Z\xC3\xBCrich|Gen\xC3\xA8ve)"}});
    EXPECT_FALSE(validator.problemAt(0, 1, "Z\xC3\xBCrich"));
    EXPECT_TRUE(validator.problemAt(0, 1, "Zurich"));
    EXPECT_TRUE(validator.problemAt(0, 1, "Gen\xC3\xA8ve "));
}

TEST(FieldValidatorTest, AnExpressionThatDoesNotCompileValidatesNothingAndIsReportedOnce) {
    const std::vector<RecordTypeInfo> types = {
        recordType("REC001", "D", L"D", {L"A:Bad", L"B:Bad", L"C:Nested", L"D:Engine"})};
    const FieldValidator validator(types, {{L"Bad", "(\\d+"}, {L"Nested", "(a+)+b"}, {L"Engine", "(a+)+(?=b)"}});
    EXPECT_FALSE(validator.validates(0, 0));
    EXPECT_FALSE(validator.problemAt(0, 1, "x"));
    ASSERT_EQ(validator.regexProblems().size(), 1u);
    EXPECT_EQ(validator.regexProblems()[0].fieldType, L"Bad");
    // Nested quantifiers of the regular subset run on the automaton: a long field that does
    // not match is refused at once, and nothing is given up.
    const std::string as(5000, 'a');
    EXPECT_TRUE(validator.problemAt(0, 2, as));
    EXPECT_FALSE(validator.problemAt(0, 2, as + "b"));
    EXPECT_EQ(validator.regexProblems().size(), 1u);
    // Outside the subset the engine matches, within its budget: never a hang; the field counts
    // as invalid and the expression is reported.
    EXPECT_TRUE(validator.problemAt(0, 3, as));
    ASSERT_EQ(validator.regexProblems().size(), 2u);
    EXPECT_EQ(validator.regexProblems()[1].fieldType, L"Engine");
}

TEST(DocumentValidatorTest, StrictRecordTypesReportTheFirstMissingOrSurplusField) {
    LoadedFileType table("FT", {recordType("REC001", "S", L"Strict", {L"Tag", L"A", L"B"}),
                                recordType("REC002", "L", L"Loose", {L"Tag", L"A"})});
    table.recordTypes[0].strictFields = true;
    DocumentValidator validator(table, ",", FieldValidator(table.recordTypes, {}), {});
    EXPECT_EQ(errorsOf(validator, "S,1,2\nS,1\nS,1,2,3,4\nS\nL\nL,1,2,3\nS,1,\n"),
              (Lines{"2:4: Strict \"B\": Field count: 2 fields, 3 expected",
                     "3:7: Strict \"F4\": Field count: 5 fields, 3 expected",
                     "4:2: Strict \"A\": Field count: 1 field, 3 expected"}));
}

// Fields are validated as a reader gets them: without their quotes, without the record end;
// a last field that runs to the line's end has no surplus; a record continued on the next
// line inside a quote is checked on its first line only.
TEST(DocumentValidatorTest, QuotedFieldsRecordEndsAndLastFieldsToTheEnd) {
    LoadedFileType table("FT", {recordType("REC001", "Q", L"Quoted", {L"Tag", L"When:Date", L"Text"}),
                                recordType("REC002", "T", L"Tail", {L"Tag", L"When:Date", L"Rest"})});
    table.recordTypes[0].strictFields = true;
    table.recordTypes[1].strictFields = true;
    table.recordTypes[1].lastFieldToEnd = true;
    table.quote = '"';
    table.recordEnd = "/";
    DocumentValidator validator(table, ",", FieldValidator(table.recordTypes, {{L"Date", "\\d{8}"}}), {});
    EXPECT_EQ(errorsOf(validator, "Q,\"20261231\",\"a, b\"/\n"
                                  "Q,\"2026\",x\n"
                                  "Q,20261231,\"open\n"
                                  "2026,x,y,z\"\n"
                                  "T,20261231,a,b,c/\n"
                                  "Q,20261231,x,y/\n"),
              (Lines{"2:3: Quoted \"When:Date\": Invalid: does not match \\d{8}",
                     "6:14: Quoted \"F4\": Field count: 4 fields, 3 expected"}));
}

// File 1 > group 2 > account 3 > detail 4, trailers 5 (account), 6 (group), 7 (file).
// The account trailer checks amounts of details and the header, the group trailer sums the
// account trailers, the file trailer counts with mod and sums with mod.
LoadedFileType nestedTypes() {
    return LoadedFileType(
        "FT", {recordType("REC001", "1", L"File", {L"Tag", L"Id"}),
               recordType("REC002", "2", L"Group", {L"Tag"}),
               recordType("REC003", "3", L"Account", {L"Tag", L"Opening"}),
               recordType("REC004", "4", L"Detail", {L"Tag", L"Amount"}),
               recordType("REC005", "5", L"AccountEnd", {L"Tag", L"Total", L"Details", L"Lines"}),
               recordType("REC006", "6", L"GroupEnd", {L"Tag", L"Total", L"Accounts", L"Lines"}),
               recordType("REC007", "7", L"FileEnd", {L"Tag", L"Total", L"Groups", L"Lines", L"Hash"})});
}

std::vector<BlockChecks> nestedBlocks() {
    auto block = [](int number, int priority, const wchar_t* ends, const char* checks) {
        AppliedFoldBlock applied{number, priority, false, ends, checks};
        return BlockChecks{applied, parseControlChecks(checks)};
    };
    return {block(1, 1, L"REC007", "F2=sum(REC006.F2); F3=count(REC002); F4=count(*) mod 10^1; F5=sum(REC001.F2,REC004.F2) mod 10^2"),
            block(2, 2, L"REC006", "F2=sum(REC005.F2),F3=count(REC003),F4=count(*)"),
            block(3, 3, L"REC005", "F2 = SUM(REC003.F2, REC004.F2), F3 = count(REC004), F4 = count(*)")};
}

TEST(DocumentValidatorTest, ControlTotalsOfNestedBlocks) {
    const LoadedFileType table = nestedTypes();
    DocumentValidator validator(table, ",", {}, nestedBlocks());
    const std::string good =
        "1,100\n"
        "2\n"
        "3,1.5\n4,10.25\n4,-0.75\n5,11.00,2,4\n"
        "3,0\n4,7\n5,7,1,3\n"
        "6,18.0,2,9\n"
        "2\n3,\n5,0,0,2\n6,0,1,4\n"
        "7,18,2,5,17\n";  // 15 lines: 5 mod 10; (100 + 10.25 - 0.75 + 7) mod 100 = 16.5
    EXPECT_EQ(errorsOf(validator, good),
              (Lines{"15:10: FileEnd \"Hash\": Control total F5=sum(REC001.F2,REC004.F2) mod 10^2: 16.50 expected, 17 found"}));
    std::string fixed = good;
    fixed.replace(fixed.size() - 3, 2, "16.50");
    EXPECT_EQ(errorsOf(validator, fixed), Lines{});

    const std::string broken =
        "1,100\n"
        "2\n"
        "3,1.5\n4,10.25\n4,x\n5,11.00,2,4\n"
        "3,0\n4,7\n5,7.01,2,3\n"
        "6,18.0,2,9\n"
        "7,18,1,1,16.5\n";
    EXPECT_EQ(errorsOf(validator, broken),
              (Lines{"6:3: AccountEnd \"Total\": Control total F2 = SUM(REC003.F2, REC004.F2): Detail \"Amount\" on "
                     "line 5 is not a number: \"x\"",
                     "9:3: AccountEnd \"Total\": Control total F2 = SUM(REC003.F2, REC004.F2): 7.00 expected, 7.01 found",
                     "9:8: AccountEnd \"Details\": Control total F3 = count(REC004): 1 expected, 2 found",
                     "10:3: GroupEnd \"Total\": Control total F2=sum(REC005.F2): 18.01 expected, 18.0 found",
                     "11:10: FileEnd \"Hash\": Control total F5=sum(REC001.F2,REC004.F2) mod 10^2: Detail \"Amount\" "
                     "on line 5 is not a number: \"x\""}));
}

}  // namespace

namespace {

TEST(DocumentValidatorTest, ABlockWithChecksClosedWithoutItsEndRecordIsAnError) {
    const LoadedFileType table = nestedTypes();
    DocumentValidator validator(table, ",", {}, nestedBlocks());
    // The second account is closed by the group header; the group and the file by the end.
    EXPECT_EQ(errorsOf(validator, "1,0\n2\n3,1\n4,1\n5,2,1,3\n3,1\n2\n6,0,0,2\n"),
              (Lines{"6:1: Account \"\": Control totals: the block has no end record (closed by line 7)",
                     "2:1: Group \"\": Control totals: the block has no end record (closed by line 7)",
                     "1:1: File \"\": Control totals: the block has no end record (the document ends)"}));
}

TEST(ControlCheckTest, ParsesEveryFormAndNamesTheFirstFault) {
    const ControlCheckList list = parseControlChecks(" F2=count(REC001, rec002) ; f3 = COUNT( * ) mod 10^4,"
                                                     "F10=sum(REC003.F2,REC004.F11)mod 10 ^ 10 ");
    ASSERT_TRUE(list.ok()) << list.error;
    ASSERT_EQ(list.checks.size(), 3u);
    EXPECT_EQ(list.checks[0].kind, ControlCheck::Kind::Count);
    EXPECT_EQ(list.checks[0].recordTypeNumbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.checks[0].text, "F2=count(REC001, rec002)");
    EXPECT_EQ(list.checks[1].kind, ControlCheck::Kind::CountAll);
    EXPECT_EQ(list.checks[1].modPower, 4);
    EXPECT_EQ(list.checks[2].field, 10u);
    EXPECT_EQ(list.checks[2].sumFields,
              (std::vector<ControlCheck::FieldRef>{{3, 2}, {4, 11}}));
    EXPECT_EQ(list.checks[2].modPower, 10);
    EXPECT_TRUE(parseControlChecks("   ").ok());
    EXPECT_TRUE(parseControlChecks("").checks.empty());

    const std::pair<const char*, const char*> faults[] = {
        {"F2=cuont(REC001)", "position 4: expected count(...) or sum(...)"},
        {"F0=count(*)", "position 2: expected a field number from 1 after F"},
        {"F2 count(*)", "position 4: expected \"=\""},
        {"F2=count(REC001", "position 16: expected \",\" or \")\" in count(...)"},
        {"F2=count()", "position 10: expected a record type key such as REC003"},
        {"F2=sum(REC001)", "position 14: expected \".F<field>\" after the record type in sum(...)"},
        {"F2=sum(REC001.F)", "position 16: expected a field F1, F2, ... after \".\" in sum(...)"},
        {"F2=count(*) mod 100", "position 17: expected 10^N after mod"},
        {"F2=count(*) mod 10^0", "position 20: expected a power from 1 to 30 in mod 10^N"},
        {"F2=count(*) F3=count(*)", "position 13: expected \",\" or \";\" between checks"},
        {"F2=count(*),", "position 13: expected F<field>="},
    };
    for (const auto& [text, error] : faults) {
        const ControlCheckList parsed = parseControlChecks(text);
        EXPECT_EQ(parsed.error, error) << text;
        EXPECT_TRUE(parsed.checks.empty()) << text;
    }
}

TEST(ExactDecimalTest, ParsesComparesAndSumsWithoutRounding) {
    const std::pair<const char*, const char*> same[] = {
        {"1.50", "1.5"}, {"+7", "7.000"}, {" -0.0 ", "0"}, {".5", "0.50"}, {"007", "7"}};
    for (const auto& [a, b] : same) {
        ASSERT_TRUE(ExactDecimal::parse(a) && ExactDecimal::parse(b)) << a << " " << b;
        EXPECT_EQ(*ExactDecimal::parse(a), *ExactDecimal::parse(b)) << a << " " << b;
    }
    for (const char* text : {"", " ", "1,5", "1.2.3", "--1", "1e3", "0x10", "12a", ".", "+", "1 2", "12/"})
        EXPECT_FALSE(ExactDecimal::parse(text)) << text;
    // A tenth is no binary fraction: ten million of 0.01 sum to exactly 100000.
    ExactDecimal sum;
    const ExactDecimal cent = *ExactDecimal::parse("0.01");
    for (int i = 0; i < 10'000'000; ++i) sum += cent;
    EXPECT_EQ(sum.text(), "100000.00");
    EXPECT_EQ(ExactDecimal::parse("-123456789012.345")->mod10(3).text(), "987.655");
    EXPECT_EQ(ExactDecimal::parse("98765432109876543210")->mod10(10).text(), "9876543210");
    EXPECT_EQ(ExactDecimal::parse("-3.5")->text(2), "-3.50");
    ExactDecimal huge = *ExactDecimal::parse(std::string(38, '9'));
    huge += ExactDecimal::fromInteger(1);
    EXPECT_TRUE(huge.overflowed());
    EXPECT_FALSE(huge == huge);
}

}  // namespace

namespace {

// A batch of BAI2-like details whose 88 lines continue the detail above: the detail is strict
// and counted across its lines, while control totals count lines as the fold blocks classify
// them (count(*) every line of the block, count(REC002) the detail lines, not their 88s).
TEST(DocumentValidatorTest, ContinuationLinesAreOneRecordForFieldsAndLinesForControlTotals) {
    LoadedFileType table("FT", {recordType("REC001", "H", L"Head", {L"Tag"}),
                                recordType("REC002", "16", L"Detail", {L"Code", L"Type", L"Amount", L"Text"}),
                                recordType("REC003", "88", L"Continuation", {L"Code"}),
                                recordType("REC004", "T", L"Trailer", {L"Tag", L"Lines", L"Details", L"Sum"})});
    table.recordTypes[1].strictFields = true;
    table.recordTypes[2].continuesPrevious = true;
    const char* checks = "F2=count(*),F3=count(REC002),F4=sum(REC002.F3)";
    DocumentValidator validator(
        table, ",", FieldValidator(table.recordTypes, {}),
        {BlockChecks{AppliedFoldBlock{1, 1, false, L"REC004", checks}, parseControlChecks(checks)}});
    EXPECT_EQ(errorsOf(validator, "H\n16,1,5,\n88,A\n16,2,\n88,7\n88,B\nT,7,2,5\n"), Lines{});
    EXPECT_EQ(errorsOf(validator, "H\n16,1,5,\n88,A\n16,2\nT,5,2,5\n"),
              (Lines{"4:5: Detail \"Amount\": Field count: 2 fields, 4 expected"}));
    // The last line of the document is checked too, and then the block it leaves open.
    EXPECT_EQ(errorsOf(validator, "H\n16,1,5,\n88"),
              (Lines{"3:3: Detail \"Text\": Field count: 3 fields, 4 expected",
                     "1:1: Head \"\": Control totals: the block has no end record (the document ends)"}));
}

}  // namespace
