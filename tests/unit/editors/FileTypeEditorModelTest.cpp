/*
 * Drives FileTypeEditorModel through its public calls, with configuration files held in memory and
 * dialogs answered from a script. Fixture tests start from a two-entry configuration that is
 * already open. Input then moves in stages: an edit call changes a pane's form and leaves that
 * pane pending, Accept moves the form into the entry, and Save writes the entries to the Viewer
 * file, where savedValue() reads them back. Checks look at the stage in question, so a value can
 * be right in the form and still absent from the entry or the file. The plain TEST cases cover the
 * delimiter, field label and line number helpers without a model.
 */
#include <gtest/gtest.h>

#include <utility>

#include <functional>
#include <string>
#include <vector>

#include "config/IniDocument.h"
#include "editors/DelimiterChoices.h"
#include "editors/QuoteChoices.h"
#include "editors/FieldLabelsText.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/LineNumberFilter.h"
#include "config/TextConvert.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"

namespace {

// The editor closed and opened again, as its window does: opening a shown editor loads nothing.
template <class Editor, class... Args>
auto reopen(Editor& editor, Args&&... args) {
    editor.closed();
    return editor.open(std::forward<Args>(args)...);
}

using Model = FileTypeEditorModel;
using Kind = ScriptedServices::Kind;

// Two file types; REC002 of P has no _Label and no _Marker, REC003 an empty label.
const char* const kViewer =
    "[Base]\r\nFileTypes=FT001_P,FT002_Q\r\n\r\n"
    "[FT001_P]\r\nFileLabel=P\r\nDelimiter=#\r\nFileTheme=Ocean\r\nADFT_Line_01=2\r\nADFT_Regex_01=^H\r\n"
    "RecordTypes=REC001,REC002,REC003\r\nREC001_Label=Head\r\nREC001_Marker=^H\r\n"
    "REC001_FieldLabels=Id,Name\r\nREC001_Theme=Slate\r\nREC003_Label=\r\nREC003_Marker=^T\r\n\r\n"
    "[FT002_Q]\r\nFileLabel=Q\r\nDelimiter=|\r\nFileTheme=Gone\r\nRecordTypes=REC001\r\nREC001_Label=Only\r\n"
    "REC001_Marker=.\r\n";
// "Ocean Deep" stands before "Ocean" so that a search by prefix would stop at index 0 instead of
// the exact match at 1. "Gone", which FT002_Q uses, is left out on purpose.
const char* const kThemes = "[Base]\r\nThemes=Ocean Deep,Ocean,Slate,Spectrum\r\n";

class FileTypeEditorModelTest : public ::testing::Test {
protected:
    // Both files must be in place before the model opens, because opening is what reads them.
    // Tests that need other content set the file and call reopen() again.
    void SetUp() override {
        files.setPrimary(ConfigFile::Viewer, kViewer);
        files.setPrimary(ConfigFile::Themes, kThemes);
        reopen(model);
    }
    // Returns a reference into the model, so what it shows changes with the next call on the
    // model. A test that wants to compare before and after has to copy the State.
    const Model::State& state() const { return model.state(); }
    const FileTypeConfig& fileType(int i) const { return state().fileTypes.entries[static_cast<std::size_t>(i)]; }
    // Parses the stored text afresh at each call, so the checks see what was really written and
    // not what the model still holds in memory.
    IniDocument saved() { return IniDocument::parse(files.primary(ConfigFile::Viewer)); }
    std::string savedValue(const std::string& section, const std::string& key) {
        const IniDocument document = saved();
        // The value is turned into a string of its own before the local document goes away.
        // "<missing>" keeps an absent key apart from a key with an empty value, which several
        // tests depend on.
        auto value = document.value(section, key);
        return value ? std::string(*value) : "<missing>";
    }
    // Picks the message boxes out of the call log. Questions such as "Discard changes?" are logged
    // in services.calls as well, so tests that count questions look there directly.
    std::vector<ScriptedServices::Call> messages() const {
        std::vector<ScriptedServices::Call> result;
        for (const auto& call : services.calls)
            if (call.kind == Kind::Message) result.push_back(call);
        return result;
    }

    // The model is constructed from services and files, so these two must be declared before it:
    // members are built in this order and destroyed in reverse.
    ScriptedServices services;
    MemoryConfigFiles files;
    Model model{services, files};
};

}  // namespace

// Loading fills gaps with defaults, and Save then writes those defaults out: REC002 has no _Marker
// key in the fixture but has "." in the saved file.
TEST_F(FileTypeEditorModelTest, LoadsAsTheViewerReadsAndSavesUnchangedValuesBack) {
    ASSERT_EQ(state().fileTypes.count(), 2);
    const auto& records = fileType(0).recordTypes;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].label, L"REC002") << "a missing label shows the key, as in the viewer";
    EXPECT_EQ(records[1].marker, ".") << "a missing marker matches like the viewer's default";
    EXPECT_EQ(records[2].label, L"") << "an empty label is data";
    EXPECT_EQ(fileType(0).delimiter, "#");
    // ADFT_Line_01=2 appears in the first box as text. The second rule has no key, and its box is
    // empty instead of showing 0.
    EXPECT_EQ(state().fileTypeForm.lines[0], L"2");
    EXPECT_EQ(state().fileTypeForm.lines[1], L"");
    EXPECT_TRUE(state().configClean());
    // A copy by value, since state() would otherwise compare the saved entries with themselves.
    const Model::State loaded = state();

    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(state().fileTypes.entries, loaded.fileTypes.entries) << "a save with no edits changes no entry";
    EXPECT_EQ(savedValue("FT001_P", "REC002_Marker"), ".");
    EXPECT_EQ(savedValue("FT001_P", "REC002_Label"), "REC002");
    EXPECT_EQ(savedValue("FT001_P", "Delimiter"), "#") << "a manual delimiter is written back unchanged";
    EXPECT_EQ(savedValue("FT001_P", "REC001_Theme"), "Slate");
    EXPECT_EQ(savedValue("FT002_Q", "FileTheme"), "Gone") << "a theme missing from Themes.ini is kept";
    EXPECT_EQ(files.backups().size(), 1u);
}

TEST_F(FileTypeEditorModelTest, ThemesAreSelectedByTheirExactNameAndAnUnlistedOneIsKept) {
    // Theme names match as a whole and without regard to case: "ocean deep" finds index 0, while
    // the fragment "Oce" finds nothing and gives -1.
    EXPECT_EQ(state().themeIndex(L"Ocean"), 1) << "not Ocean Deep, which begins with it";
    EXPECT_EQ(state().themeIndex(L"ocean deep"), 0);
    EXPECT_EQ(state().themeIndex(L"Oce"), -1);
    EXPECT_EQ(state().recordThemeIndex(L"[Use File Type - Color Theme]"), 0);
    // The record type list has the "[Use File Type - Color Theme]" entry in front, so positions
    // shift by one: Slate is 2 among the themes and 3 here.
    EXPECT_EQ(state().recordThemeIndex(L"Slate"), 3);

    // Only the label is edited, yet Accept takes the whole form. The theme must come through
    // unchanged, both for a listed name (Ocean) and for one the list cannot show (Gone).
    model.editFileType([](auto& form) { form.label = L"P2"; });
    ASSERT_FALSE(model.acceptFileType().refused);
    EXPECT_EQ(fileType(0).theme, L"Ocean");
    model.selectFileType(1);
    model.editFileType([](auto& form) { form.label = L"Q2"; });
    model.acceptFileType();
    EXPECT_EQ(fileType(1).theme, L"Gone");
}

TEST_F(FileTypeEditorModelTest, OpeningSelectsTheViewersFileTypeByKeyOrExactLabel) {
    // The first argument is a section key, the second a label to fall back on. FT009_X does not
    // exist, so "q" finds Q regardless of case. "Q and more" equals no label, and the selection
    // goes to the first entry.
    reopen(model, "FT002_Q");
    EXPECT_EQ(state().fileTypes.selected, 1);
    reopen(model, "FT009_X", L"q");
    EXPECT_EQ(state().fileTypes.selected, 1);
    reopen(model, "", L"Q and more");
    EXPECT_EQ(state().fileTypes.selected, 0);
}

// The clean flags and what they enable, after each step of a sequence.
TEST_F(FileTypeEditorModelTest, CleanFlagsLockTheListsAboveAPendingPane) {
    struct Step {
        const char* name;
        std::function<void(Model&)> act;
        bool fileTypeClean, recordTypeClean, fieldLabelsClean, configClean;
        // The file type list is editable only while all three panes are clean. The record type
        // list depends on the record and field label panes alone, so a typed file label locks the
        // first list and leaves the second open.
        bool fileTypesEditable, recordTypesEditable;
    };
    // The steps build on one another, as the model is not reopened between them. That is why
    // configClean stays false from the first Accept on: the accepted labels are not saved yet, and
    // resetting another pane does not undo them.
    const std::vector<Step> steps = {
        {"field labels typed", [](Model& m) { m.editFieldLabels(L"A\r\nB"); }, true, true, false, true, false, false},
        {"field labels accepted", [](Model& m) { m.acceptFieldLabels(); }, true, true, true, false, true, true},
        {"record label typed", [](Model& m) { m.editRecordType([](auto& f) { f.label = L"X"; }); }, true, false, true,
         false, false, false},
        {"record reset", [](Model& m) { m.resetRecordType(); }, true, true, true, false, true, true},
        {"file label typed", [](Model& m) { m.editFileType([](auto& f) { f.label = L"Z"; }); }, false, true, true,
         false, false, true},
        {"file type reset", [](Model& m) { m.resetFileType(); }, true, true, true, false, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(model);
        EXPECT_EQ(state().fileTypeClean(), step.fileTypeClean);
        EXPECT_EQ(state().recordTypeClean(), step.recordTypeClean);
        EXPECT_EQ(state().fieldLabelsClean, step.fieldLabelsClean);
        EXPECT_EQ(state().configClean(), step.configClean);
        EXPECT_EQ(state().fileTypes.editable(), step.fileTypesEditable);
        EXPECT_EQ(state().recordTypes.editable(), step.recordTypesEditable);
        // Exchange follows the same condition as the file type list, so it shares the expected
        // value and has no column of its own.
        EXPECT_EQ(state().exchangeEnabled(), step.fileTypesEditable);
        EXPECT_EQ(state().acceptCaption(0).bold, !step.fileTypeClean);
        EXPECT_EQ(state().saveCaption().text, step.configClean ? L"&Save as Primary Configuration"
                                                               : L"&Save as Primary Configuration*");
    }
    // After the whole sequence the accepted field labels remain, while the file label "Z" was
    // reset before any Accept and never reached the entry.
    EXPECT_EQ(fileType(0).recordTypes[0].fieldLabels, L"A,B");
    EXPECT_EQ(fileType(0).label, L"P");
}

TEST_F(FileTypeEditorModelTest, NewCloneDeleteAndMoveInBothPanes) {
    // New puts the entry into the list at once but leaves it pending, so the count is 3 before any
    // Accept. Reset has to take the entry out again, not just clear the form.
    model.newFileType();
    EXPECT_EQ(state().fileTypes.count(), 3);
    EXPECT_FALSE(state().fileTypeClean());
    EXPECT_EQ(state().fileTypeForm.theme, L"Spectrum");
    EXPECT_EQ(state().recordTypes.count(), 1) << "a new file type has one empty record type";
    model.resetFileType();
    EXPECT_EQ(state().fileTypes.count(), 2) << "Reset of a file type never accepted removes it";

    model.selectFileType(0);
    model.cloneFileType();
    ASSERT_EQ(state().fileTypes.count(), 3);
    EXPECT_EQ(fileType(2).label, L"P_clone");
    EXPECT_EQ(fileType(2).key, "") << "the clone does not take over the original's references";
    // Cloning empties the record type's theme but copies its field labels. The original, checked
    // two lines below, must keep Slate.
    EXPECT_EQ(fileType(2).recordTypes[0].theme, L"");
    EXPECT_EQ(fileType(2).recordTypes[0].fieldLabels, L"Id,Name");
    EXPECT_EQ(fileType(0).recordTypes[0].theme, L"Slate");
    EXPECT_TRUE(state().fileTypeClean());

    // True moves the entry up: the clone goes from index 2 to 1, giving P, P_clone, Q. Deleting it
    // leaves the selection at index 1, which is now Q.
    model.moveFileType(true);
    EXPECT_EQ(state().fileTypes.selected, 1);
    EXPECT_EQ(fileType(1).label, L"P_clone");
    model.deleteFileType();
    EXPECT_EQ(state().fileTypes.selected, 1);
    EXPECT_EQ(fileType(1).label, L"Q");

    model.selectFileType(0);
    model.selectRecordType(0);
    model.cloneRecordType();
    ASSERT_EQ(fileType(0).recordTypes.size(), 4u);
    EXPECT_EQ(fileType(0).recordTypes[3].label, L"Head") << "a cloned record type keeps its label";
    EXPECT_EQ(fileType(0).recordTypes[3].theme, L"");
    EXPECT_TRUE(state().recordTypeClean());
    // Unlike a clone, which is complete and clean at once, a new record type waits for Accept.
    // Reset therefore brings the count from 5 back to 4.
    model.newRecordType();
    EXPECT_EQ(fileType(0).recordTypes.size(), 5u);
    EXPECT_FALSE(state().recordTypeClean());
    model.resetRecordType();
    EXPECT_EQ(fileType(0).recordTypes.size(), 4u);
    // The cloned "Head" moves from 3 to 2 and is deleted there. Three record types remain, and
    // index 2 now holds the one that had been pushed down.
    model.selectRecordType(3);
    model.moveRecordType(true);
    EXPECT_EQ(fileType(0).recordTypes[2].label, L"Head");
    EXPECT_EQ(state().recordTypes.selected, 2);
    model.deleteRecordType();
    EXPECT_EQ(fileType(0).recordTypes.size(), 3u);
    EXPECT_EQ(state().recordTypes.selected, 2);
}

TEST_F(FileTypeEditorModelTest, ResetKeepsALoadedRecordTypeWhoseLabelIsEmpty) {
    // REC003 was loaded with an empty label. Reset removes a record type that was never accepted,
    // and an empty label must not be taken as the sign of one.
    model.selectRecordType(2);
    model.editRecordType([](auto& form) { form.label = L"typed"; });
    model.resetRecordType();
    ASSERT_EQ(fileType(0).recordTypes.size(), 3u);
    EXPECT_EQ(state().recordTypeForm.label, L"");
    EXPECT_EQ(state().recordTypeForm.regexKey, L"^T");
}

TEST_F(FileTypeEditorModelTest, AcceptChecksEveryPartBeforeItTakesAny) {
    // The label and the first line number are valid and only the second regex is not. Storing
    // values as they are checked would leave a mix of old and new in the entry.
    model.editFileType([](auto& form) {
        form.label = L"Changed";
        form.lines[0] = L"5";
        form.regexes[1] = L"(";
    });
    EXPECT_TRUE(model.acceptFileType().refused);
    EXPECT_EQ(fileType(0).label, L"P") << "nothing is half taken";
    EXPECT_EQ(fileType(0).adftRules[0].line, 2);
    EXPECT_FALSE(state().fileTypeClean());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, L"Invalid Regular Expression");
    EXPECT_EQ(messages()[0].text.rfind(L"Auto-Detect File Type - Line No: 2\r\n", 0), 0u);

    // A line number beyond 32 bits would read as 0 and switch the rule off: refused.
    model.editFileType([](auto& form) {
        form.regexes[1] = L"";
        form.lines[2] = L"99999999999";
    });
    EXPECT_TRUE(model.acceptFileType().refused);
    EXPECT_EQ(fileType(0).label, L"P");
    // The smallest 32 bit number is still accepted. The refused form kept its other edits, so this
    // Accept also stores the 5 typed into the first line box at the start.
    model.editFileType([](auto& form) { form.lines[2] = L"-2147483648"; });
    EXPECT_FALSE(model.acceptFileType().refused);
    // Written as a subtraction because 2147483648 on its own does not fit a 32 bit int.
    EXPECT_EQ(fileType(0).adftRules[2].line, -2147483647 - 1);
    EXPECT_EQ(fileType(0).adftRules[0].line, 5);

    // The record pane: an invalid key changes nothing.
    model.editRecordType([](auto& form) {
        form.label = L"New label";
        form.regexKey = L"[";
    });
    EXPECT_TRUE(model.acceptRecordType().refused);
    EXPECT_EQ(fileType(0).recordTypes[0].label, L"Head");
    EXPECT_EQ(messages().back().text.rfind(L"Record Type - Regex Key:\r\n", 0), 0u);
}

TEST_F(FileTypeEditorModelTest, StartsWithAndTheRegexKeyFollowEachOther) {
    struct Case {
        const wchar_t* typed;
        bool inStartsWith;
        const wchar_t* startsWith;
        const wchar_t* key;
    };
    // Typing in the StartsWith box produces a regex with "^" in front and special characters
    // escaped. Typing a regex fills the StartsWith box only if the regex means plain text at the
    // start of a line: "^01\d" stands for a digit, "^A.B" for any character in the middle, and
    // "HDR" has no anchor, so these leave the box empty.
    const Case cases[] = {
        {L"AB.C", true, L"AB.C", L"^AB\\.C"},
        {L"", true, L"", L"."},
        {L"HDR", true, L"HDR", L"^HDR"},
        {L"^HDR", false, L"HDR", L"^HDR"},
        {L"^AB\\.C", false, L"AB.C", L"^AB\\.C"},
        {L"01,", true, L"01,", L"^01,"},
        {L"^01\\,", false, L"01,", L"^01\\,"},  // the form that escaped every punctuation mark
        {L"^01\\d", false, L"", L"^01\\d"},
        {L"^A.B", false, L"", L"^A.B"},
        {L"HDR", false, L"", L"HDR"},
        {L"^", false, L"", L"^"},
    };
    // One model takes the cases in turn, so a box that is not updated shows the previous text.
    // "^01\d" comes right after a case that leaves "01," in the StartsWith box, and must clear it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.inStartsWith) model.typeStartsWith(c.typed);
        else model.typeRegexKey(c.typed);
        EXPECT_EQ(state().recordTypeForm.startsWith, c.startsWith);
        EXPECT_EQ(state().recordTypeForm.regexKey, c.key);
    }
    // An emptied regex key becomes "." when the box loses the focus, the same key that an empty
    // StartsWith text gives.
    model.typeRegexKey(L"");
    model.regexKeyLostFocus();
    EXPECT_EQ(state().recordTypeForm.regexKey, L".");
    model.typeStartsWith(L"AB.C");
    model.acceptRecordType();
    // Selecting another record type and coming back rebuilds the form from the stored entry, so
    // StartsWith has to be derived from the regex alone. Accept comes first because a pending pane
    // locks the list.
    model.selectRecordType(1);
    model.selectRecordType(0);
    EXPECT_EQ(state().recordTypeForm.regexKey, L"^AB\\.C");
    EXPECT_EQ(state().recordTypeForm.startsWith, L"AB.C") << "shown again as the text it was typed as";
    model.typeStartsWith(L"01,");
    model.acceptRecordType();
    model.selectRecordType(1);
    model.selectRecordType(0);
    EXPECT_EQ(state().recordTypeForm.startsWith, L"01,") << "a delimiter at the end stays in the box";
}

TEST(DelimiterChoices, NamedTokensAndTheManualEntry) {
    // Eleven delimiters are named. A twelfth caption is added at the end when the current value is
    // neither empty nor one of them, as with "#".
    EXPECT_EQ(DelimiterChoices::captions("|").size(), 11u);
    EXPECT_EQ(DelimiterChoices::captions("").size(), 11u);
    EXPECT_EQ(DelimiterChoices::captions("#").back(), L"Manually entered delimiter");
    EXPECT_EQ(DelimiterChoices::captions("<tab>").size(), 12u) << "tokens compare exactly";
    EXPECT_EQ(DelimiterChoices::captions("<0x01>").size(), 12u) << "a byte token is entered by hand";
    EXPECT_EQ(DelimiterChoices::indexOf("<TAB>"), 2);
    EXPECT_EQ(DelimiterChoices::indexOf("::"), 9);
    EXPECT_EQ(DelimiterChoices::indexOf("<SOH>"), 10);
    // An empty delimiter selects nothing, whereas an unnamed one selects index 11, the manual
    // entry.
    EXPECT_EQ(DelimiterChoices::indexOf(""), -1);
    EXPECT_EQ(DelimiterChoices::indexOf("#"), 11);
    EXPECT_EQ(DelimiterChoices::picked(7, "#"), "<US>");
    EXPECT_EQ(DelimiterChoices::picked(10, "#"), "<SOH>");
    // The second argument is the current value. Picking a named entry ignores it, and picking the
    // manual entry at 11 returns it, so choosing that line does not lose what was entered by hand.
    EXPECT_EQ(DelimiterChoices::picked(11, "#"), "#");
    EXPECT_EQ(std::wstring(DelimiterChoices::named(0).caption), L"Comma (,)");
}

TEST_F(FileTypeEditorModelTest, DelimiterPickedAndTheDefaultPipe) {
    // Index 11 exists here because the fixture's "#" is not a named delimiter. Picking it must
    // leave "#" as it is.
    model.pickDelimiter(11);
    model.acceptFileType();
    EXPECT_EQ(fileType(0).delimiter, "#");
    model.pickDelimiter(10);
    model.acceptFileType();
    EXPECT_EQ(fileType(0).delimiter, "<SOH>");
    model.pickDelimiter(2);
    model.acceptFileType();
    EXPECT_EQ(fileType(0).delimiter, "<TAB>");
    // A new file type for which no delimiter is picked gets the pipe by the time it is accepted.
    // It is the third entry, hence index 2.
    model.newFileType();
    model.editFileType([](auto& form) { form.label = L"N"; });
    model.acceptFileType();
    EXPECT_EQ(fileType(2).delimiter, "|") << "no delimiter chosen";
}

// The quote list beside the delimiter: picked, accepted, saved only when set, and a value
// typed into the file by hand kept as it is.
TEST_F(FileTypeEditorModelTest, QuotePickedAcceptedAndSaved) {
    // There are three fixed choices, with index 0 for no quote. A backtick is not among them, so
    // it adds a fourth entry, and picking that entry returns the backtick itself.
    EXPECT_EQ(QuoteChoices::captions("").size(), 3u);
    EXPECT_EQ(QuoteChoices::captions("`").size(), 4u);
    EXPECT_EQ(QuoteChoices::indexOf("'"), 2);
    EXPECT_EQ(QuoteChoices::picked(3, "`"), "`");
    EXPECT_EQ(state().fileTypeForm.quote, "");
    model.pickQuote(1);
    EXPECT_FALSE(model.state().fileTypes.clean);
    model.acceptFileType();
    EXPECT_EQ(fileType(0).quote, "\"");
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(savedValue("FT001_P", "Quote"), "\"");
    // Going back to no quote must remove the key from the file. An empty "Quote=" line would make
    // savedValue() return an empty string, not "<missing>".
    model.pickQuote(0);
    model.acceptFileType();
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(savedValue("FT001_P", "Quote"), "<missing>");
}

TEST(FieldLabelsText, AnyLineEndSplitsAndSpacesGo) {
    struct Case {
        const wchar_t* box;
        const wchar_t* stored;
    };
    // An empty line in the box becomes an empty label, so "Memo" stays the fourth field in
    // "Date,Amount,,Memo". Spaces around separators go, as in "A, B,C". The lone "  Id" is
    // expected back unchanged, while "  Id  " loses the spaces at both ends.
    const Case cases[] = {
        {L"Date\r\nAmount\r\n\r\nMemo", L"Date,Amount,,Memo"},
        {L"Date\nAmount\nMemo", L"Date,Amount,Memo"},
        {L"Date\rAmount", L"Date,Amount"},
        {L"Date  \r\n  Amount", L"Date,Amount"},
        {L"  Id  ", L"Id"},
        {L"  Id", L"  Id"},
        {L"A, B,C", L"A,B,C"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldLabelsText::stored(c.box), c.stored) << c.box;
        // The labels are stored as one line of an INI file, where a leftover carriage return or
        // line feed would end the value early.
        EXPECT_EQ(FieldLabelsText::stored(c.box).find_first_of(L"\r\n"), std::wstring::npos);
    }
    EXPECT_EQ(FieldLabelsText::shown(L"A,,B"), L"A\r\n\r\nB");
}

TEST_F(FileTypeEditorModelTest, FieldLabelsPastedWithLineFeedsAreSavedAsOneValue) {
    model.editFieldLabels(L"Id\nName\nAmount");
    model.acceptFieldLabels();
    // After Accept the box is filled again from the stored value, so pasted line feeds come back
    // as CR LF pairs.
    EXPECT_EQ(state().fieldLabels, L"Id\r\nName\r\nAmount");
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(savedValue("FT001_P", "REC001_FieldLabels"), "Id,Name,Amount");
    EXPECT_EQ(savedValue("FT001_P", "REC001_Theme"), "Slate") << "the next line is intact";
}

// A record-type option survives an edit of other parts of that record type and a save.
TEST_F(FileTypeEditorModelTest, ALastFieldToEndOptionIsKeptThroughEditsAndSaves) {
    std::string viewer = kViewer;
    // The key goes in front of REC001_Theme, inside the FT001_P section. insert() throws if find()
    // does not locate that text, so changing the fixture line makes this test fail at once.
    viewer.insert(viewer.find("REC001_Theme=Slate\r\n"), "REC001_LastFieldToEnd=Y\r\n");
    files.setPrimary(ConfigFile::Viewer, viewer);
    reopen(model);
    model.editRecordType([](auto& form) { form.label = L"Header"; });
    model.acceptRecordType();
    model.editFieldLabels(L"Id\nName\nText");
    model.acceptFieldLabels();
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(savedValue("FT001_P", "REC001_Label"), "Header");
    EXPECT_EQ(savedValue("FT001_P", "REC001_LastFieldToEnd"), "Y");
    // REC002 was loaded without the option. Saving must not write a default for it, although it
    // does so for a missing label or marker.
    EXPECT_EQ(savedValue("FT001_P", "REC002_LastFieldToEnd"), "<missing>");
}

// Each record-type option's check box: shown from the loaded key, not clean when ticked, taken
// by Accept into the entry (and put back by Reset before it), written as Y only when set.
TEST_F(FileTypeEditorModelTest, RecordTypeOptionsAreShownEditedAndSaved) {
    // Pairs each key suffix with a pointer to the matching form member, so one loop body covers
    // the three check boxes. A new option needs just another row.
    const struct {
        const char* key;
        bool Model::RecordTypeForm::*option;
    } options[] = {{"_LastFieldToEnd", &Model::RecordTypeForm::lastFieldToEnd},
                   {"_StrictFields", &Model::RecordTypeForm::strictFields},
                   {"_ContinuesPrevious", &Model::RecordTypeForm::continuesPrevious}};
    for (const auto& o : options) {
        SCOPED_TRACE(o.key);
        std::string viewer = kViewer;
        viewer.insert(viewer.find("REC001_Theme=Slate\r\n"), "REC001" + std::string(o.key) + "=Y\r\n");
        files.setPrimary(ConfigFile::Viewer, viewer);
        reopen(model);
        EXPECT_TRUE(state().recordTypeForm.*o.option);
        // The box is cleared twice: the first time Reset brings back the loaded value, the second
        // time Accept keeps the change.
        model.editRecordType([&](auto& form) { form.*o.option = false; });
        EXPECT_FALSE(state().recordTypeClean());
        model.resetRecordType();
        EXPECT_TRUE(state().recordTypeForm.*o.option) << "Reset shows the entry again";
        model.editRecordType([&](auto& form) { form.*o.option = false; });
        model.acceptRecordType();
        // REC002 never had the option, so its form must show the box cleared. Ticking it here and
        // going back to REC001 shows that the two entries do not share the value.
        model.selectRecordType(1);
        EXPECT_FALSE(state().recordTypeForm.*o.option);
        model.editRecordType([&](auto& form) { form.*o.option = true; });
        model.acceptRecordType();
        model.selectRecordType(0);
        EXPECT_FALSE(state().recordTypeForm.*o.option) << "the first record type keeps its cleared box";
        ASSERT_TRUE(model.save().saved);
        // The option has moved from REC001 to REC002. Clearing it removes the key altogether
        // instead of writing another value.
        EXPECT_EQ(savedValue("FT001_P", std::string("REC001") + o.key), "<missing>");
        EXPECT_EQ(savedValue("FT001_P", std::string("REC002") + o.key), "Y");
        EXPECT_EQ(savedValue("FT001_P", "REC001_Theme"), "Slate");
    }
}

// RecordEnd's edit: shown from the key, taken by Accept, written only when not empty.
TEST_F(FileTypeEditorModelTest, TheRecordEndIsShownEditedAndSaved) {
    std::string viewer = kViewer;
    // The first "FileTheme=Ocean" lies in FT001_P, so the new key lands in that section, directly
    // before the theme.
    viewer.insert(viewer.find("FileTheme=Ocean"), "RecordEnd=/\r\n");
    files.setPrimary(ConfigFile::Viewer, viewer);
    reopen(model);
    EXPECT_EQ(state().fileTypeForm.recordEnd, L"/");
    // The form holds wide characters and the entry UTF-8, so the single character U+00A7 is stored
    // as the two bytes C2 A7.
    model.editFileType([](auto& form) { form.recordEnd = L"\u00A7"; });
    EXPECT_FALSE(state().fileTypeClean());
    model.acceptFileType();
    EXPECT_EQ(fileType(0).recordEnd, "\xC2\xA7");
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(savedValue("FT001_P", "RecordEnd"), "\xC2\xA7");
    model.editFileType([](auto& form) { form.recordEnd.clear(); });
    model.acceptFileType();
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(savedValue("FT001_P", "RecordEnd"), "<missing>");
    EXPECT_EQ(savedValue("FT001_P", "FileTheme"), "Ocean");
}

TEST_F(FileTypeEditorModelTest, AValueWithALineBreakIsNeverWritten) {
    // The edits cover a line feed, a CR LF pair and a lone carriage return. In the second, the
    // text after the break, "Lines=Y", would be read back as a key of its own if it reached the
    // file.
    const std::function<void(Model&)> edits[] = {
        [](Model& m) {
            m.editFileType([](auto& form) { form.label = L"Two\nLines"; });
            m.acceptFileType();
        },
        [](Model& m) {
            m.editFileType([](auto& form) { form.label = L"Two\r\nLines=Y"; });
            m.acceptFileType();
        },
        [](Model& m) {
            m.editRecordType([](auto& form) { form.label = L"A\rB"; });
            m.acceptRecordType();
        },
    };
    for (const auto& edit : edits) {
        // The log is cleared for each edit so that the count below covers this round alone, and
        // reopening drops what the previous round left pending.
        services.calls.clear();
        reopen(model);
        edit(model);
        // Whether Accept or Save stops the value is left open here. What counts is that Save is
        // refused, the file keeps its text, and the user sees one message in total, not one from
        // each step.
        EXPECT_TRUE(model.save().refused);
        EXPECT_EQ(files.primary(ConfigFile::Viewer), kViewer);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].text.find(L"line break"), std::wstring::npos);
    }
}

TEST(LineNumberFilter, DigitsAndOneLeadingMinus) {
    // start and end mark the selection that the typed character replaces; equal values mean a
    // plain caret.
    struct Case {
        const wchar_t* text;
        int start, end;
        wchar_t ch;
        bool allowed;
    };
    // The decision rests on the text as it would be after the key. In "-12" with the minus
    // selected, another minus is allowed because it replaces the old one; with the caret in front
    // it would be a second. A digit in front of the minus is refused too. Backspace passes even
    // there, since it is a control character and not text.
    const Case cases[] = {
        {L"", 0, 0, L'5', true},      {L"", 0, 0, L'-', true},     {L"12", 0, 0, L'-', true},
        {L"12", 1, 1, L'-', false},   {L"-12", 0, 0, L'-', false}, {L"-12", 0, 1, L'-', true},
        {L"-12", 0, 0, L'3', false},  {L"-12", 1, 1, L'3', true},  {L"12", 2, 2, L'a', false},
        {L"-12", 0, 0, L'\b', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineNumberFilter::allowsChar(c.text, c.start, c.end, c.ch), c.allowed)
            << c.text << " " << c.start << "-" << c.end << " " << static_cast<int>(c.ch);
    EXPECT_TRUE(LineNumberFilter::allowsPaste(L"", 0, 0, L"-15"));
    EXPECT_FALSE(LineNumberFilter::allowsPaste(L"12", 1, 1, L"-5")) << "a minus only in front";
    EXPECT_FALSE(LineNumberFilter::allowsPaste(L"-1", 0, 0, L"5"));
    // Here the whole "-1" is selected, so the pasted minus ends up in front and the result is
    // "-5".
    EXPECT_TRUE(LineNumberFilter::allowsPaste(L"-1", 0, 2, L"-5"));
    EXPECT_FALSE(LineNumberFilter::allowsPaste(L"", 0, 0, L"1 2"));
    // The result would have twelve digits, while 2147483647 has ten.
    EXPECT_FALSE(LineNumberFilter::allowsPaste(L"1234567890", 10, 10, L"12")) << "longer than a number";
    // An empty box and a lone minus both count as 0. The checks below show that text outside the
    // 32 bit range, or with a minus in the middle, is turned down and not cut to fit.
    EXPECT_EQ(LineNumberFilter::value(L""), 0);
    EXPECT_EQ(LineNumberFilter::value(L"-"), 0);
    EXPECT_EQ(LineNumberFilter::value(L"-7"), -7);
    EXPECT_EQ(LineNumberFilter::value(L"2147483647"), 2147483647);
    EXPECT_FALSE(LineNumberFilter::value(L"2147483648"));
    EXPECT_FALSE(LineNumberFilter::value(L"-2147483649"));
    EXPECT_FALSE(LineNumberFilter::value(L"1-2"));
}

TEST_F(FileTypeEditorModelTest, TheLimitsAreReportedWithTheirCaptions) {
    std::string viewer = "[Base]\r\nFileTypes=";
    // The list ends with a comma, and the count of 999 shows that the empty item behind it is not
    // taken as a file type. The names have no sections of their own and are counted all the same.
    for (int i = 1; i <= 999; ++i) viewer += "FT" + std::to_string(i) + ",";
    files.setPrimary(ConfigFile::Viewer, viewer);
    reopen(model);
    ASSERT_EQ(state().fileTypes.count(), 999);
    // New and Clone share the limit and the refusal, but each message carries the caption of its
    // own command.
    EXPECT_TRUE(model.newFileType().refused);
    EXPECT_TRUE(model.cloneFileType().refused);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].caption, L"Add New File Type");
    EXPECT_EQ(messages()[0].text, L"Only 999 File Types can be defined.");
    EXPECT_EQ(messages()[1].caption, L"Clone Selected File Type");
}

TEST_F(FileTypeEditorModelTest, MoreFileTypesThanFileTypesCanHoldAreNotSaved) {
    std::string viewer = "[Base]\r\nFileTypes=";
    // Stays below the limit of 999, so it is the length of the FileTypes value that stops the
    // save. The long labels matter because section names are built from them on saving.
    for (int i = 1; i <= 700; ++i) viewer += "FT" + std::to_string(i) + ",";
    viewer += "\r\n";
    for (int i = 1; i <= 700; ++i)
        viewer += "[FT" + std::to_string(i) + "]\r\nFileLabel=A file type with a fairly long label number " +
                  std::to_string(i) + "\r\n";
    files.setPrimary(ConfigFile::Viewer, viewer);
    reopen(model);
    EXPECT_TRUE(model.save().refused);
    // A refused save leaves the primary file exactly as it was.
    EXPECT_EQ(files.primary(ConfigFile::Viewer), viewer);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find(L"FileTypes"), std::wstring::npos);
    // Deletes from the end of the list, going from 700 towards 400 file types, after which the
    // value is short enough and the same model can be saved.
    model.selectFileType(699);
    for (int i = 0; i < 300; ++i) model.deleteFileType();
    EXPECT_TRUE(model.save().saved);
}

TEST_F(FileTypeEditorModelTest, AppendAsksBeforeDroppingPendingEdits) {
    // The sections decide what is appended, not the FileTypes key, which names just "X". Three
    // sections have a FileLabel, two of them with the same name, so the count goes from 2 to 5.
    const char* exchange =
        "[Base]\r\nFileTypes=X\r\n[FT001_X]\r\nFileLabel=X\r\nDelimiter=;\r\nRecordTypes=REC001\r\n"
        "REC001_Label=XR\r\n[FT002_Y]\r\nFileLabel=Y\r\n[FT001_X]\r\nFileLabel=X again\r\n";
    files.setFile("/config/Backup/Brask_1.tmp", exchange);
    model.editFileType([](auto& form) { form.label = L"typed"; });
    EXPECT_TRUE(model.append("/config/Backup/Brask_1.tmp").refused);  // No
    EXPECT_EQ(state().fileTypes.count(), 2);
    EXPECT_EQ(state().fileTypeForm.label, L"typed");
    // The one call is the question itself: a refusal chosen by the user brings no further message.
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_EQ(services.calls[0].text, L"Discard changes?");

    services.confirmAnswers = {true};
    EXPECT_FALSE(model.append("/config/Backup/Brask_1.tmp").refused);
    ASSERT_EQ(state().fileTypes.count(), 5) << "Base is skipped: it has no FileLabel";
    EXPECT_EQ(fileType(4).label, L"X again") << "a second section of the same name is appended too";
    EXPECT_EQ(fileType(2).label, L"X");
    EXPECT_EQ(fileType(2).key, "") << "appended file types refer to nothing yet";
    EXPECT_EQ(fileType(2).recordTypes[0].label, L"XR");
    // The last appended file type is selected. The label typed before the append is gone, and P is
    // back to its loaded label.
    EXPECT_EQ(state().fileTypes.selected, 4);
    EXPECT_FALSE(state().configClean());
    EXPECT_EQ(fileType(0).label, L"P");
}

TEST_F(FileTypeEditorModelTest, AfterASaveFromABackupTheEditorReadsThePrimaryFile) {
    files.setFile("/config/Backup/Viewer_old.ini", "[Base]\r\nFileTypes=FT001_OLD\r\n[FT001_OLD]\r\nFileLabel=Old\r\n");
    model.loadBackup("/config/Backup/Viewer_old.ini");
    EXPECT_EQ(fileType(0).label, L"Old");
    // Loading a backup counts as an unsaved change, since the primary file still has other
    // content. Saving writes the backup's entries there and switches the session's source to
    // Primary.
    EXPECT_FALSE(state().configClean());
    ASSERT_TRUE(model.save().saved);
    EXPECT_EQ(state().session.source, EditingSession::Source::Primary);
    EXPECT_TRUE(state().configClean());
    files.setPrimary(ConfigFile::Viewer, kViewer);  // changed by someone else
    // Nothing is pending after the save, so close() succeeds without a scripted answer. Had the
    // session stayed on the backup, opening again would show "Old" instead of P.
    ASSERT_TRUE(model.close());
    reopen(model);
    EXPECT_EQ(fileType(0).label, L"P");
}

TEST_F(FileTypeEditorModelTest, CloseAndReloadAskOnlyWithPendingChanges) {
    EXPECT_TRUE(model.close());
    EXPECT_TRUE(services.calls.empty());
    model.editFieldLabels(L"x");
    // With no scripted answer the question counts as answered No, so both close() and reload()
    // stop and the typed text stays pending.
    EXPECT_FALSE(model.close());
    EXPECT_TRUE(model.reload().refused);
    services.confirmAnswers = {true};
    EXPECT_FALSE(model.reload().refused);
    EXPECT_TRUE(state().panesClean());
    // One question each for the refused close, the refused reload and the confirmed reload; the
    // first close() asked nothing.
    EXPECT_EQ(services.calls.size(), 3u);
}

TEST_F(FileTypeEditorModelTest, SaveAcceptsPendingPanesAndStopsAtAnInvalidOne) {
    // Save first tries to accept the pending panes, so the invalid "(" stops it before a write.
    // The pane stays pending, and the key can be corrected in place.
    model.editRecordType([](auto& form) { form.regexKey = L"("; });
    EXPECT_TRUE(model.save().refused);
    EXPECT_EQ(files.primary(ConfigFile::Viewer), kViewer);
    EXPECT_EQ(files.writes(), 0);
    model.typeRegexKey(L"^HEAD");
    model.editFileType([](auto& form) { form.label = L"Pee"; });
    ASSERT_TRUE(model.save().saved);
    // The section is named after the label on saving: "Pee" turns FT001_P into FT001_PEE, so the
    // value must be looked up under the new name.
    EXPECT_EQ(savedValue("FT001_PEE", "REC001_Marker"), "^HEAD");
    EXPECT_TRUE(state().panesClean());
}

TEST_F(FileTypeEditorModelTest, ExtractGivesTheSelectedSectionText) {
    model.selectFileType(1);
    auto text = model.extractText();
    ASSERT_TRUE(text);
    // Checks just the beginning of the text: the section header comes first, followed by its keys.
    EXPECT_EQ(text->rfind("[FT002_Q]\r\nFileLabel=Q\r\n", 0), 0u);
}

TEST_F(FileTypeEditorModelTest, AFileTypeResetKeepsWhatIsTypedInTheLowerPanes) {
    // All three panes are pending at once here. Resetting the top one must restore its own form
    // without reloading the panes below, which would drop their text.
    model.editRecordType([](auto& form) { form.label = L"typed record"; });
    model.editFieldLabels(L"typed\r\nlabels");
    model.editFileType([](auto& form) { form.label = L"typed file"; });
    model.resetFileType();
    EXPECT_EQ(state().fileTypeForm.label, L"P");
    EXPECT_TRUE(state().fileTypeClean());
    EXPECT_EQ(state().recordTypeForm.label, L"typed record");
    EXPECT_FALSE(state().recordTypeClean());
    EXPECT_EQ(state().fieldLabels, L"typed\r\nlabels");
    EXPECT_FALSE(state().fieldLabelsClean);
    EXPECT_FALSE(state().fileTypes.editable()) << "still locked by the lower panes";
    // The lower panes are accepted one after the other, and taking the field labels must not
    // discard the record label still waiting in its form.
    model.acceptFieldLabels();
    model.acceptRecordType();
    EXPECT_EQ(fileType(0).recordTypes[0].label, L"typed record");
    EXPECT_EQ(fileType(0).recordTypes[0].fieldLabels, L"typed,labels");
}

// A new record type lives in its file type from New on, waiting for its Accept: whatever drops
// or keeps the pending edits must treat it as pending, not as a record type of the file.
TEST_F(FileTypeEditorModelTest, ANewRecordTypeNeverAcceptedStaysPendingUntilItIsDroppedOrAccepted) {
    files.setFile("/config/Backup/Brask_1.tmp",
                  "[FT001_X]\r\nFileLabel=X\r\nDelimiter=|\r\nRecordTypes=REC001\r\nREC001_Marker=^X\r\n");
    struct Case {
        const char* name;
        std::function<void(Model&)> drop;
    };
    // The first case drops the new record type through the discard question. In the second, the
    // file type Reset must leave it both present and pending, so that the record Reset still
    // recognises it as never accepted and removes it.
    const Case cases[] = {
        {"append after Discard changes? Yes", [](Model& m) { m.append("/config/Backup/Brask_1.tmp"); }},
        {"a file type Reset, then the record Reset",
         [](Model& m) {
             m.editFileType([](auto& form) { form.label = L"typed"; });
             m.resetFileType();
             EXPECT_FALSE(m.state().recordTypeClean()) << "the new record type still waits";
             m.resetRecordType();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(model);
        ASSERT_FALSE(model.newRecordType().refused);
        ASSERT_EQ(fileType(0).recordTypes.size(), 4u);
        // Needed by the append case, which asks before discarding.
        services.confirmAnswers = {true};
        c.drop(model);
        EXPECT_EQ(fileType(0).recordTypes.size(), 3u);
        ASSERT_TRUE(model.save().saved);
        // Had the new record type been taken for an accepted one, it would be saved as REC004 with
        // a default marker, so both the list and that key are checked.
        EXPECT_EQ(savedValue("FT001_P", "RecordTypes"), "REC001,REC002,REC003");
        EXPECT_EQ(savedValue("FT001_P", "REC004_Marker"), "<missing>");
    }
}

TEST_F(FileTypeEditorModelTest, WithoutARecordTypeTheFieldLabelsBoxTakesNoTyping) {
    // FT002_Q has a single record type, so one delete leaves none to select.
    model.selectFileType(1);
    EXPECT_TRUE(state().fieldLabelsEnabled());
    model.deleteRecordType();
    ASSERT_FALSE(state().recordTypes.hasSelection());
    EXPECT_FALSE(state().fieldLabelsEnabled());
    // The edit itself is refused, and the pane stays clean. Otherwise the text would be pending
    // with no record type to take it, and Save could not accept it.
    EXPECT_TRUE(model.editFieldLabels(L"lost").refused);
    EXPECT_TRUE(state().fieldLabelsClean);
    EXPECT_TRUE(model.save().saved) << "nothing pending that could not be taken";
    // The fixture's own theme "Gone" is named as a problem the file had; nothing else is said.
    for (const auto& message : messages()) EXPECT_EQ(message.icon, MessageIcon::Warning) << wideToUtf8(message.text);
}

TEST_F(FileTypeEditorModelTest, AnAppendThatTakesNothingSaysWhy) {
    // FT001_X is named in FileTypes and has a section, but without a FileLabel it does not count
    // as a file type.
    files.setFile("/config/Backup/Brask_1.tmp", "[Base]\r\nFileTypes=FT001_X\r\n[FT001_X]\r\nDelimiter=;\r\n");
    EXPECT_TRUE(model.append("/config/Backup/Brask_1.tmp").refused);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find(L"no file type section (one with a FileLabel key)"), std::wstring::npos);
    // The refused append leaves the list as it was and does not mark the configuration as changed.
    EXPECT_EQ(state().fileTypes.count(), 2);
    EXPECT_TRUE(state().configClean());
}
