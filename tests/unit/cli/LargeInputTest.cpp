// Reading large input: files cut into blocks at every kind of line end, lines longer than a
// block or than the styling limit, and the lines detection reads (the file's own last lines,
// in every command).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/DetectionLines.h"
#include "cli/InputFile.h"
#include "cli/TavrelFixture.h"
#include "document/FileTypeDetector.h"
#include "headless/MemoryDocument.h"

namespace {

using namespace tavrel_test;

constexpr std::size_t kBlockBytes = 8 * 1024 * 1024;  // view's block (extract's is 1 MiB)
const std::string kApolloType = "FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)";

// text with each CR LF of it replaced by end.
std::string withLineEnds(std::string text, const std::string& end) {
    std::string result;
    for (std::size_t at = 0, next; at < text.size(); at = next + 2) {
        next = text.find("\r\n", at);
        if (next == std::string::npos) return result + text.substr(at);
        result += text.substr(at, next - at) + end;
    }
    return result;
}

// What view prints without colours: every line end made an LF.
std::string plainLines(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i] == '\r' ? '\n' : text[i];
    }
    return result;
}

class LargeInput : public TavrelFixture {
protected:
    // copies of text, and what a command printed for one copy repeated as often.
    static std::string repeat(const std::string& text, std::size_t copies) {
        std::string result;
        result.reserve(text.size() * copies);
        for (std::size_t i = 0; i < copies; ++i) result += text;
        return result;
    }
};

// Blocks are cut at CR LF, LF and CR alike and a line longer than a block is one block: every
// command's output is what the same lines give in files that fit one block, and a CR-only
// file takes no longer per byte than any other (it once cost a block's move per line).
TEST_F(LargeInput, BlockCutsTreatEveryLineEndAlikeAndTakeLinesLongerThanABlock) {
    const std::string sample = read(kSamples / "ApolloMissions-pipe.dsv");
    const std::size_t pastABlock = kBlockBytes / sample.size() + 2;
    const std::string longName(kBlockBytes + 1000, 'n');
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        const std::string copy = withLineEnds(sample, end);
        const fs::path one = write("one.dsv", copy);
        const std::vector<std::string> extract{"extract", one.string(), "--template", "Apollo Crew Roster"};
        const Result extracted = run(extract);
        ASSERT_EQ(extracted.code, 0) << extracted.err;

        // Just past one block: extract and view give each copy's output in turn.
        const std::string big = repeat(copy, pastABlock);
        const fs::path bigFile = write("big.dsv", big);
        Result result = run({"extract", bigFile.string(), "--template", "Apollo Crew Roster"});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_TRUE(result.out == repeat(extracted.out, pastABlock)) << "extract, line end " << int(end.back());
        result = run({"view", "--color=never", bigFile.string()});
        EXPECT_TRUE(result.out == plainLines(big)) << "view, line end " << int(end.back());

        // A line longer than a block (and than the styling limit) between copies.
        const std::string crew = "CRW|Apollo 7|Commander|NAME|1923|No" + end;
        const fs::path shortLine = write("short.dsv", copy + crew + copy);
        const std::string longText = copy + "CRW|Apollo 7|Commander|" + longName + "|1923|No" + end + copy;
        const fs::path longLine = write("long.dsv", longText);
        std::string expected = run({"extract", shortLine.string(), "--template", "Apollo Crew Roster"}).out;
        expected.replace(expected.find("NAME"), 4, longName);
        result = run({"extract", longLine.string(), "--template", "Apollo Crew Roster"});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_TRUE(result.out == expected) << "extract of a long line, line end " << int(end.back());
        // view styles the lines around it as in a file of their own and prints it unstyled.
        const std::string around = run({"view", "--color=always", one.string()}).out;
        ASSERT_NE(around.find("\x1b["), std::string::npos);
        result = run({"view", "--color=always", longLine.string()});
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_TRUE(result.out == around + "CRW|Apollo 7|Commander|" + longName + "|1923|No\n" + around)
            << "view of a long line, line end " << int(end.back());
        EXPECT_TRUE(run({"view", "--color=never", longLine.string()}).out == plainLines(longText));
    }
}

// A line too long to style is passed through in pieces: --lines picks it, skips it, and shows
// its control characters as pictures when coloured, as for a short unstyled line.
TEST_F(LargeInput, LinesTooLongToStyleArePassedThroughAsTheyAre) {
    const std::string longLine = "MSN|" + std::string(200000, 'x') + "\x1f" + std::string(70000, 'y');
    const std::string text = "HDR|Apollo Missions - Crewed|\r" + longLine + "\r\nMSN|short\r";
    const fs::path file = write("long.dsv", text);
    const std::string pictured = "MSN|" + std::string(200000, 'x') + "\xE2\x90\x9F" + std::string(70000, 'y') + "\n";
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {{"--lines", "2", "--color=never"}, longLine + "\n"},
        {{"--lines", "2:2", "--color=always"}, pictured},
        {{"--lines", "3", "--color=never"}, "MSN|short\n"},
        {{"--lines", "1:2", "--color=never"}, "HDR|Apollo Missions - Crewed|\n" + longLine + "\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"view", "--file-type", kApolloType};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(file.string());
        const Result result = run(args);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_TRUE(result.out == c.out) << c.options[1] << " " << c.options[2] << ": " << result.out.substr(0, 80);
    }
    // --record-types puts the column of a line it cannot classify in front of it.
    const fs::path unknown = write("unknown.dsv", "HDR|Apollo Missions - Crewed|\r???\r\n");
    const std::string column =
        run({"view", "--record-types", "--lines", "2", "--file-type", kApolloType, unknown.string()}).out;
    ASSERT_TRUE(column.ends_with("???\n")) << column;
    const Result typed = run({"view", "--record-types", "--lines", "2", "--file-type", kApolloType, file.string()});
    EXPECT_TRUE(typed.out == column.substr(0, column.size() - 4) + longLine + "\n") << typed.out.substr(0, 80);
}

// What a rule on line n (1-based; negative: from the end) reads: the line, "(too long)" or
// nothing when there is no such line.
class RuleLines {
public:
    explicit RuleLines(const std::string& text) : document_(text) {}
    std::optional<std::string> line(std::int64_t n) {
        const Editor editor = document_.editor();
        const Editor::Line index = n > 0 ? n - 1 : editor.lineCount() + n;
        if (index < 0 || index >= editor.lineCount()) return std::nullopt;
        if (editor.lineLength(index) > kMaxRuleLineLength) return "(too long)";
        return editor.textRange(editor.positionFromLine(index), editor.lineEndPosition(index));
    }

private:
    MemoryDocument document_;
};

// The detection text gives every rule the line it gives in the whole file, for every kind of
// line end, lines too long for a rule (kept short), a CR that ends the first lines just before
// an LF that starts the last ones, and a CR LF cut by the pieces the end is read in.
TEST_F(LargeInput, DetectionTextGivesEveryRuleItsLineOfTheWholeFile) {
    const std::string longX(40000, 'x');
    std::string pieces;
    for (int i = 0; i < 20000; ++i) pieces += "abc\r\n";  // a CR LF across the last 64 KiB
    const struct {
        std::string text;
        std::vector<cli::RuleLineReach> reaches;
    } cases[] = {
        {"1\n2\n3\n4\n5\n6\n", {{2, 2}, {1, 0}, {0, 1}, {5, 5}}},
        {"1\n2\n3\n4\n5\n6", {{2, 2}, {0, 3}}},
        {"1\r\n2\r\n3", {{0, 1}, {1, 1}}},
        {"1\r2\r3\r4\r", {{1, 2}, {0, 4}}},
        {"a\rb\r\n\nc\r\r\nd\n", {{1, 3}, {2, 2}}},
        {"1\r2\n\n3\n", {{1, 2}}},
        {"h\n" + longX + "\nm\n" + longX + "\r\nt\r", {{2, 3}, {4, 1}}},
        {longX + "\r\n" + longX, {{1, 1}, {0, 2}}},
        {"", {{1, 1}}},
        {"\n", {{1, 2}}},
        {pieces, {{3, 13200}, {0, 2}}},
    };
    for (const auto& c : cases) {
        const fs::path file = write("lines.txt", c.text);
        RuleLines whole(c.text);
        for (const cli::RuleLineReach& reach : c.reaches) {
            cli::InputFile input;
            std::string error, text;
            ASSERT_TRUE(input.open(file.string(), nullptr, error)) << error;
            ASSERT_TRUE(cli::detectionText(input, reach, text));
            RuleLines kept(text);
            for (std::int64_t n = 1; n <= reach.fromStart; ++n)
                EXPECT_EQ(kept.line(n), whole.line(n)) << c.text.substr(0, 20) << " line " << n;
            for (std::int64_t n = 1; n <= reach.fromEnd; ++n)
                EXPECT_EQ(kept.line(-n), whole.line(-n)) << c.text.substr(0, 20) << " line -" << n;
            EXPECT_LE(text.size(), static_cast<std::size_t>(reach.fromStart + reach.fromEnd + 2) *
                                       (kMaxRuleLineLength + 3));

            // Standard input, held in memory, and the file behind a UTF-8 mark give the same.
            std::istringstream in(c.text);
            cli::InputFile held;
            std::string fromHeld;
            ASSERT_TRUE(held.open("-", &in, error));
            ASSERT_TRUE(cli::detectionText(held, reach, fromHeld));
            EXPECT_TRUE(fromHeld == text);
            cli::InputFile marked;
            std::string fromMarked;
            ASSERT_TRUE(marked.open(write("marked.txt", "\xEF\xBB\xBF" + c.text).string(), nullptr, error));
            ASSERT_TRUE(cli::detectionText(marked, reach, fromMarked));
            EXPECT_TRUE(fromMarked == text);
        }
    }
}

// A rule counting from the end reads the file's own last lines in every command: view (of a
// file longer than its block, and with --lines) as detect, check, extract and fold.
TEST_F(LargeInput, EveryCommandCountsRuleLinesFromTheFilesOwnEnd) {
    write(fs::path("config") / "Viewer.ini",
          "[Base]\r\nFileTypes=FT001_TAIL,FT002_OTHER\r\n"
          "[FT001_TAIL]\r\nFileLabel=Tail\r\nDelimiter=,\r\nFileTheme=Spring\r\n"
          "ADFT_Line_01=-2\r\nADFT_Regex_01=^T,\r\nRecordTypes=REC001,REC002\r\n"
          "REC001_Marker=^H\r\nREC001_FieldLabels=A,B\r\nREC002_Marker=.\r\nREC002_FieldLabels=A,B\r\n"
          "[FT002_OTHER]\r\nFileLabel=Other\r\nDelimiter=,\r\nFileTheme=Spring\r\n"
          "ADFT_Line_01=1\r\nADFT_Regex_01=^H,\r\nRecordTypes=REC001\r\nREC001_Marker=.\r\n");
    write(fs::path("config") / "Extracts.ini",
          "[Tail values]\r\nFileType=FT001_TAIL\r\nLineItemCount=1\r\n00_Record=1\r\n00_Field=1\r\n");
    write(fs::path("config") / "FoldStructs.ini",
          "[Base]\r\nFoldStructCount=1\r\n[FS001]\r\nFileType=FT001_TAIL\r\nHeaderRecords=REC001\r\n");
    // Each check tells whether the command took the file as FT001_TAIL.
    using Check = bool (*)(const Result&);
    const struct {
        std::vector<std::string> args;
        Check tail;
    } commands[] = {
        {{"detect"}, [](const Result& r) { return r.out.starts_with("FT001_TAIL\t"); }},
        {{"view", "--color=always"}, [](const Result& r) { return r.out.find("\x1b[") != std::string::npos; }},
        {{"view", "--color=always", "--lines", "1:10"},
         [](const Result& r) { return r.out.find("\x1b[") != std::string::npos; }},
        {{"check"}, [](const Result& r) { return r.out.find("file type FT001_TAIL") != std::string::npos; }},
        {{"extract", "--template", "Tail values"}, [](const Result& r) { return r.code == 0; }},
        {{"fold"}, [](const Result& r) { return r.code == 0; }},
    };
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        std::string text = "H,x" + end;
        for (int i = 0; i < 30000; ++i) text += "D,1" + end;  // three view blocks
        // -2 is "T,end" when the file ends in a line end (the last line is the empty one).
        const fs::path tail = write("tail.csv", text + "T,end" + end);
        const fs::path other = write("other.csv", text + "T,end");
        for (const auto& command : commands) {
            std::vector<std::string> args = command.args;
            args.insert(args.begin() + 1, tail.string());
            const Result onTail = run(args);
            EXPECT_TRUE(command.tail(onTail)) << args[0] << " " << args.back() << " " << onTail.err;
            args[1] = other.string();
            const Result onOther = run(args);
            EXPECT_FALSE(command.tail(onOther)) << args[0] << " " << args.back() << " " << onOther.err;
        }
    }
}

// A pipe named as FILE cannot be read twice or from its end: it is held in memory, so the
// commands that read it again after detection (extract, check) read it as a file.
TEST_F(LargeInput, APipeNamedAsTheFileIsReadAsAFile) {
    const std::string sample = read(kSamples / "ApolloMissions-pipe.dsv");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"extract", "--template", "Apollo Crew Roster"}, {"check"}, {"view"}}) {
        const fs::path fifo = root_ / "pipe.dsv";
        fs::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sample; });
        std::vector<std::string> args = command;
        args.insert(args.begin() + 1, fifo.string());
        const Result piped = run(args);
        ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));  // frees the writer if nothing opened the pipe
        writer.join();
        args[1] = write("file.dsv", sample).string();
        const Result file = run(args);
        EXPECT_EQ(piped.code, file.code) << command[0] << " " << piped.err;
        std::string out = piped.out;  // check names the file it read
        for (std::size_t at; (at = out.find(fifo.string())) != std::string::npos;)
            out.replace(at, fifo.string().size(), args[1]);
        EXPECT_EQ(out, file.out) << command[0];
    }
}

}  // namespace
