// The Preferences dialog's model: each control to its key at once, and back at the next opening.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "editors/PreferencesModel.h"
#include "folding/ConfigFolder.h"
#include "headless/ScriptedServices.h"

namespace {

using Model = PreferencesModel;

// Reads through the store instead of the model, so a check sees what was really written. The odd
// fallback text keeps a key that was never written from passing for a real value.
std::string stored(std::string_view key) {
    return ConfigStore::readString(kPreferencesSection, key, "<absent>",
                                   ConfigStore::primaryPath(ConfigFile::Preferences));
}

class PreferencesModelTest : public ::testing::Test {
protected:
    // Members are built from top to bottom, and model is constructed from services, so services
    // has to stand above it.
    ConfigFolder folder;
    ScriptedServices services;
    Model model{services};
};

}  // namespace

// The expected state sets only shown, so the rest of it comes from the initial values of State.
// Opening must also ask for the fold line to be applied, although no control was touched.
TEST_F(PreferencesModelTest, FirstOpeningWithoutKeysShowsTheDefaults) {
    Model::Effects effects = model.open();
    Model::State expected;
    expected.shown = true;
    EXPECT_EQ(model.state(), expected)
        << "three unchecked boxes, a black swatch, the track bar at its right end";
    EXPECT_TRUE(effects.applyFoldLine);
}

// The rows share one model and run in order. Unchecking stores "N" and does not drop the key, and
// a track bar value of 300 is stored as 255.
TEST_F(PreferencesModelTest, EachControlWritesItsKeyAtOnce) {
    struct Case {
        const char* name;
        std::function<Model::Effects(Model&)> action;
        std::string_view key;
        std::string value;
        Model::Effects effects;
    };
    // Effects are compared as a whole, so a row also fails when its action asks for something
    // extra.
    Model::Effects apply;
    apply.applyFoldLine = true;
    Model::Effects tooltip;
    tooltip.refreshHopRightTooltip = true;
    const std::vector<Case> cases = {
        {"Clear unchecks Auto-detect",
         [](Model& m) { return m.setCheck(Model::Check::ClearWithAutoDetect, true); },
         PrefKey::ClearVizWithAutoDetect,
         "Y",
         {}},
        {"closing the panel clears",
         [](Model& m) { return m.setCheck(Model::Check::ClearOnPanelClose, true); },
         PrefKey::ClearVizOnPanelClose,
         "Y",
         {}},
        {"hop right to the left edge",
         [](Model& m) { return m.setCheck(Model::Check::HopRightLeftEdge, true); }, PrefKey::HopRightLeftEdge,
         "Y", tooltip},
        {"and back", [](Model& m) { return m.setCheck(Model::Check::HopRightLeftEdge, false); },
         PrefKey::HopRightLeftEdge, "N", tooltip},
        {"track bar at its left end", [](Model& m) { return m.setFoldLineAlpha(0); }, PrefKey::FoldLineAlpha,
         "0", apply},
        {"track bar past its right end", [](Model& m) { return m.setFoldLineAlpha(300); },
         PrefKey::FoldLineAlpha, "255", apply},
    };
    model.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.action(model), c.effects);
        EXPECT_EQ(stored(c.key), c.value);
    }
    // A second model has none of the first one's state and must get its values from the file. The
    // last row for each key counts: "N" for the hop, 255 for the track bar.
    Model reopened(services);
    reopened.open();
    EXPECT_TRUE(reopened.state().clearWithAutoDetect);
    EXPECT_TRUE(reopened.state().clearOnPanelClose);
    EXPECT_FALSE(reopened.state().hopRightLeftEdge);
    EXPECT_EQ(reopened.state().foldLineAlpha, 255);
}

TEST_F(PreferencesModelTest, ChosenColourIsStoredBlueFirstAndACancelChangesNothing) {
    setFoldLineColor(0x00FF00);
    model.open();
    // An empty answer plays Cancel: no effects, and the stored key stays as it was.
    services.colourAnswers = {std::nullopt};
    EXPECT_EQ(model.chooseFoldLineColor(), Model::Effects{});
    EXPECT_EQ(stored(PrefKey::FoldLineColor), "00FF00");
    ASSERT_EQ(services.calls.size(), 1u);
    // The recorded text is the colour as a decimal number, here 65280.
    EXPECT_EQ(services.calls[0].text, std::to_wstring(0x00FF00)) << "the chooser starts at the stored colour";

    // 00FF00 reads the same in either byte order, so only this unsymmetrical colour can prove that
    // blue is written first.
    services.colourAnswers = {0x563412u};  // red 12, green 34, blue 56
    EXPECT_TRUE(model.chooseFoldLineColor().applyFoldLine);
    EXPECT_EQ(stored(PrefKey::FoldLineColor), "563412");
    EXPECT_EQ(model.state().foldLineColor, 0x563412u);
}

TEST_F(PreferencesModelTest, EachOpeningReadsTheFileAgain) {
    model.open();
    // The keys change behind an open model. It must show them after the next open(), not the
    // values it read the first time.
    setPrefBool(PrefKey::HopRightLeftEdge, true);
    setPrefInt(PrefKey::FoldLineAlpha, 128);
    model.close();
    EXPECT_FALSE(model.state().shown);
    model.open();
    EXPECT_TRUE(model.state().hopRightLeftEdge);
    EXPECT_EQ(model.state().foldLineAlpha, 128);
}
