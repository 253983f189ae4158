/*
 * Connects the viewer panel, the host's editors and the configuration for the open document. Most
 * changes pass through visualizeDocument, which settles the file type and theme, loads their
 * tables and ends in refreshView; editor updates call refreshView directly. A refresh colours the
 * visible lines, fills caretLine_ on the way, and then shows the caret's field and enables the
 * matching controls, so that order matters. Field commands read the caret line afresh instead of
 * relying on the last refresh. Validation runs in steps beside this, and the second view is styled
 * from its own tables so that the panel keeps describing the view in use.
 */
#include "viewer/ViewerHub.h"

#include <algorithm>
#include <chrono>
#include <cwctype>

#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "config/TextConvert.h"
#include "document/CaretLineReader.h"
#include "document/ContinuedRecord.h"
#include "document/FileTypeDetector.h"
#include "document/FileTypeGuesser.h"
#include "document/MarkerProblem.h"
#include "document/RecordClassification.h"
#include "document/RecordTypeLoader.h"
#include "folding/FoldStructs.h"
#include "host/ScintillaApi.h"
#include "model/FileTypes.h"
#include "navigation/CursorData.h"
#include "navigation/FieldJump.h"

namespace {

// The list controls' prefix search: the first entry that begins with prefix, compared without
// regard to case; -1 when none does.
int findPrefixEntry(const std::vector<std::wstring>& entries, std::wstring_view prefix) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::wstring& entry = entries[i];
        // The length test keeps entry[k] in range. An empty prefix skips the inner loop and so
        // matches the first entry.
        if (entry.size() < prefix.size()) continue;
        bool equal = true;
        for (std::size_t k = 0; k < prefix.size() && equal; ++k) {
            equal = std::towlower(static_cast<std::wint_t>(entry[k])) ==
                    std::towlower(static_cast<std::wint_t>(prefix[k]));
        }
        if (equal) return static_cast<int>(i);
    }
    return -1;
}

bool autoDetectOn() { return getPrefBool(PrefKey::AutoDetectFileType, true); }

// The file type is listed in the configuration set that defines it (after a save that deleted
// it, in neither).
bool fileTypeListed(const std::string& key) {
    // The set must be selected before the list is read. The selection stays in force after the
    // return, so a caller continues with the set that belongs to this key.
    ConfigStore::selectSetForFileType(key);
    const std::vector<std::string> listed = FileTypes::fileTypeList();
    return std::find(listed.begin(), listed.end(), key) != listed.end();
}

}  // namespace

// The callback captures this and the editor source captures host by reference, so the hub has to
// stay at its address and the host has to outlive it. The clock is a steady one, so a change of
// the system time cannot make it jump back.
ViewerHub::ViewerHub(Host& host) : host_(host), documents_(host) {
    documents_.onFileTypeSet = [this](bool fileTypeEmpty) { setThemeListEnabled(!fileTypeEmpty); };
    flashEditorSource_ = [&host] { return host.currentEditor(); };
    clock_ = [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    };
}

// When normalizeViewerFiles fails the flag stays false: display then stops after showing the
// window and storing the preference, and the list refreshes read no names from the configuration.
bool ViewerHub::initialise() {
    initialised_ = normalizeViewerFiles();
    if (initialised_) applyFoldLine(editor());
    return initialised_;
}

// Settles the key in a fixed order: the document's own file type when fromDocument is set (it
// replaces the argument), then detection or the list selection, depending on autoDetect. With
// autoDetect set but the preference off, the list is not consulted and the key stays empty. An
// empty key refreshes the two lists and leaves the document's colours alone.
void ViewerHub::visualizeDocument(std::string key, bool fromDocument, bool autoDetect, bool refreshLists) {
    showCalltip_.forget();
    Editor current = editor();
    if (!current) return;
    if (fromDocument) {
        key = documents_.documentFileType();
        ConfigStore::selectSetForFileType(key);
    }
    if (key.empty()) {
        if (autoDetect) {
            if (autoDetectOn()) key = detect(current);
        } else {
            // Entry 0 of the list is the "-" line, so entry n stands for fileTypeEntries_[n - 1]:
            // selecting entry 3 takes index 2. The values -1 (nothing selected) and 0 leave the
            // key empty, and the upper bound guards against a list longer than the stored entries.
            const int selected = view_ ? view_->selectedFileTypeEntry() : -1;
            if (selected >= 1 && static_cast<std::size_t>(selected) <= fileTypeEntries_.size()) {
                key = fileTypeEntries_[static_cast<std::size_t>(selected) - 1].first;
            }
        }
        if (key.empty()) {
            refreshFileTypeList();
            refreshThemeList();
            return;
        }
    }
    // Read before clearVisualization, which empties the document's theme; afterwards there would
    // be nothing left to carry over.
    const std::wstring previous = documents_.documentTheme();
    clearVisualization(false);  // also forgets what the other view was styled with
    documents_.setDocumentFileType(key);
    if (refreshLists) refreshFileTypeList();
    // A theme chosen for the document stays when its file type changes.
    if (!previous.empty()) {
        documents_.setDocumentTheme(previous, {});
    } else {
        documents_.setDocumentTheme({}, key);
    }
    refreshThemeList();
    // Loading takes the file type and theme from documents_, so both have to be set by now, and
    // refreshView needs the loaded theme slots to colour the lines.
    loadDocumentThemes();
    loadRecordTypes();
    refreshView();
    // Runs after the refresh, when the key is stored as the document's file type and its record
    // types have been loaded.
    if (foldHooks_) foldHooks_->autoApplyFoldStruct(key);
    current.grabFocus();
}

// Removes the colours and makes the document one without file type and theme. The lists are
// refreshed on request alone, because callers such as visualizeDocument set a new file type right
// after and refresh them later.
void ViewerHub::clearVisualization(bool refreshLists) {
    otherView_.clear();
    Editor current = editor();
    // A loaded key is the sign that this hub may have styled the text, so without one the
    // document's styles are not touched. The test has to come before loaded_.clear(). Indicators
    // are separate from styles in Scintilla, hence the second pass over the whole length.
    if (!loaded_.key.empty() && current) {
        current.startStyling(0);
        current.setStyling(current.getLength(), sci::STYLE_DEFAULT);
        current.setIndicatorCurrent(LineVisualizer::kInvalidFieldIndicator);
        current.indicatorClearRange(0, current.getLength());
    }
    documents_.setDocumentFileType({});
    documents_.setDocumentTheme({}, {});
    loaded_.clear();
    if (refreshLists) {
        refreshFileTypeList();
        refreshThemeList();
    }
}

// The renames are applied first so that the lookup below uses the key under which the file type is
// now saved. With the panel hidden the loaded tables are just dropped, and the next load reads the
// saved definitions.
void ViewerHub::fileTypesSaved(const FileTypeRenames& renames) {
    documents_.applyRenames(renames);
    if (!documents_.panelVisible) {
        loaded_.clear();
        return;
    }
    // A document whose file type is gone, or that had none, is detected afresh (a file type
    // just added may be its own); left without a file type it is uncoloured and the theme
    // list disabled.
    const std::string key = documents_.documentFileType();
    if (key.empty() || !fileTypeListed(key)) {
        clearVisualization(false);
        visualizeDocument({}, false, true, true);
    } else {
        loaded_.clear();
        visualizeDocument({}, true, false, true);
    }
    refreshThemeList();
}

// Rebuilds the list and selects the entry of the document's file type. If the document has none
// and detection is on, the detected key serves here to pick the entry and to enable the theme
// list; the document is not coloured by this.
void ViewerHub::refreshFileTypeList() {
    if (!documents_.panelVisible) return;
    Editor current = editor();
    if (!current) return;
    std::string key = documents_.documentFileType();
    if (!key.empty()) {
        ConfigStore::selectSetForFileType(key);
    } else if (autoDetectOn()) {
        key = detect(current);
    }
    std::vector<std::wstring> entries{L"-"};
    if (initialised_) {
        fileTypeEntries_.clear();
        for (const std::string& fileType : FileTypes::fileTypeList()) {
            std::wstring label = FileTypes::fileLabel(fileType);
            entries.push_back(label);
            fileTypeEntries_.emplace_back(fileType, std::move(label));
        }
        if (view_) view_->setFileTypeEntries(entries);
    } else {
        // Before a successful initialise the configuration is not read; the labels already stored
        // are used so that the search below still works on a complete list.
        for (const auto& entry : fileTypeEntries_) entries.push_back(entry.second);
    }
    // The search runs over entries with the leading "-" included, so the result can be used as a
    // list index without a shift. An empty key selects nothing.
    if (view_)
        view_->selectFileTypeEntry(key.empty() ? -1 : findPrefixEntry(entries, FileTypes::fileLabel(key)));
    setThemeListEnabled(!key.empty());
}

void ViewerHub::refreshThemeList() {
    if (initialised_) {
        themeEntries_ = ConfigStore::themeNames();
        if (view_) view_->setThemeEntries(themeEntries_);
    }
    const std::wstring theme = documents_.documentTheme();
    if (view_) view_->selectThemeEntry(theme.empty() ? -1 : findPrefixEntry(themeEntries_, theme));
}

// Enables the controls in three tiers: the cursor data box needs on, hopping and jumping also need
// a recognised record type, copy and paste also need a current field. With record type 2 and
// currentField_ -1, jumping is enabled while copy and paste are not. caretLine_ and currentField_
// therefore have to be up to date before the call.
void ViewerHub::enableFieldControls(bool on) {
    if (!documents_.panelVisible) return;
    sendToView(sent_.cursorDataEnabled, on, &ViewerPanelView::enableCursorData);
    const bool navigation = on && caretLine_.recordType >= 0;
    sendToView(sent_.navigationEnabled, navigation, &ViewerPanelView::enableNavigation);
    for (int index : {command::JumpToField, command::DataExtraction, command::HopLeft, command::HopRight}) {
        enableMenuItem(index, navigation);
    }
    copyPasteEnabled_ = navigation && currentField_ >= 0;
    sendToView(sent_.copyPasteEnabled, copyPasteEnabled_, &ViewerPanelView::enableCopyPaste);
    enableMenuItem(command::FieldCopy, copyPasteEnabled_);
    enableMenuItem(command::FieldPaste, copyPasteEnabled_);
}

// Passes a value on when it differs from the last one sent, because refreshes come with each caret
// move. An empty optional means nothing was sent yet, so a first false is sent too. Without a view
// nothing is remembered, and the value is still due once there is one.
void ViewerHub::sendToView(std::optional<bool>& last, bool value, void (ViewerPanelView::*setter)(bool)) {
    if (!view_ || last == value) return;
    last = value;
    (view_->*setter)(value);
}

void ViewerHub::enableMenuItem(int index, bool enabled) {
    // The command index is used directly as the array position, so a command passed here has to
    // lie within menuEnabled.
    std::optional<bool>& last = sent_.menuEnabled[static_cast<std::size_t>(index)];
    if (last == enabled) return;
    last = enabled;
    host_.enableMenuItem(index, enabled);
}

void ViewerHub::setCursorDataText(const std::wstring& text) {
    if (!view_ || sent_.cursorDataText == text) return;
    sent_.cursorDataText = text;
    view_->setCursorDataText(text);
}

// Shows or hides the panel and stores that choice for the next start. Opening it visualizes the
// current document; closing it keeps or removes the colours depending on the ClearVizOnPanelClose
// preference.
void ViewerHub::display(bool show) {
    if (view_) view_->showPanelWindow(show);
    host_.setMenuItemCheck(command::ShowPanel, show);
    // The preference is written when it changes, which spares a write on repeated calls.
    if (getPrefBool(PrefKey::ShowPanelAtStart, false) != show) setPrefBool(PrefKey::ShowPanelAtStart, show);
    if (!initialised_) return;
    documents_.panelVisible = show;
    if (show) {
        // Forgetting what was sent makes the next refresh send the state of every control again,
        // whatever the shown window currently holds.
        sent_ = SentState{};
        if (view_) {
            view_->setAutoDetectCheck(autoDetectOn());
            view_->setDefaultBackgroundCheck(getPrefBool(PrefKey::DefaultBackground, false));
            view_->setShowCalltipCheck(getPrefBool(PrefKey::ShowCalltip, false));
        }
        // Raised before the visualize flow and tested after it: if it is still raised, the
        // document was not visualized, and the focus goes to the file type list so that the user
        // can choose. Otherwise typing continues in the editor.
        documents_.vizSuspended = true;
        visualizeDocument({}, true, true, true);
        if (documents_.vizSuspended) {
            if (view_) view_->focusFileTypeList();
        } else {
            editor().grabFocus();
        }
        return;
    }
    if (view_) view_->closeOwnedDialogs();
    // With panelVisible already false, a raised flag makes visualizeLines and restyleOtherView
    // return early, so later scrolling does not bring the removed colours back. With the
    // preference off the colouring goes on without the panel.
    documents_.vizSuspended = getPrefBool(PrefKey::ClearVizOnPanelClose, false);
    if (documents_.vizSuspended) clearVisualization(false);
}

// The validator is built again whenever the record types were (they are kept while the
// document's file type stays loaded).
int ViewerHub::loadRecordTypes() {
    // Both values are taken before the loader runs, because it may replace loaded_. If tables were
    // there before and the key is the same afterwards, the validator still fits and is kept; if
    // the key went from one file type to another it is rebuilt.
    const bool kept = !loaded_.recordTypes.empty();
    const std::string key = loaded_.key;
    // The leading :: selects the free function; without it the name would refer to this method.
    const int count = ::loadRecordTypes(host_, documents_, loaded_);
    if (count < 1) validator_ = FieldValidator{};
    else if (!kept || key != loaded_.key) validator_ = loadFieldValidator(loaded_);
    return count;
}

int ViewerHub::loadDocumentThemes() {
    return themes_.loadDocumentThemes(host_, documents_.documentFileType(), documents_.documentTheme());
}

// Refreshes what the user sees for the current view. The steps depend on each other: the record
// types are needed for colouring, colouring fills caretLine_, and showCursorData reads caretLine_.
// With no record types the field controls are disabled and the box is emptied.
void ViewerHub::refreshView() {
    if (loadRecordTypes() < 1) {
        enableFieldControls(false);
        setCursorDataText({});
        return;
    }
    Editor current = editor();
    if (!current) return;
    const Editor::Line top = current.firstVisibleLine();
    const Editor::Line first = current.docLineFromVisible(top);
    const Editor::Line last = current.docLineFromVisible(top + current.linesOnScreen());
    visualizeLines(first, last + 1);
    showCursorData(first, last);
    // Comes last because a marker can turn out too slow while the lines are being matched, and
    // such a problem is then reported in the same refresh.
    reportMarkerProblems(loaded_);
}

void ViewerHub::visualizeLines(Editor::Line first, Editor::Line end) {
    // Reset ahead of the early returns, so that a refresh that colours nothing does not leave the
    // fields of an earlier caret line behind.
    caretLine_.reset();
    if (documents_.vizSuspended && !documents_.panelVisible) return;
    const DocumentViewState* record = documents_.current();
    if (!record || record->fileType.empty() || record->delimiter.empty() || record->theme.empty()) return;
    const Editor current = editor();
    visualizer_.visualizeLines(current, loaded_, record->delimiter, themes_.slots, utf8ToWide(record->theme),
                               first, end, caretLine_, documentQuotes(), &validator_);
    addBlockProblems(current);
}

// A lookup in the sorted results, no pass over the document: the pass that colours the
// screen sees only the lines on it, never a whole block.
void ViewerHub::addBlockProblems(const Editor& current) {
    // Results are used while they still hold for the current buffer. After an edit or in another
    // document their line numbers could point at different text.
    if (caretLine_.recordType < 0 || validation_.errors().empty() || !validation_.current(host_.currentBufferId()))
        return;
    const auto [first, last] = validation_.lineErrors(current.lineFromPosition(caretLine_.lineStart));
    for (std::size_t i = first; i < last; ++i) {
        const DataError& error = validation_.errors()[i];
        // Just the block checks are added: the colouring pass was given validator_ and checks the
        // fields of the line itself, so copying the other errors would list them twice. The range
        // from first to last excludes last and is empty for a line without errors.
        if (error.blockCheck) caretLine_.problems.push_back({static_cast<int>(error.field), error.problem});
    }
}

// Prepares a run over the whole document; the work itself is done by calls to validationStep.
// Returns false when there is no document, no file type, no delimiter or no record type to check
// against.
bool ViewerHub::startValidation() {
    const Editor current = editor();
    const DocumentViewState* record = documents_.current();
    if (!current || !record || record->fileType.empty() || record->delimiter.empty()) return false;
    // The set has to be selected before the record types and the fold structure are looked up.
    // loadRecordTypes also brings validator_ up to date, so it precedes the start. A file type
    // without a fold structure is validated without block checks.
    ConfigStore::selectSetForFileType(record->fileType);
    if (loadRecordTypes() < 1) return false;
    const std::string section = FoldStructs::findFoldStructForFileType(record->fileType);
    validation_.start(host_.currentBufferId(), current.lineCount(), loaded_, record->delimiter, validator_,
                      section.empty() ? std::vector<BlockChecks>{} : loadBlockChecks(section));
    return true;
}

bool ViewerHub::validationStep() {
    if (validation_.state().status != ValidationRun::Status::Running) return false;
    // Each step reads from the current editor, so a run cannot continue once another document is
    // in front: it would check foreign text against this file type. The run is cancelled, not
    // paused.
    if (host_.currentBufferId() != validation_.state().document) {
        validation_.cancel();
        return false;
    }
    return validation_.step(editor());
}

ViewerHub::ErrorJump ViewerHub::selectError(std::size_t index) {
    if (index >= validation_.errors().size()) return ErrorJump::NoSuchError;
    const BufferId document = validation_.state().document;
    // The tests are ordered so that the host is asked to activate the document just when it is not
    // already the current one. A failed activation is taken as a closed document and recorded, so
    // the next call ends at the first test.
    if (validation_.state().documentClosed ||
        (host_.currentBufferId() != document && !host_.activateDocument(document))) {
        validation_.documentClosed();
        return ErrorJump::DocumentClosed;
    }
    // Fetched after the activation, which may have changed the editor that is current.
    const Editor current = editor();
    selectDataError(current, validation_.errors()[index]);
    current.grabFocus();
    return ErrorJump::Selected;
}

ViewerHub::ErrorMove ViewerHub::moveToError(bool forward) {
    if (!validation_.current(host_.currentBufferId())) return ErrorMove::NeedsValidation;
    const Editor current = editor();
    // The start of the selection is used, not the caret, so the result does not depend on the
    // direction in which the text was selected. The column is an offset in the line: position 1205
    // in a line starting at 1200 gives column 5.
    const Editor::Position place = current.getSelectionStart();
    const Editor::Line line = current.lineFromPosition(place);
    const std::int64_t column = place - current.positionFromLine(line);
    const std::optional<std::size_t> index =
        forward ? validation_.nextError(line, column) : validation_.previousError(line, column);
    if (!index) return ErrorMove::NoErrors;
    selectError(*index);
    return ErrorMove::Moved;
}

void ViewerHub::showCursorData(Editor::Line first, Editor::Line last) {
    if (!documents_.panelVisible) return;
    Editor current = editor();
    if (!current) return;
    const DocumentViewState* record = documents_.current();
    if (!record || record->fileType.empty() || record->delimiter.empty()) return;
    // Cleared before the visibility test, so that a caret scrolled off the screen leaves no
    // current field for copy and paste.
    currentField_ = -1;
    const Editor::Position caret = current.getCurrentPos();
    const Editor::Line caretLine = current.lineFromPosition(caret);
    // The colouring pass covered the visible lines alone, so for a caret outside them caretLine_
    // describes nothing that could be shown.
    if (caretLine < first || caretLine > last) {
        enableFieldControls(false);
        setCursorDataText({});
        return;
    }
    CursorData data = buildCursorData(current, caretLine_, loaded_, record->delimiter.size());
    // Stored before enableFieldControls, which decides about copy and paste from it.
    currentField_ = data.currentField;
    setCursorDataText(data.text);
    enableFieldControls(true);
    if (!showCalltip_.value(clock_())) return;
    // The fold line is shown in the call tip only, never in the box. The call tip breaks
    // lines at LF alone (it would draw the CR of the box's CR LF).
    callTipText_ = wideToUtf8(callTipLines(data.text) + foldLineSuffix(current.getFoldLevel(caretLine)));
    // Sent from inside the update: the view shows it at once and keeps it until the next one.
    // (Posted instead, the message would carry a pointer to this text while the next update
    // replaces it.)
    current.callTipShow(caret, callTipText_.c_str());
}

// Entry 0 is the "-" line and -1 means no selection; both clear the document. For a real entry an
// empty key is passed with detection off, which makes visualizeDocument read the selection itself,
// and the list is not rebuilt under the user's choice.
void ViewerHub::onFileTypeSelected() {
    const int selected = view_ ? view_->selectedFileTypeEntry() : -1;
    if (selected <= 0) {
        clearVisualization(false);
    } else {
        visualizeDocument({}, false, false, false);
    }
}

void ViewerHub::onThemeSelected(const std::wstring& text) {
    // A text of at most one character counts as no theme and clears the document, lists included.
    // Otherwise the file type stays, and the new theme is loaded before the refresh that colours
    // with it.
    if (text.size() > 1) {
        documents_.setDocumentTheme(text, {});
        loadDocumentThemes();
        refreshView();
    } else {
        clearVisualization(true);
    }
}

// When the ClearVizWithAutoDetect preference is on, detection is switched off first. The test at
// the end then finds it off and the document stays cleared.
void ViewerHub::onClear() {
    if (getPrefBool(PrefKey::ClearVizWithAutoDetect, false)) {
        if (view_) view_->setAutoDetectCheck(false);
        setPrefBool(PrefKey::AutoDetectFileType, false);
    }
    if (view_) view_->selectFileTypeEntry(-1);
    clearVisualization(false);
    // With detection on, Clear redoes the detection and the visualization at once.
    if (autoDetectOn()) visualizeDocument({}, false, true, true);
}

void ViewerHub::onAutoDetectClicked(bool checked) {
    setPrefBool(PrefKey::AutoDetectFileType, checked);
    if (checked) visualizeDocument({}, false, true, true);
}

// The document's own file type is kept and detection is a fallback for a document without one. The
// full visualize flow is used because it loads the themes again after the preference has changed.
void ViewerHub::onDefaultBackgroundClicked(bool checked, bool autoDetectChecked) {
    setPrefBool(PrefKey::DefaultBackground, checked);
    visualizeDocument({}, true, autoDetectChecked, true);
}

void ViewerHub::onShowCalltipClicked(bool checked, bool autoDetectChecked) {
    setPrefBool(PrefKey::ShowCalltip, checked);
    visualizeDocument({}, true, autoDetectChecked, true);
}

void ViewerHub::onClose() {
    editor().grabFocus();
    display(false);
}

// The panel buttons differ from the commands of the same name in returning the focus to the
// editor, so that the user can go on typing there.
void ViewerHub::onHopLeftButton() {
    hopLeft();
    editor().grabFocus();
}

void ViewerHub::onHopRightButton() {
    hopRight();
    editor().grabFocus();
}

void ViewerHub::onFieldCopyButton() {
    fieldCopy();
    editor().grabFocus();
}

void ViewerHub::onFieldPasteButton() {
    fieldPaste();
    editor().grabFocus();
}

FieldContext ViewerHub::fieldContext() {
    return FieldContext{editor(), caretLine_, loaded_, currentField_, documents_.documentDelimiter()};
}

// Reads the caret line straight from the document, so field commands also work when the caret is
// off the screen or colouring is suspended. Both members are reset first: after an early return
// there is no current field. The caret is passed as an offset, so position 512 in a line starting
// at 500 becomes 12.
void ViewerHub::readCaretField() {
    caretLine_.reset();
    currentField_ = -1;
    if (loadRecordTypes() < 1) return;
    Editor current = editor();
    const DocumentViewState* record = documents_.current();
    if (!current || !record || record->delimiter.empty()) return;
    caretLine_ =
        readCaretLine(current, loaded_, record->delimiter, LineVisualizer::kMaxLineLength, documentQuotes());
    if (caretLine_.recordType < 0) return;
    currentField_ = caretField(caretLine_, current.getCurrentPos() - caretLine_.lineStart, record->delimiter.size());
}

void ViewerHub::hopLeft() {
    readCaretField();
    ::hopLeft(fieldContext());
}

void ViewerHub::hopRight() {
    readCaretField();
    ::hopRight(fieldContext(), getPrefBool(PrefKey::HopRightLeftEdge, false));
}

void ViewerHub::fieldCopy() {
    readCaretField();
    ::fieldCopy(fieldContext());
}

void ViewerHub::fieldPaste() {
    readCaretField();
    // Without a current field with valid bounds nothing is pasted, and the clipboard is not read.
    if (currentField_ < 0 || !fieldBounds(fieldContext(), currentField_).ok) return;
    ::fieldPaste(fieldContext(), host_.clipboardText());
}

// fileType and recordType say where the field was chosen. They are compared with the caret's
// present place, because the same field number means something else in another file type or record
// type; on a mismatch a message is shown and the caret stays.
void ViewerHub::jumpToField(const std::string& fileType, int recordType, int field) {
    readCaretField();
    const JumpRefusal refusal =
        checkJump(documents_.documentFileType(), caretLine_.recordType, fileType, recordType);
    if (refusal != JumpRefusal::None) {
        const std::wstring_view text =
            refusal == JumpRefusal::OtherFileType ? kJumpOtherFileType : kJumpOtherRecordType;
        if (view_)
            view_->showMessage(std::wstring(kJumpToFieldCaption), std::wstring(text), MessageIcon::Error);
        return;
    }
    // May move the caret to another line of the record and read it again, so the field context for
    // the move is built afterwards.
    if (field >= 0 && hasContinuingRecordTypes(loaded_)) readRecordLineOfField(field);
    moveToField(fieldContext(), field, true, false, [this] { startFlash(); });
}

void ViewerHub::readRecordLineOfField(int field) {
    Editor current = editor();
    const DocumentViewState* record = documents_.current();
    // A line inside a quoted field continues its record otherwise: its fields stay where they are.
    if (!current || !record || (caretLine_.continuedFrom >= 0 && caretLine_.continuationType < 0)) return;
    const Editor::Line line = current.lineFromPosition(current.getCurrentPos());
    const Editor::Line first = caretLine_.continuationType >= 0 ? caretLine_.continuedFrom : line;
    const Editor::Line target = recordLineOfField(current, loaded_, record->delimiter, first,
                                                  static_cast<std::size_t>(field), LineVisualizer::kMaxLineLength,
                                                  documentQuotes());
    if (target == line) return;
    current.gotoPos(current.positionFromLine(target));
    readCaretField();
}

// Describes the caret as of the last refresh or field command; the line is not read again here.
// The range test protects the lookup if the record types no longer match the stored index, and the
// labels then stay empty.
JumpToFieldContext ViewerHub::jumpToFieldContext() const {
    JumpToFieldContext state;
    state.fileType = documents_.documentFileType();
    state.recordType = caretLine_.recordType;
    if (caretLine_.recordType >= 0 &&
        static_cast<std::size_t>(caretLine_.recordType) < loaded_.recordTypes.size()) {
        state.fieldLabels = loaded_.recordTypes[static_cast<std::size_t>(caretLine_.recordType)].fieldLabels;
    }
    state.currentField = currentField_;
    return state;
}

void ViewerHub::startFlash() { CaretFlash::start(flashEditorSource_, flashSleeper_); }

// The order around the fold hooks matters: applying is disabled before the visualize flow, which
// may apply a fold structure by itself, and the buttons are set last so that they show the
// outcome. With the panel hidden the raised flag keeps later refreshes from colouring this
// document.
void ViewerHub::onBufferActivated() {
    showCalltip_.forget();
    documents_.vizSuspended = true;
    if (foldHooks_) foldHooks_->disableApply();
    if (documents_.panelVisible) visualizeDocument({}, true, true, true);
    if (foldHooks_) foldHooks_->setFoldButtons(documents_.documentFoldApplied());
}

void ViewerHub::onFileBeforeClose(BufferId buffer) {
    documents_.forgetDocument(buffer);
    // A document opened later under the same path holds other text.
    const std::filesystem::path path = host_.bufferPath(buffer);
    quotes_.closed(path);
    otherView_.quotes.closed(path);
    if (buffer == validation_.state().document) validation_.documentClosed();
}

QuoteCheckpoints* ViewerHub::documentQuotes() {
    const DocumentViewState* record = documents_.current();
    if (!record) return nullptr;
    return quotes_.forDocument(record->path, loaded_, record->delimiter);
}

// Keeps the quote checkpoints and the validation results in step with the text. For an edit in the
// current view the document, line and number of added lines are known, so quotes_ can be adjusted.
// For an edit in the other view they are all dropped. The other view's checkpoints go in both
// cases, since both views may show the same document.
void ViewerHub::onTextModified(int senderView, Editor::Position position, Editor::Line linesAdded) {
    otherView_.quotes.forget();
    if (senderView != host_.currentView()) {
        // The other view may show the validated document too.
        validation_.edited(validation_.state().document);
        quotes_.forget();
        return;
    }
    validation_.edited(host_.currentBufferId());
    Editor current = editor();
    if (current) quotes_.edited(host_.currentDocumentPath(), current.lineFromPosition(position), linesAdded);
}

// A vertical scroll can come from the view that is not in use. The hub then switches to it, styles
// its lines and switches back; the two switches have to stay paired or the user would end up in
// the wrong view. The scroll test comes first, so an update that reports scrolling and a selection
// change together leads to one refresh.
void ViewerHub::onUpdateUI(int senderView, int updated) {
    if (updated & sci::SC_UPDATE_V_SCROLL) {
        if (senderView != host_.currentView()) {
            host_.switchToOtherView();
            restyleOtherView();
            host_.switchToOtherView();
        } else {
            refreshView();
        }
    } else if (updated & (sci::SC_UPDATE_CONTENT | sci::SC_UPDATE_SELECTION)) {
        refreshView();
    }
}

// Runs while the other view is current: its visible lines are styled with its own document's
// file type, themes and configuration set, loaded into that view's editor once and kept until
// the next visualize flow or until that view shows another document, file type or theme. The
// current document's tables, the caret line and the panel stay as they are: they describe
// the view the user works in.
void ViewerHub::restyleOtherView() {
    if (documents_.vizSuspended && !documents_.panelVisible) return;
    Editor other = editor();
    const DocumentViewState* record = documents_.current();
    if (!other || !record || record->fileType.empty() || record->delimiter.empty() || record->theme.empty())
        return;
    // Remembered because loading may select the configuration set of the other document. The set
    // is put back at the end, and there is no return in between, so lookups for the current
    // document continue in their own set.
    const bool defaultSet = ConfigStore::defaultSetActive();
    if (!otherView_.loadedFor(*record, other)) {
        ConfigStore::selectSetForFileType(record->fileType);
        otherView_.load(host_, *record, other);
    }
    const Editor::Line top = other.firstVisibleLine();
    const Editor::Line first = other.docLineFromVisible(top);
    const Editor::Line last = other.docLineFromVisible(top + other.linesOnScreen());
    CaretLineFields otherCaretLine;  // the panel describes the current view's caret only
    visualizer_.visualizeLines(other, otherView_.table, record->delimiter, otherView_.themes.slots,
                               utf8ToWide(record->theme), first, last + 1, otherCaretLine,
                               otherView_.quotes.forDocument(record->path, otherView_.table, record->delimiter));
    reportMarkerProblems(otherView_.table);
    if (defaultSet) {
        ConfigStore::useDefaultSet();
    } else {
        ConfigStore::usePrimarySet();
    }
}

std::string ViewerHub::detect(const Editor& current) {
    DetectedFileType detected = ::autoDetect(current, documents_);
    reportProblems(detected.costlyRules);
    return detected.key;
}

void ViewerHub::reportMarkerProblems(const LoadedFileType& table) { reportProblems(markerProblems(table)); }

namespace {

// cutShort is tested before tooCostly, so a problem with both flags is described as cut short.
// reportProblems builds its id in the same order, which keeps the id and the wording in agreement.
std::wstring problemText(const MarkerProblem& problem) {
    std::wstring text;
    if (problem.detectionRule) {
        text = L"Detection rule " + utf8ToWide(problem.recordType) + L": the expression " + utf8ToWide(problem.marker) +
               L" took too long on a line; the rule counts as not holding.";
    } else {
        text = L"Record Type \"" + problem.label + L"\" (" + utf8ToWide(problem.recordType) + L"): the marker " +
               utf8ToWide(problem.marker);
        text += problem.cutShort ? L" took too long over the document; the remaining lines are treated as not of "
                                   L"this Record Type."
                : problem.tooCostly ? L" took too long on a line; such lines are treated as not of this Record Type."
                                    : L" is not a valid regular expression; it matches no line.";
    }
    return text + L"\r\n" + utf8ToWide(problem.error);
}

}  // namespace

// One message per file type for the problems not reported yet in this run: each problem is
// remembered before the message is shown, so a refresh while the message box is open does not
// show it again.
void ViewerHub::reportProblems(const std::vector<MarkerProblem>& problems) {
    std::vector<std::pair<std::string, std::wstring>> messages;  // file type, text so far
    for (const MarkerProblem& problem : problems) {
        // The line breaks keep the parts apart: without them "AB" with "C" and "A" with "BC" would
        // give the same id. The ending names the kind of failure, so a marker reported as slow is
        // reported once more if it is later cut short.
        std::string id = problem.fileType + '\n' + problem.recordType + '\n' + problem.marker;
        id += problem.cutShort ? "\ncut" : problem.tooCostly ? "\ncostly" : "\ninvalid";
        if (!reportedProblems_.insert(std::move(id)).second) continue;
        auto message = std::find_if(messages.begin(), messages.end(),
                                    [&](const auto& entry) { return entry.first == problem.fileType; });
        if (message == messages.end()) {
            messages.emplace_back(problem.fileType, L"File Type \"" + FileTypes::fileLabel(problem.fileType) +
                                                        L"\" (" + utf8ToWide(problem.fileType) + L"):");
            // Adding to the vector can move its elements and invalidate the iterator from the
            // search, so it is taken anew.
            message = messages.end() - 1;
        }
        message->second += L"\r\n\r\n" + problemText(problem);
    }
    if (!view_) return;
    for (const auto& message : messages)
        view_->showMessage(std::wstring(kMarkerProblemCaption), message.second, MessageIcon::Warning);
}

void ViewerHub::setThemeListEnabled(bool enabled) {
    // The state is stored even without a view, so it stays known when there is no control to send
    // it to.
    themeListEnabled_ = enabled;
    if (view_) view_->enableThemeList(enabled);
}

FileTypeGuess ViewerHub::guessFileType() {
    const Editor current = editor();
    if (!current) {
        FileTypeGuess none;
        none.problem = "no document is open";
        return none;
    }
    // Ties the proposal to this buffer, so that proposedFileTypeSaved can tell whether the same
    // document is still in front when the file type is saved.
    proposedFor_ = host_.currentBufferId();
    return FileTypeGuesser::guess(FileTypeGuesser::sampleLines(current), host_.currentDocumentPath(),
                                  ConfigStore::themeNames(ConfigStore::primaryPath(ConfigFile::Themes)));
}

void ViewerHub::proposedFileTypeSaved(const std::string& key) {
    // 0 means that no proposal is pending. If another document is current, the saved file type is
    // not applied to it. The mark is cleared before visualizing, so one proposal is applied at
    // most once.
    if (proposedFor_ == 0 || host_.currentBufferId() != proposedFor_) return;
    proposedFor_ = 0;
    visualizeDocument(key, false, false, true);
}
