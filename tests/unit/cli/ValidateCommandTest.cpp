// tavrel check FILE with field validations, strict field counts and control totals: the BAI2
// example's file, account, group and file trailers (with a hash total of the accounts) on a correct and a broken file, the error
// list's limit, and the configuration checks of the new keys.
#include <gtest/gtest.h>

#include <string>

#include "cli/TavrelFixture.h"

namespace {

using namespace tavrel_test;

// The path of the source tree is compiled in, so the tests find the example whatever folder they
// run from. The last test searches its FoldStructs.ini for exact texts, so a change there can
// break that test.
const fs::path kBai2Config = fs::path(TAVREL_SOURCE_DIR) / "tests/unit/cli/data/bai2-totals";

class ValidateCommand : public TavrelFixture {
protected:
    void SetUp() override {
        TavrelFixture::SetUp();
        // The base class's SetUp has to run first: copy_file needs the config folder to be there
        // and throws otherwise. With overwrite_existing the BAI2 files replace files of the same
        // name instead of failing.
        for (const char* name : {"Viewer.ini", "FieldTypes.ini", "FoldStructs.ini"})
            fs::copy_file(kBai2Config / name, root_ / "config" / name, fs::copy_options::overwrite_existing);
        // Left empty, so that no extract definitions add to what the check reports.
        write("config/Extracts.ini", "");
    }
    // The lines of standard output that name the data file.
    static std::string errorLines(const std::string& out, const std::string& file) {
        std::string lines;
        std::size_t at = 0;
        while (at < out.size()) {
            // On a last line without a line end, end is npos; end - at is then still larger than
            // what is left, and substr stops at the end of the text.
            const std::size_t end = out.find('\n', at);
            const std::string line = out.substr(at, end - at);
            // The line that reports the file type starts with the file's name too but is no error,
            // so it is left out.
            if (line.starts_with(file + ":") && line.find(": file type ") == std::string::npos) lines += line + "\n";
            at = end == std::string::npos ? out.size() : end + 1;
        }
        return lines;
    }
};

// The totals balance: account 111 has 1000 + 250.50 - 50.5 = 1200 over 4 lines, its own 03 and 49
// included, and account 222 has 0 over 2. The group has 1200, 2 accounts and 8 lines; the file has
// 1200, 1 group, 10 lines and the hash total 111 + 222 = 333. The sum is written 1200.00, 1200 and
// 1200.0, so totals compared as text would fail.
const char* kGood =
    "01,BANK,CUST,261231,0800,7/\n"
    "02,CUST,BANK,1,261231/\n"
    "03,111,EUR,010,1000/\n"
    "16,195,250.50,0,R1,rent/\n"
    "16,495,-50.5,0,R2,fee/\n"
    "49,+1200.00,4/\n"
    "03,222,EUR,010,0/\n"
    "49,0,2/\n"
    "98,1200,2,8/\n"
    "99,1200.0,1,10,333/\n";

TEST_F(ValidateCommand, ACorrectFileHasNoDataErrors) {
    const fs::path file = write("good.bai", kGood);
    const Result result = run({"check", file.string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_EQ(errorLines(result.out, file.string()), "");
    // A count of 0 here also shows that all ten lines were given a record type.
    EXPECT_TRUE(result.out.ends_with("; 0 lines of " + file.string() + " without a record type; 0 data errors\n"))
        << result.out;
}

TEST_F(ValidateCommand, EachErrorIsOneLineWithItsPlace) {
    const fs::path file = write("bad.bai",
                                "01,BANK,CUST,2612310,0800,7/\n"    // 1: a date of 7 digits
                                "02,CUST,BANK,1,261231/\n"
                                "03,111,EUR,010,1000/\n"
                                "16,195,250.5O,0,R1,rent/\n"        // 4: a letter O in the amount
                                "16,495,-50.5,0,R2,fee/\n"
                                "49,+1200.00,4/\n"                  // 6: the amount above is no number
                                "03,222,EUR,010,7/\n"
                                "49,0,2,extra/\n"                   // 8: 7 missing; a surplus field
                                "98,1200,2,8/\n"
                                "99,1200.0,2,10,333/\n");               // 10: one group, not two
    const Result result = run({"check", file.string()});
    EXPECT_EQ(result.code, 1) << result.out << result.err;
    const std::string f = file.string();
    EXPECT_EQ(errorLines(result.out, f),
              f + ":1:14: File header \"Created:BankDate\": Invalid: does not match \\d{6}\n" +
              f + ":4:8: Transaction \"Amount:Amount\": Invalid: does not match [+-]?\\d+(\\.\\d+)?\n" +
              f + ":6:4: Account trailer \"Control total:Amount\": Control total F2=sum(REC003.F5,REC004.F3): "
                  "Transaction \"Amount:Amount\" on line 4 is not a number: \"250.5O\"\n" +
              f + ":8:8: Account trailer \"F4\": Field count: 4 fields, 3 expected\n" +
              f + ":8:4: Account trailer \"Control total:Amount\": Control total F2=sum(REC003.F5,REC004.F3): "
                  "7 expected, 0 found\n" +
              f + ":10:11: File trailer \"Groups\": Control total F3=count(REC002): 1 expected, 2 found\n");
    EXPECT_TRUE(result.out.ends_with("; 6 data errors\n")) << result.out;
}

TEST_F(ValidateCommand, TheListStopsAtMaxErrorsAndCountsTheRest) {
    std::string text;
    // Each line has the amount "x" and so gives one error, which makes line and error numbers the
    // same.
    for (int i = 0; i < 5000; ++i) text += "16,195,x,0,R,t/\n";
    const fs::path file = write("every.bai", text);
    // The file type is named because the text has no file header, only transactions.
    Result result = run({"check", file.string(), "--file-type", "FT001_BAI2"});
    EXPECT_EQ(result.code, 1);
    std::string f = file.string();
    std::string lines = errorLines(result.out, f);
    // Without --max-errors 100 errors are listed; the line with the number of the rest makes 101.
    // That line starts with the file's name and so passes errorLines too.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 101) << lines.substr(0, 500);
    EXPECT_NE(lines.find(f + ":100:8: Transaction"), std::string::npos);
    EXPECT_NE(lines.find(f + ": 4900 more data errors not listed\n"), std::string::npos);
    EXPECT_TRUE(result.out.ends_with("; 5000 data errors\n"));

    // A limit of 0 lists nothing but still counts all errors; it does not mean "no limit".
    result = run({"check", file.string(), "--file-type", "FT001_BAI2", "--max-errors", "0"});
    EXPECT_EQ(errorLines(result.out, f), f + ": 5000 more data errors not listed\n");
    expectError(run({"check", file.string(), "--max-errors", "-1"}), "--max-errors needs a number");
}

TEST_F(ValidateCommand, TheConfigurationCheckNamesBadValidationsAndChecks) {
    // One bad validation of each kind: a group that is not closed, a repeat inside a repeat, and a
    // field type without a style.
    write("config/FieldTypes.ini",
          "[Styles]\r\nBankDate=FCF0E3 8A4F0B 00\r\nAmount=E8F5E9 1B5E20 00\r\n\r\n"
          "[Validations]\r\nBankDate=(\\d{6}\r\nAmount=([0-9]+,?)+\r\nGone=x\r\n");
    std::string fold = read(kBai2Config / "FoldStructs.ini");
    // Each search text must be in the example: find would otherwise give npos and replace would
    // throw. The lengths 16, 16 and 14 are those of the search texts, and only the first match is
    // changed.
    fold.replace(fold.find("F3=count(REC002)"), 16, "F3=cuont(REC002)");
    fold.replace(fold.find("F3=count(REC003)"), 16, "F3=count(REC009)");
    fold.replace(fold.find("sum(REC003.F5,"), 14, "sum(REC003.F9,");
    // The added line belongs to the last section of the file, which has to be FS001 for the
    // message expected below.
    fold += "REC002_Checks=F9=count(*)\r\n";
    write("config/FoldStructs.ini", fold);
    const Result result = run({"check"});
    EXPECT_EQ(result.code, 1);
    const std::string ft = (root_ / "config" / "FieldTypes.ini").string();
    const std::string fs = (root_ / "config" / "FoldStructs.ini").string();
    // Each text is searched for by itself, so the order of the messages is free, and the details
    // after "does not compile: " and "on a long line: " are not tied down.
    for (const std::string& line : {
             ft + " [Validations] BankDate: does not compile: ",
             ft + " [Validations] Amount: can take time without bound on a long line: ",
             ft + " [Validations] Gone: field type Gone does not exist in [Styles]: the validation is never applied",
             fs + " [FS001] REC001_Checks: does not parse: position 22: expected count(...) or sum(...)",
             fs + " [FS001] REC002_Checks: F3=count(REC009): REC009 is no record type of FT001_BAI2",
             fs + " [FS001] REC003_Checks: F2=sum(REC003.F9,REC004.F3): REC003 has 5 labelled fields, not F9",
             fs + " [FS001] REC002_Checks: a second key of this name",
         })
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
}

}  // namespace
