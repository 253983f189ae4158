/*
 * Tests how a document's file type is found from the detection rules in Viewer.ini. Helpers build
 * the configuration text, a test writes it to the user or default copy and loads it, and then a
 * document is opened and examined. findFileType gives the bare result, including rules that were
 * too costly; autoDetect also records the file type, and a theme if the document has none, and may
 * switch between the user and default sets. The configuration must be written before
 * initialiseStore() or showPanel(), or the detection would not see it.
 */
#include <gtest/gtest.h>

#include "ViewerTestSupport.h"
#include "document/FileTypeDetector.h"
#include "document/MarkerProblem.h"

namespace {

// A positive line counts from 1 at the top, a negative one from the end with -1 as the last line,
// and 0 turns the rule off.
struct Rule {
    int line;
    std::string regex;
};

// A Viewer.ini section of a file type with up to three detection rules.
std::string fileTypeSection(const std::string& key, const std::vector<Rule>& rules,
                            const std::string& theme = "") {
    std::string text = "[" + key + "]\nFileLabel=" + key + "\nDelimiter=|\nFileTheme=" + theme + "\n";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The fixed "0" gives two-digit numbers for up to nine rules: index 0 becomes ADFT_Line_01
        // and ADFT_Regex_01.
        const std::string number = "0" + std::to_string(i + 1);
        text += "ADFT_Line_" + number + "=" + std::to_string(rules[i].line) + "\n";
        text += "ADFT_Regex_" + number + "=" + rules[i].regex + "\n";
    }
    return text + "\n";
}

std::string viewerIni(const std::vector<std::string>& keys, const std::string& sections) {
    std::string list;
    // Leaves a comma after the last key, as in "FT001_X,", so the reader of the list has to cope
    // with an empty last item.
    for (const std::string& key : keys) list += key + ",";
    return "[Base]\nFileTypes=" + list + "\n\n" + sections;
}

class FileTypeDetectorTest : public ViewerFixture {
protected:
    DetectedFileType detectIn(std::string_view text) {
        MemoryDocument& doc = open("/data/detect.txt", text);
        return findFileType(doc.editor(), 0);
    }
};

TEST_F(FileTypeDetectorTest, RulesAnchoredAtTheLineStartOverLinesFromEitherEnd) {
    // One byte over the readable length: 32767 bytes are skipped, while substr(1) leaves 32766,
    // which the last case still matches.
    const std::string longLine(32767, 'x');
    struct Case {
        const char* what;
        std::vector<Rule> rules;
        std::string text;
        bool detected;
    } cases[] = {
        {"prefix of the first line", {{1, "H"}}, "HDR,2024\nD,1\n", true},
        {"final $: whole line", {{1, "H$"}}, "HDR,2024\n", false},
        {"no search inside the line", {{1, "DR"}}, "HDR,2024\n", false},
        {"alternation: each a prefix", {{1, "H|A"}}, "HDR,2024\n", true},
        {"last line is empty after a final line end", {{-1, "T"}}, "H\nT\n", false},
        {"last line", {{-1, "T"}}, "H\nT", true},
        {"second line from the end", {{-2, "T"}}, "H\nT\n", true},
        {"line beyond the end only", {{5, "H"}}, "H\nD\nT\n", false},
        {"line beyond the end and a rule that holds", {{5, "H"}, {1, "H"}}, "H\nD\nT\n", true},
        {"all rules off", {{0, "H"}, {0, "H"}, {0, "H"}}, "H\n", false},
        {"every rule that takes part must hold", {{1, "H"}, {2, "X"}}, "H\nD\n", false},
        {"invalid expression is skipped", {{1, "("}, {2, "D"}}, "H\nD\n", true},
        {"escaped dollar ends the expression", {{1, "5\\$"}}, "5$\n", true},
        {"escaped dollar: the line must end there", {{1, "5\\$"}}, "5$x\n", false},
        {"over-long line is skipped", {{1, "x"}}, longLine + "\nD\n", false},
        {"over-long line skipped, other rule holds", {{1, "y"}, {2, "D"}}, longLine + "\nD\n", true},
        {"longest readable line", {{1, "x+$"}}, longLine.substr(1) + "\nD\n", true},
    };
    for (const Case& c : cases) {
        // The rules differ from case to case, so the file is written and the store initialised
        // again before each detection.
        writeUser(ConfigFile::Viewer, viewerIni({"FT001_X"}, fileTypeSection("FT001_X", c.rules)));
        initialiseStore();
        const DetectedFileType result = detectIn(c.text);
        EXPECT_EQ(result.found, c.detected) << c.what;
        // The key is compared for detected cases alone; the others are settled by found.
        if (c.detected) {
            EXPECT_EQ(result.key, "FT001_X") << c.what;
        }
    }
}

// A rule whose expression the engine gives up on counts as failing, is listed for the report,
// and the next file type is still tried; the panel tells it once.
TEST_F(FileTypeDetectorTest, CostlyRuleFailsFastAndIsReportedOnce) {
    // Rule 1 holds on "H", so the search gets as far as rule 2. Its nested repeats can split a run
    // of "a" in a huge number of ways, and the "!" after the 5000 letters makes all of them fail,
    // which uses up the match budget.
    writeUser(ConfigFile::Viewer,
              viewerIni({"FT001_RUNAWAY", "FT002_PLAIN"},
                        fileTypeSection("FT001_RUNAWAY", {{1, "H"}, {2, "^(a+)+$"}}, "Four") +
                            fileTypeSection("FT002_PLAIN", {{1, "H"}}, "Four")));
    showPanel();
    const std::string text = "H\n" + std::string(5000, 'a') + "!\n";
    const DetectedFileType result = detectIn(text);
    // A costly rule fails its own file type without ending the search, so FT002_PLAIN is still
    // reached.
    EXPECT_EQ(result.key, "FT002_PLAIN");
    ASSERT_EQ(result.costlyRules.size(), 1u);
    EXPECT_EQ(describeMarkerProblem(result.costlyRules[0]),
              "FT001_RUNAWAY ADFT_Regex_02: the detection rule \"^(a+)+$\" gave up on a line as too costly "
              "(the match took more steps than its budget allows): the rule counts as not holding");

    hub_.visualizeDocument({}, true, true, true);
    EXPECT_EQ(hub_.documents().documentFileType(), "FT002_PLAIN");
    // Activating the buffer again must add no second message for the same rule.
    hub_.onBufferActivated();
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].text,
              L"File Type \"FT001_RUNAWAY\" (FT001_RUNAWAY):\r\n\r\nDetection rule ADFT_Regex_02: the "
              L"expression ^(a+)+$ took too long on a line; the rule counts as not holding.\r\nthe match took "
              L"more steps than its budget allows");
}

// HDR satisfies both H and HD. The order in FileTypes decides, not the order of the sections, the
// key's number or the longer expression.
TEST_F(FileTypeDetectorTest, FirstListedFileTypeWins) {
    writeUser(ConfigFile::Viewer,
              viewerIni({"FT002_B", "FT001_A"},
                        fileTypeSection("FT001_A", {{1, "H"}}) + fileTypeSection("FT002_B", {{1, "HD"}})));
    initialiseStore();
    EXPECT_EQ(detectIn("HDR\n").key, "FT002_B");
}

TEST_F(FileTypeDetectorTest, SecondPassUsesTheDefaultCopyAndLeavesItActive) {
    // The user copy knows only lines starting with U and the default copy only those with S, so
    // the key found tells which copy was used.
    writeUser(ConfigFile::Viewer, viewerIni({"FT001_USER"}, fileTypeSection("FT001_USER", {{1, "U"}})));
    writeDefault(ConfigFile::Viewer,
                 viewerIni({"FT001_SHIPPED"}, fileTypeSection("FT001_SHIPPED", {{1, "S"}}, "Spring")));
    showPanel();
    open("/data/shipped.txt", "S|1\n");
    const DetectedFileType shipped = autoDetect(host_.currentEditor(), hub_.documents());
    EXPECT_EQ(shipped.key, "FT001_SHIPPED");
    // The set that matched stays active, because the document's file type is defined there and not
    // in the user copy.
    EXPECT_TRUE(ConfigStore::defaultSetActive());
    EXPECT_EQ(hub_.documents().documentFileType(), "FT001_SHIPPED");
    EXPECT_EQ(hub_.documents().documentTheme(), L"Spring");  // the document had no theme

    // The default set is still active from the document before; finding FT001_USER shows that
    // detection goes back to the user copy.
    open("/data/user.txt", "U|1\n");
    EXPECT_EQ(autoDetect(host_.currentEditor(), hub_.documents()).key, "FT001_USER");
    EXPECT_FALSE(ConfigStore::defaultSetActive());

    open("/data/none.txt", "N|1\n");
    // Starts from the default set on purpose: when neither copy matches, the user set must be
    // active afterwards and the document is left without a file type.
    ConfigStore::useDefaultSet();
    EXPECT_FALSE(autoDetect(host_.currentEditor(), hub_.documents()).found);
    EXPECT_FALSE(ConfigStore::defaultSetActive());
    EXPECT_EQ(hub_.documents().documentFileType(), "");
}

TEST_F(FileTypeDetectorTest, DetectionKeepsTheDocumentsOwnThemeAndNeedsTheShownPanel) {
    writeUser(ConfigFile::Viewer, viewerIni({"FT001_X"}, fileTypeSection("FT001_X", {{1, "H"}}, "Spring")));
    showPanel();
    open("/data/themed.txt", "H\n");
    // Set before the detection, so Spring from the file type must not replace it; in the test
    // above the document had no theme and took the one of its file type.
    hub_.documents().setDocumentTheme(L"Autumn", {});
    EXPECT_TRUE(autoDetect(host_.currentEditor(), hub_.documents()).found);
    EXPECT_EQ(hub_.documents().documentTheme(), L"Autumn");

    // The same text was detected a moment ago, so the hidden panel alone makes this one fail, and
    // no file type is recorded.
    hub_.display(false);
    open("/data/hidden.txt", "H\n");
    EXPECT_FALSE(autoDetect(host_.currentEditor(), hub_.documents()).found);
    EXPECT_EQ(hub_.documents().documentFileType(), "");
}

// The three bytes stand directly before [Base]; left in place they would be part of the first line
// and could hide that section.
TEST_F(FileTypeDetectorTest, UserFileWithAByteOrderMarkIsNormalizedFirst) {
    writeUser(ConfigFile::Viewer,
              "\xEF\xBB\xBF" + viewerIni({"FT001_X"}, fileTypeSection("FT001_X", {{1, "H"}})));
    initialiseStore();
    EXPECT_EQ(detectIn("H\n").key, "FT001_X");
    // Checks the file on disk: the mark has been removed from it, not merely skipped while
    // reading.
    EXPECT_EQ(ConfigStore::detectBom(ConfigStore::primaryPath(ConfigFile::Viewer)), 0);
}

}  // namespace
