// FoldStructDialog: the modeless "Fold Structures Editor" (template 10200), a thin window over
// FoldStructEditorModel. It renders the model's state, sending the controls only what changed,
// and turns control events into model commands. The priority box takes digits with a leading
// minus; other text is refused with a balloon tip.
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open() and
// then shown and hidden. hide() is the dialog's own close handling (the discard question):
// the panel hides the editor through it, and it hides the exchange dialog when this editor
// opened it. onSaved runs after FoldStructs.ini was written. The exchange dialog's append
// request (AppendRequest::kMessage) appends the structures of its file.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "editors/FoldStructEditorModel.h"
#include "viewer/ViewerHub.h"
#include "win/dialogs/ConfigFileButtonColumn.h"
#include "win/dialogs/EximFileTypeDialog.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class FoldStructDialog : public StaticDialog {
public:
    FoldStructDialog(ViewerHub& hub, EximFileTypeDialog& exchange, ConfigFiles& files, std::function<void()> onSaved)
        : hub_(hub),
          exchange_(exchange),
          onSaved_(std::move(onSaved)),
          column_(ExchangeKind::FoldStructs, kFirstFileButton, kSourceNote, exchange, files),
          model_(services_, files, column_.model()) {}

    // showFoldStructsEditor: the show sequence, everything loaded again, the structure of the
    // current document's file type selected.
    void open();
    // "&Close": hides the window unless the person keeps unsaved edits.
    void hide();
    // The File Type Metadata Editor saved Viewer.ini: the open copy follows the new names (a
    // hidden one is loaded afresh at its next showing anyway).
    void fileTypesSaved(const FileTypeRenames& renames) {
        if (!hasWindow() || !isShown()) return;
        model_.applyRenames(renames);
        render();
    }
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const FoldStructEditorModel::State& state() const { return model_.state(); }
    FoldStructEditorModel& model() { return model_; }

private:
    static constexpr int kFirstFileButton = 10261;  // IDC_FS_SAVE
    static constexpr int kSourceNote = 10269;       // IDC_FS_SOURCE_NOTE

    // What the window shows, in the terms of its controls.
    struct View {
        std::vector<std::wstring> structs, fileTypes, blocks, recordTypes, implicit, terms;
        int structSel = -1, fileTypeSel = -1, blockSel = -1, headerSel = -1, termSel = -1, termTypeSel = -1;
        bool autoApply = false, recursive = false;
        std::wstring priority;
        std::wstring checks;  // the selected block's, as the edit shows them
        std::vector<bool> enabled;  // parallel to kEnabledControls
        std::vector<bool> visible;  // parallel to kPlacedControls
        MarkedCaption structAccept, blockAccept, termAccept;
        bool operator==(const View&) const = default;
    };

    void setUpControls();
    void apply(const FoldStructEditorModel::Effects& effects);
    View viewOf(const FoldStructEditorModel::State& state) const;
    void render();
    void renderList(int control, const std::vector<std::wstring>& now, const std::vector<std::wstring>* before,
                    bool combo);
    void renderSelection(int control, int index, bool combo);
    void renderCaption(int control, const MarkedCaption& now, const MarkedCaption* before);
    INT_PTR onCommand(int control, int code);
    void onFileButton(const ConfigFileButtonColumn::Outcome& outcome);
    void onPriorityChanged();
    int selectionOf(int control, bool combo) const;
    bool checked(int control) const;

    ViewerHub& hub_;
    EximFileTypeDialog& exchange_;
    std::function<void()> onSaved_;
    WinEditorServices services_;
    ConfigFileButtonColumn column_;
    FoldStructEditorModel model_;
    std::optional<View> rendered_;
    bool rendering_ = false;
    bool setUp_ = false;
};
