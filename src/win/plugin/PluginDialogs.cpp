/*
 * Builds the viewer panel and its dialogs, wires them together, and routes requests to open or
 * hide a dialog by kind. The dialogs share the panel's hub, the set of configuration files and one
 * exchange dialog, so members are built in dependency order. Saves travel between dialogs through
 * observers set up in the constructor. The panel gets back to the dialogs through the DialogOpener
 * interface, which open, hide and hideAll implement.
 */
#include <windows.h>

#include "win/plugin/PluginDialogs.h"

#include "folding/FoldStructs.h"
#include "win/framework/PluginContext.h"

// fileTypeEditor_ receives *this before the members after it exist, so its constructor may keep
// the reference but must not open a dialog through it.
PluginDialogs::PluginDialogs(NppHost& host)
    : panel_(host),
      jumpToField_(panel_.hub()),
      preferences_(host, [this] { panel_.updateHopRightTooltip(); }),
      dataExtraction_(host, panel_.hub()),
      exchange_(host, configFiles_),
      // A save renumbers the sections: every open document looks its structure up again, and
      // Apply follows whether the current one still has a structure.
      foldStructs_(panel_.hub(), exchange_, configFiles_,
                   [this] {
                       // The lookup comes first because the test for Apply reads the section it
                       // refreshes.
                       DocumentViewStates& documents = panel_.hub().documents();
                       documents.refreshFoldStructSections(FoldStructs::findFoldStructForFileType);
                       panel_.enableApply(!documents.documentFoldStructSection().empty());
                   }),
      fileTypeEditor_(panel_.hub(), *this, configFiles_, exchange_),
      fieldTypes_(host, &configFiles_),
      themeEditor_(host, panel_.hub(), configFiles_, exchange_),
      validation_(panel_.hub()) {
    // Set in the body, when every dialog is constructed; until then the panel's pointer is null.
    panel_.setDialogOpener(this);
    // Windows that hold names of file types and record types follow each save.
    themeEditor_.addSavedObserver([this](const std::map<std::wstring, std::wstring>& renames, bool pointed) {
        fileTypeEditor_.themesSaved(renames, pointed);
    });
    fieldTypes_.addRenamedObserver([this](const std::wstring& from, const std::wstring& to) {
        fileTypeEditor_.fieldTypeRenamed(from, to);
    });
    // One save can pass through two steps: a theme save reaches the file type editor, whose own
    // saves reach these two. Each observer calls only dialogs declared before its source, so at
    // destruction the source goes first and cannot call a destroyed dialog.
    fileTypeEditor_.addSavedObserver([this](const FileTypeRenames& renames) {
        dataExtraction_.fileTypesSaved(renames);
        foldStructs_.fileTypesSaved(renames);
    });
}

void PluginDialogs::open(DialogKind kind) {
    switch (kind) {
        case DialogKind::JumpToField:
            jumpToField_.open();
            break;
        case DialogKind::About:
            about_.showAbout();
            break;
        case DialogKind::Preferences:
            preferences_.open();
            break;
        case DialogKind::DataExtraction:
            dataExtraction_.open();
            break;
        case DialogKind::FoldStructs:
            foldStructs_.open();
            break;
        case DialogKind::FileTypeEditor:
            fileTypeEditor_.open();
            break;
        // Same editor object as FileTypeEditor, entered another way, so hide treats both kinds as
        // one.
        case DialogKind::NewFileTypeFromDocument:
            fileTypeEditor_.openFromDocument();
            break;
        case DialogKind::FieldTypes:
            fieldTypes_.open(plugin::module(), plugin::hostWindow());
            break;
        case DialogKind::ThemeEditor:
            themeEditor_.open();
            break;
        case DialogKind::Validation:
            validation_.open();
            break;
    }
}

// A return does not mean the dialog is gone, since a dialog with unsaved edits may stay open. The
// switch has no default, so a kind without a case is silently ignored.
void PluginDialogs::hide(DialogKind kind) {
    switch (kind) {
        case DialogKind::JumpToField:
            if (jumpToField_.isShown()) jumpToField_.hide();
            break;
        case DialogKind::About:
            if (about_.hasWindow() && about_.isShown()) about_.show(false);
            break;
        case DialogKind::Preferences:
            if (preferences_.hasWindow() && preferences_.isShown()) preferences_.hide();
            break;
        case DialogKind::DataExtraction:
            if (dataExtraction_.hasWindow() && dataExtraction_.isShown()) dataExtraction_.hide();
            break;
        case DialogKind::FoldStructs:
            // Through its own close handling: unsaved edits are not dropped without the question.
            foldStructs_.hide();
            break;
        case DialogKind::FileTypeEditor:
        case DialogKind::NewFileTypeFromDocument:
            // Pending edits are asked about; a No keeps the editor open.
            if (fileTypeEditor_.hasWindow() && fileTypeEditor_.isShown()) fileTypeEditor_.close();
            break;
        case DialogKind::FieldTypes:
            if (fieldTypes_.hasWindow() && fieldTypes_.isShown()) fieldTypes_.hide();
            break;
        case DialogKind::ThemeEditor:
            // An editor with unsaved edits asks first (and hides the exchange dialog it opened).
            themeEditor_.requestClose();
            break;
        case DialogKind::Validation:
            if (validation_.hasWindow() && validation_.isShown()) validation_.hide();
            break;
    }
}

// A new kind must be added here by hand. NewFileTypeFromDocument is left out because
// FileTypeEditor covers the same window.
void PluginDialogs::hideAll() {
    for (DialogKind kind : {DialogKind::JumpToField, DialogKind::About, DialogKind::Preferences,
                            DialogKind::DataExtraction, DialogKind::FoldStructs, DialogKind::ThemeEditor,
                            DialogKind::Validation})
        hide(kind);
    // The exchange dialog has no DialogKind, so it is hidden directly.
    if (exchange_.hasWindow() && exchange_.isShown()) exchange_.hide();
    // If the person keeps this editor open, the field types dialog is still hidden, because hide
    // reports no result.
    hide(DialogKind::FileTypeEditor);
    hide(DialogKind::FieldTypes);
}
