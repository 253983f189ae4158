// TavrelPanel: the docking viewer panel window.
#include <windows.h>

#include "win/panel/TavrelPanel.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "PanelIds.h"
#include "TavrelIds.h"
#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "viewer/TextSplice.h"
#include "win/framework/DPIManagerV2.h"
#include "win/framework/DarkMode.h"
#include "win/framework/DialogHelpers.h"
#include "win/framework/WinEditorServices.h"
#include "win/framework/ModuleThread.h"
#include "win/framework/PluginContext.h"
#include "win/panel/SampleMenu.h"

namespace {

constexpr const wchar_t* clearTip =
    L"If \"Auto-detect File Type\" option is:\r\n"
    L"\u25CF Checked: Redo the file type detection and visualization.\r\n"
    L"\u25CF Not checked: Clear the document's Tavrel visualization.\r\n\r\n"
    L"To always clear visualization, modify the setting in \"Preferences\".";
constexpr const wchar_t* hopLeftTip =
    L"Move cursor to the left edge of the current field.\r\n\r\n"
    L"\u25CF If already at the left edge of the field, the cursor will be moved to the left edge of the "
    L"preceding field.\r\n\r\nAccessible via keyboard shortcut. See the plugin menu.";
// The button has two tips because its action depends on the HopRightLeftEdge preference.
// setUpTooltips makes the first choice and updateHopRightTooltip repeats it.
constexpr const wchar_t* hopRightLeftEdgeTip =
    L"Move cursor to the left edge of the following field.\r\n\r\n"
    L"Use 'Preferences' \u00BB 'Hop Right...' to change this behavior.\r\n\r\n"
    L"Accessible via keyboard shortcut. See the plugin menu.";
constexpr const wchar_t* hopRightRightEdgeTip =
    L"Move cursor to the right edge of the current field.\r\n\r\n"
    L"\u25CF If already at the right edge of the field, the cursor will be moved to the right edge of the "
    L"following field.\r\n\r\nUse 'Preferences' \u00BB 'Hop Right...' to change this behavior.\r\n\r\n"
    L"Accessible via keyboard shortcut. See the plugin menu.";
constexpr const wchar_t* fieldCopyTip =
    L"Copy current field data.\r\n\r\nAccessible via keyboard shortcut. See the plugin menu.";
constexpr const wchar_t* fieldPasteTip =
    L"Paste clipboard text into current field, replacing its current contents.\r\n\r\n"
    L"Accessible via keyboard shortcut. See the plugin menu.";
constexpr const wchar_t* validateTip =
    L"Validate Document: check the whole document and list its data errors (invalid fields, field counts, "
    L"control totals).\r\n\r\nNext Error and Previous Error: see the plugin menu.";
constexpr const wchar_t* iniFilesTitle = L"Active INI Files";
// Stands alone in the tip until the button is first clicked; activeIniFilesText then puts the same
// note below the list of paths.
constexpr const wchar_t* iniFilesNote = L"\nNOTE: Click the button to refresh the files list";

// Controls that open windows of later versions: shown, but greyed.
constexpr int unavailableControls[] = {IDC_VIZ_EXTRACT_BTN};

// A direct function that sends window messages: the caret-flash worker runs on its own
// thread, where the view's direct function must not be called.
sci::sptr_t sendToView(sci::sptr_t window, unsigned message, sci::uptr_t wParam, sci::sptr_t lParam) {
    // The first argument, normally a view's direct pointer, is the window handle here.
    // SendMessageW has the window's own thread do the work and holds the caller until it is done.
    return SendMessageW(reinterpret_cast<HWND>(window), message, wParam, lParam);
}

void setDelay(HWND tooltip, int seconds) {
    // The tooltip takes the time as a signed 16-bit number of milliseconds, so 32 seconds is the
    // longest whole value; the longest used here is 30, sent as 30000. A null tooltip is skipped,
    // so the result of addTooltip can be passed straight in.
    if (tooltip) SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(seconds * 1000, 0));
}

// GetWindowRect answers in screen coordinates. The rectangle is mapped as two points, its top left
// and bottom right corners, into the client area of the dialog.
RECT childRect(HWND dialog, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

// fold_ is built from parts of hub_, so hub_ must be declared before it in the class: members are
// constructed in the order of declaration, whatever the order of this list. No window is made
// here; that waits for the first showFromCommand.
TavrelPanel::TavrelPanel(NppHost& host)
    : DockingDlgInterface(IDD_VIEWER_PANEL),
      host_(host),
      hub_(host),
      fold_(host, hub_.documents(), hub_.loadedFileType(), *this, [this] { hub_.refreshView(); }) {
    hub_.setView(this);
    // The two helpers need each other. fold_ received the hub's parts in its constructor, and the
    // hub learns of fold_ only now that it exists.
    hub_.setFoldHooks(&fold_);
    // The flash worker keeps the library loaded while it runs (the host may unload it then).
    CaretFlash::setThreadStarter(&ModuleThread::start);
    // The current view is looked up at each call, so a flash goes to the view in use at that time.
    // The lambda holds host by reference, and host must therefore outlive the hub. Without a view
    // the answer is an Editor bound to nothing.
    hub_.setFlashEditorSource([&host]() -> Editor {
        HWND view = host.currentViewWindow();
        return view ? Editor(&sendToView, reinterpret_cast<sci::sptr_t>(view)) : Editor();
    });
}

// The buttons and boxes only use these handles and do not free them, so each icon and font the
// panel put in its lists is released here, once.
TavrelPanel::~TavrelPanel() {
    for (HICON icon : icons_) DestroyIcon(icon);
    for (HFONT font : fonts_) DeleteObject(font);
}

// --- show, hide and registration ---

void TavrelPanel::toggleFromCommand() { showFromCommand(!panelShown()); }

// The first show creates the dialog, sets it up, registers it and displays it, in that order.
// Later shows only display the window again, and hiding takes the last two lines alone.
void TavrelPanel::showFromCommand(bool show) {
    if (show && !panelShown()) {
        if (!hasWindow()) {
            attach(plugin::module(), plugin::hostWindow());
            // When the dialog cannot be created nothing has been set up or registered, and the
            // next show command tries again from the start.
            if (!create(IDD_VIEWER_PANEL, false, true)) return;
            setUp();
            // Registered before the first show: the host docks only windows it knows.
            registerWithHost();
            display(true);
            return;
        }
        parent_ = plugin::hostWindow();
    }
    display(show);
    // The icon set or the dark mode may have changed while the panel was hidden, when both change
    // handlers do nothing. This call catches up, and returns at once if the icon is still the
    // same.
    if (show) registerWithHost();
}

// Dark mode counts only outside the small standard icon set, which has a single tab icon for both
// modes.
int TavrelPanel::tabIconId() {
    if (host_.toolbarIconSet() == npp::ICONSET_STANDARD_SMALL) return IDI_TAB_STANDARD;
    return host_.darkModeEnabled() ? IDI_TAB_FLUENT_DARK : IDI_TAB_FLUENT_LIGHT;
}

void TavrelPanel::registerWithHost() {
    if (!hasWindow()) return;
    const int iconId = tabIconId();
    // registeredIcon_ is the icon of the last registration. The test makes repeated calls
    // harmless: the host is told again only when another icon is due.
    if (iconId == registeredIcon_) return;
    registeredIcon_ = iconId;
    auto icon = static_cast<HICON>(
        LoadImageW(plugin::module(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, 14, 14, LR_LOADTRANSPARENT));
    registerDocked(dockCaption, command::ShowPanel, dockMask, icon);
}

void TavrelPanel::onToolbarIconSetChanged() {
    // A hidden panel is left alone here, as showFromCommand checks the icon again at the next
    // show.
    if (panelShown()) registerWithHost();
}

void TavrelPanel::onDarkModeChanged() {
    if (panelShown()) registerWithHost();
}

// Goes through the hub instead of straight to showPanelWindow, which deals with the window alone
// and does none of the hub's work, such as clearing on close.
void TavrelPanel::display(bool show) { hub_.display(show); }

// IsWindowVisible looks at the parents too: a panel whose dock is hidden counts as not shown, even
// if the panel itself was never hidden.
bool TavrelPanel::panelShown() const { return hasWindow() && IsWindowVisible(window_); }

void TavrelPanel::showPanelWindow(bool show) {
    // A text still kept by the throttle goes into the box before it leaves the screen.
    if (!show && hasWindow() && cursorData_.timerRunning()) {
        // The timer is stopped first, because the text it was waiting to write is taken out by
        // flush and written now.
        KillTimer(window_, cursorDataTimer);
        applyCursorData(cursorData_.flush(GetTickCount64()));
    }
    DockingDlgInterface::show(show);
}

void TavrelPanel::closeOwnedDialogs() {
    // Without a dialogs_ object there is nothing to hide, and openDialog ignores requests for the
    // same reason.
    if (dialogs_) dialogs_->hideAll();
}

void TavrelPanel::openDialog(DialogKind kind) {
    if (dialogs_) dialogs_->open(kind);
}

// --- set-up ---

void TavrelPanel::setUp() {
    // Runs once for the life of the panel. A second run would add every font, icon and tooltip
    // again, and buildLayout would take the arranged sizes for those of the template.
    if (setUpDone_ || !hasWindow()) return;
    setUpDone_ = true;
    disableUnavailableControls();
    // Both folding buttons start greyed; from then on fold_ switches them through the same two
    // methods, which it reaches as its view.
    enableApply(false);
    enableRemove(false);
    // If the hub cannot initialise, the panel keeps the fonts of its template and has no icons or
    // tips, but it is still laid out.
    if (hub_.initialise()) {
        setUpFonts();
        setUpIcons();
        setUpTooltips();
    }
    // Comes after the fonts, since the layout measures each text in the font its control has at
    // that time.
    buildLayout();
    layoutControls();
}

void TavrelPanel::disableUnavailableControls() {
    for (int control : unavailableControls) enable(control, false);
}

void TavrelPanel::setUpFonts() {
    bool modern = host_.windowsVersion() > 9;
    const wchar_t* face = modern ? L"Consolas" : L"Courier New";
    int points = modern ? 10 : 8;
    setFixedPitchFont(IDC_VIZ_CURSOR_LABEL, face, points, FW_BOLD, true);
    setFixedPitchFont(IDC_VIZ_CURSOR_DATA, face, points, FW_NORMAL, false);
}

void TavrelPanel::setFixedPitchFont(int control, const wchar_t* face, int points, int weight,
                                    bool underline) {
    // Fixed pitch is asked for as well, so that a system without the face still lines the
    // values of the cursor data up.
    LOGFONTW font{};
    // A negative height asks for the height of the characters without the leading. At 96 dpi, 10
    // points give MulDiv(10, 96, 72) = 13 and so -13; 8 points give -11.
    font.lfHeight = -MulDiv(points, DPIManagerV2::verticalDpi(window_), 72);
    font.lfWeight = weight;
    font.lfUnderline = underline ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    // At most 31 characters are copied into a structure that was cleared, so the name stays
    // terminated whatever its length.
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&font);
    // On failure the control simply keeps the font it has. A font that was made goes into fonts_
    // before use, because it must exist as long as the control draws with it.
    if (!handle) return;
    fonts_.push_back(handle);
    SendDlgItemMessageW(window_, control, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

void TavrelPanel::setUpIcons() {
    int dpi = dpiManager_.dpi();
    // Scales 16 pixels from the default dpi to that of the panel: at one and a half times the
    // default the icons are loaded at 24 pixels.
    int iconSize = MulDiv(16, dpi, DPIManagerV2::defaultDpi);
    struct IconButton {
        int control;
        int icon;
    };
    const IconButton iconButtons[] = {{IDC_VIZ_SAMPLES_BTN, IDI_PANEL_SAMPLES},
                                      {IDC_VIZ_FILE_TYPE_EDIT_BTN, IDI_PANEL_FILE_TYPES},
                                      {IDC_VIZ_THEME_EDIT_BTN, IDI_PANEL_THEMES},
                                      {IDC_VIZ_INI_FILES_BTN, IDI_PANEL_INI_FILES},
                                      {IDC_VIZ_ABOUT_BTN, IDI_PANEL_ABOUT}};
    for (const IconButton& button : iconButtons) {
        auto icon = static_cast<HICON>(
            LoadImageW(plugin::module(), MAKEINTRESOURCEW(button.icon), IMAGE_ICON, iconSize, iconSize, 0));
        // A button whose icon cannot be loaded keeps its look from the template, and the others
        // still get theirs.
        if (!icon) continue;
        icons_.push_back(icon);
        SendDlgItemMessageW(window_, button.control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
    // 9052 and the folding group's "..." share one information bitmap (and carry its tool tip).
    setUpInfoButton(window_, IDC_VIZ_README_BTN);
    setUpInfoButton(window_, IDC_FOLD_README_BTN);
}

void TavrelPanel::setUpTooltips() {
    addTooltip(window_, IDC_VIZ_SAMPLES_BTN, L"", L"View Sample Files", false);
    addTooltip(window_, IDC_VIZ_FILE_TYPE_EDIT_BTN, L"", L"Open File Type Metadata Editor", false);
    addTooltip(window_, IDC_VIZ_THEME_EDIT_BTN, L"", L"Open Viewer Theme Editor", false);
    addTooltip(window_, IDC_VIZ_ABOUT_BTN, L"", L"About", false);

    setDelay(addTooltip(window_, IDC_VIZ_CLEAR_BTN, L"", clearTip, true), 20);
    setDelay(addTooltip(window_, IDC_VIZ_HOP_LEFT_BTN, L"", hopLeftTip, true), 10);
    // This handle and iniFilesTip_ are kept in members because their texts change later; the other
    // tips are written once and their handles dropped.
    hopRightTip_ = addTooltip(
        window_, IDC_VIZ_HOP_RIGHT_BTN, L"",
        getPrefBool(PrefKey::HopRightLeftEdge, false) ? hopRightLeftEdgeTip : hopRightRightEdgeTip, true);
    setDelay(hopRightTip_, 10);
    setDelay(addTooltip(window_, IDC_VIZ_FIELD_COPY_BTN, L"", fieldCopyTip, true), 20);
    setDelay(addTooltip(window_, IDC_VIZ_FIELD_PASTE_BTN, L"", fieldPasteTip, true), 30);
    setDelay(addTooltip(window_, IDC_VIZ_VALIDATE_BTN, L"", validateTip, true), 20);
    iniFilesTip_ = addTooltip(window_, IDC_VIZ_INI_FILES_BTN, iniFilesTitle, iniFilesNote, true);
    setDelay(iniFilesTip_, 20);
}

void TavrelPanel::updateHopRightTooltip() {
    // Null until setUpTooltips has run, which is also the case when the hub failed to initialise.
    // There is then no text to exchange.
    if (!hopRightTip_) return;
    updateTooltip(window_, IDC_VIZ_HOP_RIGHT_BTN, hopRightTip_,
                  getPrefBool(PrefKey::HopRightLeftEdge, false) ? hopRightLeftEdgeTip : hopRightRightEdgeTip);
}

// Gives one line for each of the three active paths, then a rule of 80 hyphens and the note. The
// note starts with its own line break, which ends the rule's line.
std::wstring TavrelPanel::activeIniFilesText() {
    std::wstring text;
    for (ConfigFile slot : {ConfigFile::Viewer, ConfigFile::Themes, ConfigFile::FoldStructs})
        text += ConfigStore::activePath(slot).wstring() + L"\n";
    text += std::wstring(80, L'-');
    text += iniFilesNote;
    return text;
}

void TavrelPanel::refreshIniFilesTooltip() {
    if (!iniFilesTip_) return;
    // The text is exchanged before the tip is popped up, so that the click shows the paths in use
    // now and not those of the last click.
    updateTooltip(window_, IDC_VIZ_INI_FILES_BTN, iniFilesTip_, activeIniFilesText());
    SendMessageW(iniFilesTip_, TTM_POPUP, 0, 0);
}

// --- layout ---

int TavrelPanel::dialogUnitsX(int units) const {
    // MapDialogRect converts by the font of the dialog: 4 horizontal units are one average
    // character width, 8 vertical units one character height. With a base of 6 by 13 pixels, 40
    // units across give 60 pixels and 8 units down give 13. The window must exist.
    RECT rect{0, 0, units, 0};
    MapDialogRect(window_, &rect);
    return rect.right;
}

int TavrelPanel::dialogUnitsY(int units) const {
    RECT rect{0, 0, 0, units};
    MapDialogRect(window_, &rect);
    return rect.bottom;
}

int TavrelPanel::textWidth(int control) const {
    HWND child = item(control);
    if (!child) return 0;
    // One place more than the reported length, for the terminator that GetWindowTextW writes. The
    // string is then cut to the number of characters really copied, as the reported length may be
    // too large.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
    // The mnemonic's "&" is not drawn.
    std::wstring shown;
    // The character after an "&" is taken as it is: "&Fold" becomes "Fold" and "A && B" becomes "A
    // & B". An "&" at the very end has nothing after it and ends the loop.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && ++i == text.size()) break;
        shown += text[i];
    }
    HDC dc = GetDC(child);
    if (!dc) return 0;
    // A new device context holds the system font, whose widths differ from those of the control,
    // so the control's own font is selected for the measuring. The previous font goes back before
    // the context is released.
    auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    if (previous) SelectObject(dc, previous);
    ReleaseDC(child, dc);
    return size.cx;
}

// A control whose smallest width comes from its text: a push button with room for its frame,
// a check box with room for its box, a label as it is.
PanelLayout::Item TavrelPanel::measured(int control, bool stretch, bool keepWithPrevious) const {
    // Starts from the template size, so the height stays as designed and only the smallest width
    // is replaced by the measured one.
    PanelLayout::Item result = fixed(control);
    LONG_PTR style = GetWindowLongPtrW(item(control), GWL_STYLE);
    wchar_t className[32] = {};
    GetClassNameW(item(control), className, 32);
    int width = textWidth(control);
    if (lstrcmpiW(className, L"Button") == 0) {
        // The button kinds are numbers in the low bits of the style, not separate flags, so they
        // are masked out and compared whole.
        const LONG_PTR kind = style & BS_TYPEMASK;
        if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX)
            width += GetSystemMetrics(SM_CXMENUCHECK) + dialogUnitsX(4);
        else
            width += 2 * dialogUnitsX(3);
    }
    // A missing control or an empty label measures 0; the layout is given at least one pixel.
    result.minWidth = std::max(width, 1);
    result.stretch = stretch;
    result.keepWithPrevious = keepWithPrevious;
    return result;
}

// A control at its template size.
PanelLayout::Item TavrelPanel::fixed(int control) const {
    // An id without a recorded size gets one pixel each way, so the layout can still be built;
    // placeControls later skips ids that have no window.
    for (const auto& [id, size] : templateSizes_)
        if (id == control) return PanelLayout::Item{id, static_cast<int>(size.cx), static_cast<int>(size.cy), false};
    return PanelLayout::Item{control, 1, 1, false};
}

void TavrelPanel::buildLayout() {
    // The sizes are read from the live controls, so this has to run before layoutControls moves
    // any of them. Afterwards fixed and measured work from this list alone.
    templateSizes_.clear();
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = childRect(window_, child);
        templateSizes_.emplace_back(GetDlgCtrlID(child), SIZE{rect.right - rect.left, rect.bottom - rect.top});
    }
    // Kept for placeControls, which adds it to the height of each drop-down list so that the
    // opened list has room.
    comboListHeight_ = dialogUnitsY(160);
    PanelLayout::Spacing spacing;
    spacing.margin = dialogUnitsX(3);
    spacing.gapX = dialogUnitsX(2);
    spacing.gapY = dialogUnitsY(3);
    spacing.groupInset = dialogUnitsX(4);
    spacing.groupCaption = dialogUnitsY(10);
    spacing.groupBottom = dialogUnitsY(4);
    spacing.cornerInset = 3;
    spacing.cornerGap = 1;
    PanelLayout layout(spacing);
    // Keeps the template height but sets the smallest width to 40 dialog units, so that a list or
    // box need not hold the panel at its designed width.
    auto stretching = [this](int control) {
        PanelLayout::Item entry = fixed(control);
        entry.minWidth = dialogUnitsX(40);
        return entry;
    };
    layout.addHeaderRow(measured(IDC_VIZ_FILE_TYPE_LABEL),
                        {fixed(IDC_VIZ_README_BTN), fixed(IDC_VIZ_SAMPLES_BTN), fixed(IDC_VIZ_FILE_TYPE_EDIT_BTN)});
    layout.addFullRow(stretching(IDC_VIZ_FILE_TYPE_LIST));
    layout.addSpace(dialogUnitsY(2));
    layout.addHeaderRow(measured(IDC_VIZ_THEME_LABEL), {fixed(IDC_VIZ_THEME_EDIT_BTN)});
    layout.addFullRow(stretching(IDC_VIZ_THEME_LIST));
    layout.addSpace(dialogUnitsY(2));
    layout.addFlowRow(
        {measured(IDC_VIZ_CLEAR_BTN), measured(IDC_VIZ_CLOSE_BTN), measured(IDC_VIZ_PREFERENCES_BTN)});
    for (int box : {IDC_VIZ_AUTO_DETECT, IDC_VIZ_DEFAULT_BACKGROUND, IDC_VIZ_SHOW_CALLTIP})
        layout.addFullRow(measured(box));
    layout.addSpace(dialogUnitsY(3));
    layout.addFullRow(measured(IDC_VIZ_CURSOR_LABEL));
    PanelLayout::Item cursorData = stretching(IDC_VIZ_CURSOR_DATA);
    // A narrow panel wraps the lines of the cursor data: a tall one shows more of them.
    cursorData.grow = true;
    // Multiplied before dividing, to keep the integer result exact: a box 60 pixels high may grow
    // to 90.
    cursorData.maxHeight = cursorData.height * 3 / 2;
    layout.addFullRow(cursorData);
    // "<", Jump to Field and ">" stay on one line, and so do Field Copy and Field Paste.
    PanelLayout::Item hopLeft = fixed(IDC_VIZ_HOP_LEFT_BTN);
    PanelLayout::Item hopRight = fixed(IDC_VIZ_HOP_RIGHT_BTN);
    hopRight.keepWithPrevious = true;
    layout.addFlowRow({hopLeft, measured(IDC_VIZ_JUMP_BTN, true, true), hopRight, measured(IDC_VIZ_FIELD_COPY_BTN),
                       measured(IDC_VIZ_FIELD_PASTE_BTN, true, true)});
    // Data Extraction and Validate share a line, as Field Copy and Field Paste do, so that the
    // panel is no taller at the width of a new dock.
    layout.addFlowRow({measured(IDC_VIZ_EXTRACT_BTN), measured(IDC_VIZ_VALIDATE_BTN, true, true)});
    layout.addSpace(dialogUnitsY(1));
    layout.beginGroup(fixed(IDC_FOLD_GROUP), {fixed(IDC_FOLD_README_BTN)});
    layout.addGridRows({{measured(IDC_FOLD_APPLY_BTN), measured(IDC_FOLD_REMOVE_BTN), measured(IDC_FOLD_DEFINE_BTN)},
                        {measured(IDC_FOLD_FOLD_BTN), measured(IDC_FOLD_TOGGLE_BTN), measured(IDC_FOLD_UNFOLD_BTN)}});
    layout.endGroup();
    layout.setCornerButtons({fixed(IDC_VIZ_INI_FILES_BTN), fixed(IDC_VIZ_ABOUT_BTN)});
    layout_ = std::move(layout);
}

void TavrelPanel::layoutControls() {
    // layout_ is empty until buildLayout has finished, so a WM_SIZE that arrives while the dialog
    // is being created does nothing.
    if (!layout_ || !hasWindow()) return;
    RECT client{};
    GetClientRect(window_, &client);
    // A panel folded down to nothing has no area to arrange; the controls stay where they are
    // until it has a size again.
    if (client.right <= 0 || client.bottom <= 0) return;
    PanelLayout::Result result = layout_->arrange(client.right, client.bottom);
    // Showing or hiding the scroll bar resizes the client area, and the WM_SIZE that follows
    // lays the panel out for the new width.
    if (updateScrollBar(result.contentHeight, client.bottom)) {
        RECT now{};
        GetClientRect(window_, &now);
        // Only a changed width makes this result useless. If the bar changed but the width did
        // not, the placing goes on with it.
        if (now.right != client.right) return;
    }
    placeControls(result);
}

// Stores the height of the content, brings scrollY_ back into range and tells the caller whether
// the bar appeared or vanished. With a content of 900 pixels and a client area of 600, a position
// of 400 becomes 300; once all the content fits, it becomes 0.
bool TavrelPanel::updateScrollBar(int contentHeight, int clientHeight) {
    contentHeight_ = contentHeight;
    const bool needed = contentHeight > clientHeight;
    scrollY_ = needed ? std::clamp(scrollY_, 0, contentHeight - clientHeight) : 0;
    // Read before SetScrollInfo, which may show or hide the bar by itself; read later, the change
    // would go unnoticed.
    const bool shown = (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VSCROLL) != 0;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its last value. A content of 900 and a page of 600 give a maximum of 899,
    // and the furthest position of the thumb is 899 - 600 + 1 = 300, the same limit as the clamp
    // above.
    info.nMax = needed ? contentHeight - 1 : 0;
    info.nPage = needed ? static_cast<UINT>(clientHeight) : 0;
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    if (needed != shown) ShowScrollBar(window_, SB_VERT, needed ? TRUE : FALSE);
    return needed != shown;
}

void TavrelPanel::placeControls(const PanelLayout::Result& result) {
    // The moves are collected and carried out together at the end, which spares the panel a redraw
    // for each control. If no batch can be started, each control is moved directly.
    HDWP positions = BeginDeferWindowPos(static_cast<int>(result.placements.size()));
    for (const PanelLayout::Placement& placement : result.placements) {
        HWND child = item(placement.id);
        if (!child) continue;
        const LayoutRect& r = placement.rect;
        int height = r.height();
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        // A drop-down list's height is that of its list when dropped.
        if (lstrcmpiW(className, L"ComboBox") == 0) height += comboListHeight_;
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        // The layout counts from the top of the content, the window from the top of what is
        // visible. A control at 320 with the panel scrolled by 300 is put at 20; one further up
        // gets a negative position and is out of sight.
        if (positions)
            positions = DeferWindowPos(positions, child, nullptr, r.left, r.top - scrollY_, r.width(), height, flags);
        else
            SetWindowPos(child, nullptr, r.left, r.top - scrollY_, r.width(), height, flags);
    }
    if (positions) EndDeferWindowPos(positions);
    // Moved controls uncover parts of the background, so the whole panel is painted again, with
    // its background erased.
    InvalidateRect(window_, nullptr, TRUE);
}

void TavrelPanel::scrollTo(int position) {
    RECT client{};
    GetClientRect(window_, &client);
    // The callers may ask for any position. SB_BOTTOM passes the whole height, and with a content
    // of 900 and a client area of 600 it ends at 300; a line up from the top stays at 0.
    const int limit = std::max(0, contentHeight_ - static_cast<int>(client.bottom));
    position = std::clamp(position, 0, limit);
    // At either end a further scroll changes nothing, and the panel is spared a new layout and
    // repaint.
    if (position == scrollY_) return;
    scrollY_ = position;
    SetScrollPos(window_, SB_VERT, scrollY_, TRUE);
    // The controls are not shifted but placed anew: the layout runs again and placeControls
    // subtracts the new scrollY_.
    layoutControls();
}

void TavrelPanel::onVerticalScroll(int request) {
    RECT client{};
    GetClientRect(window_, &client);
    const int line = dialogUnitsY(12);
    // A page leaves one line of the old view visible to keep the reader's place, and is never less
    // than a line, however low the panel.
    const int page = std::max(line, static_cast<int>(client.bottom) - line);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    // The position comes from the scroll bar because the message itself carries only 16 bits of
    // it, and handleMessage passes on just the request.
    GetScrollInfo(window_, SB_VERT, &info);
    switch (request) {
        case SB_LINEUP:
            scrollTo(scrollY_ - line);
            break;
        case SB_LINEDOWN:
            scrollTo(scrollY_ + line);
            break;
        case SB_PAGEUP:
            scrollTo(scrollY_ - page);
            break;
        case SB_PAGEDOWN:
            scrollTo(scrollY_ + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scrollTo(info.nTrackPos);
            break;
        case SB_TOP:
            scrollTo(0);
            break;
        case SB_BOTTOM:
            scrollTo(contentHeight_);
            break;
        default:
            break;
    }
}

// --- messages ---

INT_PTR TavrelPanel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // TRUE says the message was dealt with; FALSE leaves it to the default handling. Where the
    // message needs a result of its own as well, that is stored in DWLP_MSGRESULT before TRUE is
    // returned.
    switch (message) {
        case WM_INITDIALOG:
            // TRUE leaves the first keyboard focus to the dialog manager. The real set-up is done
            // by setUp, once create has returned.
            return TRUE;
        case WM_COMMAND:
            return onCommand(LOWORD(wParam), HIWORD(wParam));
        case WM_NOTIFY:
            return onNotify(reinterpret_cast<const NMHDR*>(lParam));
        case WM_SIZE:
            layoutControls();
            return FALSE;
        case WM_TIMER:
            // Only the timer of the cursor data belongs to this panel; other ids are passed on.
            if (wParam != cursorDataTimer) return FALSE;
            onCursorDataTimer();
            return TRUE;
        case WM_VSCROLL:
            onVerticalScroll(LOWORD(wParam));
            return TRUE;
        case WM_MOUSEWHEEL:
            // The height is 0 until the first layout, and there is nothing to scroll before that.
            if (contentHeight_ <= 0) return FALSE;
            // One notch away from the user is a delta of 120, which gives 1 and moves the view up
            // by three lines of 12 dialog units. A notch towards the user gives -1 and moves it
            // down by as much.
            scrollTo(scrollY_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * dialogUnitsY(12) * 3);
            return TRUE;
        case WM_LBUTTONDOWN:
            // A click on the bare panel brings the keyboard to the file type list; FALSE lets the
            // click itself go on as usual.
            focusFileTypeList();
            return FALSE;
        case WM_SETCURSOR:
            if (waitCursor_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                // The stored TRUE ends the handling of the cursor. Without it the normal arrow
                // would come back at the next movement of the mouse during a long job.
                SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        case WM_CTLCOLORSTATIC:
            return onColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        // The other colour messages get the framework's dark-mode answer.
        case WM_PRINTCLIENT:
        case WM_ERASEBKGND:
            // Only a background that was really painted is reported as done. On false the dialog
            // erases it in the usual way.
            if (darkMode().paintBackground(window_, reinterpret_cast<HDC>(wParam), true)) {
                SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR TavrelPanel::onColorStatic(HDC dc, HWND control) {
    HBRUSH brush = darkMode().ctlColor(WM_CTLCOLORSTATIC, dc, true);
    // The framework's brush is the whole answer for every other static control, and for the theme
    // label while its list is enabled. This message returns its brush directly and not through
    // DWLP_MSGRESULT.
    if (control != item(IDC_VIZ_THEME_LABEL) || themeListEnabled_) return reinterpret_cast<INT_PTR>(brush);
    // The theme label is grey while the theme list is disabled.
    if (darkMode().enabled())
        SetTextColor(dc, darkMode().colors().disabledText);
    else
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    // A null brush would count as not handled and the grey text set above would be lost, so the
    // system's button-face brush stands in. It belongs to the system and must not be deleted.
    return reinterpret_cast<INT_PTR>(brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
}

INT_PTR TavrelPanel::onNotify(const NMHDR* header) {
    if (!header) return FALSE;
    if (LOWORD(header->code) == npp::DMN_CLOSE) {
        // The docked window's own close box: hidden as by Close (which also clears the
        // visualization when ClearVizOnPanelClose is on); 0 lets the host hide it.
        display(false);
        SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR TavrelPanel::onCommand(int control, int code) {
    // Both lists come before the test for BN_CLICKED, because their notifications are numbered
    // separately: CBN_SELCHANGE is 1 and BN_CLICKED is 0, so the test would drop every selection.
    if (control == IDC_VIZ_FILE_TYPE_LIST) {
        if (code == CBN_SELCHANGE) hub_.onFileTypeSelected();
        return TRUE;
    }
    if (control == IDC_VIZ_THEME_LIST) {
        if (code == CBN_SELCHANGE) {
            wchar_t text[512] = {};
            GetDlgItemTextW(window_, IDC_VIZ_THEME_LIST, text, 512);
            hub_.onThemeSelected(text);
        }
        return TRUE;
    }
    if (code != BN_CLICKED) return FALSE;
    switch (control) {
        case IDC_VIZ_CLEAR_BTN:
            hub_.onClear();
            break;
        case IDC_VIZ_CLOSE_BTN:
        // The dialog manager sends IDCANCEL for the Esc key, which therefore works like the Close
        // button.
        case IDCANCEL:
            hub_.onClose();
            break;
        case IDC_VIZ_AUTO_DETECT:
            hub_.onAutoDetectClicked(checked(IDC_VIZ_AUTO_DETECT));
            break;
        case IDC_VIZ_DEFAULT_BACKGROUND:
            hub_.onDefaultBackgroundClicked(checked(IDC_VIZ_DEFAULT_BACKGROUND),
                                            checked(IDC_VIZ_AUTO_DETECT));
            break;
        case IDC_VIZ_SHOW_CALLTIP:
            hub_.onShowCalltipClicked(checked(IDC_VIZ_SHOW_CALLTIP), checked(IDC_VIZ_AUTO_DETECT));
            break;
        case IDC_VIZ_HOP_LEFT_BTN:
            hub_.onHopLeftButton();
            break;
        case IDC_VIZ_HOP_RIGHT_BTN:
            hub_.onHopRightButton();
            break;
        case IDC_VIZ_FIELD_COPY_BTN:
            hub_.onFieldCopyButton();
            break;
        case IDC_VIZ_FIELD_PASTE_BTN:
            hub_.onFieldPasteButton();
            break;
        case IDC_VIZ_JUMP_BTN:
            openDialog(DialogKind::JumpToField);
            break;
        case IDC_VIZ_SAMPLES_BTN:
            showSampleMenu();
            break;
        case IDC_VIZ_README_BTN:
            openDocumentationPage(window_, L"viewer-panel.html");
            break;
        case IDC_FOLD_README_BTN:
            openDocumentationPage(window_, L"folding.html");
            break;
        case IDC_VIZ_INI_FILES_BTN:
            refreshIniFilesTooltip();
            break;
        case IDC_VIZ_EXTRACT_BTN:
            // The templates file is cleaned of a byte-order mark first; nothing opens if that fails.
            if (ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::Extracts)))
                openDialog(DialogKind::DataExtraction);
            break;
        case IDC_VIZ_VALIDATE_BTN:
            openDialog(DialogKind::Validation);
            break;
        case IDC_VIZ_FILE_TYPE_EDIT_BTN:
            openDialog(DialogKind::FileTypeEditor);
            break;
        case IDC_VIZ_THEME_EDIT_BTN:
            openDialog(DialogKind::ThemeEditor);
            break;
        case IDC_VIZ_PREFERENCES_BTN:
            openDialog(DialogKind::Preferences);
            break;
        case IDC_VIZ_ABOUT_BTN:
            openDialog(DialogKind::About);
            break;
        case IDC_FOLD_DEFINE_BTN:
            // The editor reads FoldStructs.ini cleaned of a byte-order mark; nothing opens if that fails.
            if (ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::FoldStructs)))
                openDialog(DialogKind::FoldStructs);
            break;
        case IDC_FOLD_APPLY_BTN:
            fold_.onApply();
            break;
        case IDC_FOLD_REMOVE_BTN:
            fold_.onRemove();
            break;
        case IDC_FOLD_FOLD_BTN:
            fold_.onFold();
            break;
        case IDC_FOLD_UNFOLD_BTN:
            fold_.onUnfold();
            break;
        case IDC_FOLD_TOGGLE_BTN:
            fold_.onToggleLine();
            break;
        default:
            // Unknown ids are left to the default handling; a new button needs its case here to do
            // anything.
            return FALSE;
    }
    return TRUE;
}

// Shows a copy of the samples popup at the button. The items keep their texts and command ids, so
// a choice here means the same as one in the plug-in's submenu, and samples without a file are
// absent from both.
void TavrelPanel::showSampleMenu() {
    HMENU samples = sampleMenu().popup();
    if (!samples) return;
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    int count = GetMenuItemCount(samples);
    for (int position = 0; position < count; ++position) {
        wchar_t text[261] = {};
        GetMenuStringW(samples, static_cast<UINT>(position), text, 261, MF_BYPOSITION);
        UINT id = GetMenuItemID(samples, position);
        AppendMenuW(menu, MF_STRING, id, text);
    }
    RECT button{};
    GetWindowRect(item(IDC_VIZ_SAMPLES_BTN), &button);
    // With TPM_RETURNCMD the chosen id is returned and no WM_COMMAND is sent to the panel, whose
    // own control ids it might meet. The result is 0 when the menu is closed without a choice.
    int chosen =
        static_cast<int>(TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                        button.right, button.top + 2, 0, window_, nullptr));
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    DestroyMenu(menu);
    // The host is asked to run the command as if it had been picked in its own menu, so a sample
    // opens in the same way from either place.
    if (chosen) SendMessageW(plugin::hostWindow(), npp::NPPM_MENUCOMMAND, 0, chosen);
    host_.answers().forget();
}

// --- ViewerPanelView ---

void TavrelPanel::setFileTypeEntries(const std::vector<std::wstring>& entries) {
    HWND list = item(IDC_VIZ_FILE_TYPE_LIST);
    // Emptying the list also drops its selection, so an entry has to be selected again afterwards.
    // setThemeEntries behaves the same.
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& entry : entries)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

void TavrelPanel::selectFileTypeEntry(int index) {
    // An index of -1 clears the selection. selectedFileTypeEntry likewise answers -1 (CB_ERR) when
    // nothing is selected.
    SendDlgItemMessageW(window_, IDC_VIZ_FILE_TYPE_LIST, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TavrelPanel::selectedFileTypeEntry() const {
    return static_cast<int>(SendDlgItemMessageW(window_, IDC_VIZ_FILE_TYPE_LIST, CB_GETCURSEL, 0, 0));
}

void TavrelPanel::setThemeEntries(const std::vector<std::wstring>& names) {
    HWND list = item(IDC_VIZ_THEME_LIST);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& name : names)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void TavrelPanel::selectThemeEntry(int index) {
    SendDlgItemMessageW(window_, IDC_VIZ_THEME_LIST, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TavrelPanel::enableThemeList(bool enabled) {
    // Both the flag and the real state of the list are compared, since they could differ; the call
    // is skipped only when both already agree with the request.
    if (themeListEnabled_ == enabled && (IsWindowEnabled(item(IDC_VIZ_THEME_LIST)) != FALSE) == enabled) return;
    themeListEnabled_ = enabled;
    enable(IDC_VIZ_THEME_LIST, enabled);
    // The label's colour is chosen in onColorStatic from themeListEnabled_, so the flag must be
    // set first and the label then asked to repaint.
    InvalidateRect(item(IDC_VIZ_THEME_LABEL), nullptr, TRUE);
}

void TavrelPanel::setAutoDetectCheck(bool on) { setCheck(IDC_VIZ_AUTO_DETECT, on); }
void TavrelPanel::setDefaultBackgroundCheck(bool on) { setCheck(IDC_VIZ_DEFAULT_BACKGROUND, on); }
void TavrelPanel::setShowCalltipCheck(bool on) { setCheck(IDC_VIZ_SHOW_CALLTIP, on); }

void TavrelPanel::enableCursorData(bool enabled) { enable(IDC_VIZ_CURSOR_DATA, enabled); }

void TavrelPanel::setCursorDataText(const std::wstring& text) {
    // The throttle gets the text with the present time and answers with a step: text to write, a
    // time to wait, or both. Nothing is written here directly.
    applyCursorData(cursorData_.offer(text, GetTickCount64()));
}

void TavrelPanel::applyCursorData(const CursorDataThrottle::Step& step) {
    if (!window_) return;
    if (step.write) writeCursorData(*step.write);
    // A timer with the same id replaces the running one, so there is at most one for the cursor
    // data.
    if (step.timerMs > 0) SetTimer(window_, cursorDataTimer, static_cast<UINT>(step.timerMs), nullptr);
}

// Only the part that changed is replaced, and the box is scrolled back to where it was:
// setting the whole text lays out and redraws all of it (and, under Wine, its scroll bar)
// several times more slowly. Should the box hold anything else than what was written last,
// the whole text is set. The caret stays after the replaced part: under Wine every selection
// change of the box costs milliseconds (its text is measured again), and the box, read-only,
// shows neither caret nor selection without the focus.
void TavrelPanel::writeCursorData(const std::wstring& text) {
    HWND box = item(IDC_VIZ_CURSOR_DATA);
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(box));
    // Only the lengths are compared, which avoids fetching the text on every update. The splice
    // below counts on the box holding exactly cursorDataBoxText_, so no other code may write to
    // it.
    if (length != cursorDataBoxText_.size()) {
        SetWindowTextW(box, text.c_str());
    } else {
        // A change from "Row 7" to "Row 8" needs only the characters from 4 to 5 replaced by "8".
        const TextSplice splice = TextSplice::between(cursorDataBoxText_, text);
        const LRESULT firstLine = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
        SendMessageW(box, EM_SETSEL, splice.from, splice.to);
        // FALSE keeps the replacement out of the undo buffer. The message also works on a
        // read-only box, where only the user's typing is refused.
        SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(splice.text.c_str()));
        const LRESULT nowFirst = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
        if (nowFirst != firstLine) SendMessageW(box, EM_LINESCROLL, 0, firstLine - nowFirst);
    }
    // Recorded on both paths, because the next call compares with this text and takes its
    // positions from it.
    cursorDataBoxText_ = text;
}

void TavrelPanel::onCursorDataTimer() {
    // A window timer repeats until it is killed. It is killed before the step is applied, since
    // the step may start it again and that new timer must survive.
    KillTimer(window_, cursorDataTimer);
    applyCursorData(cursorData_.timerFired(GetTickCount64()));
}

void TavrelPanel::enableNavigation(bool enabled) {
    for (int control : {IDC_VIZ_JUMP_BTN, IDC_VIZ_EXTRACT_BTN, IDC_VIZ_HOP_LEFT_BTN, IDC_VIZ_HOP_RIGHT_BTN})
        enable(control, enabled);
}

void TavrelPanel::enableCopyPaste(bool enabled) {
    enable(IDC_VIZ_FIELD_COPY_BTN, enabled);
    enable(IDC_VIZ_FIELD_PASTE_BTN, enabled);
}

void TavrelPanel::focusFileTypeList() {
    // Inside a dialog the focus is moved by this message and not by SetFocus, so that the dialog
    // manager also keeps its default button right. TRUE says that the first argument is a window
    // handle.
    if (window_)
        SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDC_VIZ_FILE_TYPE_LIST)), TRUE);
}

void TavrelPanel::showMessage(const std::wstring& caption, const std::wstring& text, MessageIcon icon) {
    MessageBoxW(window_, text.c_str(), caption.c_str(), MB_OK | WinEditorServices::iconFlag(icon));
}

// --- FoldView ---

void TavrelPanel::setApplyCaption(bool reApply) {
    SetDlgItemTextW(window_, IDC_FOLD_APPLY_BTN, reApply ? L"Re-Apply" : L"Apply");
}

void TavrelPanel::enableApply(bool enabled) { enable(IDC_FOLD_APPLY_BTN, enabled); }
void TavrelPanel::enableRemove(bool enabled) { enable(IDC_FOLD_REMOVE_BTN, enabled); }

void TavrelPanel::showWaitCursor(bool wait) {
    // SetCursor changes the pointer only until the mouse next moves; the flag makes WM_SETCURSOR
    // keep the hourglass after that.
    waitCursor_ = wait;
    SetCursor(LoadCursorW(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}

// Returns the chosen level, 1 to 10, or kAllLevels; 0 means that the menu failed or was closed
// without a choice. kAllLevels must therefore differ from 0 and from each level number.
int TavrelPanel::showFoldLevelMenu(bool forFold) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    AppendMenuW(menu, MF_STRING, FoldCommands::kAllLevels, L"All Levels");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (int level = 1; level <= 10; ++level)
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(level),
                    (L"Level " + std::to_wstring(level)).c_str());
    RECT button{};
    GetWindowRect(item(forFold ? IDC_FOLD_FOLD_BTN : IDC_FOLD_UNFOLD_BTN), &button);
    // The menu opens below its button, lined up with the left edge of the Fold button or with the
    // right edge of the Unfold button.
    UINT flags = TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | (forFold ? TPM_LEFTALIGN : TPM_RIGHTALIGN);
    int chosen = static_cast<int>(TrackPopupMenu(menu, flags, forFold ? button.left : button.right,
                                                 button.bottom, 0, window_, nullptr));
    DestroyMenu(menu);
    return chosen;
}

int TavrelPanel::screenDpiX() {
    HDC screen = GetDC(nullptr);
    // A result of 0 means that the resolution is unknown, so a caller must not divide by it
    // unchecked.
    if (!screen) return 0;
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// --- small helpers ---

bool TavrelPanel::checked(int control) const { return IsDlgButtonChecked(window_, control) == BST_CHECKED; }

void TavrelPanel::setCheck(int control, bool on) {
    CheckDlgButton(window_, control, on ? BST_CHECKED : BST_UNCHECKED);
}

void TavrelPanel::enable(int control, bool enabled) {
    // IsWindowEnabled reads the window's style: asking costs no message to the control.
    HWND child = item(control);
    // A missing control is ignored. The comparison with FALSE turns the Windows BOOL into a true
    // bool, as any value other than 0 may mean enabled.
    if (child && (IsWindowEnabled(child) != FALSE) != enabled) EnableWindow(child, enabled ? TRUE : FALSE);
}
