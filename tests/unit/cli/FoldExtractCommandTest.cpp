// tavrel extract and tavrel fold run in-process over the installed samples: their output, the
// output file, the depth limit, and the errors a user can cause.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Dispatcher.h"
#include "cli/TavrelFixture.h"

namespace {

using namespace tavrel_test;

const std::string kApollo = (kSamples / "ApolloMissions-pipe.dsv").string();
const std::string kLinnaeus = (kSamples / "Linaeus-pipe.dsv").string();

class FoldExtractCommand : public TavrelFixture {};

TEST_F(FoldExtractCommand, ExtractWritesTheTemplatesFieldsToStandardOutputOrAFile) {
    // "Apollo Crew Roster": mission name and date of each mission, then "\t" + role and
    // "\t" + name of each crew member, one output line per input line, trimmed.
    Result shown = run({"extract", kApollo, "--template", "Apollo Crew Roster"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    const std::string firstMission =
        "Apollo 7\t1968-10-11\n"
        "\tCommander\tWalter M. Schirra Jr.\n"
        "\tCommand Module Pilot\tDonn F. Eisele\n"
        "\tLunar Module Pilot\tR. Walter Cunningham\n";
    EXPECT_EQ(shown.out.substr(0, firstMission.size()), firstMission);
    EXPECT_EQ(shown.out.back(), '\n');

    const fs::path output = root_ / "roster.txt";
    write("roster.txt", "an older, longer text that must not survive the write ......................");
    Result written = run({"extract", kApollo, "--template=Apollo Crew Roster", "-o", output.string()});
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(read(output), shown.out);
}

TEST_F(FoldExtractCommand, ExtractErrors) {
    const fs::path output = root_ / "never.txt";
    expectError(run({"extract", kApollo}), 2, "--template NAME are needed");
    expectError(run({"extract", "--template", "Apollo Crew Roster"}), 2, "--template NAME are needed");
    expectError(run({"extract", kApollo, "--template"}), 2, "needs a value");
    expectError(run({"extract", kApollo, "--template", "Nothing Like It"}), 2,
                "no template 'Nothing Like It'");
    expectError(run({"extract", kApollo, "--template", "Apollo Crew Roster", "--bogus"}), 2,
                "unknown option '--bogus'");
    expectError(run({"extract", (root_ / "missing.dsv").string(), "--template", "Apollo Crew Roster"}), 2,
                "cannot read");
    expectError(run({"extract", root_.string(), "--template", "Apollo Crew Roster"}), 2, "cannot read");
    // The document must be of the template's file type, as in the plug-in.
    expectError(run({"extract", kApollo, "--template", "Apollo Crew Roster", "--type",
                     "FT002_APOLLO_MISSIONS_-_CREWED_(CARET)", "-o", output.string()}),
                2, "of a different File Type. Unable to proceed");
    expectError(run({"extract", (kSamples / "GeoRegions-comma.dsv").string(), "--template",
                     "Apollo Crew Roster", "-o", output.string()}),
                2, "the template is for FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)");
    EXPECT_FALSE(fs::exists(output)) << "no output file for a refused extraction";
    expectError(run({"extract", kApollo, "--template", "Apollo Crew Roster", "-o",
                     (root_ / "no-such-folder" / "out.txt").string()}),
                2, "cannot write");
}

TEST_F(FoldExtractCommand, FoldPrintsTheOutlineAndDepthKeepsTheOutermostHeaders) {
    Result full = run({"fold", kLinnaeus});
    EXPECT_EQ(full.code, 0) << full.err;
    EXPECT_EQ(full.out.substr(0, full.out.find("      3 7:")),
              "0 2: KNG|Regnum Animale|Animal kingdom|Systema Naturae 10th ed. (... (closed by line 214)\n"
              "  1 3: CLS|Mammalia|Mammals (closed by line 89)\n"
              "    2 4: ORD|Primates|Humans; apes; lemurs; bats (closed by line 11)\n"
              "      3 5: GEN|Homo|Humans (closed by line 7)\n");
    // A mission's block ends at its end record, the trailer, when no next mission closes it.
    Result apollo = run({"fold", kApollo});
    EXPECT_NE(apollo.out.find("0 51: MSN|Apollo 16|1972-04-16|Saturn V|LC-39A|Casper|Orion|Lunar ... (closed by line 57)\n"
                              "0 57: MSN|Apollo 17|1972-12-07|Saturn V|LC-39A|America|Challenger|... (ends at its end "
                              "record, line 63)\n"),
              std::string::npos)
        << apollo.out;
    // --depth N keeps exactly the lines of the full outline whose depth is below N.
    for (int depth : {1, 2, 4}) {
        std::istringstream lines(full.out);
        std::string expected, line;
        while (std::getline(lines, line)) {
            if (std::stoi(line.substr(line.find_first_not_of(' '))) < depth) expected += line + "\n";
        }
        Result limited = run({"fold", kLinnaeus, "--depth", std::to_string(depth)});
        EXPECT_EQ(limited.code, 0) << limited.err;
        EXPECT_EQ(limited.out, expected) << "--depth " << depth;
    }
    EXPECT_NE(full.out.find("\n      3 "), std::string::npos) << "the sample nests four deep";
}

TEST_F(FoldExtractCommand, FoldErrorsAndFilesWithoutBlocks) {
    const fs::path plain = write("plain.txt", "just text\n");
    expectError(run({"fold"}), 2, "no FILE given");
    expectError(run({"fold", kLinnaeus, kApollo}), 2, "one FILE only");
    expectError(run({"fold", kLinnaeus, "--frobnicate"}), 2, "unknown option '--frobnicate'");
    for (const char* depth : {"0", "-1", "2x", "99999999999"})
        expectError(run({"fold", kLinnaeus, "--depth", depth}), 2, "--depth needs a whole number");
    expectError(run({"fold", kLinnaeus, "--depth"}), 2, "needs a value");
    expectError(run({"fold", (root_ / "missing.dsv").string()}), 2, "cannot read");
    expectError(run({"fold", root_.string()}), 2, "cannot read");  // a folder
    expectError(run({"fold", plain.string()}), 2, "none matched");
    // A file of a file type with a structure but without header lines: no outline, code 1.
    Result headerless = run({"fold", "--type", "FT007_LINNAEUS_TAXONOMY_(PIPE)", plain.string()});
    EXPECT_EQ(headerless.code, 1);
    EXPECT_EQ(headerless.out, "");
    // A file type without a structure (the user's own FoldStructs.ini has none).
    write(fs::path("config") / "FoldStructs.ini", "[Base]\r\nFoldStructCount=0\r\n");
    expectError(run({"fold", kLinnaeus}), 1, "has no fold structure");
}

}  // namespace
