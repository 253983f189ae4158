/*
 * Answers each action of the dialog by changing the state, storing the new value through the
 * preference functions and returning what the rest of the program has to refresh. Opening reads
 * the stored values into the state, so whatever was shown before is overwritten. The setters then
 * keep state and storage in step.
 */
#include "editors/PreferencesModel.h"

#include <algorithm>

#include "config/Preferences.h"

PreferencesModel::Effects PreferencesModel::open() {
    state_.shown = true;
    state_.clearWithAutoDetect = getPrefBool(PrefKey::ClearVizWithAutoDetect, false);
    state_.clearOnPanelClose = getPrefBool(PrefKey::ClearVizOnPanelClose, false);
    state_.hopRightLeftEdge = getPrefBool(PrefKey::HopRightLeftEdge, false);
    state_.foldLineColor = foldLineColor();
    // A stored value outside the range is brought into it for display only, so 300 shows as 255
    // while the stored number stays until the track bar is used.
    state_.foldLineAlpha = std::clamp(getPrefInt(PrefKey::FoldLineAlpha, 255), 0, 255);
    Effects effects;
    effects.applyFoldLine = true;
    return effects;
}

PreferencesModel::Effects PreferencesModel::close() {
    // There is nothing to store here, because each setter has already written its value.
    state_.shown = false;
    return {};
}

PreferencesModel::Effects PreferencesModel::setCheck(Check check, bool on) {
    Effects effects;
    switch (check) {
        case Check::ClearWithAutoDetect:
            state_.clearWithAutoDetect = on;
            setPrefBool(PrefKey::ClearVizWithAutoDetect, on);
            break;
        case Check::ClearOnPanelClose:
            state_.clearOnPanelClose = on;
            setPrefBool(PrefKey::ClearVizOnPanelClose, on);
            break;
        case Check::HopRightLeftEdge:
            state_.hopRightLeftEdge = on;
            setPrefBool(PrefKey::HopRightLeftEdge, on);
            // This is the only check box with a visible trace outside the dialog, so the other two
            // cases return empty effects.
            effects.refreshHopRightTooltip = true;
            break;
    }
    return effects;
}

PreferencesModel::Effects PreferencesModel::chooseFoldLineColor() {
    EditorServices::CustomColours custom{};
    const std::optional<EditorServices::Colour> chosen = services_.chooseColour(foldLineColor(), custom);
    if (!chosen) return {};
    // The mask keeps the low 24 bits, the three colour bytes, so state and storage hold the same
    // value.
    state_.foldLineColor = *chosen & 0xFFFFFFu;
    setFoldLineColor(state_.foldLineColor);
    Effects effects;
    effects.applyFoldLine = true;
    return effects;
}

PreferencesModel::Effects PreferencesModel::setFoldLineAlpha(int alpha) {
    state_.foldLineAlpha = std::clamp(alpha, 0, 255);
    setPrefInt(PrefKey::FoldLineAlpha, state_.foldLineAlpha);
    Effects effects;
    effects.applyFoldLine = true;
    return effects;
}
