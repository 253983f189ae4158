// The Data Extraction dialog's model: paging, line item commands, the keyboard of the prefix
// and suffix boxes, the template list, and Save / Delete of templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "extraction/DataExtractModel.h"
#include "extraction/ExtractTemplates.h"
#include "folding/ConfigFolder.h"
#include "headless/ScriptedServices.h"

namespace {

using Model = DataExtractModel;
using Column = DataExtractModel::Column;
using Key = DataExtractModel::Key;

// Header has two fields and Customer three. In the dialog's lists position 0 is "-", so Customer
// is record type 2 and City its field 3, while stored templates and extracted items count from 0.
Model::FileTypeInfo customers() {
    Model::FileTypeInfo info;
    info.fileType = "FT003_CUSTOMERS";
    info.fileLabel = L"Customers";
    info.recordTypeLabels = {L"Header", L"Customer"};
    info.fieldLabels = {{L"Kind", L"Date"}, {L"Kind", L"Name", L"City"}};
    return info;
}

// The items as their prefixes, "." for an empty item: "1,2,.,." ...
std::string layout(const Model& model) {
    // Takes in the items of all pages, not just the page shown, so a check on one page also
    // notices a change on another. The narrowing copy suits the ASCII prefixes used here.
    std::string text;
    for (const Model::Row& row : model.state().items) {
        if (!text.empty()) text += ",";
        text += row.empty() ? std::string(".") : std::string(row.prefix.begin(), row.prefix.end());
    }
    return text;
}

// Numbers the items of every page from 1, as typed into the prefix boxes.
void fillPages(Model& model, int pages) {
    // The rows passed to setPrefix count on the page shown, so page 0 has to be shown at the
    // start: row 0 of the second page gets 1 * 10 + 0 + 1 = 11. The last page stays shown
    // afterwards.
    for (int p = 0; p < pages; ++p) {
        if (p > 0) model.addPage();
        for (int r = 0; r < Model::kRowsPerPage; ++r) model.setPrefix(r, std::to_wstring(p * 10 + r + 1));
    }
}

std::string numbered(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

class DataExtractModelTest : public ::testing::Test {
protected:
    // Declared first so that it is in place before the model and is torn down after it:
    // ExtractTemplates is given no path, and what it saves is read back through folder.
    ConfigFolder folder;
    ScriptedServices services;
    Model model{services};
};

}  // namespace

TEST_F(DataExtractModelTest, OpensWithOnePageOfEmptyItemsAndRowZeroCurrent) {
    Model::Effects effects = model.open(customers());
    EXPECT_TRUE(effects.focus);
    const Model::State& state = model.state();
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(layout(model), ".,.,.,.,.,.,.,.,.,.");
    EXPECT_EQ(state.page, 0);
    EXPECT_EQ(state.row, 0);
    EXPECT_EQ(state.column, Column::Prefix);
    EXPECT_EQ(state.templateEntries, std::vector<std::wstring>{L"-"});
    // The comparison has to work both ways: an untouched copy is equal, and dropping a record type
    // label from the copy makes it differ. Later tests compare whole states to show that nothing
    // changed.
    Model::State copy = state;
    EXPECT_EQ(copy, state);
    copy.fileType.recordTypeLabels.pop_back();
    EXPECT_NE(copy, state) << "the file type is part of the state";
    EXPECT_FALSE(state.saveEnabled);
    EXPECT_FALSE(state.deleteEnabled);
    EXPECT_FALSE(state.previousPageEnabled());
    EXPECT_FALSE(state.nextPageEnabled());
    EXPECT_TRUE(state.addPageEnabled());
    EXPECT_FALSE(state.deletePageEnabled());
    EXPECT_TRUE(state.insertEnabled(9));
}

// The steps share one open dialog, so the expected items, page and row of a step follow from the
// steps above it.
TEST_F(DataExtractModelTest, PageAndItemCommands) {
    struct Step {
        const char* name;
        std::function<void(Model&)> action;
        std::string items;
        int page;
        int row;
    };
    const std::string two = numbered(1, 20);
    // Moving item 10 down from page 0 row 9 swaps it with 11, and the focus goes along to page 1
    // row 0; moving up undoes both. The insert finds item 20 filled, so the list grows to 21 and
    // drops nothing. Deleting the second page takes items 11 to 20, the edit in row 3 included,
    // and shows page 0 again.
    const std::vector<Step> steps = {
        {"two filled pages",
         [](Model& m) {
             fillPages(m, 2);
             m.focusRow(9, Column::Prefix);
         },
         two, 1, 9},
        {"ctrl+down on the last item does nothing", [](Model& m) { m.moveDown(); }, two, 1, 9},
        {"previous page", [](Model& m) { m.previousPage(); }, two, 0, 0},
        {"up on the first item does nothing", [](Model& m) { m.keyDown({Key::Up}); }, two, 0, 0},
        {"move down across the page swaps with the next page's first item",
         [](Model& m) {
             m.focusRow(9, Column::Prefix);
             m.moveDown();
         },
         numbered(1, 9) + ",11,10," + numbered(12, 20), 1, 0},
        {"move up back", [](Model& m) { m.moveUp(); }, two, 0, 9},
        {"insert on page 0 pushes the items down", [](Model& m) { m.insertAt(2); },
         "1,2,.," + numbered(3, 20), 0, 2},
        {"delete removes it again", [](Model& m) { m.deleteAt(2); }, two, 0, 2},
        {"delete on the first page is ignored", [](Model& m) { m.deletePage(); }, two, 0, 2},
        {"next page, then delete page discards it with its edits",
         [](Model& m) {
             m.nextPage();
             m.setPrefix(3, L"edited");
             m.deletePage();
         },
         numbered(1, 10), 0, 0},
    };
    model.open(customers());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action(model);
        EXPECT_EQ(layout(model), step.items);
        EXPECT_EQ(model.state().page, step.page);
        EXPECT_EQ(model.state().row, step.row);
    }
}

TEST_F(DataExtractModelTest, InsertKeepsTheCountWhenTheLastItemIsEmptyAndRefusesOnAFullList) {
    model.open(customers());
    model.setPrefix(0, L"a");
    model.insertAt(0);
    EXPECT_EQ(layout(model), ".,a,.,.,.,.,.,.,.,.") << "the empty last item made room";

    fillPages(model, 3);
    // A copy, taken with the third page shown, where row 9 is item 30. Insert is off there but
    // still on for row 8, so insertAt itself has to refuse when the list is full.
    const Model::State full = model.state();
    EXPECT_FALSE(full.insertEnabled(9));
    EXPECT_TRUE(full.insertEnabled(8));
    EXPECT_FALSE(full.addPageEnabled());
    Model::Effects effects = model.insertAt(4);
    EXPECT_TRUE(effects.beep) << "the 30th item would be lost";
    EXPECT_EQ(layout(model), numbered(1, 30));
    // The shortcut meets the same refusal. A value being present says the key was used up; the
    // beep inside it says that nothing was inserted.
    std::optional<Model::Effects> refused = model.keyDown({Key::Insert, true});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->beep);

    model.setPrefix(9, L"");  // item 30 emptied: now there is room
    model.insertAt(4);
    // Row 4 of the third page is the 25th place, so the new item stands after 24, items 25 to 29
    // move down one and the emptied item 30 drops off the end.
    EXPECT_EQ(layout(model), numbered(1, 24) + ",." + "," + numbered(25, 29));
}

TEST_F(DataExtractModelTest, AnInsertedItemStartsOnTheRecordTypeOfTheItemAbove) {
    model.open(customers());
    model.setRecordType(0, 2);
    model.setField(0, 2);
    model.insertAt(1);
    EXPECT_EQ(model.state().items[1].recordType, 2);
    EXPECT_EQ(model.state().items[1].field, 0) << "the field is the person's pick";
    EXPECT_EQ(model.state().fieldEntries(1).size(), 4u) << "the field list is the record type's already";
    // The former first item moves to position 1 and keeps its record type; the new one has nothing
    // to copy from and starts on "-".
    model.insertAt(0);
    EXPECT_EQ(model.state().items[0].recordType, 0) << "nothing above the first item";
    EXPECT_EQ(model.state().items[1].recordType, 2);
}

TEST_F(DataExtractModelTest, KeyboardOfThePrefixAndSuffixBoxes) {
    // The page, row and column say where the focus starts, the expect fields where it must end.
    // With handled false the key is left to the edit box, which differs from a key that is
    // consumed and moves nothing, such as Down on the last item. A key press lists the key, then
    // ctrl, shift and alt.
    struct Case {
        const char* name;
        int page, row;
        Column column;
        Model::KeyPress key;
        bool handled;
        int expectPage, expectRow;
        Column expectColumn;
    };
    // Changing page by Ctrl+Shift+Page Up lands on the first row's prefix even from a suffix box,
    // whereas Up and Down keep the column when they cross a page.
    const std::vector<Case> cases = {
        {"page down: last row, same column",
         0,
         3,
         Column::Suffix,
         {Key::PageDown},
         true,
         0,
         9,
         Column::Suffix},
        {"page up: first row", 0, 6, Column::Prefix, {Key::PageUp}, true, 0, 0, Column::Prefix},
        {"ctrl+page down: next page",
         0,
         6,
         Column::Prefix,
         {Key::PageDown, true},
         true,
         1,
         0,
         Column::Prefix},
        {"ctrl+shift+page up: previous page",
         1,
         4,
         Column::Suffix,
         {Key::PageUp, true, true},
         true,
         0,
         0,
         Column::Prefix},
        {"home alone edits", 0, 4, Column::Suffix, {Key::Home}, false, 0, 4, Column::Suffix},
        {"ctrl+home: prefix of row 1", 0, 4, Column::Suffix, {Key::Home, true}, true, 0, 0, Column::Prefix},
        {"end alone is consumed", 0, 4, Column::Prefix, {Key::End}, true, 0, 4, Column::Prefix},
        {"ctrl+end: suffix of row 10", 0, 4, Column::Prefix, {Key::End, true}, true, 0, 9, Column::Suffix},
        {"alt+end: suffix of this row",
         0,
         4,
         Column::Prefix,
         {Key::End, false, false, true},
         true,
         0,
         4,
         Column::Suffix},
        {"alt+home: prefix of this row",
         0,
         4,
         Column::Suffix,
         {Key::Home, false, false, true},
         true,
         0,
         4,
         Column::Prefix},
        {"down crosses to the next page", 0, 9, Column::Suffix, {Key::Down}, true, 1, 0, Column::Suffix},
        {"up crosses to the previous page", 1, 0, Column::Prefix, {Key::Up}, true, 0, 9, Column::Prefix},
        {"down below the last item does nothing",
         1,
         9,
         Column::Prefix,
         {Key::Down},
         true,
         1,
         9,
         Column::Prefix},
        {"insert alone edits", 0, 2, Column::Prefix, {Key::Insert}, false, 0, 2, Column::Prefix},
        {"delete alone edits", 0, 2, Column::Prefix, {Key::Delete}, false, 0, 2, Column::Prefix},
        {"other keys edit", 0, 2, Column::Prefix, {Key::Other, true}, false, 0, 2, Column::Prefix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening a dialog that is shown reloads nothing, so it has to be closed first for the
        // case to start from empty items.
        model.close();
        model.open(customers());
        model.addPage();
        // The page just added is the one shown, so a case that starts on page 0 has to go back.
        if (c.page == 0) model.previousPage();
        model.focusRow(c.row, c.column);
        std::optional<Model::Effects> effects = model.keyDown(c.key);
        EXPECT_EQ(effects.has_value(), c.handled);
        EXPECT_EQ(model.state().page, c.expectPage);
        EXPECT_EQ(model.state().row, c.expectRow);
        EXPECT_EQ(model.state().column, c.expectColumn);
    }
}

TEST_F(DataExtractModelTest, CtrlPlusAndMinusInsertDeleteAndManagePages) {
    model.open(customers());
    model.setPrefix(0, L"a");
    model.focusRow(0, Column::Suffix);
    model.keyDown({Key::Insert, true});
    EXPECT_EQ(layout(model), ".,a,.,.,.,.,.,.,.,.");
    EXPECT_EQ(model.state().column, Column::Suffix) << "the focus stays in the suffix column";
    // With Shift the same keys work on whole pages: Insert adds a page and shows it, Delete
    // removes the page shown.
    model.keyDown({Key::Insert, true, true});
    EXPECT_EQ(model.state().page, 1);
    EXPECT_EQ(model.state().pageCount(), 2);
    model.keyDown({Key::Delete, true, true});
    EXPECT_EQ(model.state().pageCount(), 1);
    model.focusRow(1, Column::Prefix);
    // The insert above moved "a" to row 1, so that row is the one to delete. The list is filled up
    // again to ten items.
    model.keyDown({Key::Delete, true});
    EXPECT_EQ(layout(model), ".,.,.,.,.,.,.,.,.,.");
}

TEST_F(DataExtractModelTest, FieldListsFollowTheRecordTypeAndTheDocument) {
    model.open(customers());
    model.setRecordType(0, 2);
    EXPECT_EQ(model.state().fieldEntries(0), (std::vector<std::wstring>{L"-", L"Kind", L"Name", L"City"}));
    model.setField(0, 3);
    // A field position means nothing in another record type's list, so the old one can't be kept:
    // 3 was City under Customer, and Header has just two fields.
    model.setRecordType(0, 1);
    EXPECT_EQ(model.state().rowItem(0).field, 0) << "a new record type selects \"-\"";
    model.setField(0, 7);
    EXPECT_EQ(model.state().rowItem(0).field, 0) << "beyond the list";

    Model::FileTypeInfo other = customers();
    // The record type can still be picked, but with no fields to offer its field list is left with
    // "-".
    other.fieldsAvailable = false;
    model.close();
    model.open(other);
    model.setRecordType(0, 2);
    EXPECT_EQ(model.state().fieldEntries(0), std::vector<std::wstring>{L"-"});
}

TEST_F(DataExtractModelTest, ExtractCollectsItemsWithAFieldInStoredPositionsWithEscapesConverted) {
    model.open(customers());
    // The escaped source text is a backslash and a t, as a person would type it; extract turns the
    // pair into a tab.
    model.setPrefix(0, L"Name:\\t");
    model.setRecordType(0, 2);
    model.setField(0, 2);
    model.setSuffix(0, L"\\n");
    model.setPrefix(1, L"no field");
    // A record type without a field: this item is left out, so the one after it is second in the
    // result.
    model.setRecordType(1, 2);
    model.setRecordType(2, 1);
    model.setField(2, 1);
    model.setTrimSpaces(true);
    Model::Effects effects = model.extract();
    ASSERT_TRUE(effects.extract);
    ASSERT_EQ(effects.extract->size(), 2u);
    EXPECT_EQ((*effects.extract)[0].prefix, L"Name:\t");
    // One less than the list position chosen above, since the "-" at the top is not counted:
    // record type 2 gives 1, and record type 1 of the other item gives 0.
    EXPECT_EQ((*effects.extract)[0].recordType, 1);
    EXPECT_EQ((*effects.extract)[0].field, 1);
    EXPECT_EQ((*effects.extract)[0].suffix, L"\n");
    EXPECT_EQ((*effects.extract)[1].recordType, 0);
    EXPECT_EQ((*effects.extract)[1].field, 0);
}

namespace {

// Positions count from 0 here: record type 1 and field 2 are Customer and City, which the dialog
// shows as 2 and 3.
ExtractTemplate stored(const wchar_t* name, const char* fileType, int items) {
    ExtractTemplate t{name, fileType, L"Label", true, {}};
    for (int k = 0; k < items; ++k) t.lineItems.push_back({L"p" + std::to_wstring(k), 1, 2, L""});
    return t;
}

}  // namespace

TEST_F(DataExtractModelTest, TemplateListFilterAndLoading) {
    ExtractTemplates::saveExtractTemplate(stored(L"Customer list", "FT003_CUSTOMERS", 12));
    ExtractTemplates::saveExtractTemplate(stored(L"Addresses", "FT003_CUSTOMERS", 1));
    ExtractTemplate orders = stored(L"Orders", "FT004_ORDERS", 1);
    // Position 4 is a fifth record type, which Customers does not have. The template is stored
    // with it all the same, and the mismatch is dealt with on loading.
    orders.lineItems[0].recordType = 4;
    ExtractTemplates::saveExtractTemplate(orders);
    ExtractTemplates::saveExtractTemplate(stored(L"Empty one", "FT003_CUSTOMERS", 0));
    model.open(customers());
    EXPECT_EQ(model.state().templateEntries,
              (std::vector<std::wstring>{L"-", L"Addresses", L"Customer list", L"Empty one"}));
    model.setOnlyCurrentFileType(false);
    EXPECT_EQ(model.state().templateEntries, (std::vector<std::wstring>{L"-", L"[Other] Orders", L"Addresses",
                                                                        L"Customer list", L"Empty one"}))
        << "sorted without regard to case, punctuation first, as a sorted list box sorts";

    model.selectTemplate(3);
    const Model::State& state = model.state();
    EXPECT_EQ(state.templateName, L"Customer list");
    EXPECT_TRUE(state.trimSpaces);
    EXPECT_TRUE(state.saveEnabled);
    EXPECT_TRUE(state.deleteEnabled);
    EXPECT_EQ(state.items.size(), 20u) << "12 items padded to two pages";
    EXPECT_EQ(state.items[11], (Model::Row{L"p11", 2, 3, L""})) << "stored positions shifted by one";

    model.selectTemplate(1);
    EXPECT_EQ(model.state().templateName, L"Orders") << "\"[Other] \" is not part of the name";
    EXPECT_EQ(model.state().items[0].recordType, 0) << "a record type beyond this file type's loads as -";

    model.selectTemplate(4);
    EXPECT_EQ(model.state().templateSelected, 0) << "no line items: reset";
    EXPECT_EQ(model.state().templateName, L"");
}

TEST_F(DataExtractModelTest, SaveComparesWholeNamesAndLoadsTheSavedTemplate) {
    ExtractTemplates::saveExtractTemplate(stored(L"Customer list", "FT003_CUSTOMERS", 2));
    model.open(customers());
    model.setPrefix(0, L"only");
    model.setRecordType(0, 2);
    model.setField(0, 1);
    // This name is the start of "Customer list", so a search by prefix would take the existing
    // template for a match and overwrite it.
    model.setTemplateName(L"Customer");
    model.saveTemplate();
    EXPECT_EQ(model.state().templateEntries, (std::vector<std::wstring>{L"-", L"Customer", L"Customer list"}))
        << "a name that begins another entry's name is a new entry";
    EXPECT_EQ(model.state().templateSelected, 1);
    EXPECT_EQ(model.state().templateName, L"Customer");
    EXPECT_EQ(layout(model), "only,.,.,.,.,.,.,.,.,.");
    EXPECT_TRUE(services.calls.empty());

    model.setTemplateName(L"CUSTOMER");  // the selected template, in other case: no question
    model.saveTemplate();
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(model.state().templateEntries.size(), 3u);
}

TEST_F(DataExtractModelTest, SavingOverAnotherTemplateAsksFirst) {
    ExtractTemplates::saveExtractTemplate(stored(L"Orders", "FT004_ORDERS", 3));
    model.open(customers());  // "Orders" is hidden by the filter
    model.setPrefix(0, L"mine");
    // Found despite the other case and although the list does not show it: the check has to cover
    // the stored templates, not just the list entries.
    model.setTemplateName(L"orders");
    services.confirmAnswers = {false};
    model.saveTemplate();
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_EQ(services.calls[0].kind, ScriptedServices::Kind::Confirm);
    EXPECT_EQ(services.calls[0].text, L"A template named \"Orders\" already exists.\r\n\r\nReplace it?");
    ExtractTemplate kept = ExtractTemplates::loadExtractTemplate(L"Orders", {5, 5});
    EXPECT_EQ(kept.lineItems.size(), 3u) << "No keeps the other template";

    services.confirmAnswers = {true};
    model.saveTemplate();
    ExtractTemplate replaced = ExtractTemplates::loadExtractTemplate(L"Orders", {5, 5});
    // The nine empty rows are not stored, and nothing of the old three items remains.
    ASSERT_EQ(replaced.lineItems.size(), 1u);
    EXPECT_EQ(replaced.lineItems[0].prefix, L"mine");
}

TEST_F(DataExtractModelTest, DeleteRemovesTheSelectedTemplateNotTheNameInTheBox) {
    ExtractTemplates::saveExtractTemplate(stored(L"Alpha", "FT003_CUSTOMERS", 1));
    ExtractTemplates::saveExtractTemplate(stored(L"Beta", "FT004_ORDERS", 1));
    model.open(customers());
    model.selectTemplate(1);
    // Selection and name box now disagree. Beta is stored too, so deleting by the typed name would
    // remove a real template, one the filtered list does not even show.
    model.setTemplateName(L"Beta");
    services.confirmAnswers = {true};
    model.deleteTemplate();
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_EQ(services.calls[0].caption, L"Tavrel Data Extraction");
    EXPECT_EQ(services.calls[0].text, L"Delete Template \"Alpha\"?");
    std::vector<std::wstring> left;
    for (const auto& entry : ExtractTemplates::listExtractTemplates()) left.push_back(entry.name);
    EXPECT_EQ(left, std::vector<std::wstring>{L"Beta"});
    EXPECT_EQ(model.state().templateEntries, std::vector<std::wstring>{L"-"});
    EXPECT_EQ(model.state().templateName, L"");

    model.deleteTemplate();
    EXPECT_EQ(services.calls.size(), 1u) << "nothing selected: no question";
}

TEST_F(DataExtractModelTest, TemplateNameRules) {
    model.open(customers());
    model.setTemplateName(L"ab");
    EXPECT_FALSE(model.state().saveEnabled) << "two ASCII characters";
    // The length rule goes by UTF-8 bytes, at least three: two ASCII letters are two bytes, while
    // this single character is three.
    model.setTemplateName(L"\u6771");
    EXPECT_TRUE(model.state().saveEnabled) << "one character of three bytes";
    Model::Effects effects;
    EXPECT_TRUE(model.acceptNameInput(L"plain text", effects));
    // The return value says whether the input may enter the box; on a refusal effects carries the
    // beep. The accepted text before it left no call behind, so the single call below belongs to
    // this one.
    EXPECT_FALSE(model.acceptNameInput(L"a]b", effects));
    EXPECT_TRUE(effects.beep);
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_EQ(services.calls[0],
              (ScriptedServices::Call{ScriptedServices::Kind::BalloonTip, L"Invalid Template Name!",
                                      L"\"[\" and \"]\" are disallowed in Template Name.", MessageIcon::Error,
                                      9666}));
}

// A save of Viewer.ini renamed the dialog's file type and swapped its record types: the rows
// follow, a row of a deleted record type names none, and the template list is filtered by the
// new name.
TEST_F(DataExtractModelTest, AFileTypesSaveMovesTheFileTypeAndTheRowsRecordTypes) {
    // Written before open, which builds the template list. The two templates differ in file type,
    // so the list shows which name the filter goes by.
    folder.write(ConfigFile::Extracts, "[Old names]\r\nFileType=FT003_CUSTOMERS\r\n\r\n"
                                       "[New names]\r\nFileType=FT002_CLIENTS\r\n");
    model.open(customers());
    model.setRecordType(0, 1);
    model.setField(0, 2);
    model.setRecordType(1, 2);
    model.setField(1, 3);
    ASSERT_EQ(model.state().templateEntries, (std::vector<std::wstring>{L"-", L"Old names"}));

    FileTypeRenames renames;
    renames.sections = {{"FT003_CUSTOMERS", "FT002_CLIENTS"}};
    // Keyed by the old file type name. An empty new key means the record type was deleted; the old
    // second one is now the first.
    renames.recordKeys["FT003_CUSTOMERS"] = {{"REC001", ""}, {"REC002", "REC001"}};
    Model::FileTypeInfo fresh = customers();
    fresh.fileType = "FT002_CLIENTS";
    fresh.recordTypeLabels = {L"Customer"};
    fresh.fieldLabels = {{L"Kind", L"Name", L"City"}};
    model.fileTypesSaved(renames, fresh);

    const Model::State& state = model.state();
    EXPECT_EQ(state.fileType.fileType, "FT002_CLIENTS");
    EXPECT_EQ(state.fileType.recordTypeLabels, std::vector<std::wstring>{L"Customer"});
    EXPECT_EQ(state.items[0].recordType, 0) << "its record type was deleted";
    EXPECT_EQ(state.items[0].field, 0);
    // Customer was list position 2 and is now 1, so the row is moved along with its record type.
    // Its field 3, City, stays because Customer's field list is the same.
    EXPECT_EQ(state.items[1].recordType, 1);
    EXPECT_EQ(state.items[1].field, 3);
    EXPECT_EQ(state.templateEntries, (std::vector<std::wstring>{L"-", L"New names"}));

    model.close();
    renames.sections = {{"FT002_CLIENTS", "FT009_X"}};
    model.fileTypesSaved(renames, fresh);
    EXPECT_EQ(model.state().fileType.fileType, "FT002_CLIENTS") << "a hidden dialog is opened afresh anyway";
}

// After a save deleted the dialog's file type, no template can be saved for it (it would name
// a file type that is not there, or one that later takes its name); opening the dialog again
// for a file type that exists allows it again.
TEST_F(DataExtractModelTest, NoTemplateIsSavedForAFileTypeASaveDeleted) {
    model.open(customers());
    model.setPrefix(0, L"typed");
    model.setTemplateName(L"Mine");
    ASSERT_TRUE(model.state().saveEnabled);
    FileTypeRenames renames;
    renames.sections = {{"FT003_CUSTOMERS", ""}};
    // The file type is gone, so an empty description is passed. The label in the message below
    // therefore has to be remembered from when the dialog was opened.
    model.fileTypesSaved(renames, {});
    EXPECT_FALSE(model.state().saveEnabled);
    // A name of this length would otherwise enable Save, so typing must not lift the block.
    model.setTemplateName(L"Mine too");
    EXPECT_FALSE(model.state().saveEnabled);
    services.calls.clear();
    // Called though Save is off: the model refuses by itself and does not rely on the button being
    // disabled.
    model.saveTemplate();
    EXPECT_EQ(folder.read(ConfigFile::Extracts).find("Mine"), std::string::npos);
    ASSERT_EQ(services.calls.size(), 1u);
    EXPECT_NE(services.calls[0].text.find(L"Customers"), std::wstring::npos) << "the message names it";

    // Close comes first because opening a shown dialog again changes nothing, and the block would
    // remain.
    model.close();
    model.open(customers());
    model.setPrefix(0, L"typed");
    model.setTemplateName(L"Mine");
    model.saveTemplate();
    EXPECT_NE(folder.read(ConfigFile::Extracts).find("[Mine]"), std::string::npos);
}

TEST_F(DataExtractModelTest, TheFilterAndOpeningAgainKeepTheTypedItemsAndName) {
    ExtractTemplates::saveExtractTemplate(stored(L"Orders", "FT004_ORDERS", 1));
    model.open(customers());
    model.setPrefix(0, L"typed");
    model.setRecordType(1, 1);
    model.setTemplateName(L"Mine");
    const auto items = model.state().items;

    model.setOnlyCurrentFileType(false);
    EXPECT_EQ(model.state().templateEntries, (std::vector<std::wstring>{L"-", L"[Other] Orders"}));
    EXPECT_EQ(model.state().items, items) << "the filter rebuilds the list only";
    EXPECT_EQ(model.state().templateName, L"Mine");

    model.selectTemplate(1);
    model.setPrefix(0, L"edited");
    const Model::State shown = model.state();
    // The loaded template drops out of the list, so the selection goes to "-", but its items stay,
    // with the edit in row 0.
    model.setOnlyCurrentFileType(true);
    EXPECT_EQ(model.state().items, shown.items);
    EXPECT_EQ(model.state().templateSelected, 0) << "the other file type's template is no longer listed";

    const Model::State before = model.state();
    EXPECT_TRUE(model.open(customers()).toFront);
    EXPECT_EQ(model.state(), before) << "opening the shown dialog again reloads nothing";
}

// Saving another file type's template ("[Other] ") under its name moves it to this file type:
// asked first, naming the items this file type has no record type or field for.
TEST_F(DataExtractModelTest, SavingAnOtherFileTypesTemplateAsksAndNamesTheItemsThatDoNotFit) {
    ExtractTemplate orders = stored(L"Orders", "FT004_ORDERS", 2);
    orders.lineItems[0] = {L"a", 0, 1, L""};  // Header, Date: fits
    orders.lineItems[1] = {L"b", 4, 0, L""};  // a fifth record type: Customers has two
    ExtractTemplates::saveExtractTemplate(orders);
    model.open(customers());
    model.setOnlyCurrentFileType(false);
    // Loading turns the second item's record type into "-", since it does not fit. The question
    // below still names record type 5, so that number has to come from the stored template and not
    // from the row.
    model.selectTemplate(1);
    ASSERT_EQ(model.state().templateName, L"Orders");

    model.saveTemplate();  // Escape: No
    ASSERT_EQ(services.calls.size(), 1u);
    const std::wstring& question = services.calls[0].text;
    EXPECT_NE(question.find(L"moves it to Customers"), std::wstring::npos);
    // Counted from 1 as a person would count: the item at index 1 is item 2, and stored record
    // type 4 is 5.
    EXPECT_NE(question.find(L"item 2: record type 5"), std::wstring::npos);
    EXPECT_EQ(question.find(L"item 1:"), std::wstring::npos);
    EXPECT_EQ(ExtractTemplates::listExtractTemplates()[0].fileType, "FT004_ORDERS") << "nothing saved";

    services.confirmAnswers = {true};
    model.saveTemplate();
    // The name identifies a template, so saving under it changes the file type of the one already
    // stored.
    EXPECT_EQ(ExtractTemplates::listExtractTemplates()[0].fileType, "FT003_CUSTOMERS");
}
