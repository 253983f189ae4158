/*
 * Holds the state behind a dialog that builds lines of extracted fields from rows of prefix,
 * record type, field and suffix, and keeps such row sets as named templates. All rows live in one
 * flat list, state_.items, of which one page is shown, so page and row together address an item.
 * Commands change state_ and answer with Effects for the caller to carry out. Rows count record
 * types and fields from 1, with 0 for no choice, while LineItem counts from 0 with -1;
 * loadSelected and storedItems convert between them. templateSelected is an index into
 * templateEntries, so it must be set again whenever refreshTemplateList rebuilds that list.
 */
#include "extraction/DataExtractModel.h"

#include <algorithm>
#include <cwctype>

#include "config/TextConvert.h"
#include "extraction/ExtractTemplates.h"
#include "extraction/ExtractionEngine.h"
#include "model/FileTypes.h"

namespace {

constexpr int kRows = DataExtractModel::kRowsPerPage;
// Upper limit of the flat list over all pages; insertAt refuses to push data past it.
constexpr int kMaxItems = DataExtractModel::kRowsPerPage * DataExtractModel::kMaxPages;

// Used for sorting only. towlower follows the C locale, whereas name matching folds ASCII letters
// alone, so the two can treat accented letters differently.
std::wstring lowered(std::wstring_view text) {
    std::wstring result(text);
    for (wchar_t& c : result) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return result;
}

// Section names match without regard to ASCII case, as the INI engine matches them.
bool sameName(std::wstring_view a, std::wstring_view b) { return equalsIgnoreAsciiCase(a, b); }

// Brackets delimit INI section headers and also mark the entries of other file types in the
// template list, so template names may not hold them.
bool hasBracket(const std::wstring& text) { return text.find_first_of(L"[]") != std::wstring::npos; }

}  // namespace

// --- State ---

int DataExtractModel::State::pageCount() const {
    // An empty list still counts as one page. With ten rows a page, 10 items give 9 / 10 + 1 = 1
    // page and 11 give 10 / 10 + 1 = 2.
    return items.empty() ? 1 : (static_cast<int>(items.size()) - 1) / kRows + 1;
}

// Reading never grows the list: a row outside the page or past the last item yields a shared blank
// row. The reference to a real item lasts only until the list is next resized.
const DataExtractModel::Row& DataExtractModel::State::rowItem(int r) const {
    static const Row none;
    const std::size_t index = static_cast<std::size_t>(page * kRows + r);
    return r >= 0 && r < kRows && index < items.size() ? items[index] : none;
}

// The first entry stands for no field, so a row's field value is directly its position here.
// Record type 2 takes its labels from fieldLabels[1]; without a record type, or without labels for
// it, the first entry is the only one.
std::vector<std::wstring> DataExtractModel::State::fieldEntries(int r) const {
    std::vector<std::wstring> entries{kNoTemplate};
    const int recordType = rowItem(r).recordType;
    if (recordType > 0 && fileType.fieldsAvailable &&
        static_cast<std::size_t>(recordType) <= fileType.fieldLabels.size()) {
        const auto& labels = fileType.fieldLabels[static_cast<std::size_t>(recordType - 1)];
        entries.insert(entries.end(), labels.begin(), labels.end());
    }
    return entries;
}

// --- opening and closing ---

DataExtractModel::Effects DataExtractModel::open(FileTypeInfo info) {
    // If the session does not open, the present state is kept untouched and only toFront is
    // reported.
    if (!session_.open()) {
        Effects effects;
        effects.toFront = true;
        return effects;
    }
    state_ = State{};
    state_.shown = true;
    // The file type must be in place before the template list is built, because that list is
    // filtered and marked by it.
    state_.fileType = std::move(info);
    refreshTemplateList();
    reset();
    return focused();
}

// Only the shown flag changes in the state; the rows stay until the next open replaces them. From
// here on fileTypesSaved does nothing.
DataExtractModel::Effects DataExtractModel::close() {
    session_.closed();
    state_.shown = false;
    Effects effects;
    effects.hide = true;
    return effects;
}

// Follows file type edits made while the dialog is shown. An empty new name means the file type is
// gone, which blocks saving but leaves the rows alone; otherwise the rows' record types are
// renumbered before the new labels replace the old ones.
DataExtractModel::Effects DataExtractModel::fileTypesSaved(const FileTypeRenames& renames, FileTypeInfo info) {
    if (!state_.shown) return {};
    const std::string old = state_.fileType.fileType;
    const std::string name = renames.section(old);
    if (name.empty()) {
        state_.fileTypeDeleted = !old.empty();
        updateSaveEnabled();
        return {};
    }
    for (Row& item : state_.items) {
        if (item.recordType <= 0) continue;
        const std::string oldKey = FileTypes::recordTypeKey(item.recordType);
        const std::string newKey = renames.recordKey(old, oldKey);
        if (newKey == oldKey) continue;
        // The number follows a three-character prefix in the key. A key with nothing after that
        // prefix gives 0, and the field is then cleared too, since a field has no meaning without
        // its record type.
        item.recordType = newKey.size() > 3 ? toInt(std::string_view(newKey).substr(3), 10) : 0;
        if (item.recordType == 0) item.field = 0;
    }
    // The new labels are taken only if they describe the renamed file type; otherwise just the
    // name is updated and the present labels stay.
    if (info.fileType == name) state_.fileType = std::move(info);
    else state_.fileType.fileType = name;
    // The name is read before the rebuild because the old index may point at a different entry
    // afterwards.
    const std::wstring selected = selectedTemplateName();
    refreshTemplateList();
    state_.templateSelected = std::max(selected.empty() ? 0 : findEntry(selected), 0);
    return {};
}

// --- rows ---

DataExtractModel::Row& DataExtractModel::row(int r) {
    // Writing to a row past the end grows the list up to it with blank items. The reference is
    // valid only until the list changes size again.
    const std::size_t index = static_cast<std::size_t>(itemIndex(r));
    if (state_.items.size() <= index) state_.items.resize(index + 1);
    return state_.items[index];
}

DataExtractModel::Effects DataExtractModel::setPrefix(int r, std::wstring text) {
    if (r >= 0 && r < kRows) row(r).prefix = std::move(text);
    return {};
}

DataExtractModel::Effects DataExtractModel::setSuffix(int r, std::wstring text) {
    if (r >= 0 && r < kRows) row(r).suffix = std::move(text);
    return {};
}

DataExtractModel::Effects DataExtractModel::setRecordType(int r, int position) {
    if (r < 0 || r >= kRows) return {};
    const int count = static_cast<int>(state_.fileType.recordTypeLabels.size());
    Row& item = row(r);
    // Position 0 is the no-choice entry, so count itself is still valid: with 3 record types,
    // positions 0 to 3 are accepted and anything else becomes 0.
    item.recordType = position >= 0 && position <= count ? position : 0;
    // The old field position belonged to the former record type's labels and could name a
    // different field, or none, in the new one.
    item.field = 0;
    return {};
}

DataExtractModel::Effects DataExtractModel::setField(int r, int position) {
    if (r < 0 || r >= kRows) return {};
    // The count includes the no-choice entry, hence the strict comparison below: 4 labels give 5
    // entries and positions 0 to 4.
    const int count = static_cast<int>(state_.fieldEntries(r).size());
    row(r).field = position >= 0 && position < count ? position : 0;
    return {};
}

DataExtractModel::Effects DataExtractModel::focusRow(int r, Column column) {
    if (r >= 0 && r < kRows) makeCurrent(r, column);
    return {};
}

DataExtractModel::Effects DataExtractModel::setTrimSpaces(bool on) {
    state_.trimSpaces = on;
    return {};
}

void DataExtractModel::makeCurrent(int r, Column column) {
    state_.row = r;
    state_.column = column;
}

DataExtractModel::Effects DataExtractModel::focused() {
    Effects effects;
    effects.focus = true;
    return effects;
}

// --- pages ---

void DataExtractModel::reset() {
    // One blank page must exist before showPage(0), which ignores a page that starts at or past
    // the end of the list.
    state_.items.assign(kRows, Row{});
    state_.templateSelected = 0;
    state_.templateName.clear();
    state_.trimSpaces = false;
    state_.saveEnabled = false;
    state_.deleteEnabled = false;
    showPage(0);
}

// Ignores pages that do not exist, and pads a short last page with blank rows so that each shown
// row has an item. It also moves to the first row's prefix, so callers that want another row or
// column call makeCurrent afterwards.
void DataExtractModel::showPage(int p) {
    if (p < 0 || p * kRows >= static_cast<int>(state_.items.size())) return;
    if (static_cast<int>(state_.items.size()) < p * kRows + kRows) state_.items.resize(p * kRows + kRows);
    state_.page = p;
    makeCurrent(0, Column::Prefix);
}

// Inserts before row r and shifts the later items down, over page borders too. A blank last item
// is given up to make room, so a list of 20 with a blank end stays at 20, while one with data at
// its end grows to 21 and gains a page.
DataExtractModel::Effects DataExtractModel::insertAt(int r) {
    if (r < 0 || r >= kRows) return {};
    auto& items = state_.items;
    if (static_cast<int>(items.size()) >= kMaxItems && !items.back().empty()) {
        // A full list whose last item holds data: inserting would push that item out.
        Effects effects;
        effects.beep = true;
        return effects;
    }
    if (!items.empty() && items.back().empty()) items.pop_back();
    // Dropping the blank last item may have left the list ending just before this row; the clamp
    // then appends instead of inserting past the end.
    const std::size_t index = std::min(static_cast<std::size_t>(itemIndex(r)), items.size());
    // The new item starts on the record type of the item above: several fields of one record
    // are then a field pick each.
    Row inserted;
    if (index > 0) inserted.recordType = items[index - 1].recordType;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), inserted);
    if (static_cast<int>(items.size()) > kMaxItems) items.resize(kMaxItems);
    // Kept before showPage, which resets it. Focus returns to a text box: the suffix if it was
    // there, otherwise the prefix.
    const Column column = state_.column;
    showPage(state_.page);
    makeCurrent(r, column == Column::Suffix ? Column::Suffix : Column::Prefix);
    return focused();
}

// Later items move up, also from the following pages. If the shown page becomes short, showPage
// fills it with a blank row; a later page is filled only when it is shown.
DataExtractModel::Effects DataExtractModel::deleteAt(int r) {
    const std::size_t index = static_cast<std::size_t>(itemIndex(r));
    if (r < 0 || r >= kRows || index >= state_.items.size()) return {};
    state_.items.erase(state_.items.begin() + static_cast<std::ptrdiff_t>(index));
    const Column column = state_.column;
    showPage(state_.page);
    makeCurrent(r, column == Column::Suffix ? Column::Suffix : Column::Prefix);
    return focused();
}

// Swaps the current item with its neighbour in the flat list and follows it. From row 9 of page 0,
// a step of 1 swaps items 9 and 10 and ends on row 0 of page 1.
DataExtractModel::Effects DataExtractModel::moveBy(int step) {
    const int to = itemIndex(state_.row + step);
    if (to < 0 || to >= static_cast<int>(state_.items.size())) return {};
    std::swap(state_.items[static_cast<std::size_t>(itemIndex(state_.row))],
              state_.items[static_cast<std::size_t>(to)]);
    return goToRow(state_.row + step, state_.column == Column::Suffix ? Column::Suffix : Column::Prefix);
}

// Row target of the shown page (-1 or 10 crossing to the neighbouring page) becomes current.
DataExtractModel::Effects DataExtractModel::goToRow(int target, Column column) {
    // Callers check first that the target item exists. showPage would ignore a missing page, but
    // the row would still jump to the other end.
    if (target < 0) {
        showPage(state_.page - 1);
        makeCurrent(kRows - 1, column);
    } else if (target >= kRows) {
        showPage(state_.page + 1);
        makeCurrent(0, column);
    } else {
        makeCurrent(target, column);
    }
    return focused();
}

DataExtractModel::Effects DataExtractModel::moveDown() { return moveBy(1); }

DataExtractModel::Effects DataExtractModel::moveUp() { return moveBy(-1); }

DataExtractModel::Effects DataExtractModel::previousPage() {
    if (!state_.previousPageEnabled()) return {};
    showPage(state_.page - 1);
    return focused();
}

DataExtractModel::Effects DataExtractModel::nextPage() {
    if (!state_.nextPageEnabled()) return {};
    showPage(state_.page + 1);
    return focused();
}

DataExtractModel::Effects DataExtractModel::addPage() {
    if (!state_.addPageEnabled()) return {};
    // Sizing by whole pages also fills a short last page: 19 items count as 2 pages, so the list
    // becomes 30 and the new page starts at item 20.
    state_.items.resize(static_cast<std::size_t>(state_.pageCount() + 1) * kRows);
    showPage(state_.lastPage());
    return focused();
}

DataExtractModel::Effects DataExtractModel::deletePage() {
    if (!state_.deletePageEnabled()) return {};
    auto& items = state_.items;
    const std::size_t first = static_cast<std::size_t>(state_.page * kRows);
    // The last page can hold fewer than kRows items after a deletion on an earlier page, so the
    // end is clamped to the list.
    const std::size_t last = std::min(items.size(), first + kRows);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(first),
                items.begin() + static_cast<std::ptrdiff_t>(last));
    showPage(state_.page - 1);
    return focused();
}

// --- keyboard ---

DataExtractModel::Effects DataExtractModel::stepRow(int step) {
    const int index = itemIndex(state_.row + step);
    if (index < 0 || index >= static_cast<int>(state_.items.size())) return {};
    return goToRow(state_.row + step, state_.column);
}

// An empty optional means the key was not handled here; an Effects, even one with nothing set,
// means it was consumed. Alt with Home or End moves within the current row, Ctrl acts on items and
// pages, and plain keys move within the shown page or step by one row.
std::optional<DataExtractModel::Effects> DataExtractModel::keyDown(KeyPress press) {
    // Jumps land in a text box: from the record type or field column they go to the prefix.
    const Column column = state_.column == Column::Suffix ? Column::Suffix : Column::Prefix;
    if (press.alt) {
        if (press.ctrl || press.shift) return std::nullopt;
        if (press.key != Key::Home && press.key != Key::End) return std::nullopt;
        makeCurrent(state_.row, press.key == Key::Home ? Column::Prefix : Column::Suffix);
        return focused();
    }
    switch (press.key) {
        case Key::PageUp:
            if (press.ctrl) return previousPage();
            makeCurrent(0, column);
            return focused();
        case Key::PageDown:
            if (press.ctrl) return nextPage();
            makeCurrent(kRows - 1, column);
            return focused();
        case Key::Home:
            if (!press.ctrl) return std::nullopt;
            makeCurrent(0, Column::Prefix);
            return focused();
        case Key::End:
            // End alone is consumed: the rows are short and Alt+End reaches the suffix box.
            if (!press.ctrl) return Effects{};
            makeCurrent(kRows - 1, Column::Suffix);
            return focused();
        case Key::Up:
            return press.ctrl ? moveUp() : stepRow(-1);
        case Key::Down:
            return press.ctrl ? moveDown() : stepRow(1);
        case Key::Insert:
            if (!press.ctrl) return std::nullopt;
            return press.shift ? addPage() : insertAt(state_.row);
        case Key::Delete:
            if (!press.ctrl) return std::nullopt;
            return press.shift ? deletePage() : deleteAt(state_.row);
        case Key::Other:
            break;
    }
    return std::nullopt;
}

// --- templates ---

void DataExtractModel::refreshTemplateList() {
    std::vector<std::wstring> names;
    for (const ExtractTemplates::Entry& entry : ExtractTemplates::listExtractTemplates(files_)) {
        if (entry.fileType == state_.fileType.fileType)
            names.push_back(entry.name);
        else if (!state_.onlyCurrentFileType)
            names.push_back(kOtherPrefix + entry.name);
    }
    // The mark is part of the sort text, so marked entries stay together: "3col", then "[Other]
    // abc", then "abc", as "[" sorts after digits and before small letters. Names differing only
    // in case keep their listed order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::wstring& a, const std::wstring& b) { return lowered(a) < lowered(b); });
    state_.templateEntries.assign(1, kNoTemplate);
    state_.templateEntries.insert(state_.templateEntries.end(), names.begin(), names.end());
}

// Gives the stored name without the mark of another file type; empty when the no-template entry is
// selected or the index is out of range.
std::wstring DataExtractModel::selectedTemplateName() const {
    const int index = state_.templateSelected;
    if (index <= 0 || index >= static_cast<int>(state_.templateEntries.size())) return {};
    std::wstring name = state_.templateEntries[static_cast<std::size_t>(index)];
    const std::wstring other = kOtherPrefix;
    if (name.rfind(other, 0) == 0) name.erase(0, other.size());
    return name;
}

// Compares without the mark, so a template is found whichever file type it belongs to. 0, the
// no-template entry, doubles as not found.
int DataExtractModel::findEntry(const std::wstring& name) const {
    const std::wstring other = kOtherPrefix;
    for (std::size_t i = 1; i < state_.templateEntries.size(); ++i) {
        std::wstring entry = state_.templateEntries[i];
        if (entry.rfind(other, 0) == 0) entry.erase(0, other.size());
        if (sameName(entry, name)) return static_cast<int>(i);
    }
    return 0;
}

std::vector<int> DataExtractModel::fieldCounts() const {
    std::vector<int> counts;
    for (const auto& labels : state_.fileType.fieldLabels) counts.push_back(static_cast<int>(labels.size()));
    // Gives one count per record type: those without a label list get 0, and surplus lists are cut
    // off.
    counts.resize(state_.fileType.recordTypeLabels.size(), 0);
    return counts;
}

void DataExtractModel::loadSelected() {
    const std::wstring name = selectedTemplateName();
    if (wideToUtf8(name).size() < 2) {
        reset();
        return;
    }
    const ExtractTemplate stored = ExtractTemplates::loadExtractTemplate(files_, name, fieldCounts());
    state_.templateName = name;
    state_.trimSpaces = stored.trimSpaces;
    state_.unquote = stored.unquote;
    state_.saveEnabled = !state_.fileTypeDeleted;
    state_.deleteEnabled = state_.templateSelected != 0;
    // A template without items ends as a blank form, with the selection and name cleared again by
    // reset.
    if (stored.lineItems.empty()) {
        reset();
        return;
    }
    state_.items.clear();
    // Shifts the stored numbers up by one: record type 0 with field 2 becomes 1 and 3, and a
    // record type of -1 becomes 0 with field 0.
    for (const LineItem& item : stored.lineItems)
        state_.items.push_back(
            {item.prefix, item.recordType + 1, item.recordType >= 0 ? item.field + 1 : 0, item.suffix});
    // Rounds up to whole pages: 12 items make 2 pages, so 8 blank rows are added.
    state_.items.resize(static_cast<std::size_t>(state_.pageCount()) * kRows);
    showPage(0);
}

DataExtractModel::Effects DataExtractModel::setOnlyCurrentFileType(bool on) {
    const std::wstring selected = selectedTemplateName();
    state_.onlyCurrentFileType = on;
    refreshTemplateList();
    // If the filter now hides the selected template, the selection falls back to none and deleting
    // is disabled, but the rows and the typed name stay.
    state_.templateSelected = selected.empty() ? 0 : findEntry(selected);
    state_.deleteEnabled = state_.templateSelected != 0;
    return {};
}

DataExtractModel::Effects DataExtractModel::selectTemplate(int index) {
    if (index < 0 || index >= static_cast<int>(state_.templateEntries.size())) return {};
    state_.templateSelected = index;
    loadSelected();
    return focused();
}

void DataExtractModel::updateSaveEnabled() {
    // The length is counted in UTF-8 bytes and must exceed two: "ab" is too short, "abc" passes,
    // and so do two letters of which one is accented and takes two bytes.
    state_.saveEnabled = !state_.fileTypeDeleted && wideToUtf8(state_.templateName).size() > 2;
}

DataExtractModel::Effects DataExtractModel::setTemplateName(std::wstring name) {
    state_.templateName = std::move(name);
    updateSaveEnabled();
    return {};
}

// Checks text about to enter the name box and leaves the state alone. On refusal the person gets a
// balloon tip, and the beep is added to the caller's effects.
bool DataExtractModel::acceptNameInput(const std::wstring& text, Effects& effects) {
    if (!hasBracket(text)) return true;
    services_.balloonTip(kNameControl, kNameTipTitle, kNameTipText);
    effects.beep = true;
    return false;
}

// The reverse of loadSelected: 1 and 3 become 0 and 2, and a row without a record type gets -1 for
// both. Blank rows are kept, so positions survive saving.
std::vector<LineItem> DataExtractModel::storedItems() const {
    std::vector<LineItem> items;
    for (const Row& row : state_.items)
        items.push_back(
            {row.prefix, row.recordType - 1, row.recordType > 0 ? row.field - 1 : -1, row.suffix});
    return items;
}

// Saving a template of another file type (an "[Other] " entry) under its own name moves it to
// this file type: asked first, with the items whose record type or field this file type does
// not have (they were loaded as "-").
bool DataExtractModel::moveOfOtherAllowed(const std::wstring& name) {
    const int index = state_.templateSelected;
    if (index <= 0 || index >= static_cast<int>(state_.templateEntries.size())) return true;
    const std::wstring other = kOtherPrefix;
    if (state_.templateEntries[static_cast<std::size_t>(index)].rfind(other, 0) != 0) return true;
    // Under a different name the selected template is not replaced, so there is no move to ask
    // about.
    if (!sameName(name, selectedTemplateName())) return true;
    // Wide limits instead of fieldCounts() keep the stored numbers from being loaded as "-", so
    // the question can name them. The list therefore reflects the saved template, not later edits
    // to the rows.
    const ExtractTemplate stored = ExtractTemplates::loadExtractTemplate(files_, name, std::vector<int>(999, 999));
    const std::vector<int> counts = fieldCounts();
    std::wstring unfit;
    for (std::size_t k = 0; k < stored.lineItems.size(); ++k) {
        const LineItem& item = stored.lineItems[k];
        const auto record = static_cast<std::size_t>(item.recordType);
        // The negative test has to come first, because -1 cast to size_t is huge. With counts of
        // {3}, record type 0 with field 2 fits, while field 3 is listed as "record type 1, field
        // 4".
        const bool fits = item.recordType < 0 ||
                          (record < counts.size() && item.field < counts[record]);
        if (!fits)
            unfit += L"\r\n  item " + std::to_wstring(k + 1) + L": record type " + std::to_wstring(item.recordType + 1) +
                     L", field " + std::to_wstring(item.field + 1);
    }
    std::wstring text = L"The template \"" + name + L"\" belongs to another file type. Saving it moves it to " +
                        state_.fileType.fileLabel + L".";
    if (!unfit.empty()) text += L"\r\n\r\nThese items do not fit it and are saved as \"-\":" + unfit;
    return services_.confirm(kCaption, text + L"\r\n\r\nSave it?");
}

// The questions come before anything is written, and a refusal leaves file and state as they were.
// The name is checked again here because setTemplateName stores any text.
DataExtractModel::Effects DataExtractModel::saveTemplate() {
    const std::wstring name = state_.templateName;
    if (wideToUtf8(name).size() <= 2 || hasBracket(name)) return {};
    if (state_.fileTypeDeleted) {
        services_.message(kCaption, L"The file type " + state_.fileType.fileLabel +
                                        L" was deleted; no template can be saved for it. Open the dialog again "
                                        L"for a document of another file type.",
                          MessageIcon::Error);
        return {};
    }
    if (!moveOfOtherAllowed(name)) return {};
    // Another template of that name (perhaps another file type's, hidden by the filter) is
    // replaced only when the user agrees.
    const bool isSelected = sameName(name, selectedTemplateName());
    for (const ExtractTemplates::Entry& entry : ExtractTemplates::listExtractTemplates(files_)) {
        if (isSelected || !sameName(entry.name, name)) continue;
        if (!services_.confirm(
                kCaption, L"A template named \"" + entry.name + L"\" already exists.\r\n\r\nReplace it?"))
            return {};
        break;
    }
    const ExtractTemplate stored{name,           state_.fileType.fileType, state_.fileType.fileLabel,
                                 state_.trimSpaces, storedItems(),         state_.unquote};
    if (!ExtractTemplates::saveExtractTemplate(files_, stored)) {
        services_.message(kCaption, L"The template \"" + name + L"\" could not be saved.",
                          MessageIcon::Error);
        return {};
    }
    refreshTemplateList();
    state_.templateSelected = findEntry(name);
    // Reads the template back from the file, so the form shows what was stored.
    loadSelected();
    return focused();
}

DataExtractModel::Effects DataExtractModel::newTemplate() {
    reset();
    return focused();
}

DataExtractModel::Effects DataExtractModel::deleteTemplate() {
    // Deletes the template selected in the list, whatever has been typed in the name box since.
    const std::wstring name = selectedTemplateName();
    if (name.empty()) return {};
    if (!services_.confirm(kCaption, L"Delete Template \"" + name + L"\"?")) return {};
    ExtractTemplates::deleteExtractTemplate(files_, name);
    refreshTemplateList();
    reset();
    return focused();
}

DataExtractModel::Effects DataExtractModel::extract() {
    std::vector<LineItem> chosen;
    // Only rows with a field chosen take part; a row holding just a prefix or suffix is left out.
    // The unsaved rows are used as they stand, so no template is needed.
    for (const LineItem& item : storedItems())
        if (!item.empty() && item.field >= 0) chosen.push_back(item);
    Effects effects;
    effects.extract = lineItemsForRun(chosen);
    return effects;
}
