// Golden-file styling tests: each case is a small document (data/golden/<name>.txt, LF line
// ends) viewed with a file type of data/golden/Viewer.ini, and the expected style of every
// byte after one pass (data/golden/<name>.styled, "{style}text": the style number stands
// before the bytes it applies to, repeated whenever it changes). Every case runs again with
// CR LF line ends, where the end-of-line style covers the CR alone; a case whose styles differ
// more than that with CR LF ends (a line that the extra byte makes too long) has its own
// <name>.crlf.styled. A mismatch writes the actual styles beside the expected file as
// <name>.styled.new (or <name>.crlf.styled.new).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "ViewerTestSupport.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TAVREL_TEST_DATA) / "golden";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct StyledByte {
    char byte;
    int style;
};

std::string render(const std::vector<StyledByte>& bytes) {
    std::string text;
    int current = -1;
    for (const StyledByte& b : bytes) {
        if (b.style != current) text += "{" + std::to_string(b.style) + "}";
        current = b.style;
        text += b.byte;
    }
    return text;
}

std::vector<StyledByte> parse(std::string_view styled) {
    std::vector<StyledByte> bytes;
    int style = 0;
    for (std::size_t i = 0; i < styled.size(); ++i) {
        if (styled[i] == '{') {
            const std::size_t close = styled.find('}', i);
            style = std::stoi(std::string(styled.substr(i + 1, close - i - 1)));
            i = close;
        } else {
            bytes.push_back({styled[i], style});
        }
    }
    return bytes;
}

std::string toCrlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// With CR LF ends, the byte the end-of-line style covered (the LF) is now the CR; the LF
// after it is never styled.
std::string expectedWithCrlf(std::string_view styled) {
    std::vector<StyledByte> out;
    for (const StyledByte& b : parse(styled)) {
        if (b.byte == '\n') {
            out.push_back({'\r', b.style});
            out.push_back({'\n', 0});
        } else {
            out.push_back(b);
        }
    }
    return render(out);
}

struct GoldenCase {
    const char* name;
    const char* fileType;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class LineVisualizerGolden : public ViewerFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    void SetUp() override {
        for (ConfigFile file : {ConfigFile::Viewer, ConfigFile::Themes, ConfigFile::FieldTypes}) {
            writeUser(file, readFile(kGolden / fileName(file)));
        }
        showPanel();
    }

    std::string styledAfterPass(const std::string& text, const std::string& fileType) {
        MemoryDocument& doc = open("/data/" + std::string(GetParam().name) + ".txt", text);
        hub_.visualizeDocument(fileType, false, false, true);
        std::vector<StyledByte> bytes;
        const std::vector<int> styles = doc.styles(0, doc.length());
        for (std::size_t i = 0; i < text.size(); ++i) bytes.push_back({text[i], styles[i]});
        return render(bytes);
    }

    void check(bool crlf) {
        const GoldenCase& c = GetParam();
        const std::string source = readFile(kGolden / (std::string(c.name) + ".txt"));
        ASSERT_FALSE(source.empty()) << c.name;
        ASSERT_EQ(source.find_first_of("{}"), std::string::npos) << "braces would break the styled form";
        const std::filesystem::path expectedPath = kGolden / (std::string(c.name) + ".styled");
        const std::filesystem::path crlfPath = kGolden / (std::string(c.name) + ".crlf.styled");
        const std::string expected = !crlf ? readFile(expectedPath)
                                     : std::filesystem::exists(crlfPath)
                                         ? readFile(crlfPath)
                                         : expectedWithCrlf(readFile(expectedPath));
        const std::string actual = styledAfterPass(crlf ? toCrlf(source) : source, c.fileType);
        const std::filesystem::path newPath =
            kGolden / (std::string(c.name) + (crlf ? ".crlf.styled.new" : ".styled.new"));
        if (actual != expected) {
            std::ofstream(newPath, std::ios::binary) << actual;
        } else {
            std::error_code error;
            std::filesystem::remove(newPath, error);
        }
        EXPECT_EQ(actual, expected) << "actual styles written to " << newPath;
    }
};

TEST_P(LineVisualizerGolden, LfLineEnds) { check(false); }
TEST_P(LineVisualizerGolden, CrLfLineEnds) { check(true); }

INSTANTIATE_TEST_SUITE_P(Cases, LineVisualizerGolden,
                         ::testing::Values(GoldenCase{"rotation", "FT001_ROTATION"},
                                           GoldenCase{"record-themes", "FT002_RECORD_THEMES"},
                                           GoldenCase{"field-types", "FT003_FIELD_TYPES"},
                                           GoldenCase{"overflow", "FT004_OVERFLOW"},
                                           GoldenCase{"double-pipe", "FT005_DOUBLE_PIPE"},
                                           GoldenCase{"long-lines", "FT004_OVERFLOW"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
