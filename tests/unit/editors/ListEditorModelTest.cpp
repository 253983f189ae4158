/*
 * Checks a list editor that keeps its entries apart from an edit copy of the selected one, and the
 * question asked before unsaved work is dropped. Edits go into the copy and reach the list on
 * Accept; Reset brings the stored entry back or removes an entry that was never accepted. Most
 * list tests are tables run on one shared model, comparing the whole state and the returned
 * effects after each row, so the order of the rows matters. In that state, clean tells whether an
 * edit is pending and modified whether the list was changed since it was loaded or saved. Two
 * further tests cover stacked panes and changes applied to all entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/DiscardQuestion.h"
#include "editors/ListEditorModel.h"
#include "headless/ScriptedServices.h"

namespace {

// A stand-in for a file type or a theme: a label the list shows and one more part.
struct Item {
    std::wstring label;
    int value = 0;
    // Needed by the comparisons of whole states and of vectors of entries; every member takes part
    // in it.
    bool operator==(const Item&) const = default;
};

using Model = ListEditorModel<Item>;
using State = Model::State;
using Effects = Model::Effects;
using Added = Model::Added;

const Item kA{L"A", 1};
const Item kB{L"B", 2};
const Item kC{L"C", 3};
// The 7 differs from the 0 of a plain Item, so a row that shows this entry proves that the default
// handed to the model was used.
const Item kBlank{L"", 7};  // the editor's default entry

const Effects kDone{};
// Refused without a report: the command did nothing and the user is shown nothing. The limit is
// the case in these tables that comes with a message.
const Effects kRefused{true, std::nullopt};

// The 4 is the limit given to the models below, put in place of %i in their text. The caption is
// that of the command that ran into the limit.
Effects limitMessage(const wchar_t* caption) {
    return Effects{true, EditorReport{caption, L"Only 4 Items can be defined.", MessageIcon::Error}};
}

// Both lambdas copy the pointer and not the text, so the label must outlive the step. The callers
// pass string literals, which do.
std::function<Effects(Model&)> relabel(const wchar_t* label) {
    return [label](Model& m) { return m.edit([label](Item& item) { item.label = label; }); };
}

// The lambda adapts the copy and leaves the original alone. The last argument decides whether the
// copy counts as accepted or waits for Accept or Reset.
Effects cloneWithSuffix(Model& m, Added added) {
    return m.clone(L"Clone Selected Item", [](Item& item) { item.label += L"_clone"; }, added);
}

// The state is the complete one expected after the action, not just the part that changed. Rows
// leave out clean when it is true and modified when it is false, relying on the defaults.
struct Step {
    const char* name;
    std::function<Effects(Model&)> action;
    State state;
    Effects effects;
};

// Uses EXPECT, so the rows after a failure still run; as they build on the same model, the first
// failure reported is the one to look at.
void run(Model& model, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Runs the action before the state is read, and keeps its result for the second
        // comparison.
        const Effects effects = step.action(model);
        EXPECT_EQ(model.state(), step.state);
        EXPECT_EQ(effects, step.effects);
    }
}

}  // namespace

// Each row acts on the model left by the row before it.
TEST(ListEditorModel, SelectEditAcceptResetAndMove) {
    const Item c2{L"C2", 3};
    Model model({4, L"Only %i Items can be defined."}, kBlank);
    // Entry C is edited to C2 twice. The first edit is reset, which leaves modified false; the
    // second is accepted, which sets it. While an edit is pending, selecting, adding and moving
    // are all refused. The accepted entry then moves from index 2 to 1 to 0 with the selection
    // following it, and a move past either end is refused without changing anything.
    run(model, {
        {"loading selects the first entry", [](Model& m) { m.load({kA, kB, kC}); return Effects{}; },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 0, .edit = kA},
         kDone},
        {"selecting shows the entry", [](Model& m) { return m.select(2); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = kC},
         kDone},
        {"an index beyond the list is refused", [](Model& m) { return m.select(3); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = kC},
         kRefused},
        {"an edit makes the pane unclean, the entry unchanged", relabel(L"C2"),
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .clean = false},
         kDone},
        {"an unclean pane locks its list", [](Model& m) { return m.select(0); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .clean = false},
         kRefused},
        {"and its New", [](Model& m) { return m.addNew(L"Add New Item"); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .clean = false},
         kRefused},
        {"and its moves", [](Model& m) { return m.moveUp(); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .clean = false},
         kRefused},
        {"Reset shows the stored entry and leaves memory unmodified", [](Model& m) { return m.reset(); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = kC},
         kDone},
        {"Reset of a clean pane does nothing", [](Model& m) { return m.reset(); },
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = kC},
         kRefused},
        {"edit again", relabel(L"C2"),
         State{.entries = {kA, kB, kC}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .clean = false},
         kDone},
        {"Accept stores the edit copy", [](Model& m) { return m.accept(); },
         State{.entries = {kA, kB, c2}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .modified = true},
         kDone},
        {"the last entry cannot move down", [](Model& m) { return m.moveDown(); },
         State{.entries = {kA, kB, c2}, .neverAccepted = {false, false, false}, .selected = 2, .edit = c2,
               .modified = true},
         kRefused},
        {"moving up keeps the moved entry selected", [](Model& m) { return m.moveUp(); },
         State{.entries = {kA, c2, kB}, .neverAccepted = {false, false, false}, .selected = 1, .edit = c2,
               .modified = true},
         kDone},
        {"up again", [](Model& m) { return m.moveUp(); },
         State{.entries = {c2, kA, kB}, .neverAccepted = {false, false, false}, .selected = 0, .edit = c2,
               .modified = true},
         kDone},
        {"the first entry cannot move up", [](Model& m) { return m.moveUp(); },
         State{.entries = {c2, kA, kB}, .neverAccepted = {false, false, false}, .selected = 0, .edit = c2,
               .modified = true},
         kRefused},
    });
}

TEST(ListEditorModel, NewCloneDeleteAndTheLimit) {
    const Item named{L"", 9};  // accepted with an empty label: still a real entry
    const Item aClone{L"A_clone", 1};
    Model model({4, L"Only %i Items can be defined."}, kBlank);
    // Two entries under a limit of four leave room for the two additions that the rows make before
    // the limit is reached.
    model.load({kA, kB});
    // Reset decides by the neverAccepted mark and not by the label: the blank entry is removed
    // while it carries the mark and kept once Accept has cleared it. Adding sets modified, and a
    // Reset that removes the entry does not clear it again. With four entries New, Clone and
    // append are all refused with a message and leave the list as it was. After a deletion the
    // selection stays at the same index, or moves to the new last entry if that index is gone.
    run(model, {
        {"New appends the blank entry, pending", [](Model& m) { return m.addNew(L"Add New Item"); },
         State{.entries = {kA, kB, kBlank}, .neverAccepted = {false, false, true}, .selected = 2,
               .edit = kBlank, .clean = false, .modified = true},
         kDone},
        {"Reset of an entry never accepted removes it", [](Model& m) { return m.reset(); },
         State{.entries = {kA, kB}, .neverAccepted = {false, false}, .selected = 1, .edit = kB,
               .modified = true},
         kDone},
        {"New again", [](Model& m) { return m.addNew(L"Add New Item"); },
         State{.entries = {kA, kB, kBlank}, .neverAccepted = {false, false, true}, .selected = 2,
               .edit = kBlank, .clean = false, .modified = true},
         kDone},
        {"an edit that leaves the label empty", [](Model& m) { return m.edit([](Item& i) { i.value = 9; }); },
         State{.entries = {kA, kB, kBlank}, .neverAccepted = {false, false, true}, .selected = 2,
               .edit = named, .clean = false, .modified = true},
         kDone},
        {"Accept clears the mark", [](Model& m) { return m.accept(); },
         State{.entries = {kA, kB, named}, .neverAccepted = {false, false, false}, .selected = 2, .edit = named,
               .modified = true},
         kDone},
        {"an edit of it", relabel(L"X"),
         State{.entries = {kA, kB, named}, .neverAccepted = {false, false, false}, .selected = 2,
               .edit = Item{L"X", 9}, .clean = false, .modified = true},
         kDone},
        {"Reset keeps an accepted entry with an empty label", [](Model& m) { return m.reset(); },
         State{.entries = {kA, kB, named}, .neverAccepted = {false, false, false}, .selected = 2, .edit = named,
               .modified = true},
         kDone},
        {"select the first", [](Model& m) { return m.select(0); },
         State{.entries = {kA, kB, named}, .neverAccepted = {false, false, false}, .selected = 0, .edit = kA,
               .modified = true},
         kDone},
        {"Clone adapts the copy and counts as accepted",
         [](Model& m) { return cloneWithSuffix(m, Added::Accepted); },
         State{.entries = {kA, kB, named, aClone}, .neverAccepted = {false, false, false, false}, .selected = 3,
               .edit = aClone, .modified = true},
         kDone},
        {"at the limit New shows the limit message", [](Model& m) { return m.addNew(L"Add New Item"); },
         State{.entries = {kA, kB, named, aClone}, .neverAccepted = {false, false, false, false}, .selected = 3,
               .edit = aClone, .modified = true},
         limitMessage(L"Add New Item")},
        {"and Clone with its own caption", [](Model& m) { return cloneWithSuffix(m, Added::Accepted); },
         State{.entries = {kA, kB, named, aClone}, .neverAccepted = {false, false, false, false}, .selected = 3,
               .edit = aClone, .modified = true},
         limitMessage(L"Clone Selected Item")},
        {"and an append", [](Model& m) { return m.append(kC, L"Add New Item"); },
         State{.entries = {kA, kB, named, aClone}, .neverAccepted = {false, false, false, false}, .selected = 3,
               .edit = aClone, .modified = true},
         limitMessage(L"Add New Item")},
        {"Delete of the last entry selects the new last", [](Model& m) { return m.remove(); },
         State{.entries = {kA, kB, named}, .neverAccepted = {false, false, false}, .selected = 2, .edit = named,
               .modified = true},
         kDone},
        {"a pending clone", [](Model& m) { m.select(0); return cloneWithSuffix(m, Added::Pending); },
         State{.entries = {kA, kB, named, aClone}, .neverAccepted = {false, false, false, true}, .selected = 3,
               .edit = aClone, .clean = false, .modified = true},
         kDone},
        {"is removed by Reset", [](Model& m) { return m.reset(); },
         State{.entries = {kA, kB, named}, .neverAccepted = {false, false, false}, .selected = 2, .edit = named,
               .modified = true},
         kDone},
        {"an append below the limit keeps the selection", [](Model& m) { return m.append(kC, L"Add New Item"); },
         State{.entries = {kA, kB, named, kC}, .neverAccepted = {false, false, false, false}, .selected = 2,
               .edit = named, .modified = true},
         kDone},
        {"Delete in the middle selects the entry now at its place",
         [](Model& m) { m.select(1); return m.remove(); },
         State{.entries = {kA, named, kC}, .neverAccepted = {false, false, false}, .selected = 1, .edit = named,
               .modified = true},
         kDone},
    });
}

TEST(ListEditorModel, AnEmptyListAcceptsIntoANewEntry) {
    Model model({4, L"Only %i Items can be defined."}, kBlank);
    model.load({kA});
    // With no entries the selection is -1 and the edit copy shows the blank entry, so there is
    // nothing to delete or clone. Typing is still possible: changing the label gives N with the
    // blank entry's 7, and Accept, having no entry to overwrite, appends this as index 0.
    run(model, {
        {"Delete of the only entry leaves the blank entry shown", [](Model& m) { return m.remove(); },
         State{.entries = {}, .neverAccepted = {}, .selected = -1, .edit = kBlank, .modified = true}, kDone},
        {"nothing to delete", [](Model& m) { return m.remove(); },
         State{.entries = {}, .neverAccepted = {}, .selected = -1, .edit = kBlank, .modified = true}, kRefused},
        {"nothing to clone", [](Model& m) { return cloneWithSuffix(m, Added::Accepted); },
         State{.entries = {}, .neverAccepted = {}, .selected = -1, .edit = kBlank, .modified = true}, kRefused},
        {"typing into the blank entry", relabel(L"N"),
         State{.entries = {}, .neverAccepted = {}, .selected = -1, .edit = Item{L"N", 7}, .clean = false,
               .modified = true},
         kDone},
        {"Accept appends and selects it", [](Model& m) { return m.accept(); },
         State{.entries = {Item{L"N", 7}}, .neverAccepted = {false}, .selected = 0, .edit = Item{L"N", 7},
               .modified = true},
         kDone},
    });
}

// File types over record types: the record pane's pending edit locks the file type pane, and
// its accepted entries go back into the selected file type.
TEST(ListEditorModel, APendingLowerPaneLocksTheOneAbove) {
    struct Parent {
        std::wstring label;
        std::vector<Item> children;
        bool operator==(const Parent&) const = default;
    };
    // Built without a blank entry, which this test does not need because adding a parent is
    // refused.
    ListEditorModel<Parent> upper({999, L"Only %i Parents can be defined."});
    Model lower({4, L"Only %i Items can be defined."}, kBlank);
    upper.load({{L"P", {kA}}, {L"Q", {}}});
    // The first parent, P, is selected by loading, so its children fill the lower pane. Changes
    // there do not show up in the parent until they are put back below.
    lower.load(upper.state().selectedEntry()->children);

    lower.edit([](Item& item) { item.value = 5; });
    // The two models do not know each other. The caller passes the lower pane's flag up after each
    // change, and has to do so again once the lower pane is accepted, or the upper one would stay
    // locked.
    upper.setLowerClean(lower.state().clean);
    EXPECT_FALSE(upper.state().editable());
    EXPECT_TRUE(upper.select(1).refused);
    EXPECT_TRUE(upper.addNew(L"Add New Parent").refused);
    // Q lies below P, so the lock and not the position is what forbids the move.
    EXPECT_FALSE(upper.state().canMoveDown());
    EXPECT_TRUE(upper.state().canDelete()) << "Delete stays available";

    lower.accept();
    upper.setLowerClean(lower.state().clean);
    // Writes the accepted children into the stored parent and into its edit copy together. Were
    // the copy left out, the next Accept of the parent would put the old children back.
    EXPECT_EQ(upper.amendSelected([&](Parent& p) { p.children = lower.state().entries; }), Effects{});
    const Parent amended{L"P", {Item{L"A", 5}}};
    EXPECT_EQ(upper.state().entries[0], amended);
    EXPECT_EQ(upper.state().edit, amended) << "a later Accept of the parent keeps the children";
    // The amendment counts as accepted, so the pane stays clean and the selection can move on,
    // while modified records that the file is now behind.
    EXPECT_TRUE(upper.state().clean);
    EXPECT_TRUE(upper.state().modified);
    EXPECT_EQ(upper.select(1), Effects{});

    upper.markSaved();
    EXPECT_FALSE(upper.state().modified);
}

// For changes that come from outside and concern every entry, such as renamed keys. A pending edit
// must survive them, so the edit copy gets the same change as the stored entries.
TEST(ListEditorModel, AmendEachChangesEveryEntryAndTheEditButNoFlag) {
    Model model({4, L"Only %i Items can be defined."}, kBlank);
    model.load({kA, kB});
    model.select(1);
    model.edit([](Item& item) { item.label = L"pending"; });
    // The stored values 1 and 2 become 10 and 20. The edit copy, a changed version of B, goes from
    // 2 to 20 as well and keeps its pending label.
    model.amendEach([](Item& item) { item.value *= 10; });
    EXPECT_EQ(model.state().entries, (std::vector<Item>{{L"A", 10}, {L"B", 20}}));
    EXPECT_EQ(model.state().edit, (Item{L"pending", 20})) << "the pending label stays";
    EXPECT_FALSE(model.state().clean);
    EXPECT_FALSE(model.state().modified) << "the caller says whether the file now differs";
    EXPECT_EQ(model.state().selected, 1);
}

// The answer is true when the caller may go on. With nothing unsaved it is given without a
// question; otherwise a Yes is required, and closing the question with Escape counts as No.
TEST(DiscardQuestion, AskedOnlyWhenSomethingWouldBeLost) {
    struct Case {
        const char* name;
        bool unsaved;
        std::deque<bool> answers;
        bool allowed;
        bool asked;
    };
    const Case cases[] = {
        {"nothing unsaved", false, {}, true, false},
        {"unsaved, Yes", true, {true}, true, true},
        {"unsaved, No", true, {false}, false, true},
        {"unsaved, closed with Escape", true, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New services for each row, so the recorded calls belong to that row alone.
        ScriptedServices services;
        services.confirmAnswers = c.answers;
        EXPECT_EQ(DiscardQuestion::allows(services, L"Viewer Theme Editor", c.unsaved), c.allowed);
        // The one call expected when the question is shown, with the caller's title as its
        // caption. The comparison below also fails on a second question, or on one asked without
        // need.
        const std::vector<ScriptedServices::Call> asked = {
            {ScriptedServices::Kind::Confirm, L"Viewer Theme Editor", L"Discard changes?", MessageIcon::Question, 0}};
        EXPECT_EQ(services.calls, c.asked ? asked : std::vector<ScriptedServices::Call>{});
    }
}
