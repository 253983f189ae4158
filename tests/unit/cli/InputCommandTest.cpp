// What every tavrel command that reads a data file shares: standard input for "-", UTF-16
// files decoded as the editor decodes them, one option name for the file type, one wording
// for a file that cannot be read; and the data-file cases of single commands (an output that
// is the input, deep fold outlines).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/TavrelFixture.h"
#include "config/TextConvert.h"
#include "config/Utf16Bytes.h"

namespace {

using namespace tavrel_test;

const std::string kApollo = (kSamples / "ApolloMissions-pipe.dsv").string();
const std::string kLinnaeus = (kSamples / "Linaeus-pipe.dsv").string();
const std::string kApolloType = "FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)";
const std::string kLinnaeusType = "FT007_LINNAEUS_TAXONOMY_(PIPE)";

std::u16string utf16Of(const std::string& utf8) {
    std::u16string text;
    for (wchar_t c : utf8ToWide(utf8)) {
        const auto code = static_cast<char32_t>(c);
        if (code > 0xFFFF) {
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
    }
    return text;
}

class InputCommand : public TavrelFixture {
protected:
    // The command lines every data-reading command is tried with: FILE stands for the file.
    static std::vector<std::vector<std::string>> commandsOn(const std::string& file) {
        return {{"detect", file},
                {"view", "--lines", "2:9", "--color=always", file},
                {"extract", file, "--template", "Apollo Crew Roster"},
                {"fold", file},
                {"check", file}};
    }
};

TEST_F(InputCommand, Utf16FilesInEitherByteOrderGiveWhatTheirUtf8TextGives) {
    std::string text = read(kApollo);
    text.replace(text.find("Walter M. Schirra"), 6, "W\xC3\xA4lter");  // a character beyond ASCII
    const fs::path utf8 = write("apollo.dsv", text);
    const fs::path little = write("apollo-le.dsv", utf16Bytes(utf16Of(text), false));
    const fs::path big = write("apollo-be.dsv", utf16Bytes(utf16Of(text), true));
    for (const auto& command : commandsOn(utf8.string())) {
        const Result expected = run(command);
        ASSERT_EQ(expected.code, 0) << command[0] << expected.err;
        ASSERT_FALSE(expected.out.empty());
        for (const fs::path& encoded : {little, big}) {
            std::vector<std::string> args = command;
            std::replace(args.begin(), args.end(), utf8.string(), encoded.string());
            Result result = run(args);
            EXPECT_EQ(result.code, 0) << command[0] << " " << encoded;
            // check names the file it read (first and last line); the rest is the same
            std::string out = result.out;
            if (command[0] == "check") {
                const std::string name = encoded.string(), named = utf8.string();
                for (std::size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + named.size()))
                    out.replace(at, name.size(), named);
            }
            EXPECT_EQ(out, expected.out) << command[0] << " " << encoded;
        }
    }
    EXPECT_NE(run({"view", "--lines", "3", little.string()}).out.find("W\xC3\xA4lter"), std::string::npos);
}

TEST_F(InputCommand, DashReadsStandardInputInEveryCommand) {
    const std::string text = read(kApollo);
    for (const auto& command : commandsOn(kApollo)) {
        const Result expected = run(command);
        std::vector<std::string> args = command;
        std::replace(args.begin(), args.end(), kApollo, std::string("-"));
        Result result = runWithInput(args, text);
        EXPECT_EQ(result.code, expected.code) << command[0] << result.err;
        std::string out = result.out;
        if (command[0] == "check") {
            out.replace(0, 1, kApollo);
            out.replace(out.rfind(" of - "), 6, " of " + kApollo + " ");
        }
        EXPECT_EQ(out, expected.out) << command[0];
    }
    // A UTF-16 standard input is decoded too.
    EXPECT_EQ(runWithInput({"detect", "-"}, utf16Bytes(utf16Of(text), true)).out, run({"detect", kApollo}).out);
    expectError(run({"detect", "-"}), "cannot read standard input");  // none given
}

TEST_F(InputCommand, FileTypeOptionAndUnreadableFilesAreWordedAlikeEverywhere) {
    const fs::path plain = write("plain.txt", "MSN|x\n");
    const std::string missing = (root_ / "missing.dsv").string();
    for (const char* name : {"view", "extract", "fold", "check"}) {
        auto args = [&](std::vector<std::string> more) {
            std::vector<std::string> all{name};
            all.insert(all.end(), more.begin(), more.end());
            if (std::string(name) == "extract") all.insert(all.end(), {"--template", "Apollo Crew Roster"});
            return all;
        };
        for (const char* option : {"--file-type", "--type"}) {
            Result result = run(args({option, "FT999_NOTHING", plain.string()}));
            EXPECT_EQ(result.code, 2) << name << " " << option << result.err;
            EXPECT_NE(result.err.find("unknown file type 'FT999_NOTHING'"), std::string::npos) << name << option;
            // "MSN|x" is a mission line of that file type: claimed, extracted, a fold header.
            EXPECT_EQ(run(args({std::string(option) + "=" + kApolloType, plain.string()})).code, 0)
                << name << " " << option;
        }
        expectError(run(args({missing})), "tavrel " + std::string(name) + ": cannot read " + missing + ": no such file");
        expectError(run(args({root_.string()})),
                    "tavrel " + std::string(name) + ": cannot read " + root_.string() + ": is a folder");
    }
    expectError(run({"detect", missing}), "tavrel detect: cannot read " + missing + ": no such file");
}

TEST_F(InputCommand, ExtractRefusesToWriteOverItsInputUnderAnyName) {
    const fs::path input = write("apollo.dsv", read(kApollo));
    fs::create_directories(root_ / "sub");
    fs::create_hard_link(input, root_ / "linked.dsv");
    fs::create_symlink(input, root_ / "symlinked.dsv");
    for (const fs::path& output : {input, root_ / "sub" / ".." / "apollo.dsv", root_ / "linked.dsv",
                                   root_ / "symlinked.dsv"}) {
        expectError(run({"extract", input.string(), "--template", "Apollo Crew Roster", "-o", output.string()}),
                    "is the input file");
        EXPECT_EQ(read(input), read(kApollo)) << output;
    }
    // Another file is written, standard input can go to any file.
    const fs::path other = root_ / "out.txt";
    EXPECT_EQ(run({"extract", input.string(), "--template", "Apollo Crew Roster", "-o", other.string()}).code, 0);
    EXPECT_FALSE(read(other).empty());
}

// Extraction runs in blocks of whole lines: a file of many blocks gives, line for line, what
// each of its parts gives.
TEST_F(InputCommand, ExtractGivesTheSameTextOverManyBlocks) {
    const std::string sample = read(kApollo);
    const std::string once = run({"extract", kApollo, "--template", "Apollo Crew Roster"}).out;
    std::string text, expected;
    while (text.size() < 20u * 1024 * 1024) {  // many of extract's blocks, two of view's
        text += sample;
        expected += once;
    }
    const fs::path big = write("big.dsv", text);
    Result result = run({"extract", big.string(), "--template", "Apollo Crew Roster"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.out == expected) << "sizes " << result.out.size() << " and " << expected.size();
}

// A recursive header without an end record nests every line one deeper: the outline keeps
// two spaces per depth only up to a cap and shows the depth as a number.
TEST_F(InputCommand, FoldOutlineOfDeepNestingGrowsWithTheLinesNotTheirDepth) {
    write(fs::path("config") / "Viewer.ini",
          "[Base]\r\nFileTypes=FT001_DEEP\r\n[FT001_DEEP]\r\nDelimiter=,\r\nRecordTypes=REC001\r\n"
          "REC001_Marker=^H\r\nREC001_FieldLabels=A\r\n");
    write(fs::path("config") / "FoldStructs.ini",
          "[Base]\r\nFoldStructCount=1\r\n[FS001]\r\nFileType=FT001_DEEP\r\nHeaderRecords=REC001\r\n"
          "REC001_Recursive=Y\r\n");
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "H,1\n";
    Result result = run({"fold", "--file-type", "FT001_DEEP", write("deep.csv", text).string()});
    EXPECT_EQ(result.code, 0) << result.err;
    const std::string eof = " (ends at the end of file)\n";
    EXPECT_NE(result.out.find("\n  1 2: H,1" + eof), std::string::npos);
    const std::string indent(2 * 20, ' ');
    EXPECT_NE(result.out.find("\n" + indent + "20 21: H,1" + eof + indent + "21 22: H,1" + eof), std::string::npos);
    EXPECT_NE(result.out.find("\n" + indent + "2998 2999: H,1" + eof), std::string::npos) << result.out.substr(0, 300);
    EXPECT_LT(result.out.size(), 3000u * 90);
    // No header line at all: said so, exit code 1.
    expectError(run({"fold", "--file-type", "FT001_DEEP", write("flat.csv", "x,1\n").string()}), 1,
                "no header line of fold structure FS001 occurs");
}

}  // namespace
