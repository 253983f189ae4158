// FoldStructDialog: the Fold Structures Editor window.
#include <windows.h>

#include "win/dialogs/FoldStructDialog.h"

#include <array>
#include <filesystem>
#include <utility>

#include "FoldStructIds.h"
#include "TavrelIds.h"
#include "editors/AppendRequest.h"
#include "win/framework/DPIManagerV2.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

using Model = FoldStructEditorModel;

namespace {

// The controls whose enabling follows the state, in the order of View::enabled.
constexpr std::array kEnabledControls = {
    IDC_FS_STRUCT_LIST,  IDC_FS_STRUCT_DOWN,  IDC_FS_STRUCT_UP,    IDC_FS_FILE_TYPE,    IDC_FS_AUTO_APPLY,
    IDC_FS_STRUCT_ACCEPT, IDC_FS_STRUCT_NEW,  IDC_FS_STRUCT_CLONE, IDC_FS_STRUCT_DELETE, IDC_FS_BLOCK_LIST,
    IDC_FS_BLOCK_DOWN,   IDC_FS_BLOCK_UP,     IDC_FS_HEADER,       IDC_FS_PRIORITY,     IDC_FS_RECURSIVE,
    IDC_FS_BLOCK_ACCEPT, IDC_FS_BLOCK_NEW,    IDC_FS_BLOCK_CLONE,  IDC_FS_BLOCK_DELETE, IDC_FS_EXPLICIT_LIST,
    IDC_FS_TERM_TYPE,    IDC_FS_TERM_ACCEPT,  IDC_FS_TERM_NEW,     IDC_FS_TERM_DELETE,  IDC_FS_CHECKS};
// New and Reset share a place: one of each pair is shown. In the order of View::visible.
constexpr std::array kPlacedControls = {IDC_FS_STRUCT_NEW, IDC_FS_STRUCT_RESET, IDC_FS_BLOCK_NEW,
                                        IDC_FS_BLOCK_RESET, IDC_FS_TERM_NEW,    IDC_FS_TERM_RESET};

const std::pair<int, const wchar_t*> kTips[] = {
    {IDC_FS_STRUCT_DOWN, L"Move down the selected Fold Structure"},
    {IDC_FS_STRUCT_UP, L"Move up the selected Fold Structure"},
    {IDC_FS_BLOCK_DOWN, L"Move down the selected Fold Block"},
    {IDC_FS_BLOCK_UP, L"Move up the selected Fold Block"},
};

// Keeps the order of the entries, so position i of the result belongs to entry i. viewOf relies on
// this when it sets a list beside the selected index of the same entries.
template <class Entry, class Label>
std::vector<std::wstring> labelsOf(const std::vector<Entry>& entries, Label label) {
    std::vector<std::wstring> list;
    for (const Entry& entry : entries) list.push_back(label(entry));
    return list;
}

}  // namespace

void FoldStructDialog::open() {
    // Shown already: brought to the front, with everything typed kept.
    if (hasWindow() && isShown()) {
        SetForegroundWindow(window_);
        return;
    }
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_FOLD_STRUCT)) return;
    services_.setOwner(window_);
    column_.attach(*this);
    setUpControls();
    rendered_.reset();
    apply(model_.open(hub_.documents().documentFileType()));
    presentWindow();
}

void FoldStructDialog::hide() {
    // The order of the tests matters: model_.close() is a real call that can refuse, and it is
    // reached only when the window exists and is shown. On a refusal the window stays open and the
    // exchange dialog is left alone.
    if (!hasWindow() || !isShown() || !model_.close()) return;
    show(false);
    // Other editors use the same exchange dialog, so it is hidden only while this window is its
    // current caller.
    if (exchange_.hasWindow() && exchange_.isShown() && exchange_.caller() == window_) exchange_.hide();
}

void FoldStructDialog::setUpControls() {
    if (setUp_) return;
    setUp_ = true;
    setUpInfoButton(window_, IDC_FS_README_BTN);
    for (const auto& [control, tip] : kTips) addTooltip(window_, control, L"", tip, false);
    const bool large = DPIManagerV2::windowDpi(window_) > 144;
    const std::pair<int, int> arrows[] = {{IDC_FS_STRUCT_UP, large ? IDB_MOVE_UP_200 : IDB_MOVE_UP},
                                          {IDC_FS_STRUCT_DOWN, large ? IDB_MOVE_DOWN_200 : IDB_MOVE_DOWN},
                                          {IDC_FS_BLOCK_UP, large ? IDB_MOVE_UP_200 : IDB_MOVE_UP},
                                          {IDC_FS_BLOCK_DOWN, large ? IDB_MOVE_DOWN_200 : IDB_MOVE_DOWN}};
    for (const auto& [control, bitmap] : arrows) {
        HANDLE image =
            LoadImageW(plugin::module(), MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
        if (image)
            SendDlgItemMessageW(window_, control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    }
    SendDlgItemMessageW(window_, IDC_FS_PRIORITY, EM_LIMITTEXT, 11, 0);
    // The longest value an INI line of the header's _Checks key holds.
    SendDlgItemMessageW(window_, IDC_FS_CHECKS, EM_LIMITTEXT, 32766, 0);
}

// The saved callback runs after the controls show the new state, and may be unset. Model calls
// that return Effects must be passed through here, or the window falls behind the model.
void FoldStructDialog::apply(const Model::Effects& effects) {
    render();
    if (effects.saved && onSaved_) onSaved_();
}

FoldStructDialog::View FoldStructDialog::viewOf(const Model::State& s) const {
    View v;
    v.structs = labelsOf(s.structs.entries, [](const FoldStruct& e) { return e.fileLabel; });
    v.fileTypes = labelsOf(s.fileTypes, [](const KeyedChoice& c) { return c.label; });
    v.blocks = labelsOf(s.blocks.entries, [](const FoldBlock& e) { return e.headerLabel; });
    v.recordTypes = labelsOf(s.recordTypes, [](const KeyedChoice& c) { return c.label; });
    v.implicit = s.implicitTerminators();
    v.terms = labelsOf(s.terms.entries, [](const EndRecord& e) { return e.label; });
    v.structSel = s.structs.selected;
    v.fileTypeSel = s.fileTypeIndex();
    v.blockSel = s.blocks.selected;
    v.headerSel = s.headerIndex();
    v.termSel = s.terms.selected;
    v.termTypeSel = s.termTypeIndex();
    v.autoApply = s.structs.edit.autoApply;
    v.recursive = s.blocks.hasSelection() && s.blocks.edit.recursive;
    v.priority = s.priorityText;
    v.checks = s.blocks.hasSelection() ? s.blocks.edit.checks : std::wstring();
    const bool blockControls = s.blockControlsEnabled();
    v.enabled = {s.structsEditable(),
                 s.structs.canMoveDown(),
                 s.structs.canMoveUp(),
                 s.structControlsEnabled(),
                 s.structControlsEnabled(),
                 s.structControlsEnabled(),
                 s.structNewEnabled(),
                 s.structCloneEnabled(),
                 s.structs.canDelete(),
                 s.blocksEditable(),
                 s.blocks.canMoveDown(),
                 s.blocks.canMoveUp(),
                 blockControls,
                 blockControls,
                 blockControls,
                 blockControls,
                 s.blockNewEnabled(),
                 s.blockCloneEnabled(),
                 s.blocks.canDelete(),
                 s.termsEditable(),
                 s.termControlsEnabled(),
                 s.termControlsEnabled(),
                 s.termNewEnabled(),
                 s.terms.canDelete(),
                 blockControls};
    v.visible = {s.structs.showsNew(), !s.structs.showsNew(), s.blocks.showsNew(),
                 !s.blocks.showsNew(),  s.terms.showsNew(),   !s.terms.showsNew()};
    v.structAccept = s.acceptCaption(Model::Pane::Structs);
    v.blockAccept = s.acceptCaption(Model::Pane::Blocks);
    v.termAccept = s.acceptCaption(Model::Pane::Terms);
    return v;
}

void FoldStructDialog::render() {
    if (!window_) return;
    const View now = viewOf(model_.state());
    const View* last = rendered_ ? &*rendered_ : nullptr;
    rendering_ = true;
    renderList(IDC_FS_STRUCT_LIST, now.structs, last ? &last->structs : nullptr, false);
    renderList(IDC_FS_FILE_TYPE, now.fileTypes, last ? &last->fileTypes : nullptr, true);
    renderList(IDC_FS_BLOCK_LIST, now.blocks, last ? &last->blocks : nullptr, false);
    renderList(IDC_FS_HEADER, now.recordTypes, last ? &last->recordTypes : nullptr, true);
    renderList(IDC_FS_TERM_TYPE, now.recordTypes, last ? &last->recordTypes : nullptr, true);
    renderList(IDC_FS_IMPLICIT_LIST, now.implicit, last ? &last->implicit : nullptr, false);
    renderList(IDC_FS_EXPLICIT_LIST, now.terms, last ? &last->terms : nullptr, false);
    // Selections are compared with the controls themselves: a refused click moved them.
    renderSelection(IDC_FS_STRUCT_LIST, now.structSel, false);
    renderSelection(IDC_FS_FILE_TYPE, now.fileTypeSel, true);
    renderSelection(IDC_FS_BLOCK_LIST, now.blockSel, false);
    renderSelection(IDC_FS_HEADER, now.headerSel, true);
    renderSelection(IDC_FS_EXPLICIT_LIST, now.termSel, false);
    renderSelection(IDC_FS_TERM_TYPE, now.termTypeSel, true);
    if (checked(IDC_FS_AUTO_APPLY) != now.autoApply)
        CheckDlgButton(window_, IDC_FS_AUTO_APPLY, now.autoApply ? BST_CHECKED : BST_UNCHECKED);
    if (checked(IDC_FS_RECURSIVE) != now.recursive)
        CheckDlgButton(window_, IDC_FS_RECURSIVE, now.recursive ? BST_CHECKED : BST_UNCHECKED);
    if (!last || last->priority != now.priority) SetDlgItemTextW(window_, IDC_FS_PRIORITY, now.priority.c_str());
    if (windowText(GetDlgItem(window_, IDC_FS_CHECKS)) != now.checks)
        SetDlgItemTextW(window_, IDC_FS_CHECKS, now.checks.c_str());
    for (std::size_t i = 0; i < kEnabledControls.size(); ++i) {
        if (!last || last->enabled[i] != now.enabled[i])
            EnableWindow(GetDlgItem(window_, kEnabledControls[i]), now.enabled[i] ? TRUE : FALSE);
    }
    for (std::size_t i = 0; i < kPlacedControls.size(); ++i) {
        if (!last || last->visible[i] != now.visible[i])
            ShowWindow(GetDlgItem(window_, kPlacedControls[i]), now.visible[i] ? SW_SHOW : SW_HIDE);
    }
    column_.render(model_.state().configClean(), model_.state().exchangeEnabled(), model_.state().session);
    renderCaption(IDC_FS_STRUCT_ACCEPT, now.structAccept, last ? &last->structAccept : nullptr);
    renderCaption(IDC_FS_BLOCK_ACCEPT, now.blockAccept, last ? &last->blockAccept : nullptr);
    renderCaption(IDC_FS_TERM_ACCEPT, now.termAccept, last ? &last->termAccept : nullptr);
    rendering_ = false;
    rendered_ = now;
}

void FoldStructDialog::renderList(int control, const std::vector<std::wstring>& now,
                                  const std::vector<std::wstring>* before, bool combo) {
    if (before && *before == now) return;
    fillList(GetDlgItem(window_, control), now, combo);
}

// Both control classes report -1 for no selection, and setting -1 clears it, so "nothing selected"
// needs no special case. If the model stays at 1 after a refused click on 3, the control answers 3
// and is set back to 1.
void FoldStructDialog::renderSelection(int control, int index, bool combo) {
    if (selectionOf(control, combo) == index) return;
    SendDlgItemMessageW(window_, control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FoldStructDialog::renderCaption(int control, const MarkedCaption& now, const MarkedCaption* before) {
    if (before && *before == now) return;
    SetDlgItemTextW(window_, control, now.text.c_str());
    // The font is set in both cases, so a caption that is no longer marked loses its bold face.
    setFontStyle(window_, control, now.bold ? FontKind::Bold : FontKind::Normal);
}

int FoldStructDialog::selectionOf(int control, bool combo) const {
    return static_cast<int>(SendDlgItemMessageW(window_, control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// A box in the indeterminate state counts as not checked.
bool FoldStructDialog::checked(int control) const { return IsDlgButtonChecked(window_, control) == BST_CHECKED; }

void FoldStructDialog::onPriorityChanged() {
    wchar_t text[32] = {};
    GetDlgItemTextW(window_, IDC_FS_PRIORITY, text, 32);
    if (!Model::priorityTextAllowed(text)) {
        // Putting the old text back raises EN_CHANGE again; with the flag set, handleMessage drops
        // it and this method is not entered a second time.
        rendering_ = true;
        SetDlgItemTextW(window_, IDC_FS_PRIORITY, model_.state().priorityText.c_str());
        rendering_ = false;
        services_.balloonTip(IDC_FS_PRIORITY, L"Unacceptable Character",
                             L"You can only type a number here, with a minus sign before it if it is negative.");
        return;
    }
    // Reached only with text that priorityTextAllowed has accepted, so a refused character never
    // gets into the model's priority text.
    apply(model_.typePriority(text));
}

// Runs after the button column has done its own part of the command; what remains here is the work
// that needs this editor's model.
void FoldStructDialog::onFileButton(const ConfigFileButtonColumn::Outcome& outcome) {
    using Button = ConfigFileButtons::Button;
    switch (outcome.button) {
        case Button::Save: {
            HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            const Model::Effects effects = model_.save();
            // The cursor is restored before apply, which may run the saved callback, so the wait
            // cursor covers the saving alone.
            SetCursor(previous);
            apply(effects);
            break;
        }
        case Button::Reload:
        case Button::LoadBackup:
            // The column has already carried out the load; its effects are handed over so that the
            // model can take up the result before the window is rendered.
            apply(model_.loaded(outcome.effects));
            break;
        case Button::Extract: {
            // The exchange dialog is shown; it gets the selected structure's text, or goes again.
            const std::wstring text = model_.extractText();
            if (text.empty()) {
                exchange_.hide();
            } else {
                // Has to follow the showing, which opens the exchange model with an empty text box
                // and would discard text set earlier.
                exchange_.setText(text);
            }
            break;
        }
        case Button::ViewBackupFolder:
        // Nothing to do yet for Append: the text arrives later as AppendRequest::kMessage, once
        // the user confirms it in the exchange dialog.
        case Button::Append:
            break;
    }
}

INT_PTR FoldStructDialog::onCommand(int control, int code) {
    if (const auto outcome = column_.command(control, services_, !model_.state().allClean())) {
        onFileButton(*outcome);
        return TRUE;
    }
    switch (control) {
        case IDC_FS_STRUCT_LIST:
            if (code == LBN_SELCHANGE) apply(model_.selectStruct(selectionOf(control, false)));
            return TRUE;
        case IDC_FS_FILE_TYPE:
            if (code == CBN_SELCHANGE) apply(model_.pickFileType(selectionOf(control, true)));
            return TRUE;
        case IDC_FS_AUTO_APPLY:
            apply(model_.setAutoApply(checked(control)));
            return TRUE;
        case IDC_FS_BLOCK_LIST:
            if (code == LBN_SELCHANGE) apply(model_.selectBlock(selectionOf(control, false)));
            return TRUE;
        case IDC_FS_HEADER:
            if (code == CBN_SELCHANGE) apply(model_.pickHeader(selectionOf(control, true)));
            return TRUE;
        case IDC_FS_PRIORITY:
            if (code == EN_CHANGE) onPriorityChanged();
            return TRUE;
        case IDC_FS_RECURSIVE:
            apply(model_.setRecursive(checked(control)));
            return TRUE;
        case IDC_FS_CHECKS:
            if (code == EN_CHANGE) apply(model_.typeChecks(windowText(GetDlgItem(window_, IDC_FS_CHECKS))));
            return TRUE;
        case IDC_FS_EXPLICIT_LIST:
            if (code == LBN_SELCHANGE) apply(model_.selectTerm(selectionOf(control, false)));
            return TRUE;
        case IDC_FS_TERM_TYPE:
            if (code == CBN_SELCHANGE) apply(model_.pickTermType(selectionOf(control, true)));
            return TRUE;
        case IDC_FS_STRUCT_ACCEPT: apply(model_.acceptStruct()); return TRUE;
        case IDC_FS_STRUCT_RESET: apply(model_.resetStruct()); return TRUE;
        case IDC_FS_STRUCT_NEW: apply(model_.newStruct()); return TRUE;
        case IDC_FS_STRUCT_CLONE: apply(model_.cloneStruct()); return TRUE;
        case IDC_FS_STRUCT_DELETE: apply(model_.deleteStruct()); return TRUE;
        case IDC_FS_STRUCT_DOWN: apply(model_.moveStruct(false)); return TRUE;
        case IDC_FS_STRUCT_UP: apply(model_.moveStruct(true)); return TRUE;
        case IDC_FS_BLOCK_ACCEPT: apply(model_.acceptBlock()); return TRUE;
        case IDC_FS_BLOCK_RESET: apply(model_.resetBlock()); return TRUE;
        case IDC_FS_BLOCK_NEW: apply(model_.newBlock()); return TRUE;
        case IDC_FS_BLOCK_CLONE: apply(model_.cloneBlock()); return TRUE;
        case IDC_FS_BLOCK_DELETE: apply(model_.deleteBlock()); return TRUE;
        case IDC_FS_BLOCK_DOWN: apply(model_.moveBlock(false)); return TRUE;
        case IDC_FS_BLOCK_UP: apply(model_.moveBlock(true)); return TRUE;
        case IDC_FS_TERM_ACCEPT: apply(model_.acceptTerm()); return TRUE;
        case IDC_FS_TERM_RESET: apply(model_.resetTerm()); return TRUE;
        case IDC_FS_TERM_NEW: apply(model_.newTerm()); return TRUE;
        case IDC_FS_TERM_DELETE: apply(model_.deleteTerm()); return TRUE;
        case IDC_FS_README_BTN:
            openDocumentationPage(window_, L"fold-structures-editor.html");
            return TRUE;
        case IDC_FS_CLOSE:
        case IDCANCEL:
            hide();
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR FoldStructDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case AppendRequest::kMessage: {
            const wchar_t* path = reinterpret_cast<const wchar_t*>(lParam);
            const auto effects = model_.appendFrom(path ? std::filesystem::path(path) : std::filesystem::path());
            apply(effects);
            answerAppend(window_, !effects.refused);
            return TRUE;
        }
        case WM_COMMAND:
            if (rendering_) return TRUE;  // the window filling its own controls
            return onCommand(LOWORD(wParam), HIWORD(wParam));
        default:
            return FALSE;
    }
}
