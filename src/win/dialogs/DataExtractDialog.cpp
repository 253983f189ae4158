// DataExtractDialog: the Data Extraction dialog window.
#include <windows.h>

#include "win/dialogs/DataExtractDialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "DataExtractIds.h"
#include "TavrelIds.h"
#include "config/ConfigStore.h"
#include "extraction/ExtractionRun.h"
#include "model/FileTypes.h"
#include "win/framework/DPIManagerV2.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

namespace {

using Model = DataExtractModel;
using Column = DataExtractModel::Column;
// Also the size of each block of row control ids: row r's control is the block's first id plus r,
// and the id arithmetic below depends on these blocks being consecutive.
constexpr int kRows = DataExtractModel::kRowsPerPage;

// One id serves every box because a subclass is identified by window, procedure and id together,
// and the boxes are different windows.
constexpr int kBoxSubclass = 1;

const std::pair<int, const wchar_t*> kButtonTips[] = {
    {IDC_EXT_PREVIOUS_PAGE, L"Previous Page\t[CTRL+Page Up]"},
    {IDC_EXT_NEXT_PAGE, L"Next Page\t[CTRL+Page Down]"},
    {IDC_EXT_ADD_PAGE, L"Add Page\t[CTRL+SHIFT+Insert]"},
    {IDC_EXT_DELETE_PAGE, L"Delete Page\t[CTRL+SHIFT+Delete]"},
    {IDC_EXT_MOVE_DOWN, L"Move down the selected Line Item\t[CTRL+Down Arrow]"},
    {IDC_EXT_MOVE_UP, L"Move up the selected Line Item\t[CTRL+Up Arrow]"},
};

// The buffer has one more place than the text for the terminating null that GetWindowTextW writes;
// the final resize cuts it off again. An empty control gives length 0, a one-character buffer and
// an empty result.
std::wstring controlText(HWND dialog, int control) {
    HWND item = GetDlgItem(dialog, control);
    const int length = GetWindowTextLengthW(item);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Emptying the list also drops the combo's selection, so a caller has to send CB_SETCURSEL after a
// refill even when the selected index is the same as before.
void fillCombo(HWND combo, const std::vector<std::wstring>& entries) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& entry : entries)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

// The "no template" entry takes index 0, which shifts the labels by one: with labels {A, B} the
// combo holds none = 0, A = 1, B = 2. Row::recordType is this combo index, not an index into
// recordTypeLabels.
std::vector<std::wstring> recordTypeEntries(const Model::State& state) {
    std::vector<std::wstring> entries{Model::kNoTemplate};
    const auto& labels = state.fileType.recordTypeLabels;
    entries.insert(entries.end(), labels.begin(), labels.end());
    return entries;
}

// Both plus keys count as Insert and both minus keys as Delete. A plain minus typed into a prefix
// therefore also arrives as Delete, and the model needs the modifier flags sent with it to tell
// typing from a command. Unlisted keys are still passed on, as Other.
Model::Key keyOf(WPARAM key) {
    switch (key) {
        case VK_PRIOR:
            return Model::Key::PageUp;
        case VK_NEXT:
            return Model::Key::PageDown;
        case VK_HOME:
            return Model::Key::Home;
        case VK_END:
            return Model::Key::End;
        case VK_UP:
            return Model::Key::Up;
        case VK_DOWN:
            return Model::Key::Down;
        case VK_INSERT:
        case VK_ADD:
        case VK_OEM_PLUS:
            return Model::Key::Insert;
        case VK_DELETE:
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
            return Model::Key::Delete;
        default:
            return Model::Key::Other;
    }
}

// The high bit means held down; the low bit is the toggle state and has to be masked out.
// GetKeyState answers for the moment the current message was generated, so the modifiers match the
// key being handled.
bool down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// --- opening ---

void DataExtractDialog::open() {
    if (hub_.documents().documentFileType().empty()) return;
    // Shown already: brought to the front, with everything typed kept.
    if (hasWindow() && isShown()) {
        SetForegroundWindow(window_);
        return;
    }
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_DATA_EXTRACT)) return;
    services_.setOwner(window_);
    setUpControls();
    presentWindow();
    rendered_.reset();
    apply(model_.open(fileTypeInfo()));
}

void DataExtractDialog::setUpControls() {
    if (setUp_) return;
    setUp_ = true;
    SendDlgItemMessageW(window_, IDC_EXT_TEMPLATE_NAME, EM_LIMITTEXT, 50, 0);
    for (int r = 0; r < kRows; ++r) {
        for (int control : {IDC_EXT_PREFIX + r, IDC_EXT_SUFFIX + r}) {
            SendDlgItemMessageW(window_, control, EM_LIMITTEXT, 260, 0);
            SetWindowSubclass(GetDlgItem(window_, control), &boxProcedure, kBoxSubclass,
                              reinterpret_cast<DWORD_PTR>(this));
        }
        addTooltip(window_, IDC_EXT_INSERT + r, L"", L"Insert Line Item\t[CTRL+Insert]", false);
        addTooltip(window_, IDC_EXT_DELETE + r, L"", L"Delete Line Item\t[CTRL+Delete]", false);
    }
    SetWindowSubclass(GetDlgItem(window_, IDC_EXT_TEMPLATE_NAME), &boxProcedure, kBoxSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
    for (const auto& [control, tip] : kButtonTips) addTooltip(window_, control, L"", tip, false);
    setUpInfoButton(window_, IDC_EXT_README_BTN);
    const bool large = DPIManagerV2::windowDpi(window_) > 144;
    std::vector<std::pair<int, int>> images = {{IDC_EXT_MOVE_UP, large ? IDB_MOVE_UP_200 : IDB_MOVE_UP},
                                               {IDC_EXT_MOVE_DOWN, large ? IDB_MOVE_DOWN_200 : IDB_MOVE_DOWN}};
    // The line-item buttons are bitmap buttons (their template says so); one bitmap each
    // for all rows, loaded once.
    HANDLE insert = LoadImageW(plugin::module(), MAKEINTRESOURCEW(large ? IDB_ROW_INSERT_200 : IDB_ROW_INSERT),
                               IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    HANDLE remove = LoadImageW(plugin::module(), MAKEINTRESOURCEW(large ? IDB_ROW_DELETE_200 : IDB_ROW_DELETE),
                               IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    for (int r = 0; r < kRows; ++r) {
        SendDlgItemMessageW(window_, IDC_EXT_INSERT + r, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(insert));
        SendDlgItemMessageW(window_, IDC_EXT_DELETE + r, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(remove));
    }
    for (const auto& [control, bitmap] : images) {
        HANDLE image =
            LoadImageW(plugin::module(), MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
        if (image)
            SendDlgItemMessageW(window_, control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    }
}

// Takes a fresh snapshot of the hub for the model. The two label lists grow together, so entry i
// of fieldLabels belongs to entry i of recordTypeLabels; adding to one without the other would
// show a record type with another's fields.
DataExtractModel::FileTypeInfo DataExtractDialog::fileTypeInfo() const {
    Model::FileTypeInfo info;
    info.fileType = hub_.documents().documentFileType();
    info.fileLabel = FileTypes::fileLabel(info.fileType);
    for (const RecordTypeInfo& recordType : hub_.loadedFileType().recordTypes) {
        info.recordTypeLabels.push_back(recordType.label);
        info.fieldLabels.push_back(recordType.fieldLabels);
    }
    // The hub's loaded file type can differ from the document's. The labels above come from the
    // loaded one, so this flag tells the model whether they belong to info.fileType.
    info.fieldsAvailable = hub_.loadedFileType().key == info.fileType;
    return info;
}

// --- effects and rendering ---

void DataExtractDialog::apply(const DataExtractModel::Effects& effects) {
    // The controls are brought up to date before the other effects run. Moving the focus sends a
    // focus notification straight back into onCommand, which calls apply again, so rendered_ must
    // already match the controls by then.
    render(model_.state());
    if (effects.beep) MessageBeep(MB_OK);
    if (effects.focus) focusCurrent();
    if (effects.extract) runExtraction(*effects.extract);
    if (effects.hide) show(false);
}

void DataExtractDialog::render(const DataExtractModel::State& state) {
    // The model can change before the first open, for instance through fileTypesSaved; there are
    // no controls to update then, and open renders in full later.
    if (!window_) return;
    // Setting an edit box's text sends EN_CHANGE at once, before the call returns. While this flag
    // is set, onCommand ignores it; otherwise the program's own writes would go to the model as
    // typing. CB_SETCURSEL sends no CBN_SELCHANGE, so the combos need no such guard.
    rendering_ = true;
    const Model::State* last = rendered_ ? &*rendered_ : nullptr;
    const bool newRecordTypes = !last || last->fileType.recordTypeLabels != state.fileType.recordTypeLabels;
    // Refilling clears the record-type selection in all rows. Dropping last makes the steps below
    // send the rows, the check boxes, the templates and the marker again.
    if (newRecordTypes) {
        const std::vector<std::wstring> entries = recordTypeEntries(state);
        for (int r = 0; r < kRows; ++r) fillCombo(GetDlgItem(window_, IDC_EXT_RECORD + r), entries);
        last = nullptr;  // every row again
    }
    for (int r = 0; r < kRows; ++r) renderRow(state, last, r);
    renderButtons(state);
    if (!last || last->trimSpaces != state.trimSpaces)
        CheckDlgButton(window_, IDC_EXT_TRIM, state.trimSpaces ? BST_CHECKED : BST_UNCHECKED);
    renderTemplates(state, last);
    if (!last || last->row != state.row) moveMarker(state.row);
    // Stored at the end because last points into rendered_ until here; an earlier assignment would
    // make the comparisons above see no difference.
    rendered_ = state;
    rendering_ = false;
}

void DataExtractDialog::renderRow(const DataExtractModel::State& state, const DataExtractModel::State* last,
                                  int r) {
    const Model::Row& row = state.rowItem(r);
    const Model::Row* before = last ? &last->rowItem(r) : nullptr;
    // A page change resends the whole row. It is also true when there is no last state, so before
    // is not null wherever a comparison reaches it.
    const bool pageChanged = !last || last->page != state.page;
    if (pageChanged)
        SetDlgItemInt(window_, IDC_EXT_ROW_NUMBER + r, static_cast<UINT>(state.page * kRows + r + 1), FALSE);
    // Pages and rows count from 0 but the shown number from 1: page 0, row 0 shows 1, and page 2,
    // row 0 shows 2 * kRows + 1.
    if (pageChanged || !before || before->prefix != row.prefix)
        SetDlgItemTextW(window_, IDC_EXT_PREFIX + r, row.prefix.c_str());
    if (pageChanged || !before || before->suffix != row.suffix)
        SetDlgItemTextW(window_, IDC_EXT_SUFFIX + r, row.suffix.c_str());
    if (pageChanged || !before || before->recordType != row.recordType)
        SendDlgItemMessageW(window_, IDC_EXT_RECORD + r, CB_SETCURSEL, static_cast<WPARAM>(row.recordType),
                            0);
    // The choice of fields can change although the field index does not, for instance when another
    // record type is picked and the field is 0 both times. The refill leaves the combo without a
    // selection, so the index is sent again in that case too.
    const std::vector<std::wstring> fields = state.fieldEntries(r);
    const bool refill = pageChanged || !last || last->fieldEntries(r) != fields;
    if (refill) fillCombo(GetDlgItem(window_, IDC_EXT_FIELD + r), fields);
    if (refill || !before || before->field != row.field)
        SendDlgItemMessageW(window_, IDC_EXT_FIELD + r, CB_SETCURSEL, static_cast<WPARAM>(row.field), 0);
    EnableWindow(GetDlgItem(window_, IDC_EXT_INSERT + r), state.insertEnabled(r));
}

void DataExtractDialog::renderButtons(const DataExtractModel::State& state) {
    const std::pair<int, bool> buttons[] = {
        {IDC_EXT_PREVIOUS_PAGE, state.previousPageEnabled()},
        {IDC_EXT_NEXT_PAGE, state.nextPageEnabled()},
        {IDC_EXT_ADD_PAGE, state.addPageEnabled()},
        {IDC_EXT_DELETE_PAGE, state.deletePageEnabled()},
        {IDC_EXT_MOVE_DOWN, state.moveDownEnabled()},
        {IDC_EXT_MOVE_UP, state.moveUpEnabled()},
        {IDC_EXT_SAVE_TEMPLATE, state.saveEnabled},
        {IDC_EXT_DELETE_TEMPLATE, state.deleteEnabled},
    };
    for (const auto& [control, enabled] : buttons) {
        HWND item = GetDlgItem(window_, control);
        // Compares with the button's actual state rather than the last rendered one, so it needs
        // no last state and leaves buttons that are already right untouched.
        if ((IsWindowEnabled(item) != FALSE) != enabled) EnableWindow(item, enabled);
    }
}

void DataExtractDialog::renderTemplates(const DataExtractModel::State& state,
                                        const DataExtractModel::State* last) {
    if (!last || last->onlyCurrentFileType != state.onlyCurrentFileType)
        CheckDlgButton(window_, IDC_EXT_ONLY_CURRENT,
                       state.onlyCurrentFileType ? BST_CHECKED : BST_UNCHECKED);
    const bool refill = !last || last->templateEntries != state.templateEntries;
    if (refill) fillCombo(GetDlgItem(window_, IDC_EXT_TEMPLATE_LIST), state.templateEntries);
    // refill is true when last is null, so the short-circuit keeps last from being dereferenced
    // here. Testing the selection first would break that.
    if (refill || last->templateSelected != state.templateSelected)
        SendDlgItemMessageW(window_, IDC_EXT_TEMPLATE_LIST, CB_SETCURSEL,
                            static_cast<WPARAM>(state.templateSelected), 0);
    if (!last || last->templateName != state.templateName)
        SetDlgItemTextW(window_, IDC_EXT_TEMPLATE_NAME, state.templateName.c_str());
}

// The marker stands one pixel right of and two pixels below the top of the row's delete button.
void DataExtractDialog::moveMarker(int row) {
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates, hence the mapping of both corners. A button whose mapped right edge is
    // 200 and top is 40 puts the marker at (201, 42).
    RECT button{};
    GetWindowRect(GetDlgItem(window_, IDC_EXT_DELETE + row), &button);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&button), 2);
    SetWindowPos(GetDlgItem(window_, IDC_EXT_MARKER), nullptr, button.right + 1, button.top + 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DataExtractDialog::focusCurrent() {
    const Model::State& state = model_.state();
    int first = IDC_EXT_PREFIX;
    switch (state.column) {
        case Column::Prefix:
            break;
        case Column::RecordType:
            first = IDC_EXT_RECORD;
            break;
        case Column::Field:
            first = IDC_EXT_FIELD;
            break;
        case Column::Suffix:
            first = IDC_EXT_SUFFIX;
            break;
    }
    // WM_NEXTDLGCTL, unlike a bare SetFocus, keeps the dialog's default-button handling in step
    // and selects an edit box's text. TRUE says that wParam is a window handle and not a
    // direction.
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window_, first + state.row)),
                 TRUE);
}

void DataExtractDialog::runExtraction(const std::vector<LineItem>& items) {
    HWND owner = window_;
    ::runExtraction(host_, hub_.documents(), hub_.loadedFileType(), items, model_.state().trimSpaces,
                    model_.state().fileType.fileType,
                    [owner](const std::wstring& caption, const std::wstring& text) {
                        MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
                    },
                    model_.state().unquote);
}

// --- events ---

void DataExtractDialog::onEditChanged(int control) {
    const std::wstring text = controlText(window_, control);
    if (control == IDC_EXT_TEMPLATE_NAME) {
        // The box already shows this text. Recording it first makes render find no difference;
        // writing it back would throw the caret to the start while the person types. If the model
        // settles on another text, the difference shows and the box is corrected.
        if (rendered_) rendered_->templateName = text;
        apply(model_.setTemplateName(text));
        return;
    }
    // onCommand lets just the prefix, suffix and name boxes through, so one comparison tells
    // prefix from suffix, provided the prefix ids lie below the suffix ids.
    const bool prefix = control < IDC_EXT_SUFFIX;
    const int r = control - (prefix ? IDC_EXT_PREFIX : IDC_EXT_SUFFIX);
    // The control already shows the text: the rendered copy takes it too, so it is not sent back.
    if (rendered_) {
        const std::size_t index = static_cast<std::size_t>(rendered_->page * kRows + r);
        // The item list may end before the row being typed in. On page 1, row 2 the index is kRows
        // + 2, and a shorter list grows with default rows up to that place.
        if (rendered_->items.size() <= index) rendered_->items.resize(index + 1);
        (prefix ? rendered_->items[index].prefix : rendered_->items[index].suffix) = text;
    }
    apply(prefix ? model_.setPrefix(r, text) : model_.setSuffix(r, text));
}

void DataExtractDialog::onFocus(int control) {
    const std::pair<int, Column> columns[] = {{IDC_EXT_PREFIX, Column::Prefix},
                                              {IDC_EXT_RECORD, Column::RecordType},
                                              {IDC_EXT_FIELD, Column::Field},
                                              {IDC_EXT_SUFFIX, Column::Suffix}};
    // Finds the block that holds the id: IDC_EXT_FIELD + 3 gives row 3 and Column::Field. An id
    // outside the four blocks changes nothing, which is why onCommand can use a wide range test
    // for focus.
    for (const auto& [first, column] : columns) {
        if (control >= first && control < first + kRows) apply(model_.focusRow(control - first, column));
    }
}

INT_PTR DataExtractDialog::onCommand(int control, int code, HWND from) {
    const bool inRows = control >= IDC_EXT_PREFIX && control < IDC_EXT_SUFFIX + kRows;
    if (inRows && (code == EN_SETFOCUS || code == CBN_SETFOCUS)) {
        onFocus(control);
        return TRUE;
    }
    if (((control >= IDC_EXT_PREFIX && control < IDC_EXT_PREFIX + kRows) ||
         (control >= IDC_EXT_SUFFIX && control < IDC_EXT_SUFFIX + kRows) ||
         control == IDC_EXT_TEMPLATE_NAME) &&
        code == EN_CHANGE) {
        // Handled either way; during a render the text came from the model and has nothing to tell
        // it.
        if (!rendering_) onEditChanged(control);
        return TRUE;
    }
    if (control >= IDC_EXT_RECORD && control < IDC_EXT_RECORD + kRows && code == CBN_SELCHANGE) {
        // At CBN_SELCHANGE the combo already has its new selection, and that index goes to the
        // model unchanged because index 0 means the same on both sides.
        apply(model_.setRecordType(control - IDC_EXT_RECORD,
                                   static_cast<int>(SendMessageW(from, CB_GETCURSEL, 0, 0))));
        return TRUE;
    }
    if (control >= IDC_EXT_FIELD && control < IDC_EXT_FIELD + kRows && code == CBN_SELCHANGE) {
        apply(model_.setField(control - IDC_EXT_FIELD,
                              static_cast<int>(SendMessageW(from, CB_GETCURSEL, 0, 0))));
        return TRUE;
    }
    if (control >= IDC_EXT_INSERT && control < IDC_EXT_INSERT + kRows) {
        apply(model_.insertAt(control - IDC_EXT_INSERT));
        return TRUE;
    }
    if (control >= IDC_EXT_DELETE && control < IDC_EXT_DELETE + kRows) {
        apply(model_.deleteAt(control - IDC_EXT_DELETE));
        return TRUE;
    }
    switch (control) {
        case IDC_EXT_PREVIOUS_PAGE:
            apply(model_.previousPage());
            return TRUE;
        case IDC_EXT_NEXT_PAGE:
            apply(model_.nextPage());
            return TRUE;
        case IDC_EXT_ADD_PAGE:
            apply(model_.addPage());
            return TRUE;
        case IDC_EXT_DELETE_PAGE:
            apply(model_.deletePage());
            return TRUE;
        case IDC_EXT_MOVE_DOWN:
            apply(model_.moveDown());
            return TRUE;
        case IDC_EXT_MOVE_UP:
            apply(model_.moveUp());
            return TRUE;
        case IDC_EXT_TRIM:
            apply(model_.setTrimSpaces(IsDlgButtonChecked(window_, IDC_EXT_TRIM) == BST_CHECKED));
            return TRUE;
        case IDC_EXT_ONLY_CURRENT:
            apply(model_.setOnlyCurrentFileType(IsDlgButtonChecked(window_, IDC_EXT_ONLY_CURRENT) ==
                                                BST_CHECKED));
            return TRUE;
        case IDC_EXT_TEMPLATE_LIST:
            // The combo sends other notifications as well, such as opening its list; these must
            // not load a template.
            if (code != CBN_SELCHANGE) return FALSE;
            apply(model_.selectTemplate(static_cast<int>(SendMessageW(from, CB_GETCURSEL, 0, 0))));
            return TRUE;
        case IDC_EXT_SAVE_TEMPLATE:
            apply(model_.saveTemplate());
            return TRUE;
        case IDC_EXT_NEW_TEMPLATE:
            apply(model_.newTemplate());
            return TRUE;
        case IDC_EXT_DELETE_TEMPLATE:
            apply(model_.deleteTemplate());
            return TRUE;
        case IDC_EXT_EXTRACT:
            apply(model_.extract());
            return TRUE;
        case IDC_EXT_README_BTN:
            openDocumentationPage(window_, L"data-extraction.html");
            return TRUE;
        case IDC_EXT_CLOSE:
        // The dialog manager turns Esc into IDCANCEL, so Esc and the close button take the same
        // path: the model's close decides, and the window goes when its effects ask for hiding.
        case IDCANCEL:
            hide();
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR DataExtractDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // TRUE leaves the first focus to the system. The controls are prepared by open, after
            // the window has been created.
            return TRUE;
        case WM_COMMAND:
            return onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // The link reports a mouse click and the Enter key as separate codes, and both have to
            // open the page.
            if (header->idFrom != IDC_EXT_KEYBOARD_LINK ||
                (header->code != NM_CLICK && header->code != NM_RETURN))
                return FALSE;
            openDocumentationPage(window_, L"keyboard-shortcuts.html");
            hide();
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// --- the subclassed boxes ---

bool DataExtractDialog::onBoxKey(int control, UINT message, WPARAM key) {
    if (message == WM_CHAR || message == WM_SYSCHAR) {
        const bool swallow = swallowChar_;
        swallowChar_ = false;
        return swallow;
    }
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
    // Comes before keyDown, since the model's commands work on its current row and that may not
    // yet be the row of this box.
    onFocus(control);  // the key acts on the box's row
    // A WM_SYSKEYDOWN counts as Alt being held. An empty result means the model has no use for the
    // key, and the box then handles it normally.
    const std::optional<Model::Effects> effects = model_.keyDown(
        {keyOf(key), down(VK_CONTROL), down(VK_SHIFT), message == WM_SYSKEYDOWN || down(VK_MENU)});
    if (!effects) return false;
    swallowChar_ = true;
    apply(*effects);
    return true;
}

// A refused input is taken from the box, and the effects the model filled in are applied. An
// accepted one goes on to the box, whose EN_CHANGE then brings the new name to the model through
// onEditChanged.
bool DataExtractDialog::onNameInput(UINT message, WPARAM character) {
    Model::Effects effects;
    if (message == WM_CHAR) {
        if (model_.acceptNameInput(std::wstring(1, static_cast<wchar_t>(character)), effects)) return false;
    } else if (message == WM_PASTE) {
        std::wstring text;
        // A paste is judged as a whole, so one refused text leaves the name unchanged rather than
        // partly pasted. When no clipboard text can be read, the box deals with the message
        // itself.
        if (!clipboardText(window_, text) || model_.acceptNameInput(text, effects)) return false;
    } else {
        return false;
    }
    apply(effects);
    return true;
}

LRESULT CALLBACK DataExtractDialog::boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR, DWORD_PTR self) {
    // An exception must not travel through the system code that calls this procedure. If one is
    // thrown, the message goes on to the box as if it had not been taken.
    try {
        auto* dialog = reinterpret_cast<DataExtractDialog*>(self);
        const int control = GetDlgCtrlID(box);
        const bool taken = control == IDC_EXT_TEMPLATE_NAME ? dialog->onNameInput(message, wParam)
                                                            : dialog->onBoxKey(control, message, wParam);
        // Returning without DefSubclassProc is what keeps the message from the box.
        if (taken) return 0;
    } catch (...) {
    }
    return DefSubclassProc(box, message, wParam, lParam);
}
