// ConfigFileButtonColumn: the editors' six file buttons.
#include <windows.h>

#include "win/dialogs/ConfigFileButtonColumn.h"

#include "win/framework/DialogHelpers.h"
#include "win/framework/ShellFolder.h"

using Button = ConfigFileButtons::Button;

// Forgets what was last rendered, so the next render sends every text and state to the window. The
// editor is kept by address and must stay alive while this object uses it.
void ConfigFileButtonColumn::attach(const Window& editor) {
    editor_ = &editor;
    rendered_.reset();
    for (int i = 0; i < ConfigFileButtons::kButtonCount; ++i)
        SetDlgItemTextW(editor.window(), firstId_ + i, model_.text(Button(i)).c_str());
}

// Asks the model for the wanted view and sends only the groups that differ from rendered_, the
// view sent last; the first call after attach sends them all. Before attach, or without a window,
// nothing happens.
void ConfigFileButtonColumn::render(bool configClean, bool panesClean, const EditingSession::State& session) {
    if (!editor_ || !editor_->window()) return;
    HWND window = editor_->window();
    const ConfigFileButtons::View view = model_.view(configClean, panesClean, session);
    if (!rendered_ || rendered_->save != view.save) {
        SetDlgItemTextW(window, id(Button::Save), view.save.text.c_str());
        setFontStyle(window, id(Button::Save), view.save.bold ? FontKind::Bold : FontKind::Normal);
    }
    if (!rendered_ || rendered_->exchangeEnabled != view.exchangeEnabled) {
        EnableWindow(GetDlgItem(window, id(Button::Extract)), view.exchangeEnabled);
        EnableWindow(GetDlgItem(window, id(Button::Append)), view.exchangeEnabled);
    }
    if (!rendered_ || rendered_->saveEnabled != view.saveEnabled)
        EnableWindow(GetDlgItem(window, id(Button::Save)), view.saveEnabled);
    if (!rendered_ || rendered_->sourceNote != view.sourceNote) {
        SetDlgItemTextW(window, noteId_, view.sourceNote.c_str());
        setFontStyle(window, noteId_, FontKind::Bold);
    }
    rendered_ = view;
}

std::optional<ConfigFileButtonColumn::Outcome> ConfigFileButtonColumn::command(int control, EditorServices& services,
                                                                               bool unsaved) {
    // With a first id of 9191, control 9193 gives index 2, while 9197 gives 6 and is refused; the
    // ids and the Button values must therefore keep the same order.
    const int index = control - firstId_;
    if (index < 0 || index >= ConfigFileButtons::kButtonCount) return std::nullopt;
    const Button button = Button(index);
    ConfigFileButtons::Effects effects;
    switch (button) {
        // The effects stay empty here: the outcome just tells the editor that Save was clicked.
        case Button::Save:
            break;
        case Button::Reload:
            effects = model_.reload(services, unsaved);
            break;
        case Button::LoadBackup:
            effects = model_.loadBackup(services, files_, unsaved);
            break;
        case Button::ViewBackupFolder:
            effects = model_.viewBackupFolder(files_);
            break;
        case Button::Extract:
            effects = model_.extract();
            break;
        case Button::Append:
            effects = model_.append();
            break;
    }
    // Both effects are optional, and what a model step leaves unset is not carried out. The
    // outcome is returned all the same, for the editor to finish.
    if (effects.openFolder) showBackupFolder(*effects.openFolder);
    if (effects.exchange && editor_) exchange_.showExchange(*editor_, model_.kind(), *effects.exchange);
    return Outcome{button, effects};
}
