// Golden files: each sample in data/ is folded as its file type with that type's structure from the
// Viewer.ini and FoldStructs.ini beside it, and every line's level is compared with the
// sample's .folded file ("depth" then "+" on header lines, "|", the line text). A mismatch
// writes the actual result as a .new file beside it for comparison. Every sample is run as
// stored (CR LF) and again with LF line ends, which must not change a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/RecordClassification.h"
#include "document/RecordTypeLoader.h"
#include "folding/ConfigFolder.h"
#include "folding/FoldLevels.h"
#include "folding/FoldStructs.h"
#include "headless/MemoryDocument.h"

namespace {

const std::filesystem::path kData = TAVREL_TEST_DATA;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string withLfEnds(std::string text) {
    std::string result;
    for (char c : text) {
        if (c != '\r') result += c;
    }
    return result;
}

// The levels of every line in the golden form.
std::string foldedForm(MemoryDocument& document) {
    std::string result;
    for (MemoryDocument::Line line = 0; line + 1 < document.lineCount() || line == 0; ++line) {
        const int level = document.foldLevel(line);
        std::string text = document.editor().lineText(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        result += std::to_string(foldDepth(level)) + (isFoldHeader(level) ? "+" : " ") + "|" + text + "\n";
    }
    return result;
}

std::string foldSample(const std::string& text, const std::string& fileType) {
    MemoryDocument document(text);
    LoadedFileType loaded{fileType, readRecordTypes(fileType, Editor())};
    const std::string section = FoldStructs::findFoldStructForFileType(fileType);
    if (section.empty()) return "no fold structure for " + fileType + "\n";
    writeFoldLevels(document.editor(), FoldStructs::loadFoldBlocks(section),
                    static_cast<int>(loaded.recordTypes.size()),
                    [&loaded](std::string_view line) { return classifyLine(loaded, line); });
    return foldedForm(document);
}

struct Sample {
    const char* file;
    const char* fileType;
};

class FoldGoldenTest : public ::testing::TestWithParam<Sample> {};

TEST_P(FoldGoldenTest, LevelsMatchTheGoldenFile) {
    ConfigFolder folder;
    folder.write(ConfigFile::Viewer, readFile(kData / "Viewer.ini"));
    folder.write(ConfigFile::FoldStructs, readFile(kData / "FoldStructs.ini"));
    const std::filesystem::path sample = kData / GetParam().file;
    const std::filesystem::path golden = std::filesystem::path(sample).concat(".folded");
    const std::string text = readFile(sample);
    ASSERT_FALSE(text.empty()) << sample;
    const std::string actual = foldSample(text, GetParam().fileType);
    const std::string expected = readFile(golden);
    if (actual != expected)
        std::ofstream(std::filesystem::path(golden).concat(".new"), std::ios::binary) << actual;
    EXPECT_EQ(actual, expected) << "compare " << golden << " with its .new file";
    EXPECT_EQ(foldSample(withLfEnds(text), GetParam().fileType), actual) << "LF line ends";
}

INSTANTIATE_TEST_SUITE_P(Samples, FoldGoldenTest,
                         ::testing::Values(Sample{"PlanetsMoons-pipe.dsv", "FT003_PLANETS_&_MOONS_(PIPE)"},
                                           Sample{"GeoRegions-comma.dsv", "FT005_GEOLOGICAL_REGIONS_(COMMA)"},
                                           Sample{"Linaeus-pipe.dsv", "FT007_LINNAEUS_TAXONOMY_(PIPE)"}));

}  // namespace
