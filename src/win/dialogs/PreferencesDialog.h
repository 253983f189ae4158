// PreferencesDialog: the modeless "Preferences" dialog (template 9900), a thin window over
// PreferencesModel. Every change is written at once; "Close" hides the window.
//
// Protocol: one object, owned by PluginDialogs; the window is created by the first open() and
// then shown and hidden. The swatch's brush is owned here: the previous one is freed before a
// new one is made, and the last one with the object.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "editors/PreferencesModel.h"
#include "win/framework/NppHost.h"
#include "win/framework/StaticDialog.h"
#include "win/framework/WinEditorServices.h"

class PreferencesDialog : public StaticDialog {
public:
    static constexpr const wchar_t* clearAutoDetectTip =
        L"\u25CF When this box is unchecked, clicking the \"Clear\" button will redo the auto-file "
        L"detection, "
        L"followed by document visualization.\r\n\r\n\u25CF When this box is checked, clicking the \"Clear\" "
        L"button will also uncheck the \"Auto-detect File Type\" checkbox, and also clear the document "
        L"visualization.";
    static constexpr const wchar_t* clearOnCloseTip =
        L"\u25CF Leave this box unchecked if you are only closing the plugin panel for more document viewing "
        L"area but wish to retain the document visualization.\r\n\r\n\u25CF When this box is checked, "
        L"closing "
        L"the plugin panel will also clear the document visualization.";
    static constexpr const wchar_t* hopRightTip =
        L"\u25CF When this box is unchecked, clicking the right \"Field Hop\" button will move cursor to the "
        L"right edge of the current field. If already at the right edge of the field, the cursor will be "
        L"moved to the right edge of the following field.\r\n\r\n\u25CF When this box is checked, clicking "
        L"the "
        L"right \"Field Hop\" button will move cursor to the left edge of the following field.";

    // onHopRightChanged: the panel refreshes the tool tip of its ">" button.
    PreferencesDialog(NppHost& host, std::function<void()> onHopRightChanged);
    ~PreferencesDialog() override;

    // showPreferences: the show sequence with template 9900, every value read again.
    void open();
    void hide() { apply(model_.close()); }
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const PreferencesModel::State& state() const { return model_.state(); }

private:
    void apply(const PreferencesModel::Effects& effects);
    void render(const PreferencesModel::State& state);
    INT_PTR swatchColour(HDC dc);

    NppHost& host_;
    std::function<void()> onHopRightChanged_;
    WinEditorServices services_;
    PreferencesModel model_{services_};
    std::optional<PreferencesModel::State> rendered_;
    HBRUSH swatchBrush_ = nullptr;
    bool tooltipsAdded_ = false;
};
