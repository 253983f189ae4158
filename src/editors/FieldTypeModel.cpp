/*
 * Runs the editing of field types, each a label with a style text and a validation regex. Edits
 * land in list_ and reach state_ through sync(), called directly or by shown(), so code that
 * changes the list must sync before it reads state_. save() checks the label and regex, writes
 * them to the store, offers to carry a new name into the field labels of viewer_, and then accepts
 * the entry. Only save() and remove() write to the store; the other commands read it or work on
 * the list alone.
 */
#include "editors/FieldTypeModel.h"

#include <limits>

#include "config/IniQuoting.h"
#include "config/TextConvert.h"
#include "editors/FieldTypeReferences.h"
#include "editors/RegexProblem.h"
#include "model/Regex.h"

namespace {

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone has to leave here: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

FieldTypeModel::List::Limit noLimit() { return {std::numeric_limits<std::size_t>::max(), L""}; }

}  // namespace

FieldTypeModel::FieldTypeModel(FieldTypeStore& store, EditorServices& services, int labelControl, ConfigFiles* viewer)
    : store_(store), services_(services), viewer_(viewer), labelControl_(labelControl) {}

bool FieldTypeModel::sameKey(const std::wstring& a, const std::wstring& b) {
    // Labels are compared as keys, so " Date" and "DATE" are the same field type.
    return equalsIgnoreAsciiCase(trimBlanks(wideToUtf8(a)), trimBlanks(wideToUtf8(b)));
}

bool FieldTypeModel::writableKey(const std::wstring& label) {
    const std::string key = wideToUtf8(label);
    if (trimBlanks(key).empty() || key.find_first_of("=\r\n") != std::string::npos) return false;
    // The first character is judged as it will be written, after quoting, because a line starting
    // with ; or [ would be read as a comment or a section header. The blank check above ensures
    // there is a character to look at.
    const std::string written = iniQuoted(key);
    return written.front() != ';' && written.front() != '[';
}

std::string FieldTypeModel::normalized(const std::string& styleText) const {
    // Only the length is checked: a style text of any other length, such as the empty one, is
    // replaced by the default style passed to open().
    return styleText.size() == kStyleTextLength ? styleText : defaultStyle_;
}

FieldTypeModel::Effects FieldTypeModel::refused() {
    Effects effects;
    effects.refused = true;
    return effects;
}

// The selected entry (or the blank one) as the style group is to show it.
FieldTypeModel::Effects FieldTypeModel::shown() {
    sync();
    StyleValue style;
    parseStyle(normalized(state_.list.edit.styleText), style);
    Effects effects;
    effects.showStyle = style;
    return effects;
}

FieldTypeModel::Effects FieldTypeModel::open(const std::string& defaultStyle) {
    // When the session does not open, the entries and any edits in the list stay as they are.
    if (!session_.open()) return {};
    defaultStyle_ = defaultStyle;
    list_ = List(noLimit(), Entry{L"", defaultStyle_, L""});
    std::vector<Entry> entries;
    for (std::wstring& label : store_.labels()) {
        std::string text = normalized(store_.styleText(label));
        std::wstring validation = utf8ToWide(store_.validation(label));
        // The label is moved only here, after both store lookups have used it.
        entries.push_back(Entry{std::move(label), std::move(text), std::move(validation)});
    }
    list_.load(std::move(entries));
    state_.shown = true;
    // With no field types stored, a pending blank entry gives the person something to fill in;
    // remove() does the same after the last entry goes.
    if (list_.state().count() == 0) list_.addNew(L"", List::Added::Pending);
    return shown();
}

FieldTypeModel::Effects FieldTypeModel::close() {
    session_.closed();
    state_.shown = false;
    return {};
}

FieldTypeModel::Effects FieldTypeModel::select(int index) {
    // Choosing the row that is already selected counts as refused, so the style group is not shown
    // again for it.
    if (index == list_.state().selected || list_.select(index).refused) return refused();
    return shown();
}

FieldTypeModel::Effects FieldTypeModel::addNew() {
    if (list_.addNew(L"", List::Added::Pending).refused) return refused();
    return shown();
}

FieldTypeModel::Effects FieldTypeModel::clone() {
    if (!list_.state().editable()) return refused();
    // "Date" becomes "Date_clone". Whether that label is free is not looked at here; checkLabel
    // does so when the entry is saved.
    auto adapt = [](Entry& entry) { entry.label += L"_clone"; };
    if (list_.clone(L"", adapt, List::Added::Pending).refused) return refused();
    return shown();
}

FieldTypeModel::Effects FieldTypeModel::editLabel(const std::wstring& text) {
    // Text equal to the current label ends here, so a box that echoes what it was given causes no
    // edit.
    if (text == list_.state().edit.label) return {};
    list_.edit([&](Entry& entry) { entry.label = text.substr(0, kLabelLimit); });
    sync();
    return {};
}

FieldTypeModel::Effects FieldTypeModel::editStyle(const StyleValue& style) {
    list_.edit([&](Entry& entry) { entry.styleText = formatStyle(style); });
    sync();
    return {};
}

FieldTypeModel::Effects FieldTypeModel::editValidation(const std::wstring& text) {
    if (text == list_.state().edit.validation) return {};
    list_.edit([&](Entry& entry) { entry.validation = text.substr(0, kValidationLimit); });
    sync();
    return {};
}

void FieldTypeModel::commaBalloon() { services_.balloonTip(labelControl_, kCommaTitle, kCommaText); }

bool FieldTypeModel::acceptLabelKey(wchar_t key) {
    // This stops a typed comma and acceptLabelPaste a pasted one; checkLabel looks again at save,
    // for text that arrived any other way.
    if (key != L',') return true;
    commaBalloon();
    return false;
}

bool FieldTypeModel::acceptLabelPaste(const std::wstring& clipboard) {
    if (clipboard.find(L',') == std::wstring::npos) return true;
    commaBalloon();
    return false;
}

// A label that can be saved: no comma, a key the INI writer takes, and no other entry's key.
bool FieldTypeModel::checkLabel(const std::wstring& label) {
    if (label.find(L',') != std::wstring::npos) {
        commaBalloon();
        return false;
    }
    if (!writableKey(label)) {
        services_.message(kCaption, kSyntaxText, MessageIcon::Error);
        return false;
    }
    const List::State& list = list_.state();
    for (int i = 0; i < list.count(); ++i) {
        // The selected entry may keep its own label, and entries that were never accepted do not
        // reserve theirs.
        if (i == list.selected || list.neverAccepted[i] || !sameKey(list.entries[i].label, label)) continue;
        services_.message(kCaption,
                          L"A field type labelled \"" + list.entries[i].label +
                              L"\" already exists. Choose another label, or change that field type.",
                          MessageIcon::Error);
        return false;
    }
    return true;
}

bool FieldTypeModel::checkValidation(const std::wstring& regex) {
    // An empty regex is valid and means the field type has no validation; storing it clears the
    // key.
    if (regex.empty()) return true;
    const std::string problem = regexProblem(wideToUtf8(regex));
    if (problem.empty()) return true;
    services_.message(std::wstring(kInvalidRegexCaption), std::wstring(kValidationContext) + L"\r\n" + utf8ToWide(problem),
                      MessageIcon::Error);
    return false;
}

// The regex goes under the new label before the old label's key is deleted.
bool FieldTypeModel::storeValidation(const std::wstring& oldLabel, const std::wstring& newLabel,
                                     const std::wstring& regex) {
    if (!store_.writeValidation(newLabel, wideToUtf8(regex))) return false;
    // Old and new labels that are the same key are left out here, because the deletion would erase
    // the regex just written.
    if (!oldLabel.empty() && !sameKey(oldLabel, newLabel)) store_.writeValidation(oldLabel, {});
    return true;
}

// Writes the entry under its new key, which goes to the end of section "Styles", and only
// then deletes the old one. When both name the same key (the same label, or one that differs
// in case or edge blanks) the new value is first written in place; only when that succeeded
// is the key deleted and written again, so that the entry moves to the end (and takes the new
// spelling) as any other save does. Should that last write fail, the value goes back in.
bool FieldTypeModel::store(const std::wstring& oldLabel, const std::wstring& newLabel, const std::string& styleText) {
    if (oldLabel.empty() || !sameKey(oldLabel, newLabel)) {
        if (!store_.write(newLabel, styleText)) return false;
        // The old key goes only after the new one is written, so a failed write leaves the stored
        // field type as it was.
        if (!oldLabel.empty()) store_.remove(oldLabel);
        return true;
    }
    if (!store_.write(oldLabel, styleText)) return false;
    store_.remove(oldLabel);
    if (store_.write(newLabel, styleText)) return true;
    return store_.write(oldLabel, styleText);
}

FieldTypeModel::Effects FieldTypeModel::save() {
    // A reference, not a copy: the checks below must see the trimmed label once sync() has run.
    const State& state = state_;
    if (state.clean() || !state.list.hasSelection() || !state.canSave()) return refused();
    // Field labels name a field type without edge blanks: the label is saved and shown so.
    const std::wstring label = utf8ToWide(trimBlanks(wideToUtf8(state.labelText())));
    if (label != state.labelText()) {
        list_.edit([&](Entry& entry) { entry.label = label; });
        sync();
    }
    // Both checks come before the first write, so a refusal here leaves the store untouched. The
    // regex is tested only if the label passed, which keeps it to one complaint at a time.
    if (!checkLabel(label) || !checkValidation(state.validationText())) return refused();
    const std::string styleText = normalized(state.list.edit.styleText);
    const std::wstring stored = state.storedLabel();
    if (!store(stored, label, styleText) || !storeValidation(stored, label, state.validationText())) {
        services_.message(kCaption, L"The field type \"" + label + L"\" could not be saved in FieldTypes.ini.",
                          MessageIcon::Error);
        return refused();
    }
    // A new entry has no old name to follow, and going from "Date" to "DATE" is no rename, since
    // both are one key. Field labels are offered for change only once the store holds the new
    // name.
    const bool relabelled = !stored.empty() && !sameKey(stored, label) && followRename(stored, label);
    // The list takes the style text that was written, which differs from the edited one when
    // normalized() replaced it.
    list_.edit([&](Entry& entry) { entry.styleText = styleText; });
    list_.accept();
    Effects effects = shown();
    if (relabelled) effects.labelsRenamed = std::make_pair(stored, label);
    return effects;
}

FieldTypeModel::Effects FieldTypeModel::remove() {
    if (!list_.state().hasSelection()) return refused();
    // A new entry has nothing in the store to delete and no field labels to warn about, so it only
    // leaves the list.
    if (!state_.isNew()) {
        const std::wstring stored = state_.storedLabel();
        store_.writeValidation(stored, {});
        // The warning depends on the deletion having succeeded; otherwise the field labels still
        // name a stored field type.
        if (store_.remove(stored)) tellDeleted(stored);
    }
    list_.remove();
    if (list_.state().count() == 0) list_.addNew(L"", List::Added::Pending);
    return shown();
}

// The field labels naming the old name are listed and, if the person agrees, renamed too: true
// when Viewer.ini's labels were changed.
bool FieldTypeModel::followRename(const std::wstring& from, const std::wstring& to) {
    // viewer_ may be null; the field type is then renamed without looking for field labels that
    // use it.
    if (!viewer_) return false;
    const auto uses = FieldTypeReferences::find(*viewer_, from);
    if (uses.empty()) return false;
    if (!services_.confirm(kCaption, L"These field labels name the field type \"" + from + L"\":" +
                                         FieldTypeReferences::listed(uses) + L"\r\n\r\nChange them to \"" + to +
                                         L"\"? Viewer.ini is backed up first. (No keeps the old name.)"))
        return false;
    if (FieldTypeReferences::rename(*viewer_, from, to)) return true;
    services_.message(kCaption, L"Viewer.ini could not be backed up and updated; its field labels were not changed.",
                      MessageIcon::Error);
    return false;
}

void FieldTypeModel::tellDeleted(const std::wstring& name) {
    if (!viewer_) return;
    const auto uses = FieldTypeReferences::find(*viewer_, name);
    if (uses.empty()) return;
    services_.message(kCaption, L"These field labels name the deleted field type \"" + name +
                                    L"\" and are drawn as plain fields until it is defined again:" +
                                    FieldTypeReferences::listed(uses),
                      MessageIcon::Warning);
}

FieldTypeModel::Effects FieldTypeModel::reset() {
    if (!list_.state().hasSelection()) return refused();
    // A new entry has no stored values to return to, so resetting it means removing it.
    if (state_.isNew()) return remove();
    const std::string stored = normalized(store_.styleText(state_.storedLabel()));
    const std::wstring validation = utf8ToWide(store_.validation(state_.storedLabel()));
    // The style and regex just read from the store go into the entry before list_.reset(), so the
    // reset works from them and not from what open() loaded.
    list_.amendSelected([&](Entry& entry) {
        entry.styleText = stored;
        entry.validation = validation;
    });
    list_.reset();
    return shown();
}
