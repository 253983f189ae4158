// ConfigFileButtonColumn: the Win32 half of the editors' column of six file buttons
// (ConfigFileButtons): it gives the buttons of an editor's template their texts, renders the
// save button's "*" in bold and the enabling of extract and append, and carries out what a
// click asks for that is not the editor's own work (the backup folder opened, the exchange
// dialog shown).
//
// Under the buttons a line of text says when the file shown could not be read (and Save is
// greyed then).
//
// Protocol: one object per editor, made with the editor's kind, the id of its first file
// button (9191, 9281 or 10261; the six ids follow in order), the id of its source line and
// the shared exchange dialog. The editor calls attach() once its window exists, render()
// after every change of its clean flags or its session, and command() for each WM_COMMAND; the outcome tells it what remains: for Save, to
// compose its text and call model().savePrimary; for Reload and Load Backup, to load again
// (and count as unsaved); for Extract, to put its selected item's text into the exchange
// dialog (or hide it).
#pragma once

#include <windows.h>

#include <optional>

#include "config/ConfigFiles.h"
#include "editors/ConfigFileButtons.h"
#include "host/EditorServices.h"
#include "win/dialogs/EximFileTypeDialog.h"
#include "win/framework/Window.h"

class ConfigFileButtonColumn {
public:
    struct Outcome {
        ConfigFileButtons::Button button;
        ConfigFileButtons::Effects effects;
    };

    ConfigFileButtonColumn(ExchangeKind kind, int firstId, int noteId, EximFileTypeDialog& exchange,
                           ConfigFiles& files)
        : model_(kind), firstId_(firstId), noteId_(noteId), exchange_(exchange), files_(files) {}

    ConfigFileButtons& model() { return model_; }
    int id(ConfigFileButtons::Button button) const { return firstId_ + static_cast<int>(button); }

    void attach(const Window& editor);
    void render(bool configClean, bool panesClean, const EditingSession::State& session);
    // Nothing when id is not one of the six buttons.
    std::optional<Outcome> command(int id, EditorServices& services, bool unsaved);

private:
    ConfigFileButtons model_;
    int firstId_;
    int noteId_;
    EximFileTypeDialog& exchange_;
    ConfigFiles& files_;
    const Window* editor_ = nullptr;
    std::optional<ConfigFileButtons::View> rendered_;
};
