// The Define Field Types dialog's model over a real FieldTypes.ini: the list read in file
// order, New/Clone/Delete/Reset, saves key by key (each saved field type moving to the end),
// the clean and isNew states, and the label checks that keep a save from losing or replacing
// a field type.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/StoreConfigFiles.h"
#include "editors/ConfigFieldTypeStore.h"
#include "editors/FieldTypeModel.h"
#include "model/Regex.h"
#include "folding/ConfigFolder.h"
#include "headless/ScriptedServices.h"

namespace {

using Model = FieldTypeModel;
using Kind = ScriptedServices::Kind;

// Each model here is built with this value, and the balloon tip for a refused comma must carry it
// back.
constexpr int kLabelEdit = 9807;
// Shown for a new entry and for a stored value that can't be read as a style.
const std::string kDefault = "FFFFFF 000000 00";
// Alpha and Beta have opposite final digits, so mixed-up flags would show. Gamma's value is
// deliberately no style, which gives the fallback to the default something to work on.
const std::string kThree =
    "[Styles]\r\nAlpha=0000FF FFFFFF 10\r\nBeta=00FF00 000000 01\r\nGamma=short\r\n";

// Writes fail (a full disk, a file another program holds); everything else reaches the file.
class FailingWrites : public ConfigFieldTypeStore {
public:
    bool write(const std::wstring&, const std::string&) override { return false; }
};

// Lets a test write an expected style the way the file holds it: "0000FF FFFFFF 10" gives the
// values 0x0000FF, 0xFFFFFF, 1 and 0.
StyleValue styleOf(const std::string& text) {
    StyleValue style;
    parseStyle(text, style);
    return style;
}

class FieldTypeModelTest : public ::testing::Test {
protected:
    // The file is written first because opening is what reads it. Closing in between ends the
    // previous round of a loop, which may have left an edit pending; in the first round it runs on
    // a model that was not opened yet.
    void openWith(const std::string& text) {
        folder.write(ConfigFile::FieldTypes, text);
        model.close();
        model.open(kDefault);
    }
    // The labels as the list box would show them. They can differ from store.labels(), which gives
    // the keys in the file, both in order and by an unsaved entry.
    std::vector<std::wstring> listed() const {
        std::vector<std::wstring> labels;
        for (const auto& entry : model.state().list.entries) labels.push_back(entry.label);
        return labels;
    }

    // Members are built in this order and destroyed in reverse, so the store and the services
    // exist before the model that works through them and outlive it.
    ConfigFolder folder;
    ConfigFieldTypeStore store;
    ScriptedServices services;
    Model model{store, services, kLabelEdit};
};

}  // namespace

TEST_F(FieldTypeModelTest, OpeningListsTheKeysAndShowsTheFirst) {
    folder.write(ConfigFile::FieldTypes, kThree);
    const Model::Effects effects = model.open(kDefault);
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
    EXPECT_EQ(model.state().list.selected, 0);
    EXPECT_TRUE(model.state().clean());
    EXPECT_FALSE(model.state().isNew());
    EXPECT_EQ(model.state().saveCaption(), (MarkedCaption{L"&Save", false}));
    // The style to show comes back in the effects of opening or selecting, so a caller that drops
    // them would keep showing the previous entry's style.
    EXPECT_EQ(effects.showStyle, styleOf("0000FF FFFFFF 10"));
    EXPECT_EQ(model.select(2).showStyle, styleOf(kDefault)) << "a value of the wrong length shows the default";
}

TEST_F(FieldTypeModelTest, AnEmptyOrMissingFileOpensWithOneNewEntry) {
    // A file without section "Styles" has to behave just like an empty one.
    for (const char* text : {"", "[Other]\r\nx=1\r\n"}) {
        SCOPED_TRACE(text);
        folder.write(ConfigFile::FieldTypes, text);
        model.close();
        EXPECT_EQ(model.open(kDefault).showStyle, styleOf(kDefault));
        EXPECT_EQ(listed(), std::vector<std::wstring>{L""});
        EXPECT_TRUE(model.state().isNew());
        EXPECT_FALSE(model.state().clean());
        EXPECT_FALSE(model.state().canSave());
        // The new entry is unsaved but has no label yet, so there is no key it could be saved
        // under.
        EXPECT_TRUE(model.save().refused);
    }
}

// Each case runs commands on the three-entry file and checks the file and the list after.
TEST_F(FieldTypeModelTest, CommandsReachTheFileKeyByKey) {
    struct Case {
        const char* name;
        std::function<void(Model&)> commands;
        std::vector<std::wstring> keys;    // of section "Styles", in file order
        std::vector<std::wstring> listed;  // the list box
        int selected;
        bool isNew;
        bool clean;
    };
    // The lambdas below that use it capture it by reference, so it has to outlive the cases.
    const StyleValue red{0x0000FF, 0, 1, 1};
    // The comma operator runs each lambda's commands from left to right. Saving deletes the old
    // key and writes the new one at the end of the section, while the list keeps its places: after
    // Alpha becomes Omega the file reads Beta, Gamma, Omega and the list Omega, Beta, Gamma. A
    // typed label reaches the list only on saving, which is why an unsaved new entry is still
    // listed as empty. In the last case the pending edit blocks the selection, so index 0 stays
    // selected.
    const Case cases[] = {
        {"new entry saved under a typed label goes to the end",
         [](Model& m) { m.addNew(), m.editLabel(L"Net"), m.save(); },
         {L"Alpha", L"Beta", L"Gamma", L"Net"}, {L"Alpha", L"Beta", L"Gamma", L"Net"}, 3, false, true},
        {"new entry not saved writes nothing",
         [](Model& m) { m.addNew(), m.editLabel(L"Net"); },
         {L"Alpha", L"Beta", L"Gamma"}, {L"Alpha", L"Beta", L"Gamma", L""}, 3, true, false},
        {"clone takes the label with _clone and waits for Save",
         [](Model& m) { m.clone(); },
         {L"Alpha", L"Beta", L"Gamma"}, {L"Alpha", L"Beta", L"Gamma", L"Alpha_clone"}, 3, true, false},
        {"renamed entry keeps its place in the list, its key moves to the end",
         [](Model& m) { m.editLabel(L"Omega"), m.save(); },
         {L"Beta", L"Gamma", L"Omega"}, {L"Omega", L"Beta", L"Gamma"}, 0, false, true},
        {"a style saved under the same label moves it to the end",
         [&](Model& m) { m.editStyle(red), m.save(); },
         {L"Beta", L"Gamma", L"Alpha"}, {L"Alpha", L"Beta", L"Gamma"}, 0, false, true},
        {"a label changed only in case replaces its own key",
         [](Model& m) { m.editLabel(L"ALPHA"), m.save(); },
         {L"Beta", L"Gamma", L"ALPHA"}, {L"ALPHA", L"Beta", L"Gamma"}, 0, false, true},
        {"delete removes the key at once and selects the next",
         [](Model& m) { m.remove(); },
         {L"Beta", L"Gamma"}, {L"Beta", L"Gamma"}, 0, false, true},
        {"delete of the last entry selects the new last one",
         [](Model& m) { m.select(2), m.remove(); },
         {L"Alpha", L"Beta"}, {L"Alpha", L"Beta"}, 1, false, true},
        {"reset of an unsaved clone drops it and selects its neighbour",
         [](Model& m) { m.clone(), m.reset(); },
         {L"Alpha", L"Beta", L"Gamma"}, {L"Alpha", L"Beta", L"Gamma"}, 2, false, true},
        {"reset of an edited entry shows it from the file",
         [&](Model& m) { m.editLabel(L"Zeta"), m.editStyle(red), m.reset(); },
         {L"Alpha", L"Beta", L"Gamma"}, {L"Alpha", L"Beta", L"Gamma"}, 0, false, true},
        {"while an edit is pending the list, New and Clone are refused",
         [](Model& m) { m.editLabel(L"Zeta"), m.select(1), m.addNew(), m.clone(); },
         {L"Alpha", L"Beta", L"Gamma"}, {L"Alpha", L"Beta", L"Gamma"}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWith(kThree);
        c.commands(model);
        // Compares the file itself, not the model's idea of it, so a command that changed only the
        // list would be noticed.
        EXPECT_EQ(store.labels(), c.keys);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(model.state().list.selected, c.selected);
        EXPECT_EQ(model.state().isNew(), c.isNew);
        EXPECT_EQ(model.state().clean(), c.clean);
        // The list can be used only while nothing is pending; after cloning, for instance, it
        // stays disabled until the clone is saved or reset.
        EXPECT_EQ(model.state().listEnabled(), c.clean);
        // The list of calls isn't cleared between cases, so none of these commands, refused ones
        // included, may bring up a message.
        EXPECT_TRUE(services.calls.empty());
    }
}

TEST_F(FieldTypeModelTest, SavedStylesAreWrittenInFullFormAndShownAgain) {
    openWith(kThree);
    model.select(2);
    // Gamma shows the default style although its stored value is malformed. That replacement
    // doesn't count as an edit, so merely looking at an entry can't rewrite it.
    EXPECT_TRUE(model.save().refused) << "nothing to save while clean";
    model.editStyle(StyleValue{0xABCDEF, 0x123456, 0, 1});
    EXPECT_EQ(model.state().saveCaption(), (MarkedCaption{L"&Save*", true}));
    model.save();
    EXPECT_EQ(store.styleText(L"Gamma"), "ABCDEF 123456 01");
    model.close();
    // Opening again reads the style back from the file. Gamma was already the last key, so moving
    // it to the end on saving leaves it at index 2.
    model.open(kDefault);
    EXPECT_EQ(model.select(2).showStyle, (StyleValue{0xABCDEF, 0x123456, 0, 1}));
}

TEST_F(FieldTypeModelTest, DeletingTheOnlyEntryStartsANewOne) {
    openWith("[Styles]\r\nOnly=0000FF FFFFFF 00\r\n");
    // The list is never left empty here: with its only entry gone, an unsaved one with the default
    // style takes its place.
    EXPECT_EQ(model.remove().showStyle, styleOf(kDefault));
    EXPECT_TRUE(store.labels().empty());
    EXPECT_TRUE(model.state().isNew());
    EXPECT_EQ(listed(), std::vector<std::wstring>{L""});
    // This time the entry has no key in the file, so only the list is affected.
    model.remove();
    EXPECT_EQ(listed(), std::vector<std::wstring>{L""}) << "deleting the new entry starts another";
}

// A label the INI writer refuses used to delete the old key and write nothing.
TEST_F(FieldTypeModelTest, LabelsTheFileCannotHoldAreRefusedBeforeAnythingIsDeleted) {
    // In an INI file an equals sign would end the key early, a semicolon at the start would make
    // the line a comment and a bracket there would begin a section; blanks alone leave no name at
    // all.
    for (const wchar_t* label : {L"Net=Gross", L";Note", L"[Head", L"   "}) {
        SCOPED_TRACE(std::string(label, label + wcslen(label)));
        openWith(kThree);
        // Calls pile up over the rounds of the loop, so they are cleared for the count of exactly
        // one message below.
        services.calls.clear();
        model.editLabel(label);
        EXPECT_TRUE(model.save().refused);
        // The order is part of the check: had Alpha been deleted and written back, it would now
        // stand last.
        EXPECT_EQ(store.labels(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
        EXPECT_FALSE(model.state().clean()) << "the edit stays for the person to correct";
        ASSERT_EQ(services.calls.size(), 1u);
        EXPECT_EQ(services.calls[0].kind, Kind::Message);
        EXPECT_EQ(services.calls[0].text, Model::kSyntaxText);
    }
    EXPECT_TRUE(Model::writableKey(L" ;quoted ")) << "written in quotes, it reads back as itself";
}

TEST_F(FieldTypeModelTest, AFailedWriteKeepsTheOldKeyAndIsReported) {
    FailingWrites failing;
    // A second model over the store that can't write. It shares the fixture's services, so its
    // messages show up in the same list of calls.
    Model broken{failing, services, kLabelEdit};
    // Omega takes the path of a rename and Alpha that of saving under the same label; in both the
    // old key must outlast the failed write.
    for (const wchar_t* label : {L"Omega", L"Alpha"}) {
        SCOPED_TRACE(std::string(label, label + wcslen(label)));
        folder.write(ConfigFile::FieldTypes, kThree);
        broken.open(kDefault);
        services.calls.clear();
        broken.editLabel(label);
        // With the label Alpha nothing is renamed, so the changed style is what there is to save.
        broken.editStyle(StyleValue{1, 2, 0, 0});
        EXPECT_TRUE(broken.save().refused);
        // Read through the fixture's own store, which works on the same file. Alpha still stands
        // first, so its key was not deleted and put back.
        EXPECT_EQ(store.labels(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
        EXPECT_EQ(store.styleText(L"Alpha"), "0000FF FFFFFF 10");
        EXPECT_FALSE(broken.state().clean());
        ASSERT_EQ(services.calls.size(), 1u);
        EXPECT_EQ(services.calls[0].kind, Kind::Message);
    }
}

// New, a rename or a clone onto another field type's label used to replace its style.
TEST_F(FieldTypeModelTest, AnotherFieldTypesLabelIsRefused) {
    // Three ways to reach a label that is taken: a new entry differing from Beta only in case, a
    // rename to Gamma with blanks around it, and a clone of Beta given Alpha's label. The
    // comparison therefore has to ignore both case and edge blanks.
    const std::function<void(Model&)> onto[] = {
        [](Model& m) { m.addNew(), m.editLabel(L"beta"); },
        [](Model& m) { m.editLabel(L" Gamma "); },
        [](Model& m) { m.select(1), m.clone(), m.editLabel(L"Alpha"); },
    };
    for (const auto& commands : onto) {
        openWith(kThree);
        services.calls.clear();
        commands(model);
        EXPECT_TRUE(model.save().refused);
        // Refusing isn't enough by itself: the style of the field type that owns the label, and
        // that of the one being edited, must stay as they were.
        EXPECT_EQ(store.styleText(L"Beta"), "00FF00 000000 01");
        EXPECT_EQ(store.styleText(L"Alpha"), "0000FF FFFFFF 10");
        EXPECT_EQ(store.labels().size(), 3u);
        ASSERT_EQ(services.calls.size(), 1u);
        EXPECT_EQ(services.calls[0].kind, Kind::Message);
        EXPECT_NE(services.calls[0].text.find(L"already exists"), std::wstring::npos);
    }
    // The counterpart to the refusals: a clone saved under its suggested label collides with
    // nothing and takes over Beta's style.
    openWith(kThree);
    model.select(1), model.clone();
    EXPECT_FALSE(model.save().refused) << "Beta_clone is free";
    EXPECT_EQ(store.styleText(L"Beta_clone"), "00FF00 000000 01");
}

TEST_F(FieldTypeModelTest, CommasAreRefusedWithABalloonTip) {
    openWith(kThree);
    const ScriptedServices::Call balloon{Kind::BalloonTip, Model::kCommaTitle, Model::kCommaText,
                                         MessageIcon::Error, kLabelEdit};
    EXPECT_TRUE(model.acceptLabelKey(L'x'));
    EXPECT_TRUE(model.acceptLabelPaste(L"Net Amount"));
    EXPECT_TRUE(services.calls.empty());
    EXPECT_FALSE(model.acceptLabelKey(L','));
    EXPECT_FALSE(model.acceptLabelPaste(L"Net,Gross"));
    // The label edit takes the comma without complaint, so saving has to check for it again and
    // can't rely on the checks for keys and pasted text.
    model.editLabel(L"Net,Gross");  // set by a program that bypasses the edit's filter
    EXPECT_TRUE(model.save().refused);
    // One balloon each for the refused key, the refused paste and the refused save; the accepted
    // key and paste before them add none.
    EXPECT_EQ(services.calls, (std::vector<ScriptedServices::Call>(3, balloon)));
    EXPECT_EQ(store.labels(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
}

TEST_F(FieldTypeModelTest, TheLabelIsCutAtItsLimit) {
    openWith(kThree);
    model.editLabel(std::wstring(300, L'x'));
    // Text over the limit is shortened and the edit still counts; it isn't turned down as a whole.
    EXPECT_EQ(model.state().labelText().size(), Model::kLabelLimit);
}

// Renaming or deleting a field type lists the field labels of Viewer.ini that name it; a
// rename offers to change them, after a backup of Viewer.ini.
TEST_F(FieldTypeModelTest, ARenameOrDeleteListsTheFieldLabelsNamingItAndARenameOffersToChangeThem) {
    // "Paid on: date " differs from the key Date in case and has blanks around the name, yet it
    // must be found as naming that field type. "Amount:Money" is the plain form.
    folder.write(ConfigFile::Viewer,
                 "[Base]\r\nFileTypes=FT001_B\r\n[FT001_B]\r\nFileLabel=Bank\r\nRecordTypes=REC001\r\n"
                 "REC001_Label=Detail\r\nREC001_FieldLabels=Id,Paid on: date ,Amount:Money\r\n");
    StoreConfigFiles files;
    // Only a model given the configuration files can look into Viewer.ini; the fixture's model is
    // built without them, so its renames and deletions in the other tests ask nothing.
    Model linked{store, services, kLabelEdit, &files};
    folder.write(ConfigFile::FieldTypes, "[Styles]\r\nDate=0000FF FFFFFF 00\r\nMoney=00FF00 FFFFFF 00\r\n");
    linked.open(kDefault);
    linked.editLabel(L"Day");
    // The answer is for the question that saving asks after the rename; false keeps the field
    // labels but not the old name, as the next rename starts from Day.
    services.confirmAnswers = {false};
    linked.save();
    ASSERT_EQ(services.calls.size(), 1u);
    // Each label is listed with the file type and record type it belongs to, and as it is written,
    // blanks included.
    EXPECT_NE(services.calls[0].text.find(L"Bank / Detail: Paid on: date "), std::wstring::npos);
    EXPECT_NE(services.calls[0].text.find(L"Change them to \"Day\"?"), std::wstring::npos);
    EXPECT_NE(folder.read(ConfigFile::Viewer).find("Paid on: date "), std::string::npos) << "No keeps them";

    // The entry at index 0 is now called Day. Since the question was answered with no, Viewer.ini
    // still says date, so renaming Day finds no label and the prepared answer isn't used.
    linked.editLabel(L"When");
    services.confirmAnswers = {true};
    services.calls.clear();
    linked.save();
    EXPECT_TRUE(services.calls.empty()) << "nothing names Day";

    // The list kept its places through both renames, so Money is still at index 1 although its key
    // now comes first in the file.
    linked.select(1);  // Money
    services.calls.clear();
    linked.remove();
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_NE(services.calls[0].text.find(L"deleted field type \"Money\""), std::wstring::npos);
    EXPECT_NE(services.calls[0].text.find(L"Amount:Money"), std::wstring::npos);

    // Agreed: the labels follow the new name, after a backup.
    folder.write(ConfigFile::FieldTypes, "[Styles]\r\nDate=0000FF FFFFFF 00\r\n");
    // The model still holds the list from before the file was replaced, so it is closed and opened
    // to read Date again.
    linked.close();
    linked.open(kDefault);
    linked.editLabel(L"Day");
    services.confirmAnswers = {true};
    linked.save();
    // Only the name after the colon is replaced, and its blanks go with it: "Paid on: date "
    // becomes "Paid on:Day", while Id and Amount:Money stay as they were.
    EXPECT_NE(folder.read(ConfigFile::Viewer).find("REC001_FieldLabels=Id,Paid on:Day,Amount:Money"), std::string::npos)
        << folder.read(ConfigFile::Viewer);
    // Counted over the whole test: neither the rename answered with no nor the deletion may have
    // made a backup.
    EXPECT_EQ(folder.backupCount(), 1);
}

// Field labels name their field type without its edge blanks ("Amount: Money " names Money),
// so a label typed with blanks is saved without them: under a quoted " Money " key no label
// could name it, and a rename would point the labels at nothing.
TEST_F(FieldTypeModelTest, ALabelIsSavedWithoutEdgeBlanksSoThatFieldLabelsCanNameIt) {
    folder.write(ConfigFile::Viewer,
                 "[Base]\r\nFileTypes=FT001_B\r\n[FT001_B]\r\nFileLabel=Bank\r\nRecordTypes=REC001\r\n"
                 "REC001_Label=Detail\r\nREC001_FieldLabels=Id,Paid on:Date\r\n");
    folder.write(ConfigFile::FieldTypes, "[Styles]\r\nDate=0000FF FFFFFF 00\r\n");
    StoreConfigFiles files;
    Model linked{store, services, kLabelEdit, &files};
    linked.open(kDefault);
    // The blanks have to be gone from all three places checked below: the key in the file, the
    // label in the list and the name put into Viewer.ini.
    linked.editLabel(L" Money ");
    services.confirmAnswers = {true};
    ASSERT_FALSE(linked.save().refused);
    // The whole file is compared, so a key in quotes or a leftover Date key would fail here.
    EXPECT_EQ(folder.read(ConfigFile::FieldTypes), "[Styles]\r\nMoney=0000FF FFFFFF 00\r\n");
    EXPECT_EQ(linked.state().list.entries[0].label, L"Money");
    EXPECT_NE(folder.read(ConfigFile::Viewer).find("REC001_FieldLabels=Id,Paid on:Money\r\n"), std::string::npos)
        << folder.read(ConfigFile::Viewer);
}

// The regex edit is the field type's key in section "Validations": read with the entry, saved,
// renamed, deleted and reset with it; saved empty, the key goes.
TEST_F(FieldTypeModelTest, TheValidationRegexTravelsWithItsFieldType) {
    // Only Alpha has a regex, so a value that turns up under Beta, or stays behind under Alpha,
    // shows that the two sections went out of step.
    const std::string withRegex = kThree + "[Validations]\r\nAlpha=\\d{8}\r\n";
    struct Case {
        const char* name;
        std::function<void(Model&)> commands;
        // A label without a key in "Validations" reads as an empty string, so an empty expectation
        // here means that the key is gone or was never there.
        std::vector<std::pair<std::wstring, std::string>> validations;  // label, stored regex
        std::wstring shown;
    };
    // The shown text belongs to the entry selected at the end. After Alpha is deleted that is
    // Beta, which has no regex, so the edit must be empty and not keep Alpha's.
    const Case cases[] = {
        {"opening shows the stored regex", [](Model&) {},
         {{L"Alpha", "\\d{8}"}, {L"Beta", ""}}, L"\\d{8}"},
        {"a regex typed for another entry is saved under it",
         [](Model& m) { m.select(1), m.editValidation(L"[A-Z]{3}"), m.save(); },
         {{L"Alpha", "\\d{8}"}, {L"Beta", "[A-Z]{3}"}}, L"[A-Z]{3}"},
        {"a rename moves the key", [](Model& m) { m.editLabel(L"Omega"), m.save(); },
         {{L"Alpha", ""}, {L"Omega", "\\d{8}"}}, L"\\d{8}"},
        {"saved empty, the key is deleted", [](Model& m) { m.editValidation(L""), m.save(); },
         {{L"Alpha", ""}}, L""},
        {"delete takes the key with the style", [](Model& m) { m.remove(); },
         {{L"Alpha", ""}}, L""},
        {"a clone carries the regex", [](Model& m) { m.clone(), m.save(); },
         {{L"Alpha", "\\d{8}"}, {L"Alpha_clone", "\\d{8}"}}, L"\\d{8}"},
        {"reset shows the stored regex again",
         [](Model& m) { m.editValidation(L"x"), m.reset(); },
         {{L"Alpha", "\\d{8}"}}, L"\\d{8}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWith(withRegex);
        c.commands(model);
        for (const auto& [label, regex] : c.validations) EXPECT_EQ(store.validation(label), regex);
        EXPECT_EQ(model.state().validationText(), c.shown);
        // Holds for each case, since those that edit something end with a save or a reset, and
        // deleting takes effect at once.
        EXPECT_TRUE(model.state().clean());
        EXPECT_TRUE(services.calls.empty());
    }
}

// The regex is refused at Save, as `tavrel check` refuses it, before anything is written.
TEST_F(FieldTypeModelTest, ARegexThatDoesNotCompileOrCanHangIsRefused) {
    // The first two leave a bracket or a group open. The third compiles, but its comma is
    // optional, so a run of digits can be shared out among the repeats in many ways: 4 digits in 8
    // ways, and each further digit doubles that. A line that fails at the end makes a backtracking
    // engine try them all.
    const struct {
        const wchar_t* regex;
        const wchar_t* reason;
    } cases[] = {
        {L"[0-9", L"does not compile: "},
        {L"(a", L"does not compile: "},
        {L"([0-9 ]+,?)+$", L"can take time without bound on a long line: nested quantifiers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.regex, c.regex + wcslen(c.regex)));
        openWith(kThree);
        services.calls.clear();
        // A rename is pending along with the bad regex, so a check made too late would show up as
        // a changed key.
        model.editLabel(L"Omega");
        model.editValidation(c.regex);
        EXPECT_TRUE(model.save().refused);
        EXPECT_EQ(store.labels(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"})) << "nothing renamed";
        EXPECT_EQ(store.validation(L"Omega"), "");
        EXPECT_FALSE(model.state().clean());
        ASSERT_EQ(services.calls.size(), 1u);
        EXPECT_EQ(services.calls[0].kind, Kind::Message);
        EXPECT_EQ(services.calls[0].caption, kInvalidRegexCaption);
        const std::wstring& text = services.calls[0].text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix: the context line, a line break, then the reason.
        EXPECT_EQ(text.rfind(std::wstring(Model::kValidationContext) + L"\r\n" + c.reason, 0), 0u);
        // The 2 counts the CR LF between the context and the reason; the text has to be longer
        // than those parts together.
        EXPECT_GT(text.size(), std::wstring(Model::kValidationContext).size() + 2 + wcslen(c.reason))
            << "the engine's or the analysis's own words follow";
    }
}
