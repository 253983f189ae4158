/*
 * Drives three nested panes: the file types, the record types of the selected one, and the field
 * labels of the selected record type. Typing lands in the forms of state_; an Accept checks a form
 * and takes it into its list, and syncRecordTypes copies record changes up into the selected file
 * type. An entry's key is the section name it was loaded under, empty for a new entry. Saving
 * accepts what is pending, writes Viewer.ini, compares the keys with the new names and makes
 * FoldStructs.ini and Extracts.ini follow. That comparison must come before markSaved, which
 * overwrites the keys. After a list changes, sync() has to run before state_ is read.
 */
#include "editors/FileTypeEditorModel.h"

#include <algorithm>
#include <cwctype>
#include <set>

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/AppendRequest.h"
#include "editors/DefaultSetMerge.h"
#include "editors/DelimiterChoices.h"
#include "editors/FieldTypeReferences.h"
#include "editors/QuoteChoices.h"
#include "editors/DiscardQuestion.h"
#include "editors/FieldLabelsText.h"
#include "editors/SaveCheck.h"
#include "editors/LineNumberFilter.h"
#include "extraction/ExtractTemplateRenames.h"
#include "folding/FoldStructRenames.h"
#include "folding/FoldStructs.h"
#include "model/FileTypes.h"
#include "model/Regex.h"

namespace {

using Effects = FileTypeEditorModel::Effects;

const Effects kRefused{true, std::nullopt};

constexpr const wchar_t* kAddFileType = L"Add New File Type";
constexpr const wchar_t* kCloneFileType = L"Clone Selected File Type";
constexpr const wchar_t* kAddRecordType = L"Add New Record Types";
constexpr const wchar_t* kCloneRecordType = L"Clone Selected Record Types";

// Handed to the file type list as its blank entry, and shown in the form while nothing is
// selected. It carries one default record type, so the record pane does not start out empty.
FileTypeConfig blankFileType() {
    FileTypeConfig fileType;
    fileType.theme = FileTypeEditorModel::kNewFileTypeTheme;
    fileType.recordTypes.emplace_back();
    return fileType;
}

bool equalNoCase(const std::wstring& a, const std::wstring& b) { return equalsIgnoreAsciiCase(a, b); }

// The starts-with text a regex key shows: the key without "^" when the rest is literal, its
// escaped punctuation unescaped (the form the Starts With box writes, and the form that
// escaped every punctuation mark).
std::wstring startsWithOf(const std::wstring& key) {
    // A lone "^" has no text after it, hence the size check. An empty result leaves the Starts
    // With box blank, while the regex key itself stays as it was typed.
    if (key.size() < 2 || key[0] != L'^') return {};
    const Regex regex = Regex::fromWide(key);
    return regex.literalPrefix() ? utf8ToWide(*regex.literalPrefix()) : std::wstring();
}

std::wstring ruleContext(int n) { return L"Auto-Detect File Type - Line No: " + std::to_wstring(n); }

// Reads the active Themes file, not necessarily the primary one. Without a Themes value the result
// is empty, so themeIndex finds nothing and Accept keeps the themes the entries already have.
std::vector<std::wstring> themeNames(ConfigFiles& files) {
    std::string text;
    files.read(files.activePath(ConfigFile::Themes), text);
    const IniDocument themes = IniDocument::parse(text);
    auto value = themes.value("Base", "Themes");
    std::vector<std::wstring> names;
    if (!value) return names;
    for (const std::string& name : splitText(*value, std::string_view(","))) names.push_back(utf8ToWide(name));
    return names;
}

}  // namespace

// Pane 0 is the file types and 1 the record types; any other number means the field labels.
MarkedCaption FileTypeEditorModel::State::acceptCaption(int pane) const {
    const bool clean = pane == 0 ? fileTypes.clean : pane == 1 ? recordTypes.clean : fieldLabelsClean;
    return MarkedCaption::of(L"Accept", clean);
}

// An empty name gives -1 even if the theme list holds an empty item, so "no theme" is not mistaken
// for a listed one.
int FileTypeEditorModel::State::themeIndex(const std::wstring& name) const {
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (!name.empty() && equalNoCase(themes[i], name)) return static_cast<int>(i);
    }
    return -1;
}

// Position 0 stands for using the file type's theme, so listed themes move up by one: the theme at
// index 2 in themes gives 3 here. A name that is not listed stays -1, which takeRecordTypeForm
// tells apart from 0.
int FileTypeEditorModel::State::recordThemeIndex(const std::wstring& name) const {
    if (name.empty() || name == ::FileTypes::kUseFileTypeTheme) return 0;
    const int index = themeIndex(name);
    return index < 0 ? -1 : index + 1;
}

FileTypeEditorModel::FileTypeEditorModel(EditorServices& services, ConfigFiles& files)
    : services_(services),
      files_(files),
      fileTypes_({kMaxFileTypes, L"Only %i File Types can be defined."}, blankFileType()),
      recordTypes_({kMaxRecordTypes, L"Only %i Record Types can be defined per File Type."}) {
    // Fills the forms from the blank entry, so that state_ agrees with the lists before open()
    // loads anything.
    showFileType();
}

// Tells a list whether the panes below it are clean: the field labels for the record types, and
// both lower panes for the file types. The list states are copied last so that state_ shows them
// with these flags applied.
void FileTypeEditorModel::sync() {
    recordTypes_.setLowerClean(state_.fieldLabelsClean);
    fileTypes_.setLowerClean(recordTypes_.state().clean && state_.fieldLabelsClean);
    state_.fileTypes = fileTypes_.state();
    state_.recordTypes = recordTypes_.state();
}

void FileTypeEditorModel::report(const std::wstring& caption, const std::wstring& text) {
    services_.message(caption, text, MessageIcon::Error);
}

// ---- Loading and showing

void FileTypeEditorModel::load(const std::string& text) {
    std::vector<FileTypeConfig> entries = ::FileTypes::readFileTypes(IniDocument::parse(text));
    loadedSections_.clear();
    loadedRecordCounts_.clear();
    for (FileTypeConfig& fileType : entries) {
        // Record types get their keys from their position at load. renamesTo later compares these
        // with the positions at save to see which record types moved or went.
        for (std::size_t j = 0; j < fileType.recordTypes.size(); ++j)
            fileType.recordTypes[j].key = ::FileTypes::recordTypeKey(static_cast<int>(j) + 1);
        // A deleted file type or record type leaves no trace in the lists, so the loaded section
        // names and record counts are kept apart. What renamesTo does not find among the remaining
        // keys was deleted.
        loadedSections_.push_back(fileType.key);
        loadedRecordCounts_[fileType.key] = static_cast<int>(fileType.recordTypes.size());
    }
    // This copy must be taken before the entries are moved into the list. It is the baseline
    // against which saveDefaultSetEntries finds out what was edited.
    loadedEntries_ = entries;
    state_.themes = themeNames(files_);
    state_.fieldLabelsClean = true;
    proposed_ = -1;
    fileTypes_.load(std::move(entries));
    // The session decides whether the text just loaded already counts as unsaved. The mark is set
    // before showFileType, whose sync() carries it into state_.
    if (session_.startsUnsaved()) fileTypes_.markModified();
    state_.session = session_.state();
    showFileType();
}

Effects FileTypeEditorModel::open(const std::string& currentFileType, const std::wstring& currentLabel) {
    const std::optional<std::string> text = session_.openActive(files_, services_);
    state_.session = session_.state();
    Effects effects;
    // No text means there is nothing to load: the caller is asked to bring the window to the
    // front, and the entries and anything typed stay as they are.
    effects.toFront = !text;
    if (!text) return effects;
    load(*text);
    selectCurrent(currentFileType, currentLabel);
    return {};
}

void FileTypeEditorModel::selectCurrent(const std::string& currentFileType, const std::wstring& currentLabel) {
    const auto& entries = fileTypes_.state().entries;
    // The section name wins over the label, since two file types can share a label. Empty names
    // match nothing, and when neither search succeeds the selection stays as load() left it.
    auto byKey = std::find_if(entries.begin(), entries.end(),
                              [&](const FileTypeConfig& f) { return !f.key.empty() && f.key == currentFileType; });
    auto byLabel = std::find_if(entries.begin(), entries.end(), [&](const FileTypeConfig& f) {
        return !currentLabel.empty() && equalNoCase(f.label, currentLabel);
    });
    auto found = byKey != entries.end() ? byKey : byLabel;
    if (found != entries.end()) selectFileType(static_cast<int>(found - entries.begin()));
}

// The selected file type (or the blank one) in the pane's form, its record types in the
// record pane.
void FileTypeEditorModel::showFileType() {
    // The order matters: the record pane is loaded from the file type's edit copy before
    // showRecordType reads it, and showRecordType ends with the sync() that publishes all three
    // panes.
    showFileTypeForm();
    recordTypes_.load(fileTypes_.state().edit.recordTypes);
    showRecordType();
}

void FileTypeEditorModel::showFileTypeForm() {
    const FileTypeConfig& fileType = fileTypes_.state().edit;
    FileTypeForm form;
    form.label = fileType.label;
    form.delimiter = fileType.delimiter;
    form.quote = fileType.quote;
    form.recordEnd = utf8ToWide(fileType.recordEnd);
    form.theme = fileType.theme;
    for (int n = 0; n < kAdftRuleCount; ++n) {
        const AdftRule& rule = fileType.adftRules[n];
        form.lines[n] = rule.line == 0 ? L"" : std::to_wstring(rule.line);
        form.regexes[n] = utf8ToWide(rule.regex);
    }
    state_.fileTypeForm = form;
}

void FileTypeEditorModel::showRecordType() {
    const RecordTypeConfig& recordType = recordTypes_.state().edit;
    RecordTypeForm form;
    form.label = recordType.label;
    form.regexKey = utf8ToWide(recordType.marker);
    // The starts-with text is derived from the regex key and not stored, so the two boxes cannot
    // disagree after a load.
    form.startsWith = startsWithOf(form.regexKey);
    form.theme = recordType.theme.empty() ? std::wstring(::FileTypes::kUseFileTypeTheme) : recordType.theme;
    form.lastFieldToEnd = recordType.lastFieldToEnd;
    form.strictFields = recordType.strictFields;
    form.continuesPrevious = recordType.continuesPrevious;
    state_.recordTypeForm = form;
    state_.fieldLabels = FieldLabelsText::shown(recordType.fieldLabels);
    // Refilling the box drops what was typed there and marks it clean. A caller that has to keep
    // the typing must save it first, as resetRecordType does.
    state_.fieldLabelsClean = true;
    sync();
}

// The record pane's entries written back into the selected file type.
void FileTypeEditorModel::syncRecordTypes() {
    // The record pane works on its own copy of the record types, and showFileType reloads that
    // copy from the file type. A record change that is not written back here would be lost when
    // the file type is shown again, and missing from a save.
    const auto& entries = recordTypes_.state().entries;
    fileTypes_.amendSelected([&](FileTypeConfig& fileType) { fileType.recordTypes = entries; });
    sync();
}

// ---- File type pane

Effects FileTypeEditorModel::selectFileType(int index) {
    if (fileTypes_.select(index).refused) return kRefused;
    showFileType();
    return {};
}

Effects FileTypeEditorModel::editFileType(const std::function<void(FileTypeForm&)>& change) {
    change(state_.fileTypeForm);
    // The typed value lives in the form until Accept. The empty change tells the list that its
    // edit copy is being edited without altering that copy.
    fileTypes_.edit([](FileTypeConfig&) {});
    sync();
    return {};
}

Effects FileTypeEditorModel::pickDelimiter(int index) {
    // The pick goes through editFileType just as typing does, so it too leaves the pane waiting
    // for Accept.
    const std::string token = DelimiterChoices::picked(index, state_.fileTypeForm.delimiter);
    return editFileType([&](FileTypeForm& form) { form.delimiter = token; });
}

Effects FileTypeEditorModel::pickQuote(int index) {
    const std::string quote = QuoteChoices::picked(index, state_.fileTypeForm.quote);
    return editFileType([&](FileTypeForm& form) { form.quote = quote; });
}

// Checks every part of the form first, then takes them all, so that a refused Accept leaves
// the entry as it was.
bool FileTypeEditorModel::takeFileTypeForm(const std::wstring& context) {
    const FileTypeForm& form = state_.fileTypeForm;
    std::array<int, 3> lines{};
    for (int n = 0; n < kAdftRuleCount; ++n) {
        // No value means the text is outside the range of a 32-bit integer. The numbers are
        // collected in a local array because a later rule may still be refused.
        auto line = LineNumberFilter::value(form.lines[n]);
        if (!line) {
            report(kCaption, context + ruleContext(n + 1) +
                                 L"\r\nThe line number must lie between -2147483648 and 2147483647.");
            return false;
        }
        lines[n] = *line;
        // The regex is checked even when its rule has no line number, so a broken one cannot stay
        // hidden in an inactive rule.
        if (auto message = checkRegexMessage(context + ruleContext(n + 1), form.regexes[n])) {
            report(std::wstring(kInvalidRegexCaption), *message);
            return false;
        }
    }
    fileTypes_.edit([&](FileTypeConfig& fileType) {
        fileType.label = form.label;
        fileType.delimiter = form.delimiter.empty() ? "|" : form.delimiter;
        fileType.quote = form.quote;
        fileType.recordEnd = wideToUtf8(form.recordEnd);
        // A theme name that is neither empty nor listed is not taken, and the entry keeps the one
        // it had. This way a theme missing from the present list is not cleared just because
        // another field was edited.
        fileType.theme = state_.themeIndex(form.theme) >= 0 || form.theme.empty() ? form.theme : fileType.theme;
        for (int n = 0; n < kAdftRuleCount; ++n) {
            fileType.adftRules[n].line = lines[n];
            fileType.adftRules[n].regex = wideToUtf8(form.regexes[n]);
        }
    });
    return true;
}

Effects FileTypeEditorModel::acceptFileType() {
    if (fileTypes_.state().clean || !takeFileTypeForm({})) return kRefused;
    // Must be read before accept(), which gives an entry without a selection a place in the list.
    // The record pane's entries are then written into that new file type.
    const bool appended = !fileTypes_.state().hasSelection();
    Effects effects;
    effects.refused = fileTypes_.accept(kAddFileType).refused;
    if (!effects.refused && appended) syncRecordTypes();
    // The form shows what was taken (a delimiter given as "|", a theme kept).
    const FileTypeConfig& fileType = fileTypes_.state().edit;
    state_.fileTypeForm.delimiter = fileType.delimiter;
    state_.fileTypeForm.theme = fileType.theme;
    sync();
    return effects;
}

Effects FileTypeEditorModel::resetFileType() {
    // The count before the reset shows which kind of reset took place: a smaller count means the
    // entry itself was dropped, an equal one that its stored values came back. The old position is
    // needed for followRemoval.
    const int count = fileTypes_.state().count();
    const int selected = fileTypes_.state().selected;
    if (fileTypes_.reset().refused) return kRefused;
    if (fileTypes_.state().count() != count) {
        followRemoval(selected);
        showFileType();  // a file type never accepted is gone
        return {};
    }
    // The stored file type holds the record pane's entries as they are (each record change is
    // written back at once), so the lower panes stay as they are: what is typed there, and a
    // new record type that still waits for its Accept.
    showFileTypeForm();
    sync();
    return {};
}

Effects FileTypeEditorModel::newFileType() {
    const auto effects = fileTypes_.addNew(kAddFileType);
    effects.show(services_);
    if (effects.refused) return kRefused;
    showFileType();
    return {};
}

Effects FileTypeEditorModel::cloneFileType() {
    const auto effects = fileTypes_.clone(kCloneFileType, [](FileTypeConfig& copy) {
        // Without keys the copy counts as new: renamesTo passes over it, and fold structures and
        // templates go on naming the original. "Orders" becomes "Orders_clone", and its record
        // types fall back to the file type's theme.
        copy.key.clear();
        copy.label += L"_clone";
        for (RecordTypeConfig& recordType : copy.recordTypes) {
            recordType.key.clear();
            recordType.theme.clear();
        }
    });
    effects.show(services_);
    if (effects.refused) return kRefused;
    showFileType();
    return {};
}

Effects FileTypeEditorModel::deleteFileType() {
    // Taken before the removal, because afterwards the selection may stand on another entry.
    const int selected = fileTypes_.state().selected;
    if (fileTypes_.remove().refused) return kRefused;
    followRemoval(selected);
    showFileType();
    return {};
}

Effects FileTypeEditorModel::moveFileType(bool up) {
    const int from = fileTypes_.state().selected;
    if ((up ? fileTypes_.moveUp() : fileTypes_.moveDown()).refused) return kRefused;
    const int to = fileTypes_.state().selected;
    // A move swaps two neighbours, so the proposed entry moves if it is either of them. With the
    // proposal at 2 and entry 3 moved up, from is 3 and to is 2, and the proposal is now at 3.
    if (proposed_ == from) proposed_ = to;
    else if (proposed_ == to) proposed_ = from;
    sync();
    return {};
}

// ---- Record type pane

Effects FileTypeEditorModel::selectRecordType(int index) {
    if (recordTypes_.select(index).refused) return kRefused;
    showRecordType();
    return {};
}

Effects FileTypeEditorModel::editRecordType(const std::function<void(RecordTypeForm&)>& change) {
    change(state_.recordTypeForm);
    recordTypes_.edit([](RecordTypeConfig&) {});
    sync();
    return {};
}

Effects FileTypeEditorModel::typeStartsWith(const std::wstring& text) {
    // The regex key is built from the typed text, but the text itself goes into the form
    // unchanged. Deriving it back through startsWithOf could alter the box while someone is typing
    // in it.
    const std::wstring key = utf8ToWide(::FileTypes::markerFromStartsWith(wideToUtf8(text)));
    return editRecordType([&](RecordTypeForm& form) {
        form.startsWith = text;
        form.regexKey = key;
    });
}

Effects FileTypeEditorModel::typeRegexKey(const std::wstring& text) {
    return editRecordType([&](RecordTypeForm& form) {
        form.regexKey = text;
        // The opposite direction of typeStartsWith: a regex that is more than a literal start
        // empties the Starts With box. Both methods set the two form fields directly, so neither
        // sets off the other.
        form.startsWith = startsWithOf(text);
    });
}

// An emptied key becomes ".", which matches a record with at least one character. Refused here
// just means that the key was not empty and nothing had to change.
Effects FileTypeEditorModel::regexKeyLostFocus() {
    if (!state_.recordTypeForm.regexKey.empty()) return kRefused;
    return typeRegexKey(L".");
}

bool FileTypeEditorModel::takeRecordTypeForm(const std::wstring& context) {
    const RecordTypeForm& form = state_.recordTypeForm;
    if (auto message = checkRegexMessage(context + L"Record Type - Regex Key:", form.regexKey)) {
        report(std::wstring(kInvalidRegexCaption), *message);
        return false;
    }
    recordTypes_.edit([&](RecordTypeConfig& recordType) {
        recordType.label = form.label;
        recordType.marker = wideToUtf8(form.regexKey);
        // 0 is stored as an empty theme, which stands for the file type's own. -1, a name that is
        // not listed, leaves the stored theme untouched.
        const int theme = state_.recordThemeIndex(form.theme);
        if (theme == 0) recordType.theme.clear();
        else if (theme > 0) recordType.theme = form.theme;
        recordType.lastFieldToEnd = form.lastFieldToEnd;
        recordType.strictFields = form.strictFields;
        recordType.continuesPrevious = form.continuesPrevious;
    });
    return true;
}

Effects FileTypeEditorModel::acceptRecordType() {
    // Record types are written back into the selected file type, so without one there is nowhere
    // to put them.
    if (recordTypes_.state().clean || !fileTypes_.state().hasSelection()) return kRefused;
    if (!takeRecordTypeForm({})) return kRefused;
    const auto effects = recordTypes_.accept(kAddRecordType);
    effects.show(services_);
    if (effects.refused) return kRefused;
    const RecordTypeConfig& recordType = recordTypes_.state().edit;
    // The form shows what was really taken: a theme name that is not listed was passed over, and
    // the kept one appears again.
    state_.recordTypeForm.theme =
        recordType.theme.empty() ? std::wstring(::FileTypes::kUseFileTypeTheme) : recordType.theme;
    syncRecordTypes();
    return {};
}

Effects FileTypeEditorModel::resetRecordType() {
    const int count = recordTypes_.state().count();
    if (recordTypes_.reset().refused) return kRefused;
    // A changed count means a record type that was never accepted has been dropped. newRecordType
    // had already put it into the file type, so the removal has to be written back as well.
    if (recordTypes_.state().count() != count) syncRecordTypes();
    // showRecordType refills the field labels box and marks it clean, so its text and flag are set
    // aside and put back when the same record type is still shown. The sync() afterwards passes
    // the restored flag on to the lists.
    const std::wstring fieldLabels = state_.fieldLabels;
    const bool fieldLabelsClean = state_.fieldLabelsClean;
    showRecordType();
    if (recordTypes_.state().count() == count) {  // the same record type: its box keeps the typing
        state_.fieldLabels = fieldLabels;
        state_.fieldLabelsClean = fieldLabelsClean;
    }
    sync();
    return {};
}

Effects FileTypeEditorModel::newRecordType() {
    if (!fileTypes_.state().hasSelection()) return kRefused;
    const auto effects = recordTypes_.addNew(kAddRecordType);
    effects.show(services_);
    if (effects.refused) return kRefused;
    // The new record type goes into the file type at once, before its Accept. Reset and
    // dropPending therefore have to take it out of both lists.
    syncRecordTypes();
    showRecordType();
    return {};
}

Effects FileTypeEditorModel::cloneRecordType() {
    if (!fileTypes_.state().hasSelection()) return kRefused;
    const auto effects = recordTypes_.clone(kCloneRecordType, [](RecordTypeConfig& copy) {
        // A copy without a key has no earlier name, so references to the original record type do
        // not move to it.
        copy.key.clear();
        copy.theme.clear();
    });
    effects.show(services_);
    if (effects.refused) return kRefused;
    syncRecordTypes();
    showRecordType();
    return {};
}

Effects FileTypeEditorModel::deleteRecordType() {
    if (!fileTypes_.state().hasSelection() || recordTypes_.remove().refused) return kRefused;
    syncRecordTypes();
    showRecordType();
    return {};
}

Effects FileTypeEditorModel::moveRecordType(bool up) {
    if (!fileTypes_.state().hasSelection()) return kRefused;
    if ((up ? recordTypes_.moveUp() : recordTypes_.moveDown()).refused) return kRefused;
    syncRecordTypes();
    return {};
}

// ---- Field labels pane

Effects FileTypeEditorModel::editFieldLabels(const std::wstring& text) {
    if (!state_.fieldLabelsEnabled()) return kRefused;
    state_.fieldLabels = text;
    state_.fieldLabelsClean = false;
    sync();
    return {};
}

Effects FileTypeEditorModel::acceptFieldLabels() {
    if (state_.fieldLabelsClean || !recordTypes_.state().hasSelection() || !fileTypes_.state().hasSelection())
        return kRefused;
    const std::wstring stored = FieldLabelsText::stored(state_.fieldLabels);
    // Amends the list entry directly instead of going through the record form, so edits waiting in
    // that form are neither accepted nor lost.
    recordTypes_.amendSelected([&](RecordTypeConfig& recordType) { recordType.fieldLabels = stored; });
    // The box is refilled from the stored form, so it shows the labels as they were taken and not
    // as they were typed.
    state_.fieldLabels = FieldLabelsText::shown(stored);
    state_.fieldLabelsClean = true;
    syncRecordTypes();
    return {};
}

Effects FileTypeEditorModel::resetFieldLabels() {
    if (state_.fieldLabelsClean) return kRefused;
    state_.fieldLabels = FieldLabelsText::shown(recordTypes_.state().edit.fieldLabels);
    state_.fieldLabelsClean = true;
    sync();
    return {};
}

// ---- Saving

// The pending edits of the panes, lowest first; false when one of them cannot be accepted.
bool FileTypeEditorModel::acceptPending() {
    // The accepts are not undone: if the record type's regex is refused, field labels accepted
    // just before stay accepted. The refused pane keeps its typing and stays unaccepted.
    if (!state_.fieldLabelsClean && acceptFieldLabels().refused) return false;
    if (!recordTypes_.state().clean && acceptRecordType().refused) return false;
    if (!fileTypes_.state().clean && acceptFileType().refused) return false;
    return true;
}

bool FileTypeEditorModel::checkFileType(const FileTypeConfig& fileType) {
    // Accept checks only what passes through the forms. Entries that were loaded, appended or
    // proposed may not have been there, so a save and an extract check them here, and the message
    // names the entry by its label.
    const std::wstring context = L"File Type - Label: " + fileType.label + L"\r\n";
    for (int n = 0; n < kAdftRuleCount; ++n) {
        if (auto message = checkRegexMessage(context + ruleContext(n + 1), utf8ToWide(fileType.adftRules[n].regex))) {
            report(std::wstring(kInvalidRegexCaption), *message);
            return false;
        }
    }
    // Record types beyond the limit are not checked; markSaved cuts the list at the same limit.
    const std::size_t count = std::min<std::size_t>(fileType.recordTypes.size(), kMaxRecordTypes);
    for (std::size_t j = 0; j < count; ++j) {
        const RecordTypeConfig& recordType = fileType.recordTypes[j];
        const std::wstring recordContext = context + L"Record Type - Label: " + recordType.label + L"\r\n";
        if (auto message = checkRegexMessage(recordContext + L"Record Type - Regex Key:",
                                             utf8ToWide(recordType.marker))) {
            report(std::wstring(kInvalidRegexCaption), *message);
            return false;
        }
    }
    return true;
}

// Every value must read back as written: no line break inside (it would end the line early
// and the rest would read as keys of its own), and no more bytes than the reader returns
// whole (FileTypes holding many names above all).
bool FileTypeEditorModel::checkValues(const std::vector<FileTypeConfig>& fileTypes, const std::string& text) {
    auto broken = [](std::wstring_view value) { return value.find_first_of(L"\r\n") != std::wstring_view::npos; };
    for (const FileTypeConfig& fileType : fileTypes) {
        bool found = broken(fileType.label) || broken(fileType.theme) || broken(utf8ToWide(fileType.delimiter));
        for (const AdftRule& rule : fileType.adftRules) found = found || broken(utf8ToWide(rule.regex));
        for (const RecordTypeConfig& recordType : fileType.recordTypes) {
            found = found || broken(recordType.label) || broken(utf8ToWide(recordType.marker)) ||
                    broken(recordType.theme) || broken(recordType.fieldLabels);
        }
        if (found) {
            report(kCaption, L"File Type - Label: " + fileType.label +
                                 L"\r\nA value holds a line break, which Viewer.ini cannot store.");
            return false;
        }
    }
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find("\r\n", lineStart);
        // A last line without a line break runs to the end of the text. lineStart then passes the
        // size and the loop ends.
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string_view line = std::string_view(text).substr(lineStart, lineEnd - lineStart);
        const std::size_t equals = line.find('=');
        // Counts the bytes after the first "=": "Theme=Dark" has 10 bytes with "=" at 5, which
        // leaves 4. Lines without "=", such as section headings, are passed over.
        if (equals != std::string_view::npos && line.size() - equals - 1 > kMaxValueBytes) {
            const std::string key(line.substr(0, equals));
            report(kCaption, key == "FileTypes"
                                 ? L"The " + std::to_wstring(fileTypes.size()) +
                                       L" File Types need more than 32,766 bytes of section names in "
                                       L"FileTypes, more than can be read back. Delete some File Types "
                                       L"or shorten their labels."
                                 : L"The value of " + utf8ToWide(key) +
                                       L" is longer than 32,766 bytes and could not be read back.");
            return false;
        }
        lineStart = lineEnd + 2;
    }
    return true;
}

// Maps old names to the names this save gives, with an empty new name meaning deleted. A section
// name depends on position and label, so deleting the first file type renames those after it. The
// pairs belong together and can cross, as when two entries swap places; applied one after the
// other they would merge the two.
FileTypeRenames FileTypeEditorModel::renamesTo(const std::vector<FileTypeConfig>& fileTypes) const {
    FileTypeRenames renames;
    std::set<std::string> kept;
    for (std::size_t i = 0; i < fileTypes.size(); ++i) {
        const FileTypeConfig& fileType = fileTypes[i];
        if (fileType.key.empty()) continue;
        kept.insert(fileType.key);
        const std::string name = ::FileTypes::fileTypeSectionName(static_cast<int>(i) + 1, fileType.label);
        if (name != fileType.key) renames.sections[fileType.key] = name;
        std::map<std::string, std::string> keys;
        std::set<std::string> keptKeys;
        for (std::size_t j = 0; j < fileType.recordTypes.size(); ++j) {
            const std::string& key = fileType.recordTypes[j].key;
            if (key.empty()) continue;
            keptKeys.insert(key);
            const std::string newKey = ::FileTypes::recordTypeKey(static_cast<int>(j) + 1);
            if (newKey != key) keys[key] = newKey;
        }
        auto loaded = loadedRecordCounts_.find(fileType.key);
        const int count = loaded == loadedRecordCounts_.end() ? 0 : loaded->second;
        // Loaded keys that no record type holds any more were deleted. With three loaded and the
        // second deleted, the third's key maps to the second's and the second's maps to an empty
        // name.
        for (int p = 1; p <= count; ++p) {
            const std::string key = ::FileTypes::recordTypeKey(p);
            if (!keptKeys.count(key)) keys[key] = "";
        }
        if (!keys.empty()) renames.recordKeys[fileType.key] = std::move(keys);
    }
    // A deleted file type whose place a new one takes under the same name after its number
    // (an edited clone renamed to the original's label) hands its references on to it; one
    // that an older file type takes over by renumbering does not.
    std::set<std::string> adopted;
    for (const std::string& section : loadedSections_) {
        if (kept.count(section)) continue;
        std::string heir;
        for (std::size_t i = 0; i < fileTypes.size() && heir.empty() && section.size() > 6; ++i) {
            // An entry that has a key already carries references of its own, so only new ones can
            // be an heir. Names are compared from the seventh character on, after the number, and
            // adopted keeps two deleted file types from sharing one heir.
            if (!fileTypes[i].key.empty()) continue;
            const std::string name = ::FileTypes::fileTypeSectionName(static_cast<int>(i) + 1, fileTypes[i].label);
            if (name.size() > 6 && name.substr(6) == section.substr(6) && !adopted.count(name)) heir = name;
        }
        if (!heir.empty()) adopted.insert(heir);
        renames.sections[section] = heir;
    }
    return renames;
}

// FoldStructs.ini and Extracts.ini (the primary files) follow the new names; each is backed
// up once before it is written.
void FileTypeEditorModel::applyRenames(const FileTypeRenames& renames, const std::vector<std::string>& names) {
    std::wstring cleared;
    for (ConfigFile file : {ConfigFile::FoldStructs, ConfigFile::Extracts}) {
        // Holds the renames this file has not received yet. The new step is queued before the file
        // is read, and all queued steps are then replayed in order: if A to B could not be written
        // and B becomes C in the next save, the file still says A and needs both.
        std::vector<StaleRenames>& steps = stale_[file];
        steps.push_back({renames, loadedSections_, names});
        std::string text;
        if (!files_.read(files_.primaryPath(file), text)) {
            steps.clear();  // no file, nothing that refers to file types
            continue;
        }
        IniDocument document = IniDocument::parse(text);
        bool changed = false;
        for (const StaleRenames& step : steps) {
            // Structures and templates of deleted file types, which the renames leave naming none.
            for (const std::string& section : document.sectionNames()) {
                // Must run before the step is applied, since applying it removes the very
                // reference that is looked for here. Sections that name no file type, or one that
                // lives on, are passed over.
                const auto fileType = document.value(section, "FileType");
                if (!fileType || fileType->empty() || !step.renames.section(std::string(*fileType)).empty()) continue;
                const auto label = document.value(section, "FileLabel");
                cleared += L"\r\n  " + files_.primaryPath(file).filename().wstring() + L" [" + utf8ToWide(section) +
                           L"]" + (label ? L" " + utf8ToWide(*label) : std::wstring());
            }
            changed |= file == ConfigFile::FoldStructs
                           ? FoldStructRenames::apply(document, step.renames, step.oldSections, step.newSections)
                           : ExtractTemplateRenames::apply(document, step.renames);
        }
        // Nothing in this file referred to a changed name, so the queue is done without a backup
        // or a write.
        if (!changed) {
            steps.clear();
            continue;
        }
        // On failure the queue is kept, which is how a later save can catch up. The number of
        // steps in the message is the number of saves the file is behind.
        if (files_.backup(file).empty() || !files_.write(file, document.text())) {
            report(kCaption, L"Could not update " + files_.primaryPath(file).filename().wstring() +
                                 L" for the renamed File Types: until a later save of the file types updates it, "
                                 L"its references name the file types and record types as they were before " +
                                 std::to_wstring(steps.size()) + (steps.size() == 1 ? L" save." : L" saves."));
            continue;
        }
        steps.clear();
    }
    if (!cleared.empty())
        services_.message(kCaption,
                          L"These fold structures and templates belonged to deleted file types and now name no "
                          L"file type; choose another one for them or delete them:" + cleared,
                          MessageIcon::Information);
}

// The written names become the names every entry was loaded under; the source is the
// primary file from now on.
void FileTypeEditorModel::markSaved(const std::vector<std::string>& names) {
    std::vector<FileTypeConfig> entries = fileTypes_.state().entries;
    // A save writes no more than the allowed number of file types, so the list is cut to the names
    // that were written.
    entries.resize(names.size());
    loadedSections_ = names;
    loadedRecordCounts_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].key = names[i];
        auto& recordTypes = entries[i].recordTypes;
        if (recordTypes.size() > static_cast<std::size_t>(kMaxRecordTypes)) recordTypes.resize(kMaxRecordTypes);
        for (std::size_t j = 0; j < recordTypes.size(); ++j)
            recordTypes[j].key = ::FileTypes::recordTypeKey(static_cast<int>(j) + 1);
        loadedRecordCounts_[names[i]] = static_cast<int>(recordTypes.size());
    }
    // Both positions are read before load() replaces the entries. The record type is selected
    // again only after showFileType, which loads the record pane anew.
    const int fileType = fileTypes_.state().selected;
    const int recordType = recordTypes_.state().selected;
    fileTypes_.load(std::move(entries));
    if (fileType >= 0) fileTypes_.select(fileType);
    showFileType();
    if (recordType >= 0) selectRecordType(recordType);
    session_.saved(files_);
    state_.session = session_.state();
    files_.usePrimarySet();
    sync();
}

// Runs in a fixed order: check, backup, write. A failure at one step stops before the next, so the
// file is not replaced without a backup of what it held.
bool FileTypeEditorModel::writeViewer(const std::string& text) {
    std::optional<ConfigProblem> fault;
    if (!saveCheck_.check(services_, files_, kCaption, ConfigFile::Viewer, text, session_.state().path, fault)) {
        // When the check names a place, the entry at fault is selected so that it can be
        // corrected.
        if (fault) selectFault(*fault);
        return false;
    }
    std::string current;
    // If the primary file cannot be read, as before the first save, no backup is asked for and the
    // write goes ahead.
    if (files_.read(files_.primaryPath(ConfigFile::Viewer), current) && files_.backup(ConfigFile::Viewer).empty()) {
        report(kCaption, L"Viewer.ini could not be backed up; nothing was saved.");
        return false;
    }
    if (!files_.write(ConfigFile::Viewer, text)) {
        report(kCaption, L"Viewer.ini could not be written; nothing was saved.");
        return false;
    }
    return true;
}

// The file type a problem names by its section as this save writes it, and the record type its
// key names.
void FileTypeEditorModel::selectFault(const ConfigProblem& problem) {
    const auto& entries = fileTypes_.state().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The problem refers to the text about to be written, so the names are worked out from
        // present positions and labels; the loaded keys may be out of date.
        const std::string name = ::FileTypes::fileTypeSectionName(static_cast<int>(i) + 1, entries[i].label);
        if (!equalsIgnoreAsciiCase(name, problem.section) || selectFileType(static_cast<int>(i)).refused) continue;
        // Record type numbers count from 1 and list positions from 0, so number 3 selects position
        // 2. A key that belongs to the file type itself selects just the file type.
        const int recordType = FoldStructs::recordTypeNumber(problem.key);
        if (problem.key.rfind("REC", 0) == 0 && recordType > 0) selectRecordType(recordType - 1);
        return;
    }
}

// Shown from the default set: the edited default file types go into the user's Viewer.ini,
// whose own file types keep their places and names; the editor shows that file afterwards.
Effects FileTypeEditorModel::saveDefaultSetEntries(const std::vector<FileTypeConfig>& fileTypes) {
    std::string userText;
    files_.read(files_.primaryPath(ConfigFile::Viewer), userText);
    std::vector<FileTypeConfig> user = ::FileTypes::readFileTypes(IniDocument::parse(userText));
    // Compares three lists: the default entries as loaded, the same entries as edited now, and the
    // user's own. The labels, compared without regard to case, pair them up, since section names
    // depend on positions that differ between the two files.
    const auto merge = DefaultSetMerge<FileTypeConfig>::of(
        loadedEntries_, fileTypes, std::move(user), [](const FileTypeConfig& f) { return f.label; },
        [](const std::wstring& a, const std::wstring& b) { return equalNoCase(a, b); });
    if (merge.empty()) {
        services_.message(kCaption, L"No file type of the default configuration was changed; nothing was saved.",
                          MessageIcon::Information);
        return kRefused;
    }
    if (!merge.confirm(services_, kCaption, L"file types")) return kRefused;
    std::vector<FileTypeConfig> merged = merge.merged;
    if (merged.size() > static_cast<std::size_t>(kMaxFileTypes)) merged.resize(kMaxFileTypes);
    const std::string text = ::FileTypes::viewerFileText(merged);
    if (!checkValues(merged, text) || !writeViewer(text)) return kRefused;
    // Read before load() replaces the list. The entry may have another section name in the user's
    // file, so it is found again by label.
    const std::wstring selected = fileTypes_.state().edit.label;
    session_.saved(files_);
    files_.usePrimarySet();
    std::string written;
    session_.loadPrimary(files_, services_, written);
    load(written);
    selectCurrent({}, selected);
    Effects effects;
    // An empty set of renames says that a save took place and that no name changed; without it the
    // caller could not tell that anything was saved.
    effects.saved = FileTypeRenames{};
    return effects;
}

Effects FileTypeEditorModel::save() {
    if (!session_.saveAllowed(services_)) return kRefused;
    if (!acceptPending()) return kRefused;
    // Copied after the pending edits were accepted, so that they are part of what is written.
    std::vector<FileTypeConfig> fileTypes = fileTypes_.state().entries;
    if (fileTypes.size() > static_cast<std::size_t>(kMaxFileTypes)) fileTypes.resize(kMaxFileTypes);
    for (const FileTypeConfig& fileType : fileTypes) {
        if (!checkFileType(fileType)) return kRefused;
    }
    if (session_.fromDefaultSet()) {
        // Merged into the user's file: the proposal is found again by its label.
        const std::wstring proposed = proposed_ >= 0 && proposed_ < fileTypes_.state().count()
                                          ? fileTypes_.state().entries[proposed_].label
                                          : std::wstring();
        // Read beforehand, because load() inside the merge sets proposed_ back to -1.
        const bool hadProposal = proposed_ >= 0;
        Effects effects = saveDefaultSetEntries(fileTypes);
        if (effects.refused || !hadProposal) return effects;
        const auto& entries = fileTypes_.state().entries;
        // Searched from the end, so of several entries with this label the last one is reported.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->label == proposed) {
                effects.proposedSaved = entry->key;
                break;
            }
        }
        return effects;
    }
    const std::string text = ::FileTypes::viewerFileText(fileTypes);
    // A restored backup replaces the primary file: what refers to the primary's file types
    // follows them to the backup's file type of the same name after its number, or names
    // none when the backup has no such file type.
    std::vector<std::string> replaced;
    // The primary's section names have to be collected now, because writeViewer is about to
    // overwrite that file. Those the backup also has are left to renamesTo.
    if (session_.fromBackup()) {
        std::string primary;
        files_.read(files_.primaryPath(ConfigFile::Viewer), primary);
        for (const std::string& section : splitText(std::string(IniDocument::parse(primary).value("Base", "FileTypes").value_or("")),
                                                    std::string_view(","))) {
            if (std::find(loadedSections_.begin(), loadedSections_.end(), section) == loadedSections_.end())
                replaced.push_back(section);
        }
    }
    if (!checkValues(fileTypes, text) || !writeViewer(text)) return kRefused;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fileTypes.size(); ++i)
        names.push_back(::FileTypes::fileTypeSectionName(static_cast<int>(i) + 1, fileTypes[i].label));
    // Must run while the entries still hold the keys they were loaded under; markSaved replaces
    // them with the new names.
    FileTypeRenames renames = renamesTo(fileTypes);
    for (const std::string& section : replaced) {
        std::string heir;
        for (const std::string& name : names) {
            if (section.size() > 6 && name.size() > 6 && name.substr(6) == section.substr(6)) heir = name;
            if (!heir.empty()) break;
        }
        renames.sections[section] = heir;
        // applyRenames hands loadedSections_ on as the old names, so the replaced sections must be
        // in it too. markSaved then resets the list to what was written.
        loadedSections_.push_back(section);
    }
    applyRenames(renames, names);
    std::optional<std::string> proposed;
    // The list may have been cut to the limit, so the proposal's position is checked against the
    // names that were written.
    if (proposed_ >= 0 && static_cast<std::size_t>(proposed_) < names.size()) proposed = names[proposed_];
    markSaved(names);
    proposed_ = -1;
    return {false, std::move(renames), false, std::move(proposed)};
}

// ---- Reload, backup, exchange

bool FileTypeEditorModel::discardAllowed() { return DiscardQuestion::allows(services_, kCaption, unsaved()); }

Effects FileTypeEditorModel::reload() {
    if (!discardAllowed()) return kRefused;
    std::string text;
    session_.loadPrimary(files_, services_, text);
    load(text);
    return {};
}

// Every pane's edits that are not accepted are dropped, lowest first; a new file type or
// record type that was never accepted goes with them (out of its file type too).
void FileTypeEditorModel::dropPending() {
    // Setting the flag is enough to give up the typed labels; showFileType refills the box at the
    // end.
    state_.fieldLabelsClean = true;
    const int records = recordTypes_.state().count();
    recordTypes_.reset();
    if (recordTypes_.state().count() != records) syncRecordTypes();
    fileTypes_.reset();
    showFileType();
}

Effects FileTypeEditorModel::loadBackup(const Path& path) {
    std::string text;
    session_.loadBackup(files_, services_, path, text);
    load(text);
    return {};
}

// Before entries are added from outside: pending edits are dropped once the person agrees;
// false when they are kept.
bool FileTypeEditorModel::dropPendingEdits() {
    // The question concerns only edits still waiting in a pane. Entries that were accepted but not
    // saved stay in the list, so nothing is asked for their sake.
    if (state_.panesClean()) return true;
    if (!DiscardQuestion::allows(services_, kCaption, true)) return false;
    // Dropping the edits can take away a file type that was never accepted, which moves the
    // entries behind it. A changed count shows this, and the proposal's position follows.
    const int count = fileTypes_.state().count();
    const int selected = fileTypes_.state().selected;
    dropPending();
    if (fileTypes_.state().count() != count) followRemoval(selected);
    return true;
}

// The proposed entry's position after the entry at `removed` went.
void FileTypeEditorModel::followRemoval(int removed) {
    // With the proposal at 4, removing entry 1 moves it to 3, and removing entry 4 itself ends the
    // tracking. Removing a later entry changes nothing.
    if (proposed_ == removed) proposed_ = -1;
    else if (proposed_ > removed) --proposed_;
}

Effects FileTypeEditorModel::addProposed(FileTypeConfig proposed) {
    if (!dropPendingEdits()) return kRefused;
    // Names from elsewhere must not count as names this list was loaded under, or the save would
    // move existing references to the proposal.
    proposed.key.clear();
    for (RecordTypeConfig& recordType : proposed.recordTypes) recordType.key.clear();
    const auto effects = fileTypes_.append(std::move(proposed), kAddFileType);
    effects.show(services_);
    if (effects.refused) return kRefused;
    // The proposal was appended last. Its position is kept so that save() can report the section
    // name it was written under, even after moves and removals.
    proposed_ = fileTypes_.state().count() - 1;
    fileTypes_.select(proposed_);
    showFileType();
    return {};
}

Effects FileTypeEditorModel::append(const Path& path) {
    if (!dropPendingEdits()) return kRefused;
    // Every section in order, two of one name included (two extracts pasted one after the other).
    const auto sections = AppendRequest::sections(files_, path);
    bool appended = false, full = false;
    for (const IniSection& section : sections ? *sections : std::vector<IniSection>{}) {
        if (section.value("FileLabel").empty()) continue;  // [Base] and the like
        FileTypeConfig fileType = ::FileTypes::readFileType(section.document, section.name);
        fileType.key.clear();
        for (RecordTypeConfig& recordType : fileType.recordTypes) recordType.key.clear();
        const auto effects = fileTypes_.append(std::move(fileType), kAddFileType);
        effects.show(services_);
        // Reaching the limit ends the loop, but file types appended before that stay.
        full = effects.refused;
        if (full) break;
        appended = true;
    }
    if (!appended) {
        // When the list was full its own message has been shown already, so nothing further is
        // reported.
        if (!full) AppendRequest::reportNothingAppended(services_, kCaption, L"file type", L"FileLabel");
        return kRefused;
    }
    fileTypes_.select(fileTypes_.state().count() - 1);
    showFileType();
    return {};
}

std::optional<std::string> FileTypeEditorModel::extractText() {
    const FileTypeConfig* fileType = fileTypes_.state().selectedEntry();
    // Works on the entry in the list, so typing that still waits for its Accept is not part of the
    // extract. The section is numbered by the entry's present position, counted from 1.
    if (!fileType || !checkFileType(*fileType)) return std::nullopt;
    return ::FileTypes::fileTypeSectionText(*fileType, fileTypes_.state().selected + 1).second;
}

bool FileTypeEditorModel::close() {
    if (!discardAllowed()) return false;
    closed();
    return true;
}

// A name changed in another file reaches every copy this editor holds: the listed file types,
// those as loaded, and the shown file type's record types.
void FileTypeEditorModel::amendEveryHeld(const std::function<void(FileTypeConfig&)>& fileTypeChange,
                                         const std::function<void(RecordTypeConfig&)>& recordTypeChange) {
    const auto change = [&](FileTypeConfig& fileType) {
        fileTypeChange(fileType);
        for (RecordTypeConfig& recordType : fileType.recordTypes) recordTypeChange(recordType);
    };
    fileTypes_.amendEach(change);
    // The baseline has to change along with the list. Otherwise a save from the default set would
    // take a renamed theme or field type for an edit of the file type.
    for (FileTypeConfig& fileType : loadedEntries_) change(fileType);
    // The record pane holds its own copies; left alone, the next syncRecordTypes would write the
    // old names back into the file type.
    recordTypes_.amendEach(recordTypeChange);
}

void FileTypeEditorModel::themesSaved(const std::map<std::wstring, std::wstring>& renames, bool pointed) {
    state_.themes = themeNames(files_);
    // The theme list is refreshed in either case, but names are followed only when the caller says
    // that the file types were pointed at the new ones.
    if (pointed && !renames.empty()) {
        const auto follow = [&](std::wstring& theme) {
            // Stops at the first match so that a name is changed once. With A and B swapped, going
            // on would turn A into B and then back into A.
            for (const auto& [old, now] : renames) {
                if (!theme.empty() && equalNoCase(theme, old)) {
                    theme = now;
                    return;
                }
            }
        };
        amendEveryHeld([&](FileTypeConfig& fileType) { follow(fileType.theme); },
                       [&](RecordTypeConfig& recordType) { follow(recordType.theme); });
        // The forms can hold typing that is not accepted yet. An old name left there would no
        // longer be listed, and Accept would ignore it.
        follow(state_.fileTypeForm.theme);
        follow(state_.recordTypeForm.theme);
    }
    sync();
}

void FileTypeEditorModel::fieldTypeRenamed(const std::wstring& from, const std::wstring& to) {
    amendEveryHeld([](FileTypeConfig&) {}, [&](RecordTypeConfig& recordType) {
        recordType.fieldLabels = FieldTypeReferences::renamed(recordType.fieldLabels, from, to);
    });
    // The box holds one label a line; what was typed there keeps its place.
    const std::wstring boxLabels = FieldLabelsText::stored(state_.fieldLabels);
    const std::wstring renamed = FieldTypeReferences::renamed(boxLabels, from, to);
    // The box is refilled only if a label in it changed, because the way through the stored form
    // could otherwise rearrange text that is still being typed.
    if (renamed != boxLabels) state_.fieldLabels = FieldLabelsText::shown(renamed);
    sync();
}

void FileTypeEditorModel::closed() {
    // Ends the session without a question; close() asks first and then comes here.
    session_.closed();
    state_.session = session_.state();
}
