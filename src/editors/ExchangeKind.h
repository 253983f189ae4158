// ExchangeKind: the three kinds of configuration that the exchange dialog and the editors'
// column of file buttons handle, with every text that differs between them.
#pragma once

#include <string>

#include "config/ConfigFile.h"

enum class ExchangeKind { FileTypes = 0, Themes = 1, FoldStructs = 2 };

struct ExchangeTexts {
    const wchar_t* editorCaption;   // the editor's caption: the discard question's title
    const wchar_t* extractCaption;  // the exchange dialog's caption in extract mode
    const wchar_t* appendCaption;   // ... in append mode
    const wchar_t* textLabel;       // the label above the text box (9401)
    const wchar_t* appendButton;    // 9405
    // The editors' six file buttons, in id order.
    const wchar_t* saveButton;
    const wchar_t* reloadButton;
    const wchar_t* loadBackupButton;
    const wchar_t* viewBackupFolderButton;
    const wchar_t* extractButton;
    const wchar_t* appendDataButton;
    ConfigFile file;
    const wchar_t* fileName;  // "Viewer.ini"
    const char* baseKey;  // the key of [Base] that every file of this kind has
};

const ExchangeTexts& exchangeTexts(ExchangeKind kind);
