// PreferencesModel: the state and commands of the "Preferences" dialog, free of Win32. Four
// preferences that no other window offers: what the panel's "Clear" and closing the panel do,
// the edge "Hop Right" moves to, and the fold line's colour and opacity. Every change is
// written to Preferences.ini at once; there is no OK or Apply. Each opening reads every value
// again.
#pragma once

#include <cstdint>

#include "host/EditorServices.h"

class PreferencesModel {
public:
    struct State {
        bool shown = false;
        bool clearWithAutoDetect = false;
        bool clearOnPanelClose = false;
        bool hopRightLeftEdge = false;
        std::uint32_t foldLineColor = 0;  // 0x00BBGGRR
        int foldLineAlpha = 255;          // 0 transparent .. 255 opaque
        bool operator==(const State&) const = default;
    };

    struct Effects {
        bool applyFoldLine = false;           // the editor's fold line follows the new values
        bool refreshHopRightTooltip = false;  // the panel's ">" tool tip follows HopRightLeftEdge
        bool operator==(const Effects&) const = default;
    };

    enum class Check { ClearWithAutoDetect, ClearOnPanelClose, HopRightLeftEdge };

    explicit PreferencesModel(EditorServices& services) : services_(services) {}

    const State& state() const { return state_; }

    Effects open();
    Effects close();
    Effects setCheck(Check check, bool on);
    // The swatch clicked: the colour chooser, from the stored colour, with sixteen empty custom
    // colours that are not kept; nothing changes when it is cancelled.
    Effects chooseFoldLineColor();
    // The track bar: clamped to 0..255.
    Effects setFoldLineAlpha(int alpha);

private:
    EditorServices& services_;
    State state_;
};
