/*
 * Checks the model behind a style editor: two colours with their edit texts, bold, italics, a
 * sample number and a flag telling whether the style is unedited. Showing a style fills everything
 * and sets the flag; typing, checking a box or choosing a colour clears it. ScriptedServices takes
 * the place of the dialogs: it hands out prepared colour answers and records each call for the
 * checks. The other tests cover the filter on typed and pasted characters, and the custom colours
 * that the model keeps between choices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/StyleDefModel.h"
#include "headless/ScriptedServices.h"

namespace {

using Model = StyleDefModel;
using State = StyleDefModel::State;

// state is the complete state expected after action, so a change to a field that the step should
// leave alone also fails.
struct Step {
    const char* name;
    std::function<void(Model&, ScriptedServices&)> action;
    State state;
};

// Expected state once a style has been shown, with sample 3. Mind the order: clean comes last here
// but first in State.
State shown(unsigned back, unsigned fore, const wchar_t* backText, const wchar_t* foreText, bool bold, bool italics,
            bool clean) {
    return State{clean, true, back, fore, backText, foreText, bold, italics, 3};
}

}  // namespace

// Each row acts on the model left by the row before it.
TEST(StyleDefModel, EditsAndTheChooserClearTheCleanFlag) {
    // The first argument of typeColour() and chooseColour() is true for the back colour and false
    // for the fore colour. Showing a style writes six upper-case digits, so 0x0A becomes "00000A",
    // while typed text stays as typed: "abc" remains "abc" and counts as 0xABC. The repeated
    // "show" rows put back a clean style, so that each following edit is seen to clear the flag by
    // itself.
    const std::vector<Step> steps = {
        {"a new sample at attach", [](Model& m, ScriptedServices&) { m.attach(13); },
         State{true, false, 0, 0, L"", L"", false, false, 3}},
        {"showing a style writes both colours", [](Model& m, ScriptedServices&) { m.showStyle({0xFF8000, 0x0A, 1, 0}); },
         shown(0xFF8000, 0x0A, L"FF8000", L"00000A", true, false, true)},
        {"typing a colour", [](Model& m, ScriptedServices&) { m.typeColour(false, L"abc"); },
         shown(0xFF8000, 0xABC, L"FF8000", L"abc", true, false, false)},
        {"showing again cleans", [](Model& m, ScriptedServices&) { m.showStyle({0x123456, 0x654321, 0, 1}); },
         shown(0x123456, 0x654321, L"123456", L"654321", false, true, true)},
        {"an emptied edit reads as 000000", [](Model& m, ScriptedServices&) { m.typeColour(true, L""); },
         shown(0, 0x654321, L"", L"654321", false, true, false)},
        {"show", [](Model& m, ScriptedServices&) { m.showStyle({0x123456, 0x654321, 0, 1}); },
         shown(0x123456, 0x654321, L"123456", L"654321", false, true, true)},
        {"Bold", [](Model& m, ScriptedServices&) { m.setBold(true); },
         shown(0x123456, 0x654321, L"123456", L"654321", true, true, false)},
        {"show", [](Model& m, ScriptedServices&) { m.showStyle({0x123456, 0x654321, 0, 1}); },
         shown(0x123456, 0x654321, L"123456", L"654321", false, true, true)},
        {"Italics off", [](Model& m, ScriptedServices&) { m.setItalics(false); },
         shown(0x123456, 0x654321, L"123456", L"654321", false, false, false)},
        {"show", [](Model& m, ScriptedServices&) { m.showStyle({0x123456, 0x654321, 0, 1}); },
         shown(0x123456, 0x654321, L"123456", L"654321", false, true, true)},
        {"a cancelled chooser changes nothing",
         [](Model& m, ScriptedServices& s) {
             // The answer is set just before the call that uses it. Without a colour, even the
             // clean flag must stay set.
             s.colourAnswers = {std::nullopt};
             m.chooseColour(true, s);
         },
         shown(0x123456, 0x654321, L"123456", L"654321", false, true, true)},
        {"a chosen colour is written into its edit",
         [](Model& m, ScriptedServices& s) {
             s.colourAnswers = {0x00FF00};
             m.chooseColour(false, s);
         },
         shown(0x123456, 0x00FF00, L"123456", L"00FF00", false, true, false)},
        {"the sample", [](Model& m, ScriptedServices&) { m.nextSample(7); },
         State{false, true, 0x123456, 0x00FF00, L"123456", L"00FF00", false, true, 7}},
    };
    Model model;
    ScriptedServices services;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action(model, services);
        EXPECT_EQ(model.state(), step.state);
    }
    // The chooser started at each edit's colour.
    ASSERT_EQ(services.calls.size(), 2u);
    // Texts are decimal: 1193046 for the back colour, asked for by the cancelled choice, then
    // 6636321 for the fore colour.
    EXPECT_EQ(services.calls[0].text, std::to_wstring(0x123456));
    EXPECT_EQ(services.calls[1].text, std::to_wstring(0x654321));
    // The style is put together from the last row's state: the shown back colour and italics, with
    // the chosen fore colour.
    EXPECT_EQ(model.style(), (StyleValue{0x123456, 0x00FF00, 0, 1}));
    EXPECT_EQ(std::wstring(model.state().sampleText()), L"THE FIVE BOXING WIZARDS\r\nJUMP QUICKLY.");
}

TEST(StyleDefModel, TheHexadecimalFilterRefusesWithTheBalloon) {
    struct Case {
        const char* name;
        bool paste;
        std::wstring input;
        bool accepted;
    };
    // Key rows pass only their first character. Backspace has to be let through because it arrives
    // as a character like the digits do. The seven digits are refused for their length alone,
    // since six fill a colour.
    const Case cases[] = {
        {"a digit", false, L"7", true},
        {"upper case", false, L"F", true},
        {"lower case", false, L"a", true},
        {"backspace", false, L"\b", true},
        {"a letter beyond F", false, L"G", false},
        {"the copy key (Ctrl+C)", false, L"\x03", false},
        {"the paste key (Ctrl+V)", false, L"\x16", false},
        {"a space", false, L" ", false},
        {"paste abc12F", true, L"abc12F", true},
        {"paste an empty clipboard", true, L"", true},
        {"paste seven digits", true, L"1234567", false},
        {"paste with a space", true, L"12 34", false},
        {"paste with a hash", true, L"#FF00FF", false},
    };
    // 10003 is handed to the model with each input and has to come back in the balloon call.
    const ScriptedServices::Call balloon{ScriptedServices::Kind::BalloonTip, L"Hexadecimal characters only!",
                                         L"This edit field will only accept characters in the following range: "
                                         L"0-9|A-F|a-f",
                                         MessageIcon::Error, 10003};
    Model model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row, so the recorded calls belong to this input only: one balloon when
        // refused, none when accepted.
        ScriptedServices services;
        const bool accepted = c.paste ? model.acceptPaste(c.input, 10003, services) : model.acceptKey(c.input[0], 10003, services);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(services.calls, c.accepted ? std::vector<ScriptedServices::Call>{}
                                             : std::vector<ScriptedServices::Call>{balloon});
    }
}

TEST(StyleDefModel, CustomColoursPersistAcrossChoices) {
    // A chooser that changes the custom colours, as the person may in the system dialog.
    struct Chooser : ScriptedServices {
        std::optional<Colour> chooseColour(Colour initial, CustomColours& custom) override {
            // Changes the colours through the reference and then cancels, to show that the model
            // keeps the change even without a chosen colour.
            custom[0] = initial;
            return std::nullopt;
        }
    } services;
    Model model;
    model.showStyle({0xABCDEF, 0, 0, 0});
    model.chooseColour(true, services);
    // Slot 0 holds the back colour the chooser was started with; slot 1 was not touched and is
    // still zero.
    EXPECT_EQ(model.customColours()[0], 0xABCDEFu);
    EXPECT_EQ(model.customColours()[1], 0u);
    EXPECT_TRUE(model.state().styleClean) << "Cancel leaves the style clean";
}
