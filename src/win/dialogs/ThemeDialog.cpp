// ThemeDialog: the Viewer Theme Editor window.
#include <windows.h>

#include "win/dialogs/ThemeDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "StyleDefIds.h"
#include "ThemeIds.h"
#include "TavrelIds.h"
#include "config/TextConvert.h"
#include "editors/AppendRequest.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/PluginContext.h"

namespace {

using Model = ThemeEditorModel;
// Edits themes and the styles inside them through a model that open() makes anew for each showing.
// Control events enter by handleMessage() and onCommand(), become model commands, and their
// effects go through apply(): the style group first, then render(), then the follow-up of a save.
// render() works from the differences to rendered_ and raises rendering_ so that text it sets is
// not taken for typing. The style list scrolls by itself, so a subclass procedure watches it and
// followStyleList() reports its top row to the model, from which the swatches beside the list are
// drawn.
constexpr int kRows = Model::kSwatchRows;
constexpr UINT_PTR kStyleListSubclass = 1;

std::vector<std::wstring> themeLabels(const Model::State& state) {
    // renderLists() compares these labels to decide whether the theme list has to be filled again.
    std::vector<std::wstring> labels;
    for (const auto& theme : state.themes.entries) labels.push_back(theme.label);
    return labels;
}

}  // namespace

ThemeDialog::ThemeDialog(Host& host, ViewerHub& hub, ConfigFiles& files, EximFileTypeDialog& exchange)
    : host_(host),
      hub_(hub),
      files_(files),
      exchange_(exchange),
      column_(ExchangeKind::Themes, IDC_THEME_SAVE, IDC_THEME_SOURCE_NOTE, exchange, files) {}

ThemeDialog::~ThemeDialog() {
    // The procedure holds a pointer to this object, and the base class is destroyed after this
    // body, so later messages to the list must not reach it.
    if (window_) RemoveWindowSubclass(GetDlgItem(window_, IDC_THEME_STYLE_LIST), styleListProcedure, kStyleListSubclass);
    for (HBRUSH brush : brushes_)
        if (brush) DeleteObject(brush);
}

// --- opening and closing ---

void ThemeDialog::open() {
    if (hasWindow() && isShown()) {
        SetForegroundWindow(window_);
        return;
    }
    if (!files_.normalizeEncoding(ConfigFile::Themes)) return;
    if (!openWindow(plugin::module(), plugin::hostWindow(), IDD_THEME_EDITOR)) return;
    services_.setOwner(window_);
    setUpOnce();
    StyleDefComponent::attach(window_, host_);
    column_.attach(*this);
    rendered_.reset();
    const StyleValue hostDefault{static_cast<int>(host_.defaultBackgroundColour()),
                                 static_cast<int>(host_.defaultForegroundColour()), 0, 0};
    model_.emplace(services_, files_, hostDefault);
    apply(model_->open());
    presentWindow();
    SetFocus(GetDlgItem(window_, IDC_THEME_LIST));
}

// True means the window is hidden now, or was not open. False means the model refused to close,
// and the window stays with its edits.
bool ThemeDialog::requestClose() {
    if (!hasWindow() || !isShown()) return true;
    if (model_ && !model_->close()) return false;
    show(false);
    // The exchange dialog is shared, so it is hidden only when this window was the one that called
    // it up.
    if (exchange_.hasWindow() && exchange_.isShown() && exchange_.caller() == window_) exchange_.hide();
    return true;
}

void ThemeDialog::setUpOnce() {
    // The window is hidden and shown again, not rebuilt, so tips, images and the subclass are
    // installed a single time.
    if (setUp_) return;
    setUp_ = true;
    SetDlgItemTextW(window_, IDC_THEME_STYLES_GROUP, L"Theme \u00BB Styles");
    SendDlgItemMessageW(window_, IDC_THEME_LABEL_EDIT, EM_LIMITTEXT, Model::kLabelLimit, 0);
    SetWindowSubclass(GetDlgItem(window_, IDC_THEME_STYLE_LIST), styleListProcedure, kStyleListSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
    setUpInfoButton(window_, IDC_THEME_INFO);
    // 96 DPI is 100 %, so 144 is 150 %. A screen at exactly 150 % still gets the small arrows, one
    // at 192 (200 %) the large ones.
    const bool large = DPIManagerV2::windowDpi(window_) > 144;
    const std::pair<int, int> arrows[] = {{IDC_THEME_DOWN, large ? IDB_MOVE_DOWN_200 : IDB_MOVE_DOWN},
                                          {IDC_THEME_UP, large ? IDB_MOVE_UP_200 : IDB_MOVE_UP},
                                          {IDC_THEME_STYLE_DOWN, large ? IDB_MOVE_DOWN_200 : IDB_MOVE_DOWN},
                                          {IDC_THEME_STYLE_UP, large ? IDB_MOVE_UP_200 : IDB_MOVE_UP}};
    for (const auto& [control, bitmap] : arrows) {
        HANDLE image = LoadImageW(plugin::module(), MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
        if (image) SendDlgItemMessageW(window_, control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    }
    const std::pair<int, const wchar_t*> tips[] = {{IDC_THEME_DOWN, L"Move down the selected Theme"},
                                                   {IDC_THEME_UP, L"Move up the selected Theme"},
                                                   {IDC_THEME_STYLE_DOWN, L"Move down the selected Style"},
                                                   {IDC_THEME_STYLE_UP, L"Move up the selected Style"}};
    for (const auto& [control, tip] : tips) addTooltip(window_, control, L"", tip, false);
    placeSwatches();
}

// Each swatch row beside one row of the style list: the list's item height and client top
// decide, whatever the font and the screen's DPI.
void ThemeDialog::placeSwatches() {
    HWND list = GetDlgItem(window_, IDC_THEME_STYLE_LIST);
    const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    if (itemHeight <= 0) return;
    RECT client{};
    GetClientRect(list, &client);
    POINT origin{0, 0};
    // Takes the top of the list's client area, inside its border, into the dialog's coordinates.
    MapWindowPoints(list, window_, &origin, 1);
    for (int row = 0; row < kRows; ++row) {
        for (int first : {IDC_THEME_BACK_SWATCH, IDC_THEME_FORE_SWATCH}) {
            // The controls of a column have consecutive ids, so the row is added to the first one.
            HWND swatch = GetDlgItem(window_, first + row);
            RECT rect{};
            GetWindowRect(swatch, &rect);
            // A null source window means screen coordinates; the two points are the corners of the
            // rectangle. Left edge and width are kept, and the row decides the rest.
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
            // One pixel stays free above and below. With the list's top at 40 and items 16 high,
            // row 2 starts at 40 + 32 + 1 = 73 and is 14 high, so it ends at 87 and the next one
            // starts at 89.
            SetWindowPos(swatch, nullptr, rect.left, origin.y + row * itemHeight + 1, rect.right - rect.left,
                         itemHeight - 2, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// --- rendering ---

void ThemeDialog::apply(const Model::Effects& effects) {
    // Without a style in the effects the group keeps what the person has entered there.
    if (effects.showStyle) StyleDefComponent::showStyle(*effects.showStyle);
    render();
    if (effects.saved) afterSave(effects);
}

std::wstring ThemeDialog::labelText() const { return windowText(GetDlgItem(window_, IDC_THEME_LABEL_EDIT)); }

void ThemeDialog::render() {
    if (!window_ || !model_) return;
    rendering_ = true;
    const Model::State& state = model_->state();
    const Model::State* last = rendered_ ? &*rendered_ : nullptr;
    renderLists(state, last);
    if (labelText() != state.theme().label) SetDlgItemTextW(window_, IDC_THEME_LABEL_EDIT, state.theme().label.c_str());
    renderButtons(state);
    column_.render(state.configClean(), state.panesClean(), state.session);
    renderSwatches(state);
    rendered_ = state;
    rendering_ = false;
}

void ThemeDialog::renderLists(const Model::State& state, const Model::State* last) {
    HWND themes = GetDlgItem(window_, IDC_THEME_LIST);
    if (!last || themeLabels(*last) != themeLabels(state)) fillList(themes, themeLabels(state));
    // Filling the list drops its selection. When a theme is renamed in place the index stays the
    // same but the labels differ, so the selection is sent again for that case too.
    if (!last || last->themes.selected != state.themes.selected || themeLabels(*last) != themeLabels(state))
        SendMessageW(themes, LB_SETCURSEL, static_cast<WPARAM>(state.themes.selected), 0);
    HWND styles = GetDlgItem(window_, IDC_THEME_STYLE_LIST);
    const bool rebuilt = !last || last->styleCaptions != state.styleCaptions;
    if (rebuilt) fillList(styles, state.styleCaptions);
    // Selecting a row can scroll the list to bring it into view. The top row is therefore read
    // back, and the model learns of a move before renderSwatches() asks which styles to show.
    if (rebuilt || last->style != state.style) {
        SendMessageW(styles, LB_SETCURSEL, static_cast<WPARAM>(state.style), 0);
        const int top = static_cast<int>(SendMessageW(styles, LB_GETTOPINDEX, 0, 0));
        if (top != state.topIndex) model_->scrolled(top);
    }
}

void ThemeDialog::renderButtons(const Model::State& state) {
    const auto enable = [this](int control, bool on) {
        HWND button = GetDlgItem(window_, control);
        // Asks the control for its present state, so a button that is already right is not
        // redrawn.
        if (button && (IsWindowEnabled(button) != FALSE) != on) EnableWindow(button, on);
    };
    enable(IDC_THEME_LIST, state.themeListEnabled());
    enable(IDC_THEME_NEW, state.themeNewEnabled());
    enable(IDC_THEME_CLONE, state.themeCloneEnabled());
    enable(IDC_THEME_DELETE, state.themeDeleteEnabled());
    enable(IDC_THEME_UP, state.themeMoveUpEnabled());
    enable(IDC_THEME_DOWN, state.themeMoveDownEnabled());
    enable(IDC_THEME_ACCEPT, !state.themeLabelClean());
    enable(IDC_THEME_RESET, !state.themeLabelClean());
    // New and Reset take turns: showsNew() decides, and exactly one of the two is shown.
    ShowWindow(GetDlgItem(window_, IDC_THEME_NEW), state.themes.showsNew() ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window_, IDC_THEME_RESET), state.themes.showsNew() ? SW_HIDE : SW_SHOW);
    enable(IDC_THEME_STYLE_LIST, state.styleListEnabled());
    enable(IDC_THEME_STYLE_NEW, state.styleNewEnabled());
    enable(IDC_THEME_STYLE_CLONE, state.styleCloneEnabled());
    enable(IDC_THEME_STYLE_DELETE, state.styleDeleteEnabled());
    enable(IDC_THEME_STYLE_UP, state.styleMoveUpEnabled());
    enable(IDC_THEME_STYLE_DOWN, state.styleMoveDownEnabled());
    enable(IDC_THEME_STYLE_ACCEPT, !state.styleClean);
    enable(IDC_THEME_STYLE_RESET, !state.styleClean);
    const std::pair<int, MarkedCaption> captions[] = {{IDC_THEME_ACCEPT, state.themeAcceptCaption()},
                                                      {IDC_THEME_STYLE_ACCEPT, state.styleAcceptCaption()}};
    for (const auto& [control, caption] : captions) {
        // Text and weight change together: the font is set only when the caption's text differs
        // from the one on the button.
        if (windowText(GetDlgItem(window_, control)) == caption.text) continue;
        SetDlgItemTextW(window_, control, caption.text.c_str());
        setFontStyle(window_, control, caption.bold ? FontKind::Bold : FontKind::Normal);
    }
}

void ThemeDialog::renderSwatches(const Model::State& state) {
    const auto rows = state.swatches();
    // The empty value is a placeholder for the first rendering; the test of rendered_ below comes
    // before any use of it.
    const auto before = rendered_ ? rendered_->swatches() : decltype(rows){};
    HWND list = GetDlgItem(window_, IDC_THEME_STYLE_LIST);
    RECT client{};
    GetClientRect(list, &client);
    // At least 1, so that a list answering 0 or an error does not lead to a division by zero.
    const int itemHeight = std::max(1, static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)));
    // Whole rows only: a client height of 200 with items 16 high gives 12, and the cut-off
    // thirteenth row gets no swatch.
    const int visibleRows = (client.bottom - client.top) / itemHeight;
    for (int row = 0; row < kRows; ++row) {
        const auto& now = rows[static_cast<std::size_t>(row)];
        const bool visible = now.visible && row < visibleRows;
        for (int first : {IDC_THEME_BACK_SWATCH, IDC_THEME_FORE_SWATCH}) {
            HWND swatch = GetDlgItem(window_, first + row);
            // SW_SHOWNA shows the swatch without activating it.
            if ((IsWindowVisible(swatch) != FALSE) != visible) ShowWindow(swatch, visible ? SW_SHOWNA : SW_HIDE);
            // A swatch that stays visible must be invalidated when its style changes, for instance
            // after scrolling, as nothing else would repaint it.
            if (visible && (!rendered_ || before[static_cast<std::size_t>(row)] != now))
                InvalidateRect(swatch, nullptr, TRUE);
        }
    }
}

HBRUSH ThemeDialog::swatchBrush(HDC dc, int control) {
    // The back swatches have the lower ids. The third fore swatch gives row 2 and brush slot kRows
    // + 2, the third back swatch row 2 and slot 2.
    const bool back = control < IDC_THEME_FORE_SWATCH;
    const int row = control - (back ? IDC_THEME_BACK_SWATCH : IDC_THEME_FORE_SWATCH);
    // An id lying between the two columns gives a row of kRows or more and is refused here.
    if (!model_ || row < 0 || row >= kRows) return nullptr;
    const auto rows = model_->state().swatches();
    const StyleValue& style = rows[static_cast<std::size_t>(row)].style;
    // Keeps the 24 colour bits, since a plain RGB COLORREF has a zero high byte.
    const COLORREF colour = static_cast<COLORREF>((back ? style.back : style.fore) & 0xFFFFFF);
    const std::size_t slot = static_cast<std::size_t>(back ? row : kRows + row);
    // Windows uses the brush after this call returns, so each swatch keeps its own until its next
    // paint, and the destructor frees the last ones.
    if (brushes_[slot]) DeleteObject(brushes_[slot]);
    brushes_[slot] = CreateSolidBrush(colour);
    SetBkColor(dc, colour);
    return brushes_[slot];
}

// --- the style list's scrolling ---

void ThemeDialog::followStyleList() {
    if (!model_) return;
    const int top = static_cast<int>(SendDlgItemMessageW(window_, IDC_THEME_STYLE_LIST, LB_GETTOPINDEX, 0, 0));
    // Most watched messages leave the top row where it is. This test also ends the recursion:
    // apply() may select a row in the list, and that message leads back here.
    if (top == model_->state().topIndex) return;
    apply(model_->scrolled(top));
}

LRESULT CALLBACK ThemeDialog::styleListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR self) {
    // The list handles the message first, so that followStyleList() reads the top row after the
    // scrolling and not before it.
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    switch (message) {
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
        case LB_SETTOPINDEX:
        case LB_SETCURSEL:
            reinterpret_cast<ThemeDialog*>(self)->followStyleList();
            break;
        default:
            break;
    }
    return result;
}

// --- commands ---

void ThemeDialog::afterSave(const Model::Effects& effects) {
    for (const SavedObserver& observer : savedObservers_) observer(effects.renames, effects.viewerSaved);
    // Open documents drawn with a renamed theme take its new name.
    auto& documents = hub_.documents();
    for (const auto& [old, now] : effects.renames) documents.renameTheme(wideToUtf8(old), wideToUtf8(now));
    hub_.refreshFileTypeList();
    hub_.refreshThemeList();
    // The current document is drawn again with the saved colours.
    if (!documents.documentTheme().empty() && hub_.loadDocumentThemes() > 0) hub_.refreshView();
}

void ThemeDialog::onFileButton(const ConfigFileButtonColumn::Outcome& outcome) {
    using Button = ConfigFileButtons::Button;
    switch (outcome.button) {
        case Button::Save: {
            HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            apply(model_->save(column_.model(), StyleDefComponent::style()));
            SetCursor(previous);
            break;
        }
        case Button::Reload:
        case Button::LoadBackup:
            if (!outcome.effects.reload) break;
            rendered_.reset();
            apply(outcome.effects.markUnsaved ? model_->loadBackup(column_.model().sourceFile()) : model_->reload());
            render();
            break;
        case Button::Extract:
            exchange_.setText(model_->extractText());
            break;
        case Button::ViewBackupFolder:
        case Button::Append:
            break;
    }
}

bool ThemeDialog::onCommand(int control, int code, WPARAM wParam) {
    if (control >= IDC_STYLE_DEF_GROUP && control <= IDC_STYLE_DEF_SAMPLE) {
        if (!command(wParam)) return false;
        // The model is told of the first edit only. Once it counts the style as changed, further
        // edits stay in the group until the style is accepted, reset or saved.
        if (!StyleDefComponent::styleClean() && model_->state().styleClean) apply(model_->styleEdited());
        return true;
    }
    // The file buttons answer for their own ids; for any other control the result is empty and the
    // search goes on.
    if (auto outcome = column_.command(control, services_, model_->unsaved())) {
        onFileButton(*outcome);
        return true;
    }
    if (control >= IDC_THEME_BACK_SWATCH && control < IDC_THEME_FORE_SWATCH + kRows) {
        if (code != STN_CLICKED) return false;
        // Both swatches of a row lead to the same style. If the columns were 20 ids apart, the
        // third fore swatch would give 22 % 20 = 2, just as the third back swatch gives 2.
        const int row = (control - IDC_THEME_BACK_SWATCH) % (IDC_THEME_FORE_SWATCH - IDC_THEME_BACK_SWATCH);
        apply(model_->clickSwatch(row));
        return true;
    }
    auto& m = *model_;
    switch (control) {
        case IDC_THEME_LIST:
            if (code != LBN_SELCHANGE) return false;
            apply(m.selectTheme(static_cast<int>(SendDlgItemMessageW(window_, control, LB_GETCURSEL, 0, 0))));
            // The list has already moved its highlight. If the model kept the old theme, render()
            // sees no change and sends nothing, so the selection is put back here.
            if (m.state().themes.selected >= 0)
                SendDlgItemMessageW(window_, control, LB_SETCURSEL, static_cast<WPARAM>(m.state().themes.selected), 0);
            return true;
        case IDC_THEME_LABEL_EDIT:
            // Text set by render() raises EN_CHANGE too and must not count as a typed label.
            if (code != EN_CHANGE || rendering_) return false;
            apply(m.typeLabel(labelText()));
            return true;
        case IDC_THEME_ACCEPT:
            apply(m.acceptTheme());
            return true;
        case IDC_THEME_RESET:
            apply(m.resetTheme());
            return true;
        case IDC_THEME_NEW:
            apply(m.newTheme());
            SetFocus(GetDlgItem(window_, IDC_THEME_LABEL_EDIT));
            return true;
        case IDC_THEME_CLONE:
            apply(m.cloneTheme());
            return true;
        case IDC_THEME_DELETE:
            apply(m.deleteTheme());
            return true;
        case IDC_THEME_UP:
        case IDC_THEME_DOWN:
            apply(m.moveTheme(control == IDC_THEME_UP));
            return true;
        case IDC_THEME_STYLE_LIST:
            if (code != LBN_SELCHANGE) return false;
            apply(m.selectStyle(static_cast<int>(SendDlgItemMessageW(window_, control, LB_GETCURSEL, 0, 0))));
            // A click can scroll the list without one of the messages that styleListProcedure()
            // watches, so the top row is checked here as well.
            followStyleList();
            return true;
        case IDC_THEME_STYLE_ACCEPT:
            apply(m.acceptStyle(StyleDefComponent::style()));
            return true;
        case IDC_THEME_STYLE_RESET:
            apply(m.resetStyle());
            return true;
        case IDC_THEME_STYLE_NEW:
            apply(m.newStyle());
            return true;
        case IDC_THEME_STYLE_CLONE:
            apply(m.cloneStyle());
            return true;
        case IDC_THEME_STYLE_DELETE:
            apply(m.deleteStyle());
            return true;
        case IDC_THEME_STYLE_UP:
        case IDC_THEME_STYLE_DOWN:
            apply(m.moveStyle(control == IDC_THEME_STYLE_UP));
            return true;
        case IDC_THEME_INFO:
            openDocumentationPage(window_, L"theme-editor.html");
            return true;
        case IDC_THEME_CLOSE:
        case IDCANCEL:
            // The result is not needed: when the model refuses, the window simply stays open.
            requestClose();
            return true;
        default:
            return false;
    }
}

INT_PTR ThemeDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (!model_) return FALSE;
            return onCommand(LOWORD(wParam), HIWORD(wParam), wParam) ? TRUE : FALSE;
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            HWND control = reinterpret_cast<HWND>(lParam);
            if (HBRUSH brush = paint(dc, control)) return reinterpret_cast<INT_PTR>(brush);
            const int id = GetDlgCtrlID(control);
            if (id >= IDC_THEME_BACK_SWATCH && id < IDC_THEME_FORE_SWATCH + kRows)
                if (HBRUSH brush = swatchBrush(dc, id)) return reinterpret_cast<INT_PTR>(brush);
            return FALSE;
        }
        case WM_CLOSE:
            requestClose();
            return TRUE;
        case AppendRequest::kMessage:
            if (model_ && lParam) {
                const auto effects = model_->appendFrom(std::filesystem::path(reinterpret_cast<const wchar_t*>(lParam)));
                apply(effects);
                answerAppend(window_, !effects.refused);
            }
            return TRUE;
        default:
            return FALSE;
    }
}
