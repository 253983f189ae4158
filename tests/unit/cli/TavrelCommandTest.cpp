// The tavrel command run in-process: dispatching and help, detect and view over the installed
// samples, the folder options, and the errors a user can cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/AnsiRenderer.h"
#include "cli/CliSession.h"
#include "cli/Dispatcher.h"
#include "cli/TavrelFixture.h"

namespace {

using namespace tavrel_test;

class Tavrel : public TavrelFixture {};

TEST_F(Tavrel, HelpListsEveryCommandAndExplainsEach) {
    Result overview = runBare({"--help"});
    EXPECT_EQ(overview.code, 0);
    for (const cli::Command& command : cli::commands()) {
        EXPECT_NE(overview.out.find("  " + std::string(command.name) + " "), std::string::npos)
            << command.name;
        Result help = runBare({std::string(command.name), "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_EQ(help.out, command.usage);
        EXPECT_EQ(runBare({"help", std::string(command.name)}).out, command.usage);
    }
    EXPECT_NE(overview.out.find("--config DIR"), std::string::npos);
    EXPECT_EQ(runBare({}).code, 2);  // no command: the overview, on standard error
}

TEST_F(Tavrel, UserErrorsGiveOneLineAndExitCodeTwo) {
    fs::path plain = write("plain.txt", "just text\n");
    expectError(runBare({"frobnicate"}), "unknown command 'frobnicate'");
    expectError(runBare({"--bogus"}), "unknown option '--bogus'");
    expectError(run({"view", "--bogus", sample("GeoRegions-comma.dsv")}), "unknown option '--bogus'");
    expectError(run({"view"}), "no FILE given");
    expectError(run({"detect", "a", "b"}), "one FILE only");
    expectError(run({"view", (root_ / "missing.dsv").string()}), "missing.dsv: no such file");
    expectError(run({"detect", root_.string()}), ": is a folder");
    expectError(run({"view", root_.string()}), ": is a folder");
    expectError(run({"view", "--file-type", "FT999_NOTHING", plain.string()}),
                "unknown file type 'FT999_NOTHING'");
    expectError(run({"view", "--theme", "Plaid", sample("GeoRegions-comma.dsv")}), "unknown theme 'Plaid'");
    expectError(run({"view", "--lines", "5:2", plain.string()}), "--lines");
    expectError(run({"view", "--lines", "0:3", plain.string()}), "--lines");
    expectError(run({"view", "--color=sometimes", plain.string()}), "--color");
    expectError(run({"view", "--file-type"}), "needs a value");
    expectError(runBare({"--install", root_.string(), "detect", plain.string()}), "no default_Viewer.ini");
    expectError(runBare({"--install", kInstall.string(), "--config", (root_ / "nowhere").string(), "detect",
                         plain.string()}),
                "does not exist");
}

TEST_F(Tavrel, DetectNamesEachSamplesFileTypeAndLabel) {
    const std::pair<const char*, const char*> cases[] = {
        {"ApolloMissions-pipe.dsv",
         "FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)\tApollo Missions - Crewed (Pipe)\n"},
        {"ApolloMissions-caret.dsv",
         "FT002_APOLLO_MISSIONS_-_CREWED_(CARET)\tApollo Missions - Crewed (Caret)\n"},
        {"PlanetsMoons-us.dsv", "FT004_PLANETS_&_MOONS_(US)\tPlanets & Moons (Unit Separator)\n"},
        {"GeoRegions-dcolon.dsv", "FT006_GEOLOGICAL_REGIONS_(2_COLONS)\tGeological Regions (2 Colons)\n"},
        {"Linaeus-tilde.dsv", "FT008_LINNAEUS_TAXONOMY_(TILDE)\tLinnaeus Taxonomy (Tilde)\n"},
    };
    for (const auto& [file, expected] : cases) {
        Result result = run({"detect", sample(file)});
        EXPECT_EQ(result.code, 0) << file;
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
    }
    // A file saved as UTF-8 with a byte-order mark detects as the same file without it.
    std::ifstream in(sample("GeoRegions-comma.dsv"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Result marked = run({"detect", write("marked.dsv", "\xEF\xBB\xBF" + text).string()});
    EXPECT_EQ(marked.code, 0);
    EXPECT_EQ(marked.out, "FT005_GEOLOGICAL_REGIONS_(COMMA)\tGeological Regions (Comma)\n");
    Result none = run({"detect", write("plain.txt", "just text\r\n").string()});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "none matched\n");
    Result empty = run({"detect", write("empty.txt", "").string()});
    EXPECT_EQ(empty.code, 1);
}

// The user's own Viewer.ini is tried before the installed one.
TEST_F(Tavrel, TheUsersFileTypesComeFirst) {
    fs::path config = root_ / "config";
    {
        std::ofstream viewer(config / "Viewer.ini", std::ios::binary);
        viewer << "[Base]\r\nFileTypes=FT001_MINE\r\n\r\n[FT001_MINE]\r\nFileLabel=Mine\r\nDelimiter=,\r\n"
                  "FileTheme=Spring\r\nADFT_Line_01=1\r\nADFT_Regex_01=HDR,\r\nRecordTypes=REC001\r\n"
                  "REC001_Marker=^\r\nREC001_FieldLabels=A,B\r\n";
    }
    EXPECT_EQ(run({"detect", sample("GeoRegions-comma.dsv")}).out, "FT001_MINE\tMine\n");
    // A sample type the user's file lacks is still found in the installed default copy.
    EXPECT_EQ(run({"detect", sample("Linaeus-pipe.dsv")}).out,
              "FT007_LINNAEUS_TAXONOMY_(PIPE)\tLinnaeus Taxonomy (Pipe)\n");
    EXPECT_EQ(run({"view", "--lines", "1", "--color=always", write("mine.csv", "x,y,z\r\n").string(),
                   "--file-type", "FT001_MINE"})
                  .code,
              0);
}

// A marker that does not compile and one too costly on a line are told on standard error, one
// line each, with the file type, the record type and the engine's error; the run goes on.
TEST_F(Tavrel, MarkerProblemsArePrintedOnStandardError) {
    fs::path config = root_ / "config";
    {
        std::ofstream viewer(config / "Viewer.ini", std::ios::binary);
        viewer << "[Base]\r\nFileTypes=FT001_BANK\r\n\r\n[FT001_BANK]\r\nFileLabel=Bank\r\nDelimiter=,\r\n"
                  "FileTheme=Spring\r\nRecordTypes=REC001,REC002,REC003\r\n"
                  "REC001_Label=Balance\r\nREC001_Marker=^16,([\r\nREC001_FieldLabels=A,B\r\n"
                  "REC002_Marker=^(a+)+\\1$\r\nREC002_FieldLabels=A\r\n"
                  "REC003_Marker=^88\r\nREC003_FieldLabels=A,B\r\n";
    }
    const std::string file = write("bank.csv", "16,1\r\n88,2\r\n" + std::string(3000, 'a') + "!\r\n").string();
    Result shown = run({"view", "--color=always", file, "--file-type", "FT001_BANK"});
    EXPECT_EQ(shown.code, 2) << "the lines the markers miss are shown wrongly: " << shown.err;
    EXPECT_FALSE(shown.out.empty());
    const std::string invalid = "tavrel view: FT001_BANK REC001 (Balance): the marker \"^16,([\" does not compile (";
    ASSERT_EQ(shown.err.substr(0, invalid.size()), invalid) << shown.err;
    EXPECT_NE(shown.err.find("): it matches no line\ntavrel view: FT001_BANK REC002 (REC002): the marker "
                             "\"^(a+)+\\1$\" gave up on a line as too costly ("),
              std::string::npos)
        << shown.err;
    EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 2) << shown.err;
}

// --record-types: each line's record type in front of it, as the panel names it, in a column
// as wide as the widest label; the rest of the line as without the option, coloured or not.
TEST_F(Tavrel, ViewRecordTypesPutsEachLinesLabelInFront) {
    write(fs::path("config") / "Viewer.ini",
          "[Base]\r\nFileTypes=FT001_GPS\r\n[FT001_GPS]\r\nDelimiter=,\r\nRecordTypes=REC001,REC002\r\n"
          "REC001_Label=Fix\r\nREC001_Marker=^\\$GPGGA\r\nREC002_Label=Sat\xC3\xA9llites\r\n"
          "REC002_Marker=^\\$GPGSV\r\n");
    const std::string longLine = "$GPGGA," + std::string(32800, '1');
    const fs::path file = write("gps.log", "$GPGGA,1\r\n$GPGSV,2\r\n\r\n$GPXXX,3\r\n" + longLine + "\r\n");
    Result result = run({"view", "--record-types", "--type", "FT001_GPS", file.string()});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Fix                    $GPGGA,1\n"
              "Sat\xC3\xA9llites             $GPGSV,2\n"
              "<Blank Line>           \n"
              "<Unknown Record Type>  $GPXXX,3\n"
              "<Unknown Record Type>  " + longLine + "\n");
    Result coloured = run({"view", "--record-types", "--color=always", "--lines", "1:1", "--type", "FT001_GPS",
                           file.string()});
    Result plainColoured = run({"view", "--color=always", "--lines", "1:1", "--type", "FT001_GPS", file.string()});
    EXPECT_EQ(coloured.out, "Fix                    " + plainColoured.out);
}

TEST_F(Tavrel, ViewToAPipeIsThePlainTextOfTheLinesAsked) {
    Result result = run({"view", "--lines", "2:3", sample("GeoRegions-comma.dsv")});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out,
              "DIV,1,Laurentian Upland,1,Worn-down ancient crystalline shield; glacially scoured\n"
              "PRV,1,Superior Upland,Laurentian Upland,Minnesota; Wisconsin; Michigan\n");
    // The last line of a file without a line end, and a range beyond the end.
    fs::path file =
        write("two.csv", "HDR,Physiographic Regions of the Contiguous United States,a\r\nDIV,1,b");
    EXPECT_EQ(run({"view", "--lines", "2:", file.string()}).out, "DIV,1,b\n");
    Result beyond = run({"view", "--lines", "7:9", file.string()});
    EXPECT_EQ(beyond.code, 0);
    EXPECT_EQ(beyond.out, "");
    // Not detected: nothing printed, exit code 1.
    Result unknown = run({"view", write("plain.txt", "just text\r\n").string()});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("no file type matched"), std::string::npos);
}

// The colours are the field-type and theme styles of the configuration, converted from the
// stored blue-green-red order; delimiters keep the terminal's colours.
TEST_F(Tavrel, ViewColoursFieldsWithTheirStyles) {
    const std::string date = "\x1b[0;38;2;11;79;138;48;2;227;240;252m";  // Date=FCF0E3 8A4F0B 00
    const std::string person = "\x1b[0;1;38;2;";                         // Person is bold
    Result result = run({"view", "--lines", "2:3", "--color=always", sample("ApolloMissions-pipe.dsv")});
    EXPECT_EQ(result.code, 0);
    EXPECT_NE(result.out.find(date + "1968-10-11\x1b[0m|"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(person), std::string::npos);
    EXPECT_NE(result.out.find("Walter M. Schirra Jr.\x1b[0m|"), std::string::npos);
    EXPECT_EQ(result.out.find("\x1b[0;38;2;0;0;0;48;2;0;0;0m"), std::string::npos) << "black on black";

    // A terminal gets colours by default; a pipe does not, unless asked.
    EXPECT_EQ(run({"view", "--lines", "2", sample("ApolloMissions-pipe.dsv")}, true).out,
              run({"view", "--lines", "2", "--color=always", sample("ApolloMissions-pipe.dsv")}).out);
    EXPECT_EQ(run({"view", "--lines", "2", "--color=never", sample("ApolloMissions-pipe.dsv")}, true)
                  .out.find('\x1b'),
              std::string::npos);

    // Another theme by hand: Midnight's dark background 0x1C2230.
    Result midnight = run(
        {"view", "--lines", "2", "--color=always", "--theme", "Midnight", sample("ApolloMissions-pipe.dsv")});
    EXPECT_NE(midnight.out.find(";48;2;28;34;48m"), std::string::npos);
    EXPECT_EQ(result.out.find(";48;2;28;34;48m"), std::string::npos);
}

TEST_F(Tavrel, UnitSeparatorsShowAsControlPicturesWhenColoured) {
    Result coloured = run({"view", "--lines", "2", "--color=always", sample("PlanetsMoons-us.dsv")});
    EXPECT_NE(coloured.out.find("\xE2\x90\x9F"), std::string::npos);  // U+241F
    EXPECT_EQ(coloured.out.find('\x1f'), std::string::npos);
    Result plain = run({"view", "--lines", "2", sample("PlanetsMoons-us.dsv")});
    EXPECT_EQ(plain.out,
              "PLA\x1fMercury\x1fTerrestrial\x1f"
              "0.387\x1f"
              "0.241\x1f"
              "4879\x1f"
              "0.055\x1f"
              "Antiquity\x1f(known since antiquity)\n");
}

// Styling is per line, so a file printed in several blocks looks exactly like one printed at
// once; lines too long for the plug-in to style are printed without colours.
TEST_F(Tavrel, LongFilesAreStyledTheSameInEveryBlock) {
    std::string header = "HDR,Physiographic Regions of the Contiguous United States,x\r\n";
    std::string line = "FTR,Mount Whitney,Summit,Cascade-Sierra Mountains,California,4421\r\n";
    std::string text = header;
    for (int i = 0; i < 10500; ++i) text += line;  // more than one block of 10,000 lines
    text += "FTR," + std::string(40000, 'x') + "\r\n";
    fs::path file = write("long.csv", text);
    Result all = run({"view", "--color=always", file.string()});
    ASSERT_EQ(all.code, 0);
    Result one = run({"view", "--color=always", "--lines", "2", file.string()});
    Result late = run({"view", "--color=always", "--lines", "10300:10300", file.string()});
    EXPECT_EQ(one.out, late.out);
    EXPECT_NE(one.out.find("\x1b["), std::string::npos);
    std::string last = all.out.substr(all.out.rfind('\n', all.out.size() - 2) + 1);
    EXPECT_EQ(last, "FTR," + std::string(40000, 'x') + "\n");
}

TEST_F(Tavrel, InstallationFolderIsFoundBesideTheExecutableOrInTheSourceTree) {
    auto makeInstall = [](const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "default_Viewer.ini") << "[Base]\r\n";
    };
    fs::path tree = root_ / "tree";
    makeInstall(tree / "install");
    fs::create_directories(tree / "build" / "native");
    EXPECT_EQ(cli::findInstallFolder(tree / "build" / "native" / "tavrel"), tree / "install");
    makeInstall(tree / "build" / "native");
    EXPECT_EQ(cli::findInstallFolder(tree / "build" / "native" / "tavrel"), tree / "build" / "native");
    makeInstall(tree / "build" / "native" / "Tavrel");
    EXPECT_EQ(cli::findInstallFolder(tree / "build" / "native" / "tavrel"),
              tree / "build" / "native" / "Tavrel");
    EXPECT_EQ(cli::findInstallFolder(root_ / "elsewhere" / "tavrel"), fs::path());
}

TEST(AnsiStyle, ColoursAreReadBlueGreenRedAndFlagsAdded) {
    EXPECT_EQ(cli::ansiStyle(0x0000FF, 0xFF0000, false, false), "\x1b[0;38;2;255;0;0;48;2;0;0;255m");
    EXPECT_EQ(cli::ansiStyle(0x123456, 0xFFFFFF, true, true), "\x1b[0;1;3;38;2;86;52;18;48;2;255;255;255m");
}

}  // namespace
