// TavrelPanel: the docking viewer panel (template 9000). The window half of the viewer: it
// owns the viewer's flows (ViewerHub) and the fold commands (FoldCommands), implements their
// view interfaces over its controls, and turns control notifications into calls of their
// handlers. No viewer logic lives here.
//
// Lifecycle: one object, owned by PluginDialogs, from load to unload. The window is
// created by the first showFromCommand(true), registered with the host's docking manager,
// hidden rather than destroyed when closed, and destroyed at unload.
//
// Registration protocol: the docking record is sent (NPPM_DMMREGASDCKDLG) once per run, when
// the window is first created and before it is first shown. The host keeps every record it is
// sent (and writes each into its config.xml), so the panel registers again only when the tab
// icon it registered with no longer fits: the host's tool-bar icon set or its dark mode
// changed (checked when the panel is shown and when the host reports either change while it
// is visible). Each registration loads a fresh tab icon, since the host takes ownership of
// the one it is given. The record's dlgID is the index of the show command, which the host
// runs at start to bring back a panel that was visible when it closed.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "folding/FoldCommands.h"
#include "folding/FoldView.h"
#include "viewer/CursorDataThrottle.h"
#include "viewer/PanelLayout.h"
#include "viewer/ViewerHub.h"
#include "viewer/ViewerPanelView.h"
#include "win/framework/DialogOpener.h"
#include "win/framework/DockingDlgInterface.h"
#include "win/framework/NppHost.h"

class TavrelPanel : public DockingDlgInterface, public ViewerPanelView, public FoldView {
public:
    // The caption of the docked window and its tab, and the docking mask: docked on the right,
    // with a tab icon, drawing its own dark mode.
    static constexpr const wchar_t* dockCaption = L"Tavrel Viewer";
    static constexpr unsigned dockMask = 0x10000009;

    explicit TavrelPanel(NppHost& host);
    ~TavrelPanel() override;

    ViewerHub& hub() { return hub_; }
    // The owner of the dialogs that the panel's buttons open and that hiding the panel hides.
    void setDialogOpener(DialogOpener* dialogs) { dialogs_ = dialogs; }

    // The menu command "Show Tavrel &Viewer Panel": show = the window is not visible.
    void toggleFromCommand();
    // The same with an explicit wish (opening a sample shows the panel).
    void showFromCommand(bool show);
    // Tab icon by the host's tool-bar icon set and dark mode, then the docking registration,
    // unless the panel is registered with that icon already.
    void registerWithHost();
    // NPPN_TOOLBARICONSETCHANGED and NPPN_DARKMODECHANGED: registers again while the panel is
    // visible when the tab icon changes.
    void onToolbarIconSetChanged();
    void onDarkModeChanged();

    // The panel's show/hide operation (ViewerHub::display).
    virtual void display(bool show);
    bool panelShown() const;

    // The tool tip of ">" follows the preference HopRightLeftEdge; the Preferences dialog
    // calls this when the preference changes.
    void updateHopRightTooltip();
    // The tool tip text of the Active INI Files button after a click.
    static std::wstring activeIniFilesText();

    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ViewerPanelView
    void showPanelWindow(bool show) override;
    void closeOwnedDialogs() override;
    void setFileTypeEntries(const std::vector<std::wstring>& entries) override;
    void selectFileTypeEntry(int index) override;
    int selectedFileTypeEntry() const override;
    void setThemeEntries(const std::vector<std::wstring>& names) override;
    void selectThemeEntry(int index) override;
    void enableThemeList(bool enabled) override;
    void setAutoDetectCheck(bool checked) override;
    void setDefaultBackgroundCheck(bool checked) override;
    void setShowCalltipCheck(bool checked) override;
    void enableCursorData(bool enabled) override;
    void setCursorDataText(const std::wstring& text) override;
    void enableNavigation(bool enabled) override;
    void enableCopyPaste(bool enabled) override;
    void focusFileTypeList() override;
    void showMessage(const std::wstring& caption, const std::wstring& text, MessageIcon icon) override;

    // FoldView
    void setApplyCaption(bool reApply) override;
    void enableApply(bool enabled) override;
    void enableRemove(bool enabled) override;
    void showWaitCursor(bool wait) override;
    int showFoldLevelMenu(bool forFold) override;
    int screenDpiX() override;

private:
    // Panel set-up, once, after the window is created (fonts, icons, tool tips).
    void setUp();
    void setUpFonts();
    void setFixedPitchFont(int control, const wchar_t* face, int points, int weight, bool underline);
    void setUpIcons();
    void setUpTooltips();
    void disableUnavailableControls();
    // Layout: the rows described once from the controls' measured sizes, arranged for the
    // client size after every change, scrolled when the panel is lower than its content.
    void buildLayout();
    PanelLayout::Item measured(int control, bool stretch = true, bool keepWithPrevious = false) const;
    PanelLayout::Item fixed(int control) const;
    int textWidth(int control) const;
    int dialogUnitsX(int units) const;
    int dialogUnitsY(int units) const;
    void layoutControls();
    bool updateScrollBar(int contentHeight, int clientHeight);
    void placeControls(const PanelLayout::Result& result);
    void scrollTo(int position);
    void onVerticalScroll(int request);

    INT_PTR onCommand(int control, int code);
    INT_PTR onNotify(const NMHDR* header);
    INT_PTR onColorStatic(HDC dc, HWND control);
    void showSampleMenu();
    void refreshIniFilesTooltip();
    bool checked(int control) const;
    void setCheck(int control, bool checked);
    void enable(int control, bool enabled);
    HWND item(int control) const { return GetDlgItem(window_, control); }

    void openDialog(DialogKind kind);
    int tabIconId();
    // The cursor-data box is written through the throttle; its timer writes the newest text.
    void applyCursorData(const CursorDataThrottle::Step& step);
    void writeCursorData(const std::wstring& text);
    void onCursorDataTimer();

    NppHost& host_;
    DialogOpener* dialogs_ = nullptr;
    ViewerHub hub_;
    FoldCommands fold_;
    bool setUpDone_ = false;
    bool themeListEnabled_ = false;
    bool waitCursor_ = false;
    int registeredIcon_ = 0;  // the tab icon of the last registration; 0 before the first
    // At most about five writes a second while the caret keeps moving (paging, a held key).
    static constexpr UINT_PTR cursorDataTimer = 1;
    CursorDataThrottle cursorData_{200};
    std::wstring cursorDataBoxText_;  // what the box was last given

    HWND hopRightTip_ = nullptr;
    HWND iniFilesTip_ = nullptr;
    std::vector<HICON> icons_;
    std::vector<HFONT> fonts_;

    // Client pixels: the controls' sizes from the template, recorded at creation.
    std::vector<std::pair<int, SIZE>> templateSizes_;
    std::optional<PanelLayout> layout_;
    int comboListHeight_ = 0;
    int scrollY_ = 0;
    int contentHeight_ = 0;
};
