/*
 * Loads a document's themes and record types into one editor and remembers editor, path and theme
 * for loadedFor to compare.
 */
#include "viewer/OtherViewStyles.h"

#include "config/TextConvert.h"
#include "document/RecordTypeLoader.h"

void OtherViewStyles::load(Host& host, const DocumentViewState& document, const Editor& editor) {
    themes.loadDocumentThemes(host, document.fileType, utf8ToWide(document.theme));
    table = loadFileType(document.fileType, editor);
    editor_ = editor;
    path_ = document.path;
    theme_ = document.theme;
    loaded_ = true;
    quotes.forget();
}

void OtherViewStyles::clear() {
    // This alone makes loadedFor false, whatever the remembered path and theme.
    loaded_ = false;
    table.clear();
    themes.slots.clear();
    themes.totalStyles = 0;
}
