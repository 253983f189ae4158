// FileButtonsTestDialog: a dialog of the test program that holds an editor's column of six
// file buttons and forwards their clicks to a ConfigFileButtonColumn as the editors do.
#pragma once

#include <windows.h>

#include <optional>

#include "win/dialogs/ConfigFileButtonColumn.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class FileButtonsTestDialog : public StaticDialog {
public:
    FileButtonsTestDialog(EximFileTypeDialog& exchange, ConfigFiles& files)
        : column(ExchangeKind::FileTypes, 9191, 9189, exchange, files) {}

    void open(HINSTANCE module, HWND hostWindow);
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    ConfigFileButtonColumn column;
    WinEditorServices services;
    bool unsaved = false;
    std::optional<ConfigFileButtonColumn::Outcome> lastOutcome;
};
