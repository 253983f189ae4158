// The Fold Structures Editor's model: the three panes, the implicit terminators, the locks,
// selection by key, signed priorities, and the file commands with their failures.
#include <gtest/gtest.h>

#include <utility>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "config/StoreConfigFiles.h"
#include "config/TextConvert.h"
#include "document/DocumentViewStates.h"
#include "editors/FoldStructEditorModel.h"
#include "folding/ConfigFolder.h"
#include "folding/FoldStructs.h"
#include "headless/HeadlessHost.h"
#include "headless/ScriptedServices.h"

namespace {

// The editor closed and opened again, as its window does: opening a shown editor loads nothing.
template <class Editor, class... Args>
auto reopen(Editor& editor, Args&&... args) {
    // Tests use this for the first opening too, so closed() also runs on a model that was not
    // opened yet. Without it a second open in the same test would keep the state of the first.
    editor.closed();
    return editor.open(std::forward<Args>(args)...);
}

using Model = FoldStructEditorModel;
using Pane = Model::Pane;

// "Orders v2" is listed before "Orders": a prefix match would take the wrong one. The third
// record type of Orders has an empty label.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_ORDERS_V2,FT002_ORDERS,FT003_BANK\r\n\r\n"
    "[FT001_ORDERS_V2]\r\nFileLabel=Orders v2\r\nRecordTypes=REC001,REC002\r\n"
    "REC001_Label=Head v2\r\nREC002_Label=Line v2\r\n\r\n"
    "[FT002_ORDERS]\r\nFileLabel=Orders\r\nRecordTypes=REC001,REC002,REC003\r\n"
    "REC001_Label=Order\r\nREC002_Label=Item\r\nREC003_Label=\r\n\r\n"
    "[FT003_BANK]\r\nFileLabel=Bank\r\nRecordTypes=REC001,REC002,REC003,REC004\r\n"
    "REC001_Label=File Header\r\nREC002_Label=Batch\r\nREC003_Label=Detail\r\nREC004_Label=Trailer\r\n\r\n";

// Orders is FS001 and Bank is FS002, at list indexes 0 and 1. Bank's priorities 1, 3, 2 do not
// rise with the header order, so a test can tell a rule based on priority from one based on
// position. Orders' second block sits on REC003, the record type with the empty label.
const char* const kFoldStructs =
    "[Base]\r\nFoldStructCount=2\r\n\r\n"
    "[FS001]\r\nFileType=FT002_ORDERS\r\nFileLabel=Orders\r\nFoldLevelAuto=N\r\nHeaderRecords=REC001,REC003\r\n"
    "REC001_Priority=-2\r\nREC001_Recursive=N\r\nREC001_EndRecords=REC002\r\n"
    "REC003_Priority=1\r\nREC003_Recursive=N\r\nREC003_EndRecords=\r\n\r\n"
    "[FS002]\r\nFileType=FT003_BANK\r\nFileLabel=Bank\r\nFoldLevelAuto=Y\r\nHeaderRecords=REC001,REC002,REC003\r\n"
    "REC001_Priority=1\r\nREC001_Recursive=N\r\nREC001_EndRecords=REC004\r\n"
    "REC002_Priority=3\r\nREC002_Recursive=Y\r\nREC002_EndRecords=REC004\r\n"
    "REC003_Priority=2\r\nREC003_Recursive=N\r\nREC003_EndRecords=\r\n\r\n";

// File labels in list order, so one comparison covers both the content and the order of the
// structures.
std::vector<std::wstring> labels(const std::vector<FoldStruct>& entries) {
    std::vector<std::wstring> list;
    for (const FoldStruct& s : entries) list.push_back(s.fileLabel);
    return list;
}
// Header labels in list order. A block whose record type has an empty label gives an empty string
// and keeps its place in the result.
std::vector<std::wstring> labels(const std::vector<FoldBlock>& entries) {
    std::vector<std::wstring> list;
    for (const FoldBlock& b : entries) list.push_back(b.headerLabel);
    return list;
}

// Each test starts with a newly built model and the two files rewritten by SetUp. The model is not
// opened here, so a test can replace a file first and then call reopen.
class FoldStructEditorModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(ConfigFile::Viewer, kViewer);
        folder.write(ConfigFile::FoldStructs, kFoldStructs);
    }
    // The file's present text. Comparing it with kFoldStructs shows that a refused save left the
    // file untouched.
    std::string saved() const { return folder.read(ConfigFile::FoldStructs); }
    // Leaves Bank (FS002, index 1) selected with its first block, File Header, shown. A failed
    // ASSERT here leaves this helper, not the calling test.
    void openBank() {
        reopen(model);
        ASSERT_FALSE(model.selectStruct(1).refused);
    }
    // Filters out the other kinds of call, such as confirmations and file choices, so a test can
    // count the messages alone. The list is a copy: clearing services.calls later does not change
    // one taken before.
    std::vector<ScriptedServices::Call> messages() const {
        std::vector<ScriptedServices::Call> list;
        for (const auto& call : services.calls) {
            if (call.kind == ScriptedServices::Kind::Message) list.push_back(call);
        }
        return list;
    }

    // Members are built in the order they are declared. The model's constructor takes services,
    // files and buttons, so it has to stay below them.
    ConfigFolder folder;
    ScriptedServices services;
    StoreConfigFiles files;
    ConfigFileButtons buttons{ExchangeKind::FoldStructs};
    Model model{services, files, buttons};
};

}  // namespace

TEST_F(FoldStructEditorModelTest, OpeningShowsTheStructuresAndTheFirstBlockByKey) {
    reopen(model);
    const Model::State& s = model.state();
    EXPECT_EQ(labels(s.structs.entries), (std::vector<std::wstring>{L"Orders", L"Bank"}));
    EXPECT_EQ(s.structs.selected, 0);
    EXPECT_EQ(s.fileTypeIndex(), 1) << "Orders itself, not Orders v2 listed before it";
    EXPECT_EQ(s.recordTypes, (std::vector<KeyedChoice>{{"REC001", L"Order"}, {"REC002", L"Item"}, {"REC003", L""}}));
    EXPECT_EQ(labels(s.blocks.entries), (std::vector<std::wstring>{L"Order", L""}));
    EXPECT_EQ(s.headerIndex(), 0);
    EXPECT_EQ(s.priorityText, L"-2");
    ASSERT_EQ(s.terms.count(), 1);
    // The block's one end record is REC002, which stands at index 1 of the record types REC001,
    // REC002, REC003.
    EXPECT_EQ(s.termTypeIndex(), 1);
    EXPECT_TRUE(s.allClean());
    EXPECT_EQ(s.saveCaption(), (MarkedCaption{L"&Save as Primary Fold Structs", false}));

    // A file type passed to open selects the structure that names it: FT003_BANK belongs to FS002,
    // so index 1 is selected instead of the first entry.
    reopen(model, "FT003_BANK");
    EXPECT_EQ(model.state().structs.selected, 1) << "the active document's file type";
    EXPECT_EQ(labels(model.state().blocks.entries), (std::vector<std::wstring>{L"File Header", L"Batch", L"Detail"}));
    EXPECT_EQ(model.state().recordTypes.size(), 4u);
}

TEST_F(FoldStructEditorModelTest, ListsSelectByKeyElseExactLabelAndKeepAStoredValueNothingMatches) {
    // Neither section stores a FileLabel, so the file type can be found only through its key.
    // FT009_GONE is not in the viewer file at all.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=2\r\n\r\n[FS001]\r\nFileType=FT002_ORDERS\r\n\r\n"
                 "[FS002]\r\nFileType=FT009_GONE\r\n\r\n");
    reopen(model);
    // The flag is changed to give Accept something to take. Accept then writes the pane back, file
    // type included, which is where a wrongly matched list entry would replace the stored key.
    ASSERT_FALSE(model.setAutoApply(true).refused);
    ASSERT_FALSE(model.acceptStruct().refused);
    EXPECT_EQ(model.state().structs.entries[0].fileType, "FT002_ORDERS") << "not moved to Orders v2";
    EXPECT_TRUE(model.state().structs.entries[0].autoApply);

    model.selectStruct(1);
    // No list entry has this key, so the index is -1. Accepting in that state must not overwrite
    // the key with an empty one.
    EXPECT_EQ(model.state().fileTypeIndex(), -1);
    model.setAutoApply(true);
    ASSERT_FALSE(model.acceptStruct().refused);
    EXPECT_EQ(model.state().structs.entries[1].fileType, "FT009_GONE") << "the stored value stays";

    // The key X matches nothing, so the label decides. It is compared whole and without regard to
    // case: "orders" passes over "Orders v2" at 0 and finds "ORDERS" at 1.
    EXPECT_EQ(KeyedChoice::find({{"A", L"Orders v2"}, {"B", L"ORDERS"}}, "X", L"orders"), 1);
    EXPECT_EQ(KeyedChoice::find({{"A", L"Orders v2"}}, "X", L"Orders"), -1);
}

TEST_F(FoldStructEditorModelTest, PrioritiesAreSigned32BitNumbers) {
    // Two questions about one text: whether it may stand in the edit field while typing, and which
    // number it gives. They differ for "-", which has to be typable as the start of -2 but is no
    // number yet.
    struct Case {
        const wchar_t* text;
        bool typable;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {L"", true, 0},
        {L"-", true, std::nullopt},
        {L"-2", true, -2},
        {L"0042", true, 42},
        {L"2147483647", true, 2147483647},
        {L"2147483648", true, std::nullopt},
        {L"-2147483648", true, INT32_MIN},
        {L"-2147483649", true, std::nullopt},
        {L"99999999999999999999", true, std::nullopt},
        {L"1-2", false, std::nullopt},
        {L"+3", false, std::nullopt},
        {L"x", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wideToUtf8(c.text));
        // The typing check looks at the form of the text and not at its range: 2147483648 may be
        // typed although it is one above the largest 32-bit value, and parsing then gives nothing.
        // Empty text parses as 0.
        EXPECT_EQ(Model::priorityTextAllowed(c.text), c.typable);
        EXPECT_EQ(Model::parsePriority(c.text), c.value);
    }
}

TEST_F(FoldStructEditorModelTest, ANegativePriorityRoundTripsThroughAcceptSaveAndReload) {
    reopen(model);
    // The stored flag is N, so this makes the block pending. Accept then has to carry the priority
    // along unchanged, sign included.
    ASSERT_FALSE(model.setRecursive(true).refused);
    ASSERT_FALSE(model.acceptBlock().refused);
    EXPECT_EQ(model.state().blocks.entries[0].priority, -2);
    EXPECT_TRUE(model.state().blocks.entries[0].recursive);
    ASSERT_TRUE(model.save().saved);
    EXPECT_NE(saved().find("REC001_Priority=-2\r\nREC001_Recursive=Y\r\n"), std::string::npos) << saved();

    // The block was accepted and saved just before, so this starts a second round. It ends with a
    // reload, which shows the stored number and not one left over in the edit field.
    model.typePriority(L"-7");
    model.acceptBlock();
    model.save();
    model.reload();
    EXPECT_EQ(model.state().priorityText, L"-7");
    // Read through FoldStructs by section name, so the value is confirmed without the model.
    EXPECT_EQ(FoldStructs::loadFoldBlocks("FS001")[0].priority, -7);

    // A lone minus gets into the field but does not parse. Accept refuses it and leaves the block
    // pending, so the text can still be completed.
    model.typePriority(L"-");
    EXPECT_TRUE(model.acceptBlock().refused);
    EXPECT_FALSE(model.state().blocks.clean);
    // The calls were not cleared in this test, so a count of one also shows that the accepts,
    // saves and the reload above gave no message.
    ASSERT_EQ(messages().size(), 1u) << "a priority that is no number is said";
}

// The checks edit: what Accept refuses (an expression that does not parse, a record type the
// file type lacks) keeps the edit pending with the reason; what it takes is saved under the
// header's _Checks key and shown again after a reload; an empty edit writes no key.
TEST_F(FoldStructEditorModelTest, BlockChecksAreAcceptedOnlyWhenTheyParseAndNameRecordTypes) {
    struct Case {
        const wchar_t* checks;
        const wchar_t* refusal;  // nullptr: accepted
    };
    // Positions count from 1. In F2=cnt(REC003) the unknown function name starts at 4.
    // F2=count(REC003 has 15 characters, so the missing bracket is reported at 16, one past the
    // end. In F2=sum(REC000.F1) the rejected key starts at 8.
    const Case cases[] = {
        {L"F2=count(REC003)", nullptr},
        {L"F2 = sum(rec003.F1) mod 10^4; F3=count(*)", nullptr},
        {L"F2=cnt(REC003)", L"The Fold Block Checks do not parse: position 4: expected"},
        {L"F2=count(REC003", L"The Fold Block Checks do not parse: position 16: expected"},
        {L"F2=count(REC003,REC009)",
         L"The Fold Block Checks name REC009 in F2=count(REC003,REC009), which is no record type of Bank "
         L"(REC001 to REC004)."},
        {L"F2=sum(REC000.F1)", L"position 8: expected a record type key"},
    };
    // Bank's detail has one labelled field, its trailer two.
    folder.write(ConfigFile::Viewer, std::string(kViewer) + "REC003_FieldLabels=Amount\r\nREC004_FieldLabels=Kind,Count\r\n");
    // The accepted cases are not saved and the refused ones cannot be, so the fold structures file
    // still equals kFoldStructs when the next case opens it.
    for (const Case& c : cases) {
        SCOPED_TRACE(wideToUtf8(c.checks));
        services.calls.clear();
        openBank();
        ASSERT_FALSE(model.typeChecks(c.checks).refused);
        EXPECT_EQ(model.acceptBlock().refused, c.refusal != nullptr);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(messages().empty());
            // The text is kept as it was typed, with its spaces and the lower-case rec003, and not
            // rewritten into a normal form.
            EXPECT_EQ(model.state().blocks.entries[0].checks, c.checks);
            continue;
        }
        // Counted before the save below, which tries the same Accept again and may add a message
        // of its own.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].text.find(c.refusal), std::wstring::npos) << wideToUtf8(messages()[0].text);
        EXPECT_FALSE(model.state().blocks.clean) << "the edit stays for the person to correct";
        EXPECT_TRUE(model.save().refused) << "a save accepts the pending block first";
        EXPECT_EQ(saved(), kFoldStructs);
        // Drops the refused text, so the next case does not start from a pending block.
        model.resetBlock();
    }

    openBank();
    // The first block has no checks yet, so typing an empty text is no edit. Here refused means
    // that nothing was done, and no error is involved.
    EXPECT_TRUE(model.typeChecks(L"").refused) << "nothing changed";
    services.calls.clear();
    // This text parses and REC003 exists, so Accept has no reason to refuse it. The fault shows
    // only against the block's end record: the trailer REC004 has the two labels Kind and Count,
    // and F5 asks for a fifth field.
    model.typeChecks(L"F5=count(REC003)");
    EXPECT_TRUE(model.save().refused) << "the trailer has no fifth field: the save's check refuses it";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find(L"end record REC004 has 2 labelled fields, not F5"), std::wstring::npos)
        << wideToUtf8(messages()[0].text);
    EXPECT_EQ(saved(), kFoldStructs);
    // The same block is corrected in place after the refused save. F2 is within the trailer's two
    // fields, so the save goes through.
    model.typeChecks(L"F2=count(REC003)");
    ASSERT_TRUE(model.save().saved);
    EXPECT_NE(saved().find("REC001_EndRecords=REC004\r\nREC001_Checks=F2=count(REC003)\r\n"), std::string::npos)
        << saved();
    EXPECT_EQ(saved().find("REC002_Checks"), std::string::npos) << "no key for a block without checks";
    reopen(model);
    model.selectStruct(1);
    EXPECT_EQ(model.state().blocks.edit.checks, L"F2=count(REC003)");
    // Now there is a stored text, so emptying it counts as an edit, unlike the same call further
    // up.
    model.typeChecks(L"");
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(saved().find("_Checks"), std::string::npos) << "emptied, the key goes";
}

TEST_F(FoldStructEditorModelTest, ImplicitTerminatorsFollowThePriorityAndRecursiveControls) {
    openBank();
    model.selectBlock(1);  // Batch: priority 3, recursive
    // Batch has priority 3. File Header (1) and Detail (2) are lower and close it. Batch itself is
    // equal at 3 but recursive, so another Batch nests instead of closing it. The names keep the
    // order of the blocks, and the end of the file comes last.
    EXPECT_EQ(model.state().implicitTerminators(),
              (std::vector<std::wstring>{L"File Header", L"Detail", L"<End of File>"}));
    // Nothing is accepted in this test: the list is worked out from the values in the controls.
    // Without the recursive flag a second Batch closes the first, so Batch joins the list.
    model.setRecursive(false);
    EXPECT_EQ(model.state().implicitTerminators(),
              (std::vector<std::wstring>{L"File Header", L"Batch", L"Detail", L"<End of File>"}));
    // At priority 1 Detail (2) ranks above the open block and no longer closes it. File Header and
    // Batch are both equal at 1 and not recursive, so they stay.
    model.typePriority(L"1");
    EXPECT_EQ(model.state().implicitTerminators(),
              (std::vector<std::wstring>{L"File Header", L"Batch", L"<End of File>"}));
    model.setRecursive(true);
    EXPECT_EQ(model.state().implicitTerminators(), (std::vector<std::wstring>{L"File Header", L"<End of File>"}))
        << "File Header's block is not recursive: at equal priority it closes this one";
}

// The fold pass closes an open block at a header of equal priority when the incoming header's
// block is not recursive, whatever the open block's own flag.
TEST_F(FoldStructEditorModelTest, ImplicitTerminatorsAtEqualPrioritiesFollowTheIncomingBlocksRecursion) {
    // Both blocks have priority 1 and differ in the recursive flag, so that flag alone decides the
    // result.
    folder.write(ConfigFile::FoldStructs,
                 "[Base]\r\nFoldStructCount=1\r\n\r\n"
                 "[FS001]\r\nFileType=FT003_BANK\r\nFileLabel=Bank\r\nHeaderRecords=REC001,REC002\r\n"
                 "REC001_Priority=1\r\nREC001_Recursive=Y\r\nREC002_Priority=1\r\nREC002_Recursive=N\r\n");
    reopen(model);
    model.selectBlock(0);  // File Header: recursive
    EXPECT_EQ(model.state().implicitTerminators(), (std::vector<std::wstring>{L"Batch", L"<End of File>"}));
    model.selectBlock(1);  // Batch: not recursive
    // The same list as for File Header, although the selected block's own flag is the opposite.
    // File Header is missing both times because it is recursive as the incoming block.
    EXPECT_EQ(model.state().implicitTerminators(), (std::vector<std::wstring>{L"Batch", L"<End of File>"}));
}

TEST_F(FoldStructEditorModelTest, PendingLowerEditsLockThePanesAbove) {
    reopen(model);
    // Changes the stored -2, which makes the block pane pending while the structure and terminator
    // panes stay unchanged.
    model.typePriority(L"5");
    const Model::State& s = model.state();
    // A pending edit locks its own pane's list as well as the pane above. Moving to another entry,
    // adding a structure or exchanging files would otherwise lose or misplace the edit.
    EXPECT_FALSE(s.blocksEditable());
    EXPECT_FALSE(s.structsEditable());
    EXPECT_FALSE(s.exchangeEnabled());
    EXPECT_FALSE(s.structNewEnabled());
    EXPECT_EQ(s.acceptCaption(Pane::Blocks), (MarkedCaption{L"Accept*", true}));
    // Locked and changed are separate states: the structure pane is locked here but has no edit of
    // its own, so its caption carries no asterisk.
    EXPECT_EQ(s.acceptCaption(Pane::Structs), (MarkedCaption{L"Accept", false}));
    EXPECT_TRUE(model.selectStruct(1).refused);
    EXPECT_TRUE(model.selectBlock(1).refused);
    EXPECT_TRUE(model.newStruct().refused);
    EXPECT_FALSE(model.resetBlock().refused);
    EXPECT_TRUE(model.state().allClean()) << "Reset shows the stored block again";
    EXPECT_EQ(model.state().priorityText, L"-2");

    // Moves the terminator from REC002 to REC003, an edit in the lowest pane. It locks all three
    // lists until it is accepted or reset.
    model.pickTermType(2);
    EXPECT_FALSE(model.state().blocksEditable());
    EXPECT_FALSE(model.state().structsEditable());
    EXPECT_FALSE(model.state().termsEditable());
    EXPECT_FALSE(model.acceptTerm().refused);
    // Accepting a terminator writes through to the block inside the structure list. No separate
    // Accept of the block or the structure is needed.
    EXPECT_EQ(model.state().structs.entries[0].blocks[0].endRecords[0].key, "REC003");
    // With the edit accepted, what remains is the difference from the file, and the asterisk moves
    // to the Save button.
    EXPECT_FALSE(model.state().configClean());
    EXPECT_EQ(model.state().saveCaption(), (MarkedCaption{L"&Save as Primary Fold Structs*", true}));
}

TEST_F(FoldStructEditorModelTest, NewThenResetRemovesTheEntryInEachPane) {
    // The three panes share one rule, so the steps are passed in as functions and the checks are
    // written once.
    struct Case {
        const char* name;
        std::function<Model::Effects(Model&)> add;
        std::function<Model::Effects(Model&)> reset;
        std::function<int(const Model::State&)> count;
    };
    const Case cases[] = {
        {"structure", &Model::newStruct, &Model::resetStruct, [](const Model::State& s) { return s.structs.count(); }},
        {"block", &Model::newBlock, &Model::resetBlock, [](const Model::State& s) { return s.blocks.count(); }},
        {"terminator", &Model::newTerm, &Model::resetTerm, [](const Model::State& s) { return s.terms.count(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again gives the first structure and its first block, so the counts before are 2
        // structures, 2 blocks and 1 terminator.
        reopen(model);
        const int before = c.count(model.state());
        ASSERT_FALSE(c.add(model).refused);
        EXPECT_EQ(c.count(model.state()), before + 1);
        EXPECT_FALSE(model.state().panesClean());
        // A new entry has no accepted values to go back to, so Reset takes it out of the list and
        // the count returns to what it was.
        ASSERT_FALSE(c.reset(model).refused);
        EXPECT_EQ(c.count(model.state()), before);
        EXPECT_TRUE(model.state().panesClean());
    }
}

TEST_F(FoldStructEditorModelTest, ResetKeepsABlockWhoseRecordTypeHasAnEmptyLabel) {
    reopen(model);
    // Index 1 is the block on REC003, whose label is empty in the viewer file.
    ASSERT_FALSE(model.selectBlock(1).refused);
    EXPECT_EQ(model.state().blocks.edit.headerLabel, L"");
    EXPECT_EQ(model.state().headerIndex(), 2) << "found by its key";
    model.typePriority(L"9");
    model.resetBlock();
    // An empty header label must not be taken as the sign of a new entry: Reset would then delete
    // this block from the user's data. It has to restore priority 1 in place of the typed 9.
    EXPECT_EQ(model.state().blocks.count(), 2) << "stored data, not a never-accepted entry";
    EXPECT_EQ(model.state().priorityText, L"1");
}

TEST_F(FoldStructEditorModelTest, CloneOfABlockIsAcceptedAndCloneOfAStructureIsNot) {
    reopen(model);
    // The copy goes straight into the structure's own block list, 2 becoming 3, and nothing stays
    // pending. That is why cloneStruct can follow without an Accept between them.
    ASSERT_FALSE(model.cloneBlock().refused);
    EXPECT_EQ(model.state().blocks.count(), 3);
    EXPECT_TRUE(model.state().blocks.clean);
    EXPECT_EQ(model.state().structs.entries[0].blocks.size(), 3u);
    ASSERT_FALSE(model.cloneStruct().refused);
    EXPECT_EQ(model.state().structs.count(), 3);
    // The copied structure stays pending until it is accepted, unlike the copied block.
    EXPECT_FALSE(model.state().structs.clean);
    EXPECT_EQ(model.state().blocks.count(), 3) << "the copy's blocks are shown";
}

TEST_F(FoldStructEditorModelTest, AcceptingAnotherFileTypeReloadsItsRecordTypesAndRelabelsTheBlocks) {
    reopen(model);
    // Index 2 is FT003_BANK in the viewer file's order.
    ASSERT_FALSE(model.pickFileType(2).refused);  // Bank
    ASSERT_FALSE(model.acceptStruct().refused);
    const Model::State& s = model.state();
    EXPECT_EQ(s.structs.entries[0].fileType, "FT003_BANK");
    EXPECT_EQ(s.recordTypes.size(), 4u);
    // The blocks keep their keys REC001 and REC003 and the labels are looked up again under Bank.
    // The end record REC002 turns from Item into Batch in the same way.
    EXPECT_EQ(labels(s.blocks.entries), (std::vector<std::wstring>{L"File Header", L"Detail"}));
    EXPECT_EQ(s.structs.entries[0].blocks[0].endRecords[0].label, L"Batch");
    ASSERT_FALSE(model.newBlock().refused);
    // Index 3 exists only in Bank's list, since Orders has three record types. It shows that the
    // header choices were replaced along with the labels.
    ASSERT_FALSE(model.pickHeader(3).refused);
    ASSERT_FALSE(model.acceptBlock().refused);
    EXPECT_EQ(model.state().structs.entries[0].blocks[2].headerKey, "REC004");
    EXPECT_EQ(model.state().structs.entries[0].blocks[2].headerLabel, L"Trailer");
}

TEST_F(FoldStructEditorModelTest, SaveWritesTheWholeFileAfterItsBackup) {
    openBank();
    // Removes Bank, the selected structure, and leaves Orders as the one entry.
    model.deleteStruct();
    ASSERT_EQ(model.state().structs.count(), 1);
    const Model::Effects effects = model.save();
    EXPECT_EQ(effects, (Model::Effects{false, true}));
    EXPECT_EQ(folder.backupCount(), 1);
    // The file is read back and formatted again. Equal bytes mean that it holds exactly what the
    // formatter gives for one structure, with nothing left of the deleted section.
    std::vector<FoldStruct> expected = FoldStructs::loadFoldStructs();
    EXPECT_EQ(saved(), wideToUtf8(FoldStructs::formatFoldStructsText(expected)));
    EXPECT_EQ(expected.size(), 1u);
    EXPECT_EQ(expected[0].fileType, "FT002_ORDERS");
    EXPECT_TRUE(model.state().allClean());
}

TEST_F(FoldStructEditorModelTest, FromTheDefaultSetASaveAddsTheEditedStructuresAndKeepsTheUsersOwn) {
    // The default files are written directly, past ConfigStore. The temporary streams close at the
    // end of their statements, so the content is on disk before the cache is flushed and the
    // default set is read.
    std::ofstream(ConfigStore::defaultPath(ConfigFile::Viewer), std::ios::binary) << kViewer;
    std::ofstream(ConfigStore::defaultPath(ConfigFile::FoldStructs), std::ios::binary)
        << "[Base]\r\nFoldStructCount=1\r\n\r\n[FS001]\r\nFileType=FT001_ORDERS_V2\r\n"
           "FileLabel=Orders v2\r\nHeaderRecords=REC001\r\nREC001_Priority=1\r\n";
    ConfigStore::flushCache();
    ConfigStore::useDefaultSet();
    reopen(model);
    ASSERT_EQ(model.state().structs.count(), 1);
    ASSERT_FALSE(model.setAutoApply(true).refused);
    // The set is switched while the editor still holds structures loaded from the default one. The
    // save therefore has to merge into the user's file instead of replacing it.
    ConfigStore::usePrimarySet();
    // No answer is scripted yet, so the question counts as declined: the file stays as it was and
    // the edit stays in the editor for the second try.
    EXPECT_TRUE(model.save().refused) << "Escape answers No";
    EXPECT_EQ(saved(), kFoldStructs);
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_NE(services.calls[0].text.find(L"FT001_ORDERS_V2 (added)"), std::wstring::npos);
    services.confirmAnswers = {true};
    EXPECT_TRUE(model.save().saved);
    const auto structs = FoldStructs::loadFoldStructs();
    // Two structures of the user plus the one from the default set. The added one goes to the end,
    // so the existing ones keep their sections FS001 and FS002.
    ASSERT_EQ(structs.size(), 3u) << "the user's two structures stay";
    EXPECT_EQ(structs[0].fileType, "FT002_ORDERS");
    EXPECT_EQ(structs[1].fileType, "FT003_BANK");
    EXPECT_EQ(structs[2].fileType, "FT001_ORDERS_V2");
    EXPECT_TRUE(structs[2].autoApply);
    EXPECT_EQ(model.state().structs.count(), 3) << "the editor shows the primary file afterwards";
}

TEST_F(FoldStructEditorModelTest, ASaveWhosePendingAcceptFailsSaysWhatIsMissing) {
    // message is compared only where saves is false. A save that goes through must give no message
    // at all.
    struct Case {
        const char* name;
        std::function<void(Model&)> pending;
        bool saves;
        std::wstring message;
    };
    const Case cases[] = {
        {"new block without a header", [](Model& m) { m.newBlock(); }, false,
         L"The selected Fold Block has no Header Record Type selected. Select one, or press Reset; nothing was saved."},
        {"new structure without a file type", [](Model& m) { m.newStruct(); }, false,
         L"The selected Fold Structure has no File Type selected. Select one, or press Reset; nothing was saved."},
        {"new terminator without a record type", [](Model& m) { m.newTerm(); }, true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so a case that saves cannot change what another one starts
        // from.
        folder.write(ConfigFile::FoldStructs, kFoldStructs);
        services.calls.clear();
        reopen(model);
        c.pending(model);
        EXPECT_EQ(model.save().saved, c.saves);
        if (c.saves) {
            EXPECT_TRUE(messages().empty());
            // A terminator without a record type is dropped and does not stop the save. Orders'
            // first block still has its one end record.
            EXPECT_EQ(FoldStructs::loadFoldStructs()[0].blocks[0].endRecords.size(), 1u) << "the new one dropped";
        } else {
            EXPECT_EQ(saved(), kFoldStructs);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.message);
        }
    }
}

TEST_F(FoldStructEditorModelTest, AfterASaveOpenDocumentsFindTheirStructureAgain) {
    HeadlessHost host;
    DocumentViewStates states(host);
    states.panelVisible = true;
    // The two setters take no path and act on the document just opened, so a document's values
    // have to be set before the next one is opened.
    auto show = [&](const char* path, const char* fileType, const char* section) {
        host.openDocument(path, "x");
        states.setDocumentFileType(fileType);
        states.setDocumentFoldStructSection(section);
    };
    show("/data/orders.txt", "FT002_ORDERS", "FS001");
    show("/data/bank.txt", "FT003_BANK", "FS002");
    show("/data/plain.txt", "", "");

    reopen(model);
    model.deleteStruct();  // Orders: Bank becomes FS001
    ASSERT_TRUE(model.save().saved);
    // Two records change: Orders loses its section and Bank moves from FS002 to FS001, since
    // sections are numbered by position. The document without a file type is not counted.
    EXPECT_EQ(states.refreshFoldStructSections(FoldStructs::findFoldStructForFileType), 2);
    EXPECT_EQ(states.records()[0].foldStructSection, "") << "Orders has no structure any more";
    EXPECT_EQ(states.records()[1].foldStructSection, "FS001") << "not the old FS001 of Orders";
    EXPECT_EQ(states.records()[2].foldStructSection, "");
}

TEST_F(FoldStructEditorModelTest, ReloadAndLoadBackupAskBeforeDroppingEdits) {
    reopen(model);
    model.deleteStruct();
    // The deletion is not saved yet, so reload asks. With no scripted answer the question is
    // declined.
    EXPECT_TRUE(model.reload().refused) << "Escape keeps the edits";
    EXPECT_EQ(model.state().structs.count(), 1);
    services.confirmAnswers = {true};
    EXPECT_FALSE(model.reload().refused);
    EXPECT_EQ(model.state().structs.count(), 2);

    // Deleting and saving leaves one structure in the primary file and no unsaved change. The two
    // structures seen after loadBackup can then come only from the backup.
    model.deleteStruct();
    model.save();
    const auto backup = ConfigStore::backupFolder() / "fold-backup.ini";
    // The backup starts with a UTF-8 byte order mark. It must not hide the [Base] line behind it.
    std::ofstream(backup, std::ios::binary) << "\xEF\xBB\xBF" << kFoldStructs;
    services.fileAnswers = {backup.wstring()};
    ASSERT_FALSE(model.loadBackup().refused);
    EXPECT_EQ(model.state().structs.count(), 2);
    EXPECT_EQ(model.state().session.path, backup);
    EXPECT_EQ(model.state().saveCaption(), (MarkedCaption{L"&Save as Primary Fold Structs*", true}))
        << "a loaded backup differs from the primary file at once";

    const auto themes = ConfigStore::backupFolder() / "themes-backup.ini";
    std::ofstream(themes, std::ios::binary) << "[Base]\r\nThemes=Spring\r\n";
    // The loaded backup still counts as unsaved, so loading another file asks first. Yes is
    // scripted to get past that question and reach the refusal of the file itself.
    services.confirmAnswers = {true};
    services.fileAnswers = {themes.wstring()};
    services.calls.clear();
    EXPECT_TRUE(model.loadBackup().refused);
    ASSERT_EQ(messages().size(), 1u) << "another file's backup is refused";
    // The refused file leaves the session on the backup loaded before it.
    EXPECT_EQ(model.state().session.path, backup);
}

TEST_F(FoldStructEditorModelTest, AppendTakesSectionsWithFileTypeAndLabel) {
    reopen(model);
    // Four sections, three of them usable. [FS002] has no FileLabel and is skipped.
    // FT077_ELSEWHERE is unknown to the viewer file but has both keys and is taken. The name
    // [FS001] occurs twice.
    const auto text = ConfigStore::backupFolder() / "append.ini";
    std::ofstream(text, std::ios::binary)
        << "[FS001]\r\nFileType=FT001_ORDERS_V2\r\nFileLabel=Orders v2\r\nHeaderRecords=REC002\r\n"
           "REC002_Priority=-4\r\n\r\n"
           "[FS002]\r\nFileType=FT003_BANK\r\nHeaderRecords=REC001\r\n\r\n"
           "[FS003]\r\nFileType=FT077_ELSEWHERE\r\nFileLabel=Elsewhere\r\n\r\n"
           "[FS001]\r\nFileType=FT003_BANK\r\nFileLabel=Bank\r\nHeaderRecords=REC004\r\n\r\n";
    EXPECT_TRUE(model.appendFrom({}).refused) << "an empty path is never the editor's own file";
    ASSERT_FALSE(model.appendFrom(text).refused);
    const Model::State& s = model.state();
    EXPECT_EQ(labels(s.structs.entries),
              (std::vector<std::wstring>{L"Orders", L"Bank", L"Orders v2", L"Elsewhere", L"Bank"}));
    // Two structures were there and three are added, so the last one appended, at index 4, is
    // selected.
    EXPECT_EQ(s.structs.selected, 4);
    EXPECT_EQ(s.structs.entries[4].blocks.at(0).headerLabel, L"Trailer") << "the second [FS001] read as itself";
    // Labels come from the file type each section names: REC002 is Line v2 in FT001_ORDERS_V2,
    // while the same key is Item in Orders.
    EXPECT_EQ(s.structs.entries[2].blocks[0].headerLabel, L"Line v2");
    EXPECT_EQ(s.structs.entries[2].blocks[0].priority, -4);
    // Appended structures are already accepted, so no pane is pending, but the list differs from
    // the file until it is saved.
    EXPECT_FALSE(s.configClean());
    EXPECT_TRUE(s.panesClean());
}

TEST_F(FoldStructEditorModelTest, ExtractGivesTheSelectedSectionText) {
    openBank();
    // The formatter counts from 0 and the section names from 1, so index 1 gives [FS002].
    EXPECT_EQ(model.extractText(), FoldStructs::formatFoldStructSection(1, model.state().structs.entries[1]));
    EXPECT_NE(model.extractText().find(L"[FS002]\r\nFileType=FT003_BANK\r\n"), std::wstring::npos);
}

TEST_F(FoldStructEditorModelTest, RenamesOfAFileTypeSaveReachTheOpenCopy) {
    reopen(model);
    // The File Type Metadata Editor deleted Orders v2 and the record type Item of Orders.
    folder.write(ConfigFile::Viewer,
                 "[Base]\r\nFileTypes=FT001_ORDERS,FT002_BANK\r\n\r\n"
                 "[FT001_ORDERS]\r\nFileLabel=Orders\r\nRecordTypes=REC001,REC002\r\n"
                 "REC001_Label=Order\r\nREC002_Label=\r\n\r\n"
                 "[FT002_BANK]\r\nFileLabel=Bank\r\nRecordTypes=REC001,REC002,REC003,REC004\r\n\r\n");
    FileTypeRenames renames;
    // Old section name to new one, an empty name meaning deleted. FT002_ORDERS takes over the name
    // FT001_ORDERS while the old FT001 entry goes away.
    renames.sections = {{"FT001_ORDERS_V2", ""}, {"FT002_ORDERS", "FT001_ORDERS"}, {"FT003_BANK", "FT002_BANK"}};
    // Listed under the file type's old name. Each stored key must be mapped just once: REC003
    // becomes REC002, and a second lookup of that result would find the deleted REC002 and drop
    // the block.
    renames.recordKeys["FT002_ORDERS"] = {{"REC002", ""}, {"REC003", "REC002"}};
    // The editor was opened before the viewer file changed, so it still holds the old names at
    // this point.
    model.applyRenames(renames);
    const Model::State& s = model.state();
    ASSERT_EQ(s.structs.count(), 2);
    EXPECT_EQ(s.structs.entries[0].fileType, "FT001_ORDERS");
    EXPECT_EQ(s.structs.entries[1].fileType, "FT002_BANK");
    ASSERT_EQ(s.structs.entries[0].blocks.size(), 2u);
    EXPECT_EQ(s.structs.entries[0].blocks[1].headerKey, "REC002");
    EXPECT_TRUE(s.structs.entries[0].blocks[0].endRecords.empty()) << "Item was deleted";
    EXPECT_EQ(s.fileTypeIndex(), 0);
    EXPECT_EQ(s.terms.count(), 0);
    EXPECT_TRUE(s.allClean()) << "the saved file was relinked by the same map";

    // With no answer scripted, a question would be declined and the save would fail. The save
    // succeeding shows that none had to be answered.
    services.confirmAnswers = {};
    ASSERT_TRUE(model.save().saved);
    EXPECT_NE(saved().find("FileType=FT001_ORDERS\r\n"), std::string::npos);
    EXPECT_NE(saved().find("HeaderRecords=REC001,REC002\r\n"), std::string::npos);
}

TEST_F(FoldStructEditorModelTest, CloseAsksOnlyWithSomethingUnsaved) {
    reopen(model);
    EXPECT_TRUE(model.close());
    EXPECT_TRUE(services.calls.empty());
    model.setAutoApply(true);
    EXPECT_FALSE(model.close());
    // Moves the change from the pane into the list. It still differs from the file, so closing has
    // to ask again.
    model.acceptStruct();
    EXPECT_FALSE(model.close()) << "accepted but not saved";
    services.confirmAnswers = {true};
    EXPECT_TRUE(model.close());
    // Three of the four close calls asked: with the edit pending, after Accept, and the one
    // answered Yes. The first had nothing unsaved.
    EXPECT_EQ(services.calls.size(), 3u);
}
