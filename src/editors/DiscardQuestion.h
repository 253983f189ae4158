// DiscardQuestion: "Discard changes?" before an editor drops edits that are neither accepted
// nor saved (closing, reloading, loading a backup). Yes/No, No preselected, question icon.
#pragma once

#include <string>

#include "host/EditorServices.h"

class DiscardQuestion {
public:
    static constexpr const wchar_t* kText = L"Discard changes?";

    // True when the action may go on: nothing would be lost, or the person answered Yes.
    static bool allows(EditorServices& services, const std::wstring& caption, bool unsaved) {
        return !unsaved || services.confirm(caption, kText);
    }
};
