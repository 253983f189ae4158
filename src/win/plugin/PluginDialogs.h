// PluginDialogs: the one owner of the viewer panel and every dialog, made when the library
// is loaded and alive until it is unloaded. It hands each dialog the references it needs (the
// host, the panel's hub) and offers the panel and the menu commands open and hide-all.
//
// Members are declared in dependency order: the panel first (its hub serves the dialogs), so
// dialogs are destroyed before the panel. Copying is deleted: the dialogs hold references to
// the members.
#pragma once

#include <windows.h>

#include "config/StoreConfigFiles.h"
#include "win/dialogs/AboutDialog.h"
#include "win/dialogs/DataExtractDialog.h"
#include "win/dialogs/EximFileTypeDialog.h"
#include "win/dialogs/FieldTypeDialog.h"
#include "win/dialogs/FoldStructDialog.h"
#include "win/dialogs/ConfigureDialog.h"
#include "win/dialogs/JumpToField.h"
#include "win/dialogs/PreferencesDialog.h"
#include "win/dialogs/ThemeDialog.h"
#include "win/dialogs/ValidationDialog.h"
#include "win/framework/DialogOpener.h"
#include "win/framework/NppHost.h"
#include "win/panel/TavrelPanel.h"

class PluginDialogs : public DialogOpener {
public:
    explicit PluginDialogs(NppHost& host);
    PluginDialogs(const PluginDialogs&) = delete;
    PluginDialogs& operator=(const PluginDialogs&) = delete;

    TavrelPanel& panel() { return panel_; }
    JumpToField& jumpToField() { return jumpToField_; }
    AboutDialog& about() { return about_; }
    PreferencesDialog& preferences() { return preferences_; }
    // The exchange dialog the editors share.
    EximFileTypeDialog& exchange() { return exchange_; }
    FoldStructDialog& foldStructs() { return foldStructs_; }
    // Opened by the File Type Metadata Editor's "Define Field Types" button.
    FieldTypeDialog& fieldTypes() { return fieldTypes_; }
    // Validate Document's list, and Next/Previous Error.
    ValidationDialog& validation() { return validation_; }

    void open(DialogKind kind) override;
    void hide(DialogKind kind) override;
    void hideAll() override;

private:
    StoreConfigFiles configFiles_;
    TavrelPanel panel_;
    JumpToField jumpToField_;
    AboutDialog about_;
    PreferencesDialog preferences_;
    DataExtractDialog dataExtraction_;
    EximFileTypeDialog exchange_;
    FoldStructDialog foldStructs_;
    ConfigureDialog fileTypeEditor_;
    FieldTypeDialog fieldTypes_;
    ThemeDialog themeEditor_;
    ValidationDialog validation_;
};
