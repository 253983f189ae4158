// The installed default configuration and the ten sample files, read through the same
// readers the plug-in uses: each file is well-formed, every name it refers to exists, every
// sample line fits its record type, each sample is detected as its own file type only, the
// fold structures fold the samples and the extraction templates extract from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "config/StyleValue.h"
#include "config/TextConvert.h"
#include "document/FileTypeDetector.h"
#include "document/QuoteState.h"
#include "document/RecordClassification.h"
#include "document/RecordTypeLoader.h"
#include "extraction/ExtractTemplates.h"
#include "extraction/ExtractionEngine.h"
#include "extraction/ExtractionRun.h"
#include "folding/FoldLevels.h"
#include "folding/FoldStructs.h"
#include "headless/HeadlessHost.h"
#include "headless/MemoryDocument.h"
#include "model/FieldTypes.h"
#include "model/FileTypes.h"
#include "model/Regex.h"

namespace fs = std::filesystem;

namespace {

// The tests read the install folder of the source tree itself, so a change to a shipped file shows
// here without an installation. TAVREL_SOURCE_DIR has to be defined by the build.
const fs::path kInstall = fs::path(TAVREL_SOURCE_DIR) / "install";

// One row of the table that nearly all tests below walk. The quote comes last with a default of 0,
// so a row without quoting just leaves it out, and the tests take 0 to mean "no quoting".
struct Sample {
    const char* label;  // the menu text of the sample table
    const char* file;
    const char* fileType;
    // This is the text of the setting, not the resolved separator: the unit separator row holds
    // the four characters "<US>", while the file itself contains the single byte 0x1F.
    const char* delimiter;  // as stored in Viewer.ini
    char quote = 0;         // the file type's quote character; such a sample has no fold structure
};

// The sample table of the "Sample Data Files" menu, in its order.
const Sample kSamples[] = {
    {"Apollo Missions (Pipe)", "ApolloMissions-pipe.dsv", "FT001_APOLLO_MISSIONS_-_CREWED_(PIPE)", "|"},
    {"Apollo Missions (Caret)", "ApolloMissions-caret.dsv", "FT002_APOLLO_MISSIONS_-_CREWED_(CARET)", "^"},
    {"Planets and Moons Sampler (Pipe)", "PlanetsMoons-pipe.dsv", "FT003_PLANETS_&_MOONS_(PIPE)", "|"},
    {"Planets and Moons Sampler (Unit Separator)", "PlanetsMoons-us.dsv", "FT004_PLANETS_&_MOONS_(US)",
     "<US>"},
    {"Geological Regions Sampler (Comma)", "GeoRegions-comma.dsv", "FT005_GEOLOGICAL_REGIONS_(COMMA)", ","},
    {"Geological Regions Sampler (Double Colons)", "GeoRegions-dcolon.dsv",
     "FT006_GEOLOGICAL_REGIONS_(2_COLONS)", "::"},
    {"Linnaeus Taxonomy Sampler (Pipe)", "Linaeus-pipe.dsv", "FT007_LINNAEUS_TAXONOMY_(PIPE)", "|"},
    {"Linnaeus Taxonomy Sampler (Tilde)", "Linaeus-tilde.dsv", "FT008_LINNAEUS_TAXONOMY_(TILDE)", "~"},
    {"Contacts Export (Quoted CSV)", "Contacts-quoted.csv", "FT009_CONTACTS_EXPORT_QUOTED_CSV", ",", '"'},
    {"Bank Statement with Control Totals (BAI2)", "BankStatement-bai2.txt", "FT010_BANK_STATEMENT_(BAI2)", ","},
};

// The names keep their "default_" prefix when SetUp copies them to the plug-in folder, because
// that is where start-up looks for the copies it seeds from.
const char* const kDefaultFiles[] = {"default_Viewer.ini",     "default_Themes.ini",
                                     "default_FieldTypes.ini", "default_FoldStructs.ini",
                                     "default_Extracts.ini",   "default_Preferences.ini"};

// Binary mode keeps CR LF pairs as they are, which the line end checks and the byte for byte
// comparisons need. A file that cannot be opened yields an empty string rather than an error.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks from lead byte to lead byte and checks that the right number of continuation bytes
// follows. It looks at the bit patterns only and does not decode the characters. An empty text
// passes.
bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the number of bytes that follow. 0xE2 shifted right
        // by 4 is 0xE, so two more are due; 0x80 fits no pattern, gives -1 and is refused as a
        // lead byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The negative case must be tested first, because extra is added to an unsigned index. The
        // second test catches a character cut off by the end: with 5 bytes, a two-byte lead at
        // index 4 needs index 5, and 5 >= 5 fails.
        if (extra < 0 || i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += extra + 1;
    }
    return true;
}

// Relative luminance of a colour stored 0x00BBGGRR.
double luminance(int colour) {
    // Turns an sRGB byte into linear light, with the straight segment near black and the power
    // curve above it.
    auto channel = [](int value) {
        double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Red sits in the lowest byte, so it takes the first weight without a shift. The three weights
    // add up to 1, which puts black at 0 and white at 1.
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

// The order of the two colours does not matter, since the lighter one always goes on top. Equal
// colours give 1, and black on white gives 1.05 / 0.05 = 21, the highest possible value.
double contrast(int a, int b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Uses EXPECT because an ASSERT can only stand in a function that returns void. After a failed
// parse the test is marked as failed but goes on with whatever style holds, so later colour
// failures for the same key may only be a consequence.
StyleValue themeStyle(const std::wstring& theme, const std::string& key) {
    StyleValue style;
    EXPECT_TRUE(parseStyle(ConfigStore::readThemeText(theme, key), style)) << wideToUtf8(theme) << " " << key;
    return style;
}

// A first start on the installation folder: an empty configuration folder seeded from the
// default copies, exactly as the plug-in's start-up does.
class DefaultConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name give each test a folder of its own, so tests running
        // side by side in several processes do not disturb each other.
        root_ = fs::temp_directory_path() / ("tavrel-install-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was aborted may have left a folder of the same name, and copy_file would fail
        // on files that already exist.
        fs::remove_all(root_);
        fs::create_directories(root_ / "plugins" / "Tavrel");
        // Only the plug-in folder receives files. Copying them to the configuration folder as well
        // would bypass the seeding that these tests depend on.
        for (const char* file : kDefaultFiles)
            fs::copy_file(kInstall / file, root_ / "plugins" / "Tavrel" / file);
        host_ = std::make_unique<HeadlessHost>(root_ / "plugins", root_ / "config");
        // Has to come after the copies are in place and the host exists, and before any reader
        // such as FileTypes or FoldStructs is used in a test.
        ConfigStore::initialize(*host_);
    }
    void TearDown() override {
        // The host goes first, so that its folders are not deleted while it is still alive.
        host_.reset();
        fs::remove_all(root_);
    }

    // Opens a sample as the current document.
    Editor open(const Sample& sample) {
        // The host gets the text as well as the path, so the document holds exactly the bytes of
        // the file, line ends included. Each call makes another sample the current document; the
        // tests therefore finish with one editor before they open the next.
        host_->openDocument(kInstall / "Samples" / sample.file,
                            readBytes(kInstall / "Samples" / sample.file));
        return host_->currentEditor();
    }

    fs::path root_;
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(DefaultConfiguration, FilesAreUtf8WithoutMarkWithCrLfLineEnds) {
    std::vector<fs::path> files;
    for (const char* file : kDefaultFiles) files.push_back(kInstall / file);
    for (const Sample& sample : kSamples) files.push_back(kInstall / "Samples" / sample.file);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::string text = readBytes(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(ConfigStore::detectBom(path), 0);
        EXPECT_TRUE(validUtf8(text));
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        for (std::size_t i = 0; i < text.size(); ++i) {
            // This check and the next are mirror images: each LF needs a CR before it and each CR
            // an LF after it. Together they leave only whole pairs, so "\r\r\n" fails at its first
            // CR.
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
            }
            if (text[i] == '\r') {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
            }
        }
    }
}

TEST_F(DefaultConfiguration, ViewerListsTheSampleFileTypesInTableOrder) {
    std::vector<std::string> expected;
    for (const Sample& sample : kSamples) expected.push_back(sample.fileType);
    // Comparing the whole list covers the order, a missing entry and a surplus one in a single
    // step.
    EXPECT_EQ(FileTypes::fileTypeList(), expected);
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.fileType);
        FileTypeConfig config = FileTypes::readFileType(sample.fileType);
        EXPECT_FALSE(config.label.empty());
        EXPECT_EQ(config.delimiter, sample.delimiter);
        EXPECT_EQ(config.quote, sample.quote ? std::string(1, sample.quote) : std::string());
        // A quoted export has its header line and its rows.
        EXPECT_GE(config.recordTypes.size(), sample.quote ? 2u : 3u);
        EXPECT_TRUE(fs::is_regular_file(kInstall / "Samples" / sample.file));
    }
    // Row 3 is the one whose stored delimiter is a name in angle brackets; here it must have
    // become the one byte that separates the values in the file.
    EXPECT_EQ(FileTypes::resolvedDelimiter(kSamples[3].fileType), "\x1f");
}

TEST_F(DefaultConfiguration, EveryThemeFieldTypeAndExpressionNamedExists) {
    std::vector<std::wstring> themes = ConfigStore::themeNames();
    std::set<std::wstring> themeSet(themes.begin(), themes.end());
    std::vector<std::wstring> fieldTypes = fieldTypeNames();
    std::set<std::wstring> fieldTypeSet(fieldTypes.begin(), fieldTypes.end());
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.fileType);
        FileTypeConfig config = FileTypes::readFileType(sample.fileType);
        EXPECT_TRUE(themeSet.count(config.theme));
        for (const AdftRule& rule : config.adftRules) {
            if (rule.line != 0) {
                EXPECT_FALSE(regexIsInvalid(rule.regex)) << rule.regex;
            }
        }
        // The two counters keep the loop from passing with nothing checked: a file type without
        // any typed label or any record theme would otherwise go through unnoticed.
        int typedFields = 0;
        int recordThemes = 0;
        for (const RecordTypeConfig& recordType : config.recordTypes) {
            EXPECT_FALSE(regexIsInvalid(recordType.marker)) << recordType.marker;
            if (!recordType.theme.empty()) {
                ++recordThemes;
                EXPECT_TRUE(themeSet.count(recordType.theme)) << wideToUtf8(recordType.theme);
            }
            for (const std::wstring& label : splitText(std::wstring_view(recordType.fieldLabels), L",")) {
                std::optional<std::wstring> fieldType = fieldTypeOfLabel(label);
                if (!fieldType) continue;
                ++typedFields;
                EXPECT_TRUE(fieldTypeSet.count(*fieldType)) << wideToUtf8(label);
                StyleValue style;
                EXPECT_TRUE(parseStyle(ConfigStore::readFieldTypeStyle(*fieldType), style))
                    << wideToUtf8(label);
            }
        }
        EXPECT_GE(typedFields, 1);
        EXPECT_GE(recordThemes, 1);
    }
}

TEST_F(DefaultConfiguration, ThemesHaveFiveToTwelveLegibleStylesAndAnEndOfLineStyle) {
    std::vector<std::wstring> themes = ConfigStore::themeNames();
    EXPECT_GE(themes.size(), 6u);
    EXPECT_NE(std::find(themes.begin(), themes.end(), L"Spectrum"), themes.end());
    EXPECT_NE(std::find(themes.begin(), themes.end(), L"Spring"), themes.end());
    int darkThemes = 0;
    for (const std::wstring& theme : themes) {
        SCOPED_TRACE(wideToUtf8(theme));
        // The fallback of 0 makes a theme without a Count fail the lower limit instead of being
        // skipped.
        int count = ConfigStore::readInt(theme, "Count", 0, ConfigStore::activePath(ConfigFile::Themes));
        EXPECT_GE(count, 5);
        EXPECT_LE(count, 12);
        bool dark = true;
        std::vector<std::string> keys = {"EOL"};
        // Style keys count from zero with two digits, so a Count of 12 asks for BFBI_00 to
        // BFBI_11. A Count higher than the number of styles present shows up as a failed parse in
        // themeStyle.
        for (int i = 0; i < count; ++i)
            keys.push_back("BFBI_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        for (const std::string& key : keys) {
            StyleValue style = themeStyle(theme, key);
            EXPECT_GE(contrast(style.fore, style.back), 4.5) << key;
            // One background above the limit is enough to make the theme count as light, and the
            // end-of-line style is included in that.
            if (luminance(style.back) > 0.2) dark = false;
        }
        darkThemes += dark;
    }
    EXPECT_GE(darkThemes, 1);
}

// The stored digits read blue, green, red: a theme or field type meant to be red, blue or dark
// shows it in the right byte.
TEST_F(DefaultConfiguration, ColoursAreStoredBlueGreenRed) {
    // The margin of 64 in the checks below makes a swap of the bytes visible. A pure red stored as
    // 0x000000FF gives red 255 and blue 0 and passes; stored as 0x00FF0000 it gives 0 and 255 and
    // fails.
    auto red = [](int c) { return c & 0xFF; };
    auto blue = [](int c) { return (c >> 16) & 0xFF; };
    StyleValue spectrumRed = themeStyle(L"Spectrum", "BFBI_00");  // the spectrum starts at red
    EXPECT_GT(red(spectrumRed.fore), blue(spectrumRed.fore) + 64);
    StyleValue spectrumBlue = themeStyle(L"Spectrum", "BFBI_05");
    EXPECT_GT(blue(spectrumBlue.fore), red(spectrumBlue.fore) + 64);
    StyleValue date;
    ASSERT_TRUE(parseStyle(ConfigStore::readFieldTypeStyle(std::string_view("Date")), date));
    EXPECT_GT(blue(date.fore), red(date.fore) + 64);  // dates are drawn in blue
    EXPECT_LT(luminance(themeStyle(L"Midnight", "BFBI_00").back), 0.05);
}

// Every line of every sample is a record of its file type with exactly one value per field
// label: a delimiter inside a value or a missing field would show here.
TEST_F(DefaultConfiguration, EverySampleLineIsARecordWithOneValuePerFieldLabel) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        Editor editor = open(sample);
        LoadedFileType table{sample.fileType, readRecordTypes(sample.fileType, editor)};
        std::string delimiter = FileTypes::resolvedDelimiter(sample.fileType);
        std::set<int> seen;
        const QuoteSyntax quoting{sample.quote, delimiter, 100};
        for (Editor::Line line = 0; line < editor.lineCount(); ++line) {
            std::string text = editor.textRange(editor.positionFromLine(line), editor.lineEndPosition(line));
            // A file that ends with a line end has one more, empty line in the editor. That last
            // line is let through, and an empty line anywhere else is an error.
            if (text.empty()) {
                EXPECT_EQ(line, editor.lineCount() - 1) << "empty line inside the file";
                continue;
            }
            int recordType = classifyLine(table, text);
            // Must be an ASSERT, since the value is used as an index into recordTypes further down
            // and -1 stands for a line that matches no record type.
            ASSERT_GE(recordType, 0) << "line " << line + 1 << ": " << text;
            seen.insert(recordType);
            // A quoted field with a line break takes the record on to the next line.
            std::string record = text;
            for (QuoteState state = stateAfterLine(quoting, {}, line, text); state.continues();) {
                ++line;
                text = editor.textRange(editor.positionFromLine(line), editor.lineEndPosition(line));
                // The text ranges stop before the line end, so the break inside the quoted value
                // has to be put back.
                record += "\r\n" + text;
                state = stateAfterLine(quoting, state, line, text);
            }
            std::size_t labels = table.recordTypes[recordType].fieldLabels.size();
            // One more than the number of labels is passed, which leaves room for a surplus value
            // to come out as a field of its own and fail the comparison below.
            FieldSplit split = splitFields(record, delimiter, labels + 1, QuoteRule{sample.quote, -1});
            EXPECT_EQ(split.fields.size(), labels) << "line " << line + 1 << ": " << record;
        }
        // Guards the other direction: a record type that no sample line matches would otherwise
        // never be exercised.
        EXPECT_EQ(seen.size(), table.recordTypes.size()) << "every record type occurs";
    }
}

TEST_F(DefaultConfiguration, EachSampleIsDetectedAsItsOwnFileTypeAndNoOther) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        Editor editor = open(sample);
        for (const Sample& other : kSamples) {
            // A file type claims a document when at least one rule holds and none fails. Any other
            // outcome of a rule changes neither flag, so a file type without a decisive rule
            // claims nothing.
            bool held = false, failed = false;
            for (int number = 1; number <= kAdftRuleCount; ++number) {
                RuleOutcome outcome = evaluateRule(editor, FileTypes::adftRule(other.fileType, number));
                held |= outcome == RuleOutcome::Holds;
                failed |= outcome == RuleOutcome::Fails;
            }
            // Both references point into kSamples, so comparing addresses tells whether it is the
            // same row.
            EXPECT_EQ(held && !failed, &other == &sample) << other.fileType;
        }
        EXPECT_EQ(findFileType(editor, 0).key, sample.fileType);
        EXPECT_EQ(findFileType(editor, 1).key, sample.fileType);
    }
}

// The rules must not claim a user's own comma-separated file that merely starts alike.
TEST_F(DefaultConfiguration, AnOrdinaryCsvFileIsNotDetected) {
    // The file is never written to disk; the host receives its text directly.
    host_->openDocument(root_ / "plain.csv", "HDR,Physiographic Regions,2024\r\nDIV,1,Upland\r\n");
    EXPECT_FALSE(findFileType(host_->currentEditor(), 1).found);
}

// An expected fold level of one line. The sample is an index into kSamples, so moving rows of that
// table means changing the cases too. Depth counts the enclosing blocks, with 0 for the outermost.
struct FoldCase {
    int sample;
    const char* lineStart;  // the first line that starts with this text
    int depth;
    bool header;
};

TEST_F(DefaultConfiguration, FoldStructuresApplyAutomaticallyAndFoldEachSample) {
    // The taxonomy rows show the deepest nesting: a kingdom line at 0, a class at 1, a genus at 3
    // and a species at 4. The trailer of the first sample comes out at depth 1, the same as the
    // lines within a mission.
    const FoldCase cases[] = {
        {0, "MSN|Apollo 11|", 0, true},
        {0, "CRW|Apollo 11|Commander", 1, false},
        {1, "LND^Apollo 17^", 1, false},
        {0, "TRL|", 1, false},
        {2, "PLA|Jupiter|", 0, true},
        {2, "MOO|Jupiter|Io|", 1, false},
        {3, "DWF\x1fPluto\x1f", 0, true},
        {3,
         "MOO\x1fPluto\x1f"
         "Charon",
         1, false},
        {4, "DIV,8,", 0, true},
        {4, "PRV,23,", 1, true},
        {5, "FTR::Mount Whitney::", 2, false},
        {6, "KNG|Regnum Vegetabile|", 0, true},
        {6, "GEN|Homo|", 3, true},
        {7, "SPC~Homo sapiens~", 4, false},
        {7, "CLS~Petrae~", 1, true},
    };
    std::vector<FoldStruct> structs = FoldStructs::loadFoldStructs();
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.fileType);
        std::string section = FoldStructs::findFoldStructForFileType(sample.fileType);
        if (sample.quote) continue;  // one record after the other: nothing to fold
        ASSERT_FALSE(section.empty());
        // Section numbers start at 1 and the list at 0: "FS003" gives "003", then 3, then index 2.
        // The ASSERT above is needed because substr(2) throws on an empty name, and at() throws if
        // the list is shorter than the number says.
        int index = std::stoi(section.substr(2)) - 1;
        EXPECT_TRUE(structs.at(index).autoApply);
        for (const FoldBlock& block : structs.at(index).blocks) {
            // A label that is the same text as its key is taken as a sign that the key was not
            // found among the record types.
            EXPECT_NE(block.headerLabel, utf8ToWide(block.headerKey))
                << "header names an existing record type";
            for (const EndRecord& end : block.endRecords) EXPECT_NE(end.label, utf8ToWide(end.key));
        }
    }
    for (const FoldCase& c : cases) {
        const Sample& sample = kSamples[c.sample];
        SCOPED_TRACE(c.lineStart);
        Editor editor = open(sample);
        LoadedFileType table{sample.fileType, readRecordTypes(sample.fileType, editor)};
        std::string section = FoldStructs::findFoldStructForFileType(sample.fileType);
        ASSERT_TRUE(writeFoldLevels(editor, FoldStructs::loadFoldBlocks(section),
                                    static_cast<int>(table.recordTypes.size()),
                                    [&](std::string_view text) { return classifyLine(table, text); }));
        // rfind with position 0 can only match at the start of the line, so this is a "starts
        // with" test. Without a match the counter ends at lineCount and the ASSERT stops the test
        // before a fold level is read.
        Editor::Line line = 0;
        while (line < editor.lineCount() && editor.lineText(line).rfind(c.lineStart, 0) != 0) ++line;
        ASSERT_LT(line, editor.lineCount());
        int level = editor.getFoldLevel(line);
        EXPECT_EQ(foldDepth(level), c.depth);
        EXPECT_EQ(isFoldHeader(level), c.header);
    }
}

// Each file-type section is written exactly as the File Type Metadata Editor writes it; only
// the section names are the sample table's own (the editor would form them from the labels).
TEST_F(DefaultConfiguration, FileTypeSectionsReadBackAndWriteTheSameText) {
    std::string expected = "[Base]\r\nFileTypes=";
    std::string sections;
    int position = 0;
    for (const Sample& sample : kSamples) {
        expected += std::string(position ? "," : "") + sample.fileType;
        std::string text =
            FileTypes::fileTypeSectionText(FileTypes::readFileType(sample.fileType), ++position).second;
        // Drops the first line of the generated text, which holds the editor's own section name,
        // and puts the name from the table in its place. The added line end leaves the blank line
        // between sections.
        sections += "[" + std::string(sample.fileType) + "]" + text.substr(text.find("\r\n")) + "\r\n";
    }
    expected += "\r\n\r\n" + sections;
    // The values were read from the seeded copy, but the comparison is with the shipped file, byte
    // for byte. Spacing, key order and line ends count as much as the values.
    EXPECT_EQ(readBytes(kInstall / "default_Viewer.ini"), expected);
}

// The fold structures are written exactly as the Fold Structures Editor writes them, so the
// first save there changes nothing that the user did not change.
TEST_F(DefaultConfiguration, FoldStructuresReadBackAndWriteTheSameText) {
    std::string text = readBytes(kInstall / "default_FoldStructs.ini");
    // Loading and formatting must give back the complete file, so text that the loader does not
    // keep, such as a remark typed in by hand, would make this fail.
    EXPECT_EQ(wideToUtf8(FoldStructs::formatFoldStructsText(FoldStructs::loadFoldStructs())), text);
}

struct ExtractCase {
    const wchar_t* name;
    int sample;
    // Only the beginning of the extracted text is compared, enough to show the nesting and the
    // columns without repeating the whole result.
    const char* begins;
};

TEST_F(DefaultConfiguration, ExtractTemplatesExtractFromTheirSamples) {
    // The order has to be that of the templates in the default file, since both lists are walked
    // with one index. In the second case Mercury and Venus have no moons, so their lines appear
    // with nothing indented below them.
    const ExtractCase cases[] = {
        {L"Apollo Crew Roster", 0,
         "Apollo 7\t1968-10-11\n\tCommander\tWalter M. Schirra Jr.\n\tCommand Module Pilot\tDonn F. "
         "Eisele\n"},
        {L"Moons by Planet", 2, "\nMercury\n\nVenus\n\nEarth\n\tMoon\t3475\tPrehistory\n"},
        {L"Features by Province", 4,
         "\nSuperior Upland\n\tEagle Mountain\tMinnesota\t701\n\tMount Arvon\tMichigan\t603\n\nContinental "
         "Shelf\n\tGeorges Bank\tOff Massachusetts\t\n"},  // no elevation: an empty column
        {L"Linnaean Species List", 6, "\nMammalia\n\tPrimates\n\t\tHomo sapiens\tHuman\n\t\tLemur catta\t"},
    };
    std::vector<ExtractTemplates::Entry> entries = ExtractTemplates::listExtractTemplates();
    // Stops here on a different number of templates, because the loop would otherwise index past
    // the end of cases.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExtractCase& c = cases[i];
        const Sample& sample = kSamples[c.sample];
        SCOPED_TRACE(wideToUtf8(c.name));
        EXPECT_EQ(entries[i].name, c.name);
        EXPECT_EQ(entries[i].fileType, sample.fileType);
        Editor editor = open(sample);
        LoadedFileType table{sample.fileType, readRecordTypes(sample.fileType, editor)};
        // The loader gets the number of fields of each record type, in the order of the record
        // types.
        std::vector<int> fieldCounts;
        for (const RecordTypeInfo& recordType : table.recordTypes) {
            fieldCounts.push_back(static_cast<int>(recordType.fieldLabels.size()));
        }
        ExtractTemplate loaded = ExtractTemplates::loadExtractTemplate(c.name, fieldCounts);
        ASSERT_FALSE(loaded.lineItems.empty());
        for (const LineItem& item : loaded.lineItems) {
            // A negative index would mean that a line item points at no record type or field of
            // this file type.
            EXPECT_GE(item.recordType, 0);
            EXPECT_GE(item.field, 0);
        }
        std::string text = extractionText(editor, table, lineItemsForRun(loaded.lineItems), loaded.trimSpaces,
                                          FileTypes::resolvedDelimiter(sample.fileType));
        EXPECT_EQ(text.substr(0, std::string(c.begins).size()), c.begins);
    }
}

TEST_F(DefaultConfiguration, PreferencesAreTheKnownKeysWithValuesOfTheirKind) {
    // Keys in this set may only hold Y or N. A new on/off preference in the default file has to be
    // added here, or it falls through to the last branch and fails.
    const std::set<std::string> flags = {"AutoDetectFileType",  "DefaultBackground", "ShowCalltip",
                                         "ShowJumpFieldSeqNo",  "HopRightLeftEdge",  "ClearVizWithAutoDetect",
                                         "ClearVizOnPanelClose"};
    fs::path file = ConfigStore::primaryPath(ConfigFile::Preferences);
    for (const std::string& key : ConfigStore::keyListUtf8("Preferences", file)) {
        std::string value = ConfigStore::readString("Preferences", key, "", file);
        SCOPED_TRACE(key + "=" + value);
        if (flags.count(key)) {
            EXPECT_TRUE(value == "Y" || value == "N");
        } else if (key == "CaretFlashSeconds") {
            EXPECT_TRUE(toInt(value, 10) >= 1 && toInt(value, 10) <= 10);
        } else if (key == "FoldLineAlpha") {
            EXPECT_TRUE(toInt(value, 10) >= 0 && toInt(value, 10) <= 255);
        } else {
            // Every key not handled above lands here, so an unknown or misspelt one fails by name.
            EXPECT_EQ(key, "FoldLineColor");
            EXPECT_EQ(value.size(), 6u);
        }
    }
    // The fallback is false, so the test fails both when the key is missing and when detection is
    // switched off.
    EXPECT_TRUE(getPrefBool("AutoDetectFileType", false));
}

}  // namespace
