// tavrel guess: the proposed section as printed (ready to paste, a comment per guess) and
// appended with --add; either way the file type then detects and claims every line of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TavrelFixture.h"
#include "config/Utf16Bytes.h"

namespace {

using namespace tavrel_test;

class GuessCommand : public TavrelFixture {};

const std::string kOrder =
    "ISA*00*          *00*          *ZZ*SENDERID       *ZZ*RECEIVERID     *230615*1200*U*00401*000000001*0*P*>~\r\n"
    "GS*PO*SENDERID*RECEIVERID*20230615*1200*1*X*004010~\r\n"
    "ST*850*0001~\r\n"
    "PO1*1*10*EA*9.95**VP*WIDGET-A~\r\n"
    "PO1*2*5*EA*19.50**VP*WIDGET-B~\r\n"
    "SE*4*0001~\r\n"
    "GE*1*1~\r\n"
    "IEA*1*000000001~\r\n";

// The lines of text that start with prefix.
int countLines(const std::string& text, const std::string& prefix) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text.compare(at, prefix.size(), prefix) == 0) ++count;
        if (text.find('\n', at) == std::string::npos) break;
    }
    return count;
}

TEST_F(GuessCommand, PrintsACommentedSectionThatPastedByHandDetectsAndClaimsEveryLine) {
    const fs::path file = write("order-850.x12", kOrder);
    const Result result = run({"guess", file.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.err.empty());
    // After the eight installed file types, as the ninth; a comment before each guessed key.
    EXPECT_NE(result.out.find("Add FT011_ORDER_850 to FileTypes under [Base]"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n[FT011_ORDER_850]\n"), std::string::npos);
    for (const char* key : {"FileLabel=", "Delimiter=", "FileTheme=", "ADFT_Line_01=", "RecordTypes="}) {
        const std::size_t at = result.out.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t previous = result.out.rfind('\n', at - 1);
        EXPECT_EQ(result.out.compare(previous + 1, 2, "; "), 0) << key;
    }
    EXPECT_NE(result.out.find("\nDelimiter=*\n"), std::string::npos);
    EXPECT_NE(result.out.find("\nREC004_Marker=^PO1\\*\n"), std::string::npos);
    EXPECT_EQ(result.out.find('\r'), std::string::npos);

    // Pasted as the output says: the section at the end, its name at the end of FileTypes.
    std::string viewer = read(root_ / "config" / "Viewer.ini");
    const std::size_t listEnd = viewer.find("\r\n", viewer.find("FileTypes="));
    viewer.insert(listEnd, ",FT011_ORDER_850");
    write("config/Viewer.ini", viewer + "\r\n" + result.out);
    EXPECT_EQ(run({"detect", file.string()}).out, "FT011_ORDER_850\torder 850\n");
    const Result check = run({"check", file.string()});
    EXPECT_EQ(check.code, 0) << check.out;
}

TEST_F(GuessCommand, AddAppendsAfterABackupAndListsTheSection) {
    const fs::path file = write("order-850.x12", kOrder);
    ASSERT_EQ(run({"detect", file.string()}).code, 1);  // nothing describes it yet
    const std::string before = read(root_ / "config" / "Viewer.ini");
    const Result added = run({"guess", "--add", file.string()});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_NE(added.out.find("added [FT011_ORDER_850] to "), std::string::npos) << added.out;
    const std::string after = read(root_ / "config" / "Viewer.ini");
    const std::string list = before.substr(before.find("FileTypes="), before.find("\r\n", before.find("FileTypes=")) -
                                                                          before.find("FileTypes="));
    EXPECT_NE(after.find(list + ",FT011_ORDER_850\r\n"), std::string::npos);
    const std::size_t rest = before.find("\r\n", before.find("FileTypes="));
    EXPECT_TRUE(after.compare(after.find("\r\n", after.find("FileTypes=")), before.size() - rest, before, rest) == 0)
        << "every other line as it was";
    EXPECT_EQ(countLines(after, "[FT011_ORDER_850]"), 1);
    ASSERT_TRUE(fs::exists(root_ / "config" / "Backup"));
    int backups = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "config" / "Backup")) {
        EXPECT_TRUE(read(entry.path()) == before);
        ++backups;
    }
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(run({"detect", file.string()}).out, "FT011_ORDER_850\torder 850\n");
    EXPECT_EQ(run({"check", file.string()}).code, 0);

    // A second time: a file type of its own under the next free name.
    ASSERT_EQ(run({"guess", "--add", file.string()}).code, 0);
    const std::string twice = read(root_ / "config" / "Viewer.ini");
    EXPECT_NE(twice.find(",FT011_ORDER_850,FT012_ORDER_850\r\n"), std::string::npos);
    EXPECT_EQ(countLines(twice, "[FT012_ORDER_850]"), 1);
}

// --add is the one command that writes: a missing Viewer.ini is seeded first and a UTF-16 one
// made plain UTF-8 (with a backup), so the section is added to the whole file in one encoding.
TEST_F(GuessCommand, AddSeedsAMissingViewerIniAndCleansUpAMarkedOneFirst) {
    const fs::path file = write("order-850.x12", kOrder);
    const std::string defaults = read(kInstall / "default_Viewer.ini");
    std::u16string wide(defaults.begin(), defaults.end());
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "UTF-16" : "missing");
        fs::remove_all(root_ / "config");
        fs::create_directories(root_ / "config");
        if (marked) write("config/Viewer.ini", utf16Bytes(wide, false));
        const Result added = run({"guess", "--add", file.string()});
        ASSERT_EQ(added.code, 0) << added.err;
        const std::string after = read(root_ / "config" / "Viewer.ini");
        EXPECT_TRUE(after.starts_with(defaults.substr(0, defaults.find("FileTypes=")))) << after.substr(0, 40);
        EXPECT_EQ(countLines(after, "[FT011_ORDER_850]"), 1);
        EXPECT_EQ(run({"detect", file.string()}).out, "FT011_ORDER_850\torder 850\n");
    }
}

TEST_F(GuessCommand, NothingProposedAndNothingWrittenWithoutADelimiter) {
    const fs::path file = write("note.txt", "Dear reader, this is prose.\nIt has no columns\nat all, really.\n");
    ASSERT_EQ(run({"detect", file.string()}).code, 1);
    const std::string before = read(root_ / "config" / "Viewer.ini");
    expectError(run({"guess", file.string()}), 1, "no delimiter found");
    expectError(run({"guess", "--add", file.string()}), 1, "no delimiter found");
    EXPECT_TRUE(read(root_ / "config" / "Viewer.ini") == before);
    EXPECT_TRUE(!fs::exists(root_ / "config" / "Backup") || fs::is_empty(root_ / "config" / "Backup"));
}

TEST_F(GuessCommand, ArgumentErrorsAndStandardInput) {
    expectError(run({"guess"}), "no FILE given");
    expectError(run({"guess", "--bogus", "x"}), "unknown option '--bogus'");
    expectError(run({"guess", "a", "b"}), "one FILE only");
    expectError(run({"guess", (root_ / "missing.csv").string()}), "missing.csv");
    const Result piped = runWithInput({"guess", "-"}, "id,name\n1,a\n2,b\n");
    ASSERT_EQ(piped.code, 0) << piped.err;
    EXPECT_NE(piped.out.find("REC001_FieldLabels=id,name\n"), std::string::npos) << piped.out;
}

}  // namespace
