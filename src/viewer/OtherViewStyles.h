// OtherViewStyles: what the view that is not current is styled with when it scrolls: the
// record types and themes of the document it shows, loaded into that view's editor. The
// current document's LoadedFileType and LoadedThemes belong to the current view and are not
// touched, so each view keeps its own style numbers.
#pragma once

#include <filesystem>
#include <string>

#include "document/DocumentQuotes.h"
#include "document/DocumentViewState.h"
#include "document/LoadedFileType.h"
#include "host/Editor.h"
#include "host/Host.h"
#include "model/LoadedThemes.h"

class OtherViewStyles {
public:
    LoadedFileType table;
    LoadedThemes themes;
    DocumentQuotes quotes;

    // True when the tables were loaded for this document, file type and theme in this editor.
    bool loadedFor(const DocumentViewState& document, const Editor& editor) const {
        return loaded_ && editor == editor_ && document.path == path_ && document.fileType == table.key &&
               document.theme == theme_;
    }
    // Loads the document's record types and themes from the active configuration set into
    // editor (the host's current editor: the other view while it is switched to).
    void load(Host& host, const DocumentViewState& document, const Editor& editor);
    void clear();

private:
    bool loaded_ = false;
    Editor editor_;
    std::filesystem::path path_;
    std::string theme_;
};
