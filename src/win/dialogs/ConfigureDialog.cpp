// ConfigureDialog: the File Type Metadata Editor window.
#include <windows.h>

#include "win/dialogs/ConfigureDialog.h"

#include <commctrl.h>

#include <array>
#include <utility>

#include "ConfigureIds.h"
#include "TavrelIds.h"
#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "editors/AppendRequest.h"
#include "editors/DelimiterChoices.h"
#include "editors/QuoteChoices.h"
#include "editors/FieldLabelsText.h"
#include "editors/LineNumberFilter.h"
#include "model/FileTypes.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

namespace {

using State = FileTypeEditorModel::State;

// Parallel to kRegexEdits: position n in both arrays stands for form.lines[n] and form.regexes[n],
// so the two must keep the same order and length.
constexpr std::array<int, 3> kLineEdits = {IDC_FTE_ADFT_LINE_1, IDC_FTE_ADFT_LINE_2, IDC_FTE_ADFT_LINE_3};
constexpr std::array<int, 3> kRegexEdits = {IDC_FTE_ADFT_REGEX_1, IDC_FTE_ADFT_REGEX_2, IDC_FTE_ADFT_REGEX_3};
// The record-type options' check boxes and the form's flags they show.
constexpr std::pair<int, bool FileTypeEditorModel::RecordTypeForm::*> kRecordTypeOptions[] = {
    {IDC_FTE_LAST_FIELD_TO_END, &FileTypeEditorModel::RecordTypeForm::lastFieldToEnd},
    {IDC_FTE_STRICT_FIELDS, &FileTypeEditorModel::RecordTypeForm::strictFields},
    {IDC_FTE_CONTINUES_PREVIOUS, &FileTypeEditorModel::RecordTypeForm::continuesPrevious}};
// Windows tells subclasses apart by window, procedure and id together, so one id serves all the
// filtered edits.
constexpr UINT_PTR kFilterId = 9100;
constexpr const wchar_t* kDocumentationPage = L"file-type-editor.html";

// Gives the position in kLineEdits, or -1 for another control; onEditChange uses that to find out
// which form member an edit belongs to.
int lineIndex(int control) {
    for (std::size_t i = 0; i < kLineEdits.size(); ++i)
        if (kLineEdits[i] == control) return static_cast<int>(i);
    return -1;
}

int regexIndex(int control) {
    for (std::size_t i = 0; i < kRegexEdits.size(); ++i)
        if (kRegexEdits[i] == control) return static_cast<int>(i);
    return -1;
}

// Takes only the labels of the entries. The panes compare these to decide on a refill, so a change
// elsewhere in an entry leaves the list box alone.
template <class Entry>
std::vector<std::wstring> labels(const std::vector<Entry>& entries) {
    std::vector<std::wstring> result;
    for (const Entry& entry : entries) result.push_back(entry.label);
    return result;
}

// Puts the "use the file type's theme" entry before the themes, so theme i of the state stands at
// i + 1. Filling the list and reading its selection both go through here, which keeps their
// indexes in step.
std::vector<std::wstring> recordThemes(const std::vector<std::wstring>& themes) {
    std::vector<std::wstring> result{std::wstring(FileTypes::kUseFileTypeTheme)};
    result.insert(result.end(), themes.begin(), themes.end());
    return result;
}

}  // namespace

ConfigureDialog::ConfigureDialog(ViewerHub& hub, DialogOpener& dialogs, ConfigFiles& files,
                                 EximFileTypeDialog& exchange)
    : hub_(hub),
      dialogs_(dialogs),
      files_(files),
      exchange_(exchange),
      fileButtons_(ExchangeKind::FileTypes, IDC_FTE_SAVE, IDC_FTE_SOURCE_NOTE, exchange, files) {}

// A button does not take over the bitmap given to it with BM_SETIMAGE, so the two handles are
// released here.
ConfigureDialog::~ConfigureDialog() {
    if (upBitmap_) DeleteObject(upBitmap_);
    if (downBitmap_) DeleteObject(downBitmap_);
}

// Opens the editor on the current document's file type. The controls are set up and the state
// rendered before presentWindow, so the window appears filled. Either early return leaves it
// unopened, which openFromDocument has to check for.
void ConfigureDialog::open() {
    // Shown already: brought to the front, with everything typed kept.
    if (hasWindow() && isShown()) {
        SetForegroundWindow(window_);
        return;
    }
    // Comes before the two steps that can return early, so the model gets this call even when no
    // window opens.
    model_.closed();
    if (!files_.normalizeEncoding(ConfigFile::Viewer)) return;
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_FILE_TYPE_EDITOR)) return;
    // Messages can be owned by the editor only once its window exists, and the model's open below
    // may already need the services.
    services_.setOwner(window_);
    setUpControls();
    const std::string current = hub_.documents().documentFileType();
    // Without a file type the key is empty, and an empty label is passed instead of one derived
    // from it.
    const std::wstring label = current.empty() ? std::wstring() : FileTypes::fileLabel(current);
    apply(model_.open(current, label));
    presentWindow();
}

// Nothing proposed (no delimiter found) is said, and the editor is not opened for it.
void ConfigureDialog::openFromDocument() {
    // The guess is made before any window is touched, so a document without a proposal leaves the
    // editor as it was.
    const FileTypeGuess guess = hub_.guessFileType();
    if (!guess.found) {
        // Before the first opening there is no editor window to own the message, so the host's
        // window does; later the owner set by open() stays.
        if (!window_) services_.setOwner(plugin::hostWindow());
        tellNothingProposed(guess);
        return;
    }
    if (!window_ || !isShown()) open();
    // open() returns nothing and can give up, so its success is checked by looking at the window.
    // Without this the proposal would be added to an editor that nobody sees.
    if (!window_ || !isShown()) return;
    apply(model_.addProposed(guess.fileType));
    presentWindow();
}

// The button: the current document's proposal added to what the editor shows.
void ConfigureDialog::proposeFromDocument() {
    const FileTypeGuess guess = hub_.guessFileType();
    if (!guess.found) {
        tellNothingProposed(guess);
        return;
    }
    apply(model_.addProposed(guess.fileType));
}

void ConfigureDialog::tellNothingProposed(const FileTypeGuess& guess) {
    services_.message(kFromDocumentCaption,
                      L"No File Type is proposed for this document: " + utf8ToWide(guess.problem) + L".",
                      MessageIcon::Information);
}

// Runs once in this object's life: close() only hides the window, so limits, subclasses, images
// and tool tips last through later showings, and a second pass would load the bitmaps again.
void ConfigureDialog::setUpControls() {
    if (setUp_) return;
    setUp_ = true;
    SetDlgItemTextW(window_, IDC_FTE_RECORD_GROUP, L"File Type \u00BB Record Types");
    SetDlgItemTextW(window_, IDC_FTE_FIELD_GROUP, L"Record Type \u00BB Field Labels");
    for (int control : {IDC_FTE_FILE_LABEL, IDC_FTE_RECORD_END, IDC_FTE_RECORD_LABEL, IDC_FTE_STARTS_WITH,
                        IDC_FTE_REGEX_KEY})
        SendDlgItemMessageW(window_, control, EM_LIMITTEXT, FileTypeEditorModel::kEditLimit, 0);
    for (int control : kRegexEdits)
        SendDlgItemMessageW(window_, control, EM_LIMITTEXT, FileTypeEditorModel::kEditLimit, 0);
    for (int control : kLineEdits) {
        SendDlgItemMessageW(window_, control, EM_LIMITTEXT, LineNumberFilter::kMaxLength, 0);
        // The object's address travels as the subclass's reference data; the static
        // filterProcedure gets it back with each message.
        SetWindowSubclass(GetDlgItem(window_, control), filterProcedure, kFilterId,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    SendDlgItemMessageW(window_, IDC_FTE_FIELD_LABELS, EM_LIMITTEXT, FileTypeEditorModel::kFieldLabelsLimit,
                        0);
    SetWindowSubclass(GetDlgItem(window_, IDC_FTE_FIELD_LABELS), filterProcedure, kFilterId,
                      reinterpret_cast<DWORD_PTR>(this));

    // 144 DPI is 150 % of the standard 96, so 150 % still takes the normal arrows and 175 % (168
    // DPI) the large ones.
    const bool large = dpiManager_.dpi() > 144;
    upBitmap_ = static_cast<HBITMAP>(LoadImageW(plugin::module(),
                                                MAKEINTRESOURCEW(large ? IDB_MOVE_UP_200 : IDB_MOVE_UP),
                                                IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    downBitmap_ = static_cast<HBITMAP>(LoadImageW(plugin::module(),
                                                  MAKEINTRESOURCEW(large ? IDB_MOVE_DOWN_200 : IDB_MOVE_DOWN),
                                                  IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    const std::pair<int, const wchar_t*> arrows[] = {
        {IDC_FTE_FILE_TYPE_DOWN, L"Move down the selected File Type"},
        {IDC_FTE_FILE_TYPE_UP, L"Move up the selected File Type"},
        {IDC_FTE_RECORD_DOWN, L"Move down the selected Record Type"},
        {IDC_FTE_RECORD_UP, L"Move up the selected Record Type"}};
    for (const auto& [control, tip] : arrows) {
        // One bitmap serves both "up" buttons and the other both "down" buttons, so two handles
        // are enough for the four.
        const bool up = control == IDC_FTE_FILE_TYPE_UP || control == IDC_FTE_RECORD_UP;
        SendDlgItemMessageW(window_, control, BM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(up ? upBitmap_ : downBitmap_));
        addTooltip(window_, control, L"", tip, false);
    }
    setUpInfoButton(window_, IDC_FTE_README);
    const std::tuple<int, const wchar_t*, const wchar_t*> infos[] = {
        {IDC_FTE_ADFT_INFO, kAdftTipTitle, kAdftTip},
        {IDC_FTE_RECORD_THEME_INFO, kRecordThemeTipTitle, kRecordThemeTip}};
    for (const auto& [control, title, tip] : infos) {
        HWND tooltip = setUpInfoButton(window_, control);
        if (tooltip) SendMessageW(tooltip, TTM_DELTOOLW, 0, 0);
        HWND balloon = addTooltip(window_, control, title, tip, true);
        // The low word is the time in milliseconds: the balloon stays up for 30 seconds while the
        // pointer rests on the button.
        if (balloon) SendMessageW(balloon, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
    }
    setFontStyle(window_, IDC_FTE_ADFT_LABEL, FontKind::Underline);
    // Needs the window, and makes the column forget its last view, so the render that follows in
    // open() sends its whole state.
    fileButtons_.attach(*this);
}

// The model takes the new theme names even if the editor was never opened; only the rendering
// needs a window.
void ConfigureDialog::themesSaved(const std::map<std::wstring, std::wstring>& renames, bool pointed) {
    model_.themesSaved(renames, pointed);
    if (window_) render();
}

void ConfigureDialog::fieldTypeRenamed(const std::wstring& from, const std::wstring& to) {
    model_.fieldTypeRenamed(from, to);
    if (window_) render();
}

// The model decides first: when it refuses, nothing is hidden and the caller gets false. Only
// after its consent do the dependent dialogs go, then the window itself.
bool ConfigureDialog::close() {
    if (!model_.close()) return false;
    // The exchange dialog goes with the editor that opened it.
    if (exchange_.hasWindow() && exchange_.isShown() && exchange_.caller() == window_) exchange_.hide();
    // So does Define Field Types, which only this editor opens.
    dialogs_.hide(DialogKind::FieldTypes);
    // Hidden, not destroyed: setUp_ and everything setUpControls did remain valid for the next
    // open().
    show(false);
    return true;
}

// The way back from the model: each user action calls a model method and passes the resulting
// effects here. The window is rendered every time; the rest runs only after a save. An action that
// skipped this call would leave the controls showing the former state.
void ConfigureDialog::apply(const FileTypeEditorModel::Effects& effects) {
    render();
    if (!effects.saved) return;
    // The hub comes first, since it takes the new section names and reads the record types again.
    // proposedFileTypeSaved below visualizes with a key from the saved file, so it has to follow.
    hub_.fileTypesSaved(*effects.saved);
    for (const SavedObserver& observer : savedObservers_) observer(*effects.saved);
    if (effects.proposedSaved) hub_.proposedFileTypeSaved(*effects.proposedSaved);
}

// ---- Rendering

void ConfigureDialog::setText(int control, const std::wstring& value) {
    // Unchanged text is not written again, because setting an edit's text moves its caret to the
    // start. While the user types, the model hands back the same text, and this test keeps the
    // caret in place.
    if (text(control) != value) SetDlgItemTextW(window_, control, value.c_str());
}

std::wstring ConfigureDialog::text(int control) const {
    HWND item = GetDlgItem(window_, control);
    const int length = item ? GetWindowTextLengthW(item) : 0;
    // One character more than the length leaves room for the terminating null, which the resize
    // below cuts off again: 5 characters are read into a buffer of 6. A missing control gives
    // empty text.
    std::wstring value(static_cast<std::size_t>(length) + 1, L'\0');
    if (length > 0) GetWindowTextW(item, value.data(), length + 1);
    value.resize(static_cast<std::size_t>(length));
    return value;
}

void ConfigureDialog::setCaption(int control, const MarkedCaption& caption) {
    // The text alone decides whether anything is sent, so a caption's weight has to change
    // together with its text.
    if (text(control) == caption.text) return;
    SetDlgItemTextW(window_, control, caption.text.c_str());
    setFontStyle(window_, control, caption.bold ? FontKind::Bold : FontKind::Normal);
}

// Brings the controls in line with the model's state, using the state rendered last to avoid
// refilling lists. Does nothing before the window exists, so the first call sends everything.
void ConfigureDialog::render() {
    if (!window_) return;
    // Setting an edit's text sends EN_CHANGE at once, while this method is still running. The flag
    // makes onEditChange and onSelectionChange ignore such messages; without it, half-rendered
    // values would go back to the model as if typed.
    rendering_ = true;
    const State& state = model_.state();
    // Points into rendered_, so rendered_ may be replaced only after both panes have compared
    // against it.
    const State* last = rendered_ ? &*rendered_ : nullptr;
    renderFileTypePane(state, last);
    renderRecordTypePane(state, last);
    setText(IDC_FTE_FIELD_LABELS, state.fieldLabels);
    renderButtons(state);
    rendered_ = state;
    rendering_ = false;
}

// Has to run before renderRecordTypePane: it also fills the record theme list, whose selection
// that method sets afterwards.
void ConfigureDialog::renderFileTypePane(const State& state, const State* last) {
    HWND list = GetDlgItem(window_, IDC_FTE_FILE_TYPE_LIST);
    if (!last || labels(last->fileTypes.entries) != labels(state.fileTypes.entries))
        fillList(list, labels(state.fileTypes.entries));
    // Set on every render, since a refill loses the selection. LB_SETCURSEL sends no
    // LBN_SELCHANGE, and an index of -1 clears the selection.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(state.fileTypes.selected), 0);
    const auto& form = state.fileTypeForm;
    setText(IDC_FTE_FILE_LABEL, form.label);
    // The delimiter and quote lists: refilled when their number of entries changes.
    auto showChoices = [this](int control, const std::vector<std::wstring>& captions, int index) {
        HWND choices = GetDlgItem(window_, control);
        if (static_cast<int>(SendMessageW(choices, CB_GETCOUNT, 0, 0)) != static_cast<int>(captions.size()))
            fillList(choices, captions, true);
        SendMessageW(choices, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    };
    // Captions and index are both asked for with the form's present delimiter, so the index fits
    // the list just shown.
    showChoices(IDC_FTE_DELIMITER, DelimiterChoices::captions(form.delimiter),
                DelimiterChoices::indexOf(form.delimiter));
    showChoices(IDC_FTE_QUOTE, QuoteChoices::captions(form.quote), QuoteChoices::indexOf(form.quote));
    // Both theme lists come from the same names and are refilled together; the record list has one
    // entry more, at its head.
    if (!last || last->themes != state.themes) {
        fillList(GetDlgItem(window_, IDC_FTE_FILE_THEME), state.themes, true);
        fillList(GetDlgItem(window_, IDC_FTE_RECORD_THEME), recordThemes(state.themes), true);
    }
    SendDlgItemMessageW(window_, IDC_FTE_FILE_THEME, CB_SETCURSEL,
                        static_cast<WPARAM>(state.themeIndex(form.theme)), 0);
    setText(IDC_FTE_RECORD_END, form.recordEnd);
    for (std::size_t n = 0; n < kLineEdits.size(); ++n) {
        setText(kLineEdits[n], form.lines[n]);
        setText(kRegexEdits[n], form.regexes[n]);
    }
}

void ConfigureDialog::renderRecordTypePane(const State& state, const State* last) {
    HWND list = GetDlgItem(window_, IDC_FTE_RECORD_LIST);
    if (!last || labels(last->recordTypes.entries) != labels(state.recordTypes.entries))
        fillList(list, labels(state.recordTypes.entries));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(state.recordTypes.selected), 0);
    const auto& form = state.recordTypeForm;
    setText(IDC_FTE_RECORD_LABEL, form.label);
    setText(IDC_FTE_STARTS_WITH, form.startsWith);
    setText(IDC_FTE_REGEX_KEY, form.regexKey);
    // The index counts the extra first entry that recordThemes adds, unlike themeIndex for the
    // file type's list.
    SendDlgItemMessageW(window_, IDC_FTE_RECORD_THEME, CB_SETCURSEL,
                        static_cast<WPARAM>(state.recordThemeIndex(form.theme)), 0);
    // CheckDlgButton sends no BN_CLICKED, so showing an option does not come back as an edit.
    for (const auto& [control, option] : kRecordTypeOptions)
        CheckDlgButton(window_, control, form.*option ? BST_CHECKED : BST_UNCHECKED);
}

// Derives what is enabled and visible from the state alone and sends all of it on each render,
// without comparing. The rules themselves live in the model's lists; what is added here is how the
// panes depend on each other.
void ConfigureDialog::renderButtons(const State& state) {
    auto enable = [&](int control, bool on) {
        EnableWindow(GetDlgItem(window_, control), on ? TRUE : FALSE);
    };
    auto showControl = [&](int control, bool on) {
        ShowWindow(GetDlgItem(window_, control), on ? SW_SHOW : SW_HIDE);
    };
    const auto& fileTypes = state.fileTypes;
    const auto& recordTypes = state.recordTypes;
    enable(IDC_FTE_FILE_TYPE_LIST, fileTypes.editable());
    // New and Reset are shown in turn: showsNew() picks exactly one of them.
    showControl(IDC_FTE_FILE_NEW, fileTypes.showsNew());
    showControl(IDC_FTE_FILE_RESET, !fileTypes.showsNew());
    enable(IDC_FTE_FILE_NEW, fileTypes.editable());
    enable(IDC_FTE_FILE_CLONE, fileTypes.editable() && fileTypes.hasSelection());
    enable(IDC_FTE_FILE_DELETE, fileTypes.canDelete());
    enable(IDC_FTE_FILE_TYPE_UP, fileTypes.canMoveUp());
    enable(IDC_FTE_FILE_TYPE_DOWN, fileTypes.canMoveDown());
    enable(IDC_FTE_RECORD_LIST, recordTypes.editable());
    showControl(IDC_FTE_RECORD_NEW, recordTypes.showsNew());
    showControl(IDC_FTE_RECORD_RESET, !recordTypes.showsNew());
    // A new record type needs a file type to belong to, hence the test on the other list; a new
    // file type needs only an editable list.
    enable(IDC_FTE_RECORD_NEW, recordTypes.editable() && fileTypes.hasSelection());
    enable(IDC_FTE_RECORD_CLONE, recordTypes.editable() && recordTypes.hasSelection());
    enable(IDC_FTE_RECORD_DELETE, recordTypes.canDelete());
    enable(IDC_FTE_RECORD_UP, recordTypes.canMoveUp());
    enable(IDC_FTE_RECORD_DOWN, recordTypes.canMoveDown());
    // The number picks the pane: 0 file type, 1 record type, 2 field labels.
    setCaption(IDC_FTE_FILE_ACCEPT, state.acceptCaption(0));
    setCaption(IDC_FTE_RECORD_ACCEPT, state.acceptCaption(1));
    enable(IDC_FTE_FIELD_LABELS, state.fieldLabelsEnabled());
    enable(IDC_FTE_FIELD_ACCEPT, state.fieldLabelsEnabled());
    enable(IDC_FTE_FIELD_RESET, state.fieldLabelsEnabled());
    setCaption(IDC_FTE_FIELD_ACCEPT, state.acceptCaption(2));
    // Both clean flags are passed on, for the Save button's mark and for the enabling of the
    // exchange buttons.
    fileButtons_.render(state.configClean(), state.panesClean(), state.session);
}

// ---- Events

INT_PTR ConfigureDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // TRUE marks a message as handled. For WM_INITDIALOG it lets Windows set the initial focus.
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case AppendRequest::kMessage:
            // The exchange dialog's text, in a file that it removes once this returns.
            if (lParam) {
                // The pointer and the file are valid only during this message, so the model has to
                // read them before it returns. The result is shown first, and the sender then gets
                // true for an accepted text and false for a refused one; a null lParam gets no
                // answer.
                const auto effects = model_.append(reinterpret_cast<const wchar_t*>(lParam));
                apply(effects);
                answerAppend(window_, !effects.refused);
            }
            return TRUE;
        case WM_COMMAND:
            return onCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

// Sorts WM_COMMAND by notification code first, then by control. False means that the message is
// not handled here.
bool ConfigureDialog::onCommand(int control, int code) {
    if (code == EN_CHANGE) return onEditChange(control);
    // Both codes have the value 1, so onSelectionChange has to tell list boxes from combo boxes by
    // their control id.
    if (code == LBN_SELCHANGE || code == CBN_SELCHANGE) return onSelectionChange(control);
    // Typing in this box is passed on with each change; leaving it is a separate step in the
    // model, taken whether or not the text changed.
    if (code == EN_KILLFOCUS && control == IDC_FTE_REGEX_KEY) {
        apply(model_.regexKeyLostFocus());
        return true;
    }
    if (code != BN_CLICKED) return false;
    // Tried before the tables below; a control outside the column yields false and the search goes
    // on.
    if (onFileButton(control)) return true;
    for (const auto& [box, option] : kRecordTypeOptions) {
        if (control != box) continue;
        const bool checked = IsDlgButtonChecked(window_, box) == BST_CHECKED;
        // The member paired with the box in kRecordTypeOptions is written, so an option added to
        // that table is both shown and edited without further code.
        apply(model_.editRecordType([&](auto& form) { form.*option = checked; }));
        return true;
    }
    switch (control) {
        case IDC_FTE_FILE_TYPE_DOWN:
            // The argument is the direction: true moves up, false down.
            apply(model_.moveFileType(false));
            return true;
        case IDC_FTE_FILE_TYPE_UP:
            apply(model_.moveFileType(true));
            return true;
        case IDC_FTE_FILE_ACCEPT:
            apply(model_.acceptFileType());
            return true;
        case IDC_FTE_FILE_RESET:
            apply(model_.resetFileType());
            return true;
        case IDC_FTE_FILE_NEW:
            apply(model_.newFileType());
            return true;
        case IDC_FTE_FILE_CLONE:
            apply(model_.cloneFileType());
            return true;
        case IDC_FTE_FILE_DELETE:
            apply(model_.deleteFileType());
            return true;
        case IDC_FTE_RECORD_DOWN:
            apply(model_.moveRecordType(false));
            return true;
        case IDC_FTE_RECORD_UP:
            apply(model_.moveRecordType(true));
            return true;
        case IDC_FTE_RECORD_ACCEPT:
            apply(model_.acceptRecordType());
            return true;
        case IDC_FTE_RECORD_RESET:
            apply(model_.resetRecordType());
            return true;
        case IDC_FTE_RECORD_NEW:
            apply(model_.newRecordType());
            return true;
        case IDC_FTE_RECORD_CLONE:
            apply(model_.cloneRecordType());
            return true;
        case IDC_FTE_RECORD_DELETE:
            apply(model_.deleteRecordType());
            return true;
        case IDC_FTE_FIELD_ACCEPT:
            apply(model_.acceptFieldLabels());
            return true;
        case IDC_FTE_FIELD_RESET:
            apply(model_.resetFieldLabels());
            return true;
        case IDC_FTE_FIELD_TYPES:
            dialogs_.open(DialogKind::FieldTypes);
            return true;
        case IDC_FTE_FROM_DOCUMENT:
            proposeFromDocument();
            return true;
        case IDC_FTE_README:
        case IDC_FTE_ADFT_INFO:
        case IDC_FTE_RECORD_THEME_INFO:
            openDocumentationPage(window_, kDocumentationPage);
            return true;
        case IDC_FTE_CLOSE:
        case IDCANCEL:
            // Escape arrives as IDCANCEL and ends up here too. The message counts as handled even
            // when the model refuses and the window stays open.
            close();
            return true;
        default:
            return false;
    }
}

// Passes a changed edit on to the form member that it shows. Typing "12" into the first line edit
// arrives as "1", then "12"; lineIndex gives 0, and form.lines[0] takes each text in turn.
bool ConfigureDialog::onEditChange(int control) {
    if (rendering_) return true;
    const std::wstring value = text(control);
    // Asked for the two key boxes only: their text goes to the model just while the user is in the
    // box. A change without the focus is dropped but still reported as handled.
    const bool focused = GetFocus() == GetDlgItem(window_, control);
    if (const int n = lineIndex(control); n >= 0) {
        apply(model_.editFileType([&](auto& form) { form.lines[static_cast<std::size_t>(n)] = value; }));
    } else if (const int r = regexIndex(control); r >= 0) {
        apply(model_.editFileType([&](auto& form) { form.regexes[static_cast<std::size_t>(r)] = value; }));
    } else if (control == IDC_FTE_FILE_LABEL) {
        apply(model_.editFileType([&](auto& form) { form.label = value; }));
    } else if (control == IDC_FTE_RECORD_END) {
        apply(model_.editFileType([&](auto& form) { form.recordEnd = value; }));
    } else if (control == IDC_FTE_RECORD_LABEL) {
        apply(model_.editRecordType([&](auto& form) { form.label = value; }));
    } else if (control == IDC_FTE_STARTS_WITH) {
        if (focused) apply(model_.typeStartsWith(value));
    } else if (control == IDC_FTE_REGEX_KEY) {
        if (focused) apply(model_.typeRegexKey(value));
    } else if (control == IDC_FTE_FIELD_LABELS) {
        apply(model_.editFieldLabels(value));
    } else {
        return false;
    }
    return true;
}

bool ConfigureDialog::onSelectionChange(int control) {
    if (rendering_) return true;
    // Valid for the combo boxes only. The two list boxes understand LB_GETCURSEL instead and ask
    // for their index in their own cases.
    const int index = static_cast<int>(SendDlgItemMessageW(window_, control, CB_GETCURSEL, 0, 0));
    switch (control) {
        case IDC_FTE_FILE_TYPE_LIST:
            apply(model_.selectFileType(
                static_cast<int>(SendDlgItemMessageW(window_, control, LB_GETCURSEL, 0, 0))));
            return true;
        case IDC_FTE_RECORD_LIST:
            apply(model_.selectRecordType(
                static_cast<int>(SendDlgItemMessageW(window_, control, LB_GETCURSEL, 0, 0))));
            return true;
        case IDC_FTE_DELIMITER:
            apply(model_.pickDelimiter(index));
            return true;
        case IDC_FTE_QUOTE:
            apply(model_.pickQuote(index));
            return true;
        case IDC_FTE_FILE_THEME: {
            // The list was filled from state().themes in the same order, so the index fits
            // directly; -1, no selection, becomes an empty name.
            const std::wstring theme =
                index >= 0 ? model_.state().themes[static_cast<std::size_t>(index)] : L"";
            apply(model_.editFileType([&](auto& form) { form.theme = theme; }));
            return true;
        }
        case IDC_FTE_RECORD_THEME: {
            // Built again with the leading entry, as when the list was filled: index 0 gives the
            // "use the file type's theme" text, and index 3 gives themes[2].
            const auto themes = recordThemes(model_.state().themes);
            const std::wstring theme = index >= 0 ? themes[static_cast<std::size_t>(index)] : L"";
            apply(model_.editRecordType([&](auto& form) { form.theme = theme; }));
            return true;
        }
        default:
            return false;
    }
}

// The column of file buttons: saving and reloading are the model's own (they know what a save
// renames); loading a backup, the backup folder and the exchange dialog go through the shared
// column, which asks, chooses and checks.
bool ConfigureDialog::onFileButton(int control) {
    if (control == IDC_FTE_SAVE) {
        // The wait cursor also covers apply(), which after a save has the hub read the record
        // types again and visualize the document.
        HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
        apply(model_.save());
        SetCursor(previous);
        return true;
    }
    // Save and Reload both return before the shared column is asked, so its own reload step is not
    // used by this editor.
    if (control == IDC_FTE_RELOAD) {
        apply(model_.reload());
        return true;
    }
    const State& state = model_.state();
    // Changes count as unsaved if they were accepted but not written to the file, or if they are
    // still only typed in a pane; either is enough.
    auto outcome = fileButtons_.command(control, services_, !state.configClean() || !state.panesClean());
    // Nothing comes back for a control outside the six buttons, which sends onCommand on to its
    // other cases.
    if (!outcome) return false;
    // The column has chosen the backup by now; its model names the file, and the editor's model
    // loads it only when the column asks for a reload.
    if (outcome->button == ConfigFileButtons::Button::LoadBackup && outcome->effects.reload)
        apply(model_.loadBackup(fileButtons_.model().sourceFile()));
    // Runs after the column has handled the click, so the exchange dialog is already up when the
    // text is set or the dialog hidden.
    if (outcome->button == ConfigFileButtons::Button::Extract) extract();
    return true;
}

// The selected file type's text into the exchange dialog; a file type that cannot be written
// (an invalid regex, reported) hides the dialog again.
void ConfigureDialog::extract() {
    // Without a selection there is no text to give, and the exchange dialog is left as the column
    // showed it.
    if (!model_.state().fileTypes.hasSelection()) return;
    auto text = model_.extractText();
    if (text)
        exchange_.setText(utf8ToWide(*text));
    else
        exchange_.hide();
}

// ---- Input filters

LRESULT CALLBACK ConfigureDialog::filterProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                                  UINT_PTR, DWORD_PTR data) {
    auto* dialog = reinterpret_cast<ConfigureDialog*>(data);
    const int control = GetDlgCtrlID(edit);
    if (control == IDC_FTE_FIELD_LABELS) {
        if (message == WM_CHAR && wParam == L',')
            dialog->services_.balloonTip(control, FieldLabelsText::kCommaTitle, FieldLabelsText::kCommaText);
    } else if ((message == WM_CHAR || message == WM_PASTE) &&
               !dialog->filterLineNumber(edit, message, wParam)) {
        dialog->services_.balloonTip(control, LineNumberFilter::kTitle, LineNumberFilter::kText);
        // Returning without DefSubclassProc keeps the input from the edit: its text stays as it
        // was and no EN_CHANGE follows.
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Judges the input together with the text it would change. Typed or pasted text replaces the
// selection, so its bounds are needed: with "12" and the "1" selected, typing "3" would leave
// "32".
bool ConfigureDialog::filterLineNumber(HWND edit, UINT message, WPARAM wParam) {
    DWORD start = 0;
    DWORD end = 0;
    // The bounds are taken through the pointers because the message's return value packs each of
    // them into 16 bits.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring current = text(GetDlgCtrlID(edit));
    if (message == WM_CHAR)
        return LineNumberFilter::allowsChar(current, static_cast<int>(start), static_cast<int>(end),
                                            static_cast<wchar_t>(wParam));
    std::wstring pasted;
    // A clipboard without readable text refuses the paste, and the caller then shows the same
    // balloon as for unsuitable text.
    return clipboardText(window_, pasted) &&
           LineNumberFilter::allowsPaste(current, static_cast<int>(start), static_cast<int>(end), pasted);
}
