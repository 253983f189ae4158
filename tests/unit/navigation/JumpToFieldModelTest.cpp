/*
 * Runs JumpToFieldModel through its commands and compares the complete State and the returned
 * Effects with expected values. The model carries out no effect itself: it returns what the caller
 * has to do, such as focusing the list, writing a preference or jumping. One test chains its
 * commands on a single model, so selection and settings carry over from step to step; the other
 * covers the entry texts and the limits of the input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "navigation/JumpToFieldModel.h"

namespace {

using Model = JumpToFieldModel;
using State = JumpToFieldModel::State;
using Effects = JumpToFieldModel::Effects;

// The last value is the caret's field, counted from 0, so opening with this context selects Name.
const JumpToFieldContext kPeople{"FT001_PEOPLE", 2, {L"Id", L"Name", L"Code"}, 1};

// The defaults equal the state right after open(kPeople, false, 5), apart from the selection,
// which the caller names.
State shownPeople(int selected, bool numbers = false, int seconds = 5) {
    State state;
    state.shown = true;
    state.fileType = "FT001_PEOPLE";
    state.recordType = 2;
    state.fieldLabels = {L"Id", L"Name", L"Code"};
    state.sequenceNumbers = numbers;
    state.selected = selected;
    state.flashSeconds = seconds;
    return state;
}

Effects focus() {
    Effects effects;
    effects.focusList = true;
    return effects;
}

struct Step {
    const char* name;
    std::function<Effects(Model&)> action;
    State state;
    Effects effects;
};

}  // namespace

// Each row acts on the model left by the row before it.
TEST(JumpToFieldModel, CommandsChangeTheStateAndSayWhatToDo) {
    Effects writeNumbers;
    writeNumbers.writeSequenceNumbers = true;
    Effects writeSeconds;
    writeSeconds.writeFlashSeconds = true;
    Effects jumpToCode;
    // Record type 2 and field index 2: the jump carries the selection of the moment, Code, not the
    // caret's field 1.
    jumpToCode.jump = Model::Jump{"FT001_PEOPLE", 2, 2};

    // A jump clears shown and nothing else. The selection 2 has to survive it, because the
    // reopening step expects to find it again.
    State hidden = shownPeople(2, true, 10);
    hidden.shown = false;
    State otherRecord = shownPeople(0, true, 10);
    otherRecord.recordType = 0;
    otherRecord.fieldLabels = {L"Kind"};

    // The first row passes true and 3 seconds but expects State{}: without a file type, open
    // leaves even the settings untouched.
    const std::vector<Step> steps = {
        {"a document without file type opens nothing",
         [](Model& m) { return m.open({}, true, 3); },
         State{},
         {}},
        {"open selects the caret's field", [](Model& m) { return m.open(kPeople, false, 5); }, shownPeople(1),
         focus()},
        {"choosing an entry", [](Model& m) { return m.select(2); }, shownPeople(2), {}},
        {"an entry beyond the list is ignored", [](Model& m) { return m.select(3); }, shownPeople(2), {}},
        {"sequence numbers keep the selection", [](Model& m) { return m.setSequenceNumbers(true); },
         shownPeople(2, true), writeNumbers},
        {"the track bar is clamped to 10", [](Model& m) { return m.setFlashSeconds(14); },
         shownPeople(2, true, 10), writeSeconds},
        {"jump hides and asks for the selected field", [](Model& m) { return m.jump(); }, hidden, jumpToCode},
        {"reopened without a caret field keeps the previous entry",
         [](Model& m) {
             JumpToFieldContext context = kPeople;
             // With -1 there is no caret field to select, so the 2 from before the jump stays.
             context.currentField = -1;
             return m.open(context, true, 10);
         },
         shownPeople(2, true, 10), focus()},
        {"a shorter list selects the first entry",
         [](Model& m) {
             // The kept selection 2 lies outside a list of one entry, so it falls back to 0.
             return m.open({"FT001_PEOPLE", 0, {L"Kind"}, -1}, true, 10);
         },
         otherRecord, focus()},
    };
    Model model;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Effects effects = step.action(model);
        EXPECT_EQ(model.state(), step.state);
        EXPECT_EQ(effects, step.effects);
    }
}

TEST(JumpToFieldModel, EntriesFollowTheSequenceNumbersAndStoredSecondsAreClamped) {
    Model model;
    // The stored 0 seconds are raised to 1, the lower limit; the track bar step above covers the
    // upper limit, 10.
    model.open(kPeople, true, 0);
    EXPECT_EQ(model.state().entries(), (std::vector<std::wstring>{L"01. Id", L"02. Name", L"03. Code"}));
    EXPECT_EQ(model.state().flashSeconds, 1);
    model.setSequenceNumbers(false);
    EXPECT_EQ(model.state().entries(), (std::vector<std::wstring>{L"Id", L"Name", L"Code"}));
    // Field 0 is given as the caret's field, yet an empty list has no index 0, so the selection
    // becomes -1.
    model.open({"FT001_PEOPLE", 1, {}, 0}, false, 5);
    EXPECT_EQ(model.state().selected, -1) << "an empty list selects nothing";
    EXPECT_EQ(model.cancel(), Effects{});
    EXPECT_FALSE(model.state().shown);
}
