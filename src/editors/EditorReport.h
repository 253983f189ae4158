// EditorReport: a message box an editor's command asks for (a limit reached, a file that could
// not be read); the window shows it through EditorServices, owned by the dialog.
#pragma once

#include <string>

#include "host/EditorServices.h"

struct EditorReport {
    std::wstring caption;
    std::wstring text;
    MessageIcon icon = MessageIcon::Error;

    void show(EditorServices& services) const { services.message(caption, text, icon); }
    bool operator==(const EditorReport&) const = default;
};
