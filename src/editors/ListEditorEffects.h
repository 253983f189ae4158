// ListEditorEffects: what a list pane's command says besides its new state: whether it was
// refused, and the message box to show (the limit message). The same type for every entry
// type, so that an editor can hand on the effects of all its panes alike.
#pragma once

#include <optional>

#include "editors/EditorReport.h"

struct ListEditorEffects {
    bool refused = false;
    std::optional<EditorReport> report;

    void show(EditorServices& services) const {
        if (report) report->show(services);
    }
    bool operator==(const ListEditorEffects&) const = default;
};
