// EximFileTypeDialog: the configuration exchange dialog (template 9400), a thin window over
// ExchangeDialogModel. Extract mode shows an editor's item as INI text to copy or save;
// append mode takes INI text (typed, pasted or loaded from a file) and hands it to the
// editor that opened it with the append request (AppendRequest::kMessage).
//
// Protocol: one object, owned by PluginDialogs and handed to the three editors. An editor
// calls showExchange(itself, kind, extract); in extract mode it then puts its item's text in
// with setText, or hides the dialog again when it cannot render the item. The window is
// created at the first showing and then shown and hidden; mode, kind and caller are set anew
// at every showing. The text box has no length limit, and its whole text is read.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "editors/ExchangeDialogModel.h"
#include "host/Host.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class EximFileTypeDialog : public StaticDialog {
public:
    EximFileTypeDialog(Host& host, ConfigFiles& files) : host_(host), files_(files) {}

    // The show sequence over the caller's module and parent, then the model opened: caption,
    // label and buttons of the mode and kind, an empty text box with the keyboard focus.
    void showExchange(const Window& caller, ExchangeKind kind, bool extract);
    void setText(const std::wstring& text);
    void hide();
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const ExchangeDialogModel::State& state() const { return model_.state(); }
    HWND caller() const { return caller_; }

private:
    void apply(const ExchangeDialogModel::Effects& effects);
    // Sends the controls what differs from the state last rendered.
    void render(const ExchangeDialogModel::State& state);
    std::wstring boxText() const;
    // The box's text into the model. A multi-line edit box sends no change notification for
    // text set with WM_SETTEXT, so every command takes the text afresh as well.
    void takeBoxText();
    bool deliver(const std::filesystem::path& file);
    void setUpOnce();

    Host& host_;
    ConfigFiles& files_;
    WinEditorServices services_;
    ExchangeDialogModel model_;
    std::optional<ExchangeDialogModel::State> rendered_;
    HWND caller_ = nullptr;
    bool rendering_ = false;
    bool setUp_ = false;
};
