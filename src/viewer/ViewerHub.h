// ViewerHub: the viewer panel's run-time state and flows, free of Win32. One process-wide
// object, owned by the panel window (TavrelPanel), which implements ViewerPanelView and calls
// the handlers below from its controls; the plug-in's entry file calls the notification
// handlers and the field commands of the menu. It reaches the host only through Host and
// Editor, and the window only through ViewerPanelView (none attached: the window steps are
// skipped, as for the command-line tool).
//
// It owns: the per-document records and gate flags, the loaded record types, the loaded
// themes, the caret line's field bounds, currentField, the call-tip text (kept while the
// editor may show it), what the other view was last styled with, and the marker problems
// already reported. Everything runs on the user-interface thread except the caret-flash
// worker, which touches none of this.
//
// Cost per update: every caret move and scroll refreshes the cursor data and the field
// commands' enabled states. The hub remembers what it last told the panel window and the
// host's menu and sends only what changed, so an update that changes nothing in the panel
// sends nothing to it; what it remembers is forgotten whenever the panel is shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/KeptPreference.h"
#include "config/Preferences.h"
#include "document/CaretLineFields.h"
#include "document/DocumentQuotes.h"
#include "document/DocumentViewStates.h"
#include "document/FileTypeGuess.h"
#include "document/FieldValidator.h"
#include "document/LoadedFileType.h"
#include "document/MarkerProblem.h"
#include "folding/FoldHooks.h"
#include "host/CommandIndex.h"
#include "host/Host.h"
#include "model/LoadedThemes.h"
#include "navigation/CaretFlash.h"
#include "navigation/FieldNavigation.h"
#include "navigation/JumpToFieldModel.h"
#include "viewer/LineVisualizer.h"
#include "viewer/OtherViewStyles.h"
#include "viewer/ValidationRun.h"
#include "viewer/ViewerPanelView.h"

// Caption of the message about markers that do not compile or are too costly.
inline constexpr std::wstring_view kMarkerProblemCaption = L"Tavrel Viewer";

class ViewerHub {
public:
    explicit ViewerHub(Host& host);
    ViewerHub(const ViewerHub&) = delete;  // the records and flash hold references to it
    ViewerHub& operator=(const ViewerHub&) = delete;

    void setView(ViewerPanelView* view) {
        view_ = view;
        sent_ = SentState{};
    }
    void setFoldHooks(FoldHooks* hooks) { foldHooks_ = hooks; }
    // The editor the caret-flash worker uses; by default host.currentEditor(). The Win32
    // panel installs one that sends window messages to the current view.
    void setFlashEditorSource(CaretFlash::EditorSource source) { flashEditorSource_ = std::move(source); }
    void setFlashSleeper(CaretFlash::Sleeper sleeper) { flashSleeper_ = std::move(sleeper); }
    // Milliseconds of a steady clock (by default std::chrono::steady_clock): the call-tip
    // preference, read at every refresh, is taken from Preferences.ini again once it is
    // older than KeptPreference's interval, and at every flow (activation, show, choice).
    using Clock = std::function<std::uint64_t()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Panel set-up, once: true (initialised) when the user's Viewer.ini, Themes.ini and
    // FoldStructs.ini have no byte-order mark afterwards; then the fold line colour is
    // applied. Only then does the window set up its fonts, icons and tool tips.
    bool initialise();
    bool initialised() const { return initialised_; }

    // Flows.
    void visualizeDocument(std::string key, bool fromDocument, bool autoDetect, bool refreshLists);
    void clearVisualization(bool refreshLists);
    void refreshFileTypeList();
    void refreshThemeList();
    // After the File Type Metadata Editor saved Viewer.ini: the open documents take the new
    // section names, the record types are read again, and the current document is visualized
    // afresh with the panel's lists refreshed; one whose file type was deleted, or that had
    // none, is cleared and detected again.
    void fileTypesSaved(const FileTypeRenames& renames);
    void enableFieldControls(bool on);
    // The panel's show/hide operation.
    void display(bool show);

    // Visualization.
    int loadRecordTypes();
    int loadDocumentThemes();
    void refreshView();
    void visualizeLines(Editor::Line first, Editor::Line end);
    void showCursorData(Editor::Line first, Editor::Line last);

    // Control handlers.
    void onFileTypeSelected();  // reads the list's selection from the view
    void onThemeSelected(const std::wstring& text);
    void onClear();
    void onAutoDetectClicked(bool checked);
    void onDefaultBackgroundClicked(bool checked, bool autoDetectChecked);
    void onShowCalltipClicked(bool checked, bool autoDetectChecked);
    void onClose();
    // The field buttons: the command, then focus to the editor.
    void onHopLeftButton();
    void onHopRightButton();
    void onFieldCopyButton();
    void onFieldPasteButton();

    // Field commands (menu and buttons). Each first reads the caret line and the caret's
    // field afresh, so that it acts where the caret is now, whether the panel is shown or not.
    void hopLeft();
    void hopRight();
    void fieldCopy();
    void fieldPaste();
    // The dialog's Jump: refuses (error message) when the document's file type or the caret
    // line's record type changed, else moves to the field's first byte and flashes the caret.
    void jumpToField(const std::string& fileType, int recordType, int field);
    // What the Jump to Field dialog remembers when it opens.
    JumpToFieldContext jumpToFieldContext() const;
    // "New File Type from This Document": the file type FileTypeGuesser proposes for the
    // current document (its first and last lines, its file name, the themes of the primary
    // Themes.ini), which is remembered as the document of the proposal. Nothing is found
    // without an editor.
    FileTypeGuess guessFileType();
    // The proposal was saved under this section name: the document of the proposal, when it
    // is the current one, is visualized with it (another one finds it by auto-detection).
    void proposedFileTypeSaved(const std::string& key);

    // Host notifications.
    void onBufferActivated();
    // The document's states are dropped; a validation of it says the document was closed.
    void onFileBeforeClose(BufferId buffer);
    // SCN_UPDATEUI from view senderView (0 main, 1 second) with its updated bits: a vertical
    // scroll of the view that is not current restyles that view, with its own document's file
    // type, themes and configuration set, between two switches to the other view (the panel
    // and the caret line stay the current view's); content or selection changes refresh; a
    // horizontal scroll alone does nothing.
    void onUpdateUI(int senderView, int updated);
    // SCN_MODIFIED of inserted or removed text at position in view senderView, linesAdded
    // lines added (negative: removed): the quote states after the edited line are checked
    // again. An edit in the view that is not current may be in another document: that view's
    // states start afresh, and so do the current document's.
    void onTextModified(int senderView, Editor::Position position, Editor::Line linesAdded);

    // Validate Document. startValidation begins a pass over the current document with its file
    // type and the checks of its fold structure (false: the document has no file type);
    // validationStep runs one slice of it (false once it is over; a pass whose document is no
    // longer the current one is cancelled). The results' line of the caret is added to the
    // cursor data while they describe the document as it is.
    bool startValidation();
    bool validationStep();
    ValidationRun& validation() { return validation_; }
    const ValidationRun& validation() const { return validation_; }
    // Selects the field of the listed error, making the validated document the current one
    // first (as a result list does). DocumentClosed when it is no longer open (the run then
    // says so), NoSuchError for a row outside the list.
    enum class ErrorJump { Selected, NoSuchError, DocumentClosed };
    ErrorJump selectError(std::size_t index);
    // Next Error (forward) or Previous Error from the selection's start. NeedsValidation when
    // there are no results that describe the current document as it is.
    enum class ErrorMove { Moved, NoErrors, NeedsValidation };
    ErrorMove moveToError(bool forward);

    // State, for the window, the dialogs and tests.
    DocumentViewStates& documents() { return documents_; }
    const DocumentViewStates& documents() const { return documents_; }
    const LoadedFileType& loadedFileType() const { return loaded_; }
    const LoadedThemes& loadedThemes() const { return themes_; }
    const CaretLineFields& caretLine() const { return caretLine_; }
    const FieldValidator& fieldValidator() const { return validator_; }
    int currentField() const { return currentField_; }
    bool copyPasteEnabled() const { return copyPasteEnabled_; }
    bool themeListEnabled() const { return themeListEnabled_; }
    const std::vector<std::pair<std::string, std::wstring>>& fileTypeEntries() const {
        return fileTypeEntries_;
    }
    const std::string& callTipText() const { return callTipText_; }

private:
    // What was last sent to the panel window and to the host's menu; empty when unknown.
    struct SentState {
        std::optional<bool> cursorDataEnabled;
        std::optional<bool> navigationEnabled;
        std::optional<bool> copyPasteEnabled;
        std::optional<std::wstring> cursorDataText;
        std::array<std::optional<bool>, command::count> menuEnabled{};
    };

    Editor editor() { return host_.currentEditor(); }
    void setCursorDataText(const std::wstring& text);
    void enableMenuItem(int index, bool enabled);
    // Calls the view's setter when value differs from what was last sent.
    void sendToView(std::optional<bool>& last, bool value, void (ViewerPanelView::*setter)(bool));
    void setThemeListEnabled(bool enabled);
    void startFlash();
    FieldContext fieldContext();
    void readCaretField();
    // When the caret line's record goes on over lines of a continuing record type: the caret to
    // the start of the record's line holding field, and that line read as the caret line.
    void readRecordLineOfField(int field);
    // The current document's quote states, null when its file type quotes nothing.
    QuoteCheckpoints* documentQuotes();
    void restyleOtherView();
    // Adds the last validation's control-total problems of the caret line to caretLine_.
    void addBlockProblems(const Editor& current);
    void reportMarkerProblems(const LoadedFileType& table);
    void reportProblems(const std::vector<MarkerProblem>& problems);
    // Auto-detection (autoDetect), reporting rules the engine gave up on.
    std::string detect(const Editor& current);

    Host& host_;
    ViewerPanelView* view_ = nullptr;
    FoldHooks* foldHooks_ = nullptr;
    DocumentViewStates documents_;
    LoadedFileType loaded_;
    // The checks of loaded_'s fields, built whenever loaded_ is loaded.
    FieldValidator validator_;
    ValidationRun validation_;
    LoadedThemes themes_;
    CaretLineFields caretLine_;
    LineVisualizer visualizer_;
    DocumentQuotes quotes_;
    OtherViewStyles otherView_;
    int currentField_ = -1;
    bool initialised_ = false;
    bool copyPasteEnabled_ = false;
    bool themeListEnabled_ = false;
    std::vector<std::pair<std::string, std::wstring>> fileTypeEntries_;
    std::vector<std::wstring> themeEntries_;
    std::string callTipText_;
    std::set<std::string> reportedProblems_;  // marker problems already shown in this run
    CaretFlash::EditorSource flashEditorSource_;
    CaretFlash::Sleeper flashSleeper_;
    SentState sent_;
    KeptPreference showCalltip_{PrefKey::ShowCalltip, false};
    Clock clock_;
    BufferId proposedFor_ = 0;  // the document of the last guessFileType
};
