// StyleDefComponent: the style definition group (controls 10001 to 10011 inside the owner's
// template) that the Viewer Theme Editor and the Define Field Types dialog share, a thin part
// over StyleDefModel: it renders the model's state into the owner's controls, filters the
// keys and pastes of the two colour edits, opens the colour chooser from the swatches and
// paints the swatches and the sample.
//
// Protocol: a second base (or member) of the owning dialog, alive as long as it. The owner
// calls attach() every time it is shown (once its window exists), showStyle() to show a
// style, command() with each WM_COMMAND (true when it was one of the component's controls;
// the owner then updates its buttons from styleClean()), and paint() first in its
// WM_CTLCOLORSTATIC answer (a brush for a swatch or the sample, null otherwise). The
// component has no virtual operations.
#pragma once

#include <windows.h>

#include <optional>
#include <random>

#include "config/StyleValue.h"
#include "editors/StyleDefModel.h"
#include "host/Host.h"
#include "win/framework/WinEditorServices.h"

class StyleDefComponent {
public:
    StyleDefComponent();
    ~StyleDefComponent();
    StyleDefComponent(const StyleDefComponent&) = delete;  // the edits' filters point at it
    StyleDefComponent& operator=(const StyleDefComponent&) = delete;

    // Remembers the dialog, limits the colour edits to six characters and installs their
    // filter, gives the sample its fixed-pitch font and shows a new random sample.
    void attach(HWND dialog, Host& host);
    void showStyle(const StyleValue& style);
    StyleValue style() const { return model_.style(); }
    bool styleClean() const { return model_.state().styleClean; }
    const StyleDefModel& model() const { return model_; }

    bool command(WPARAM wParam);
    HBRUSH paint(HDC dc, HWND control);

private:
    void render();
    void refreshSampleFont();
    void removeFilters();
    static LRESULT CALLBACK filter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);
    std::wstring editText(int id) const;
    HBRUSH solidBrush(COLORREF colour);

    HWND dialog_ = nullptr;
    StyleDefModel model_;
    WinEditorServices services_;
    std::optional<StyleDefModel::State> rendered_;
    HBRUSH brush_ = nullptr;
    bool rendering_ = false;
    std::minstd_rand random_;
};
