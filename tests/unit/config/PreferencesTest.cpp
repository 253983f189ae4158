/*
 * Exercises the typed preference getters and setters against a real ini file. Setters are checked
 * by reading the raw stored string back through ConfigStore, getters by writing the file directly.
 * The fold line colour is followed one step further, from the file through applyFoldLine into the
 * element colour of an in-memory document.
 */
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "config/Preferences.h"
#include "headless/MemoryDocument.h"

class PreferencesTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        initialize();
    }
    // Replaces the whole file, so keys from an earlier call or setter are gone and their defaults
    // apply again.
    void preferences(std::string_view lines) {
        writeFile(primary(ConfigFile::Preferences), "[Preferences]\r\n" + std::string(lines));
    }
};

TEST_F(PreferencesTest, OnlyTheSingleLetterYReadsAsTrue) {
    preferences("A=Y\r\nB=y\r\nC=Yes\r\nD=\r\nE=N\r\n");
    const struct {
        const char* key;
        bool expected;
    } cases[] = {{"A", true}, {"B", false}, {"C", false}, {"D", false}, {"E", false}};
    // Running each case with both defaults shows that a key which is present never falls back,
    // even when its value is empty.
    for (const auto& c : cases) {
        for (bool defaultValue : {false, true}) {
            EXPECT_EQ(getPrefBool(c.key, defaultValue), c.expected) << c.key << " default " << defaultValue;
        }
    }
    EXPECT_TRUE(getPrefBool(PrefKey::AutoDetectFileType, true));  // missing key: the default
    EXPECT_FALSE(getPrefBool(PrefKey::ShowCalltip, false));
    setPrefBool(PrefKey::ShowCalltip, true);
    EXPECT_EQ(ConfigStore::readString("Preferences", "ShowCalltip", "", primary(ConfigFile::Preferences)),
              "Y");
    EXPECT_TRUE(getPrefBool(PrefKey::ShowCalltip, false));
}

TEST_F(PreferencesTest, NumbersAndTextsReadAsStored) {
    EXPECT_EQ(getPrefInt(PrefKey::CaretFlashSeconds, 5), 5);
    preferences("CaretFlashSeconds=\r\n");
    // An empty value counts as present and converts to 0; the default 5 is only for a missing key.
    EXPECT_EQ(getPrefInt(PrefKey::CaretFlashSeconds, 5), 0);
    setPrefInt(PrefKey::CaretFlashSeconds, 8);
    EXPECT_EQ(getPrefInt(PrefKey::CaretFlashSeconds, 5), 8);
    setPrefString("DocsBase", L"https://example.invalid/caf\u00E9");
    EXPECT_EQ(ConfigStore::readString("Preferences", "DocsBase", "", primary(ConfigFile::Preferences)),
              "https://example.invalid/caf\xC3\xA9");
}

TEST_F(PreferencesTest, FoldLineColourIsStoredBlueFirstAndAppliedWithItsAlpha) {
    EXPECT_EQ(foldLineColor(), 0u);         // default "0": black
    const std::uint32_t colour = 0x563412;  // red 12, green 34, blue 56
    setFoldLineColor(colour);
    // The number is written as plain hex, so 0x563412 becomes "563412" with blue as the leading
    // pair.
    EXPECT_EQ(ConfigStore::readString("Preferences", "FoldLineColor", "", primary(ConfigFile::Preferences)),
              "563412");
    EXPECT_EQ(foldLineColor(), colour);
    preferences("FoldLineColor=ff00ab\r\nFoldLineAlpha=128\r\n");
    EXPECT_EQ(foldLineColor(), 0xFF00ABu);

    MemoryDocument document("text");
    applyFoldLine(document.editor());
    // The alpha goes above the 24 colour bits: 128 is 0x80, which with FF00AB gives 0x80FF00AB.
    EXPECT_EQ(document.elementColour(sci::SC_ELEMENT_FOLD_LINE), 0x80FF00ABu);
    preferences("FoldLineColor=1FF00AB\r\n");  // seven digits: only the low 24 bits count
    // The rewritten file has no FoldLineAlpha any more, and 0x1FF00AB masked to 24 bits is
    // 0xFF00AB.
    applyFoldLine(document.editor());
    EXPECT_EQ(document.elementColour(sci::SC_ELEMENT_FOLD_LINE), 0xFFFF00ABu);  // alpha default 255
    applyFoldLine(Editor());                                                    // no editor: nothing happens
}
