/*
 * Checks how colour themes are loaded into an editor's numbered styles, using a headless host in
 * place of a real editor. A test writes a themes file and a viewer section whose record types name
 * themes, runs a load, then compares the recorded slots and the style definitions that reached the
 * document. Numbering starts at 40, and a theme takes one number for its end-of-line style
 * followed by one for each counted style, so a slot's start lies one past the theme's first
 * number. ReadableForeground, which adjusts colours for the default background, is also tested
 * alone, without a host.
 */
#include <gtest/gtest.h>

#include "config/ConfigFixture.h"
#include "config/Preferences.h"
#include "headless/HeadlessHost.h"
#include "model/LoadedThemes.h"
#include "model/ReadableForeground.h"

namespace {

// A theme section: Count, EOL and count styles "BFBI_ii" with back colour = base + i.
std::string theme(const std::string& name, int count, int base, int written = -1) {
    std::string text = "[" + name + "]\r\nCount=" + std::to_string(count) + "\r\nEOL=EEEEEE 111111 00\r\n";
    // Passing a smaller number leaves Count larger than the styles present, which is how missing
    // entries are produced.
    if (written < 0) written = count;
    for (int i = 0; i < written; ++i) {
        char line[64];
        // %02i is a minimum width, so entry 100 is named BFBI_100. The final "10" means bold on
        // and italic off.
        std::snprintf(line, sizeof line, "BFBI_%02i=%06X 000000 10\r\n", i, base + i);
        text += line;
    }
    return text;
}

}  // namespace

class LoadedThemesTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        initialize();
        host = std::make_unique<HeadlessHost>(home, config);
        // Foreground first, then background. Neither colour occurs in the generated themes, so a
        // style that fell back to the defaults can be recognised.
        host->setDefaultColours(0x222222, 0xDDDDDD);
        host->openDocument("/data/orders.txt", "a,b\n");
        document = host->currentDocument();
    }
    void viewer(const std::string& recordThemes) {
        // The three record types are always listed; the caller adds only the theme lines it needs,
        // and "" leaves them all without a theme.
        std::string text = "[FT001_X]\r\nRecordTypes=REC001,REC002,REC003\r\n" + recordThemes;
        writeFile(primary(ConfigFile::Viewer), text);
    }
    const MemoryDocument::StyleDefinition& style(int number) { return document->styleDefinition(number); }

    std::unique_ptr<HeadlessHost> host;
    MemoryDocument* document = nullptr;
    // One object serves all loads of a test, so state left over from an earlier load would show.
    LoadedThemes themes;
};

TEST_F(LoadedThemesTest, ThemesTakeNumbersUpFrom40InLoadOrderEachOnce) {
    writeFile(primary(ConfigFile::Themes), theme("Doc", 5, 0x100) + theme("Rec", 3, 0x200));
    viewer("REC001_Theme=Rec\r\nREC002_Theme=Rec\r\nREC003_Theme=Doc\r\n");
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L"Doc"), 2);
    // Doc takes 40 for its end of line and 41 to 45 for its styles; Rec takes 46, then 47 to 49.
    // That makes 6 + 4 = 10 numbers, although Rec is named twice and Doc once more by REC003.
    EXPECT_EQ(themes.slots, (std::vector<ThemeSlot>{{L"Doc", 5, 41}, {L"Rec", 3, 47}}));
    EXPECT_EQ(themes.totalStyles, 10);
    EXPECT_EQ(style(40).back, 0xEEEEEE);  // end-of-line style of Doc
    EXPECT_EQ(style(40).fore, 0x111111);
    EXPECT_EQ(style(41).back, 0x100);
    EXPECT_TRUE(style(41).bold());
    EXPECT_FALSE(style(41).italic);
    EXPECT_EQ(style(45).back, 0x104);
    EXPECT_EQ(style(46).back, 0xEEEEEE);  // end-of-line style of Rec
    EXPECT_EQ(style(49).back, 0x202);

    // The call-tip style is set up on every load.
    EXPECT_EQ(style(sci::STYLE_CALLTIP).font, "Consolas");
    EXPECT_EQ(style(sci::STYLE_CALLTIP).weight, 550);
    EXPECT_EQ(style(sci::STYLE_CALLTIP).fore, 0x3F5FAF);
    EXPECT_EQ(style(sci::STYLE_CALLTIP).back, 0xFFFFFF);
    EXPECT_EQ(document->callTip().tabSize, 3);

    // A second load starts again from 40.
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L"Rec"), 2);
    // Rec now comes first as the document theme, and Doc follows with 44 as its end of line and 45
    // as its start.
    EXPECT_EQ(themes.slots, (std::vector<ThemeSlot>{{L"Rec", 3, 41}, {L"Doc", 5, 45}}));
}

TEST_F(LoadedThemesTest, The200NumberCeilingCutsTheThemeThatMeetsIt) {
    writeFile(primary(ConfigFile::Themes),
              theme("Big", 150, 0) + theme("More", 100, 0) + theme("Third", 2, 0));
    viewer("REC001_Theme=More\r\nREC002_Theme=Third\r\n");
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L"Big"), 2);
    // Numbers 40 to 239 are available. Big uses 40 to 190, More puts its end of line at 191 and
    // starts at 192, which leaves room for 48 of its 100 styles. Third finds no number free and
    // gets no slot.
    EXPECT_EQ(themes.slots, (std::vector<ThemeSlot>{{L"Big", 150, 41}, {L"More", 48, 192}}));
    EXPECT_EQ(themes.totalStyles, 200);
    EXPECT_EQ(style(191).back, 0xEEEEEE);
    EXPECT_EQ(style(239).back, 47);

    // The largest Count a file can hold is cut the same way, whatever was loaded before it.
    writeFile(primary(ConfigFile::Themes), theme("Doc", 3, 0) + "[Huge]\r\nCount=2147483647\r\n");
    viewer("REC001_Theme=Huge\r\n");
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L"Doc"), 2);
    // Doc uses 40 to 43 and Huge has its end of line at 44, so 45 to 239 leaves 195 styles. Adding
    // such a Count to a start number would overflow a 32-bit int, so the limit cannot be tested by
    // that sum.
    EXPECT_EQ(themes.slots, (std::vector<ThemeSlot>{{L"Doc", 3, 41}, {L"Huge", 195, 45}}));
    EXPECT_EQ(themes.totalStyles, 200);
}

TEST_F(LoadedThemesTest, ShortStylesAndTheDefaultBackgroundPreference) {
    writeFile(primary(ConfigFile::Themes), theme("Doc", 3, 0x300, 1));
    viewer("");
    themes.loadDocumentThemes(*host, "FT001_X", L"Doc");
    EXPECT_EQ(style(41).back, 0x300);
    // A missing entry still uses up its number, with the editor's own colours and both bold and
    // italic set.
    for (int number : {42, 43}) {  // BFBI_01 and BFBI_02 are missing
        EXPECT_EQ(style(number).back, 0xDDDDDD);
        EXPECT_EQ(style(number).fore, 0x222222);
        EXPECT_TRUE(style(number).bold());
        EXPECT_TRUE(style(number).italic);
    }

    // The preference replaces the background of every style, the end-of-line one included, but
    // leaves a readable foreground alone.
    setPrefBool(PrefKey::DefaultBackground, true);
    themes.loadDocumentThemes(*host, "FT001_X", L"Doc");
    for (int number : {40, 41, 42, 43}) EXPECT_EQ(style(number).back, 0xDDDDDD) << number;
    EXPECT_EQ(style(40).fore, 0x111111);
}

// A light theme on a dark editor's default background: the foreground is drawn lighter until
// it reads, the stored theme stays as it is.
TEST_F(LoadedThemesTest, OnTheDefaultBackgroundAForegroundThatWouldNotReadIsLightened) {
    const std::string stored = "[Doc]\r\nCount=2\r\nEOL=EEEEEE 0B0B84 00\r\nBFBI_00=FFFFFF 0B0B84 00\r\n"
                               "BFBI_01=FFFFFF C0F0F0 00\r\n";
    writeFile(primary(ConfigFile::Themes), stored);
    viewer("");
    host->setDefaultColours(0xDCDCDC, 0x3F3F3F);
    themes.loadDocumentThemes(*host, "FT001_X", L"Doc");
    EXPECT_EQ(style(41).fore, 0x0B0B84) << "own background: as stored";

    setPrefBool(PrefKey::DefaultBackground, true);
    themes.loadDocumentThemes(*host, "FT001_X", L"Doc");
    for (int number : {40, 41}) {
        // Colours are stored as 0xBBGGRR, so the low byte is red: 0B0B84 is a dark red. Red
        // staying largest with green and blue equal shows that only the lightness moved.
        const int fore = style(number).fore;
        EXPECT_GE(ReadableForeground::contrast(fore, 0x3F3F3F), 4.5) << number;
        EXPECT_GT(fore & 0xFF, (fore >> 8) & 0xFF) << "still a red";
        EXPECT_EQ((fore >> 8) & 0xFF, (fore >> 16) & 0xFF);
    }
    EXPECT_EQ(style(42).fore, 0xC0F0F0) << "a colour that reads is kept";
    EXPECT_EQ(readFile(primary(ConfigFile::Themes)), stored);
}

TEST(ReadableForeground, ReachesTheContrastByTheSmallestMix) {
    struct Case {
        int fore, back;
    };
    const Case cases[] = {
        {0x0B0B84, 0x3F3F3F},  // dark red on the dark grey: lightened
        {0x000000, 0x1E1E1E},
        {0x40FFFF, 0xFFFFFF},  // light yellow on white: darkened
        {0xFF8000, 0xF0F0F0},
    };
    for (const Case& c : cases) {
        const int drawn = ReadableForeground::on(c.fore, c.back);
        EXPECT_NE(drawn, c.fore);
        EXPECT_GE(ReadableForeground::contrast(drawn, c.back), ReadableForeground::kMinimumContrast);
        // The upper bound matters as much as the lower: plain white or black could also pass the
        // minimum but would lose the theme's colour.
        EXPECT_LT(ReadableForeground::contrast(drawn, c.back), ReadableForeground::kMinimumContrast + 0.15)
            << "mixed no further than needed";
    }
    EXPECT_EQ(ReadableForeground::on(0x222222, 0xDDDDDD), 0x222222);
    // 21 is the largest ratio there is, (1 + 0.05) / (0 + 0.05), so this pins the scale of the
    // formula.
    EXPECT_NEAR(ReadableForeground::contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_LT(ReadableForeground::contrast(0x0B0B84, 0x3F3F3F), 1.1) << "#840B0B on #3F3F3F hardly differs";
}

TEST_F(LoadedThemesTest, NothingLoadsWithoutFileTypeThemeCountOrEditor) {
    writeFile(
        primary(ConfigFile::Themes),
        theme("Rec", 2, 0x10) + "[Zero]\r\nCount=0\r\n[Negative]\r\nCount=-3\r\n[Word]\r\nCount=many\r\n");
    viewer("REC001_Theme=Rec\r\n");
    EXPECT_EQ(themes.loadDocumentThemes(*host, "", L"Rec"), 0);
    // An empty document theme ends the load at once, whereas a named one that fails to load, as
    // with "Zero" below, still lets the record types' themes in.
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L""), 0);  // record-type themes not loaded either
    EXPECT_TRUE(themes.slots.empty());
    // A zero, negative or non-numeric Count and a missing section all give the same 0.
    for (const wchar_t* name : {L"Zero", L"Negative", L"Word", L"Missing"}) {
        EXPECT_EQ(themes.loadThemeStyles(*host, name), 0) << name;
    }
    // A document theme that does not load leaves slot 0 to the first record-type theme.
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L"Zero"), 1);
    EXPECT_EQ(themes.slots[0], (ThemeSlot{L"Rec", 2, 41}));

    host->showDocument(0, 0);
    // Without an editor the result is -1, distinct from the 0 for a theme that has nothing to
    // load.
    EXPECT_EQ(themes.loadThemeStyles(*host, L"Rec"), -1);
    EXPECT_EQ(themes.loadDocumentThemes(*host, "FT001_X", L"Rec"), 0);
    // The load before this one had taken three numbers, so the total has to be reset even when
    // nothing can be loaded.
    EXPECT_EQ(themes.totalStyles, 0);
}
