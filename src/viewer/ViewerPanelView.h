// ViewerPanelView: what the viewer's flows need of the panel window. The Win32 panel
// implements it over its controls; native tests fake it. Every call is made on the
// user-interface thread; none calls back into ViewerHub.
#pragma once

#include <string>
#include <vector>

#include "host/EditorServices.h"

class ViewerPanelView {
public:
    virtual ~ViewerPanelView() = default;

    // The docked window shown or hidden through the host (NPPM_DMMSHOW / NPPM_DMMHIDE).
    virtual void showPanelWindow(bool show) = 0;
    // Hiding the panel: the File Type Metadata Editor closes through its own close handling;
    // the other dialogs that belong to the panel (Viewer Theme Editor with the exchange
    // dialog, Preferences, Jump to Field, Data Extraction, Fold Structures Editor, About) are
    // hidden where shown.
    virtual void closeOwnedDialogs() = 0;

    // File-type list: replaces all entries (the first is "-"); selects an entry (-1: none);
    // the selected entry's index, -1 when none.
    virtual void setFileTypeEntries(const std::vector<std::wstring>& entries) = 0;
    virtual void selectFileTypeEntry(int index) = 0;
    virtual int selectedFileTypeEntry() const = 0;

    // Theme list: replaces all entries; selects an entry (-1: none).
    virtual void setThemeEntries(const std::vector<std::wstring>& names) = 0;
    virtual void selectThemeEntry(int index) = 0;
    // Enables or disables the theme list and redraws its label (normal text colour while
    // enabled, grey otherwise).
    virtual void enableThemeList(bool enabled) = 0;

    // The three check boxes "Auto-detect File Type", "Default Background", "Show Calltip".
    virtual void setAutoDetectCheck(bool checked) = 0;
    virtual void setDefaultBackgroundCheck(bool checked) = 0;
    virtual void setShowCalltipCheck(bool checked) = 0;

    // The cursor position box (enabled state and text, lines separated by CR LF).
    virtual void enableCursorData(bool enabled) = 0;
    virtual void setCursorDataText(const std::wstring& text) = 0;
    // "&Jump to Field", "&Data Extraction", "<" and ">".
    virtual void enableNavigation(bool enabled) = 0;
    // "Field &Copy" and "Field &Paste".
    virtual void enableCopyPaste(bool enabled) = 0;

    virtual void focusFileTypeList() = 0;

    // A message box owned by the panel (or the dialog concerned) with an OK button.
    virtual void showMessage(const std::wstring& caption, const std::wstring& text, MessageIcon icon) = 0;
};
