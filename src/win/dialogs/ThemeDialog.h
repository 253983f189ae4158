// ThemeDialog: the modeless Viewer Theme Editor (template 9200), a thin window over
// ThemeEditorModel, with the style definition group as its second base (StyleDefComponent)
// and the column of file buttons (ConfigFileButtonColumn).
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open()
// and then shown and hidden. Each opening of a hidden editor reloads the themes from the
// editor's source file; opening a visible one only brings it forward, so its edits stay.
// Closing (the Close button, the close command, requestClose when the panel hides) asks the
// discard question while edits are pending and hides the exchange dialog when this editor
// opened it. The style list is subclassed: every scroll (bar, wheel, keys) moves the swatch
// column with it.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "editors/ThemeEditorModel.h"
#include "host/Host.h"
#include "viewer/ViewerHub.h"
#include "win/dialogs/ConfigFileButtonColumn.h"
#include "win/dialogs/EximFileTypeDialog.h"
#include "win/dialogs/StyleDefComponent.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class ThemeDialog : public StaticDialog, public StyleDefComponent {
public:
    ThemeDialog(Host& host, ViewerHub& hub, ConfigFiles& files, EximFileTypeDialog& exchange);
    ~ThemeDialog() override;

    // showThemeEditor: normalises the primary Themes.ini's encoding (nothing opens when that
    // fails), then the show sequence with the themes loaded afresh.
    void open();
    // Hides the window after the discard question; false when the person keeps it.
    bool requestClose();
    // Told after every save: the renamed themes (old -> new) and whether Viewer.ini's file
    // types were pointed at the new names.
    using SavedObserver = std::function<void(const std::map<std::wstring, std::wstring>&, bool)>;
    void addSavedObserver(SavedObserver observer) { savedObservers_.push_back(std::move(observer)); }
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const ThemeEditorModel::State* state() const { return model_ ? &model_->state() : nullptr; }

private:
    void setUpOnce();
    void placeSwatches();
    void apply(const ThemeEditorModel::Effects& effects);
    void render();
    void renderLists(const ThemeEditorModel::State& state, const ThemeEditorModel::State* last);
    void renderButtons(const ThemeEditorModel::State& state);
    void renderSwatches(const ThemeEditorModel::State& state);
    void afterSave(const ThemeEditorModel::Effects& effects);
    bool onCommand(int control, int code, WPARAM wParam);
    void onFileButton(const ConfigFileButtonColumn::Outcome& outcome);
    // The style list's first visible item changed (scrolling, a new selection).
    void followStyleList();
    HBRUSH swatchBrush(HDC dc, int control);
    std::wstring labelText() const;
    static LRESULT CALLBACK styleListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR self);

    Host& host_;
    ViewerHub& hub_;
    ConfigFiles& files_;
    EximFileTypeDialog& exchange_;
    WinEditorServices services_;
    ConfigFileButtonColumn column_;
    std::optional<ThemeEditorModel> model_;
    std::optional<ThemeEditorModel::State> rendered_;
    std::array<HBRUSH, 2 * ThemeEditorModel::kSwatchRows> brushes_{};
    bool setUp_ = false;
    bool rendering_ = false;
    std::vector<SavedObserver> savedObservers_;
};
