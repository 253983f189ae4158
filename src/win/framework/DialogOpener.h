// DialogOpener: what the panel and the menu commands ask of the one object that owns every
// dialog (PluginDialogs). Windows never reach each other by name: a window that opens or
// hides another asks through this interface.
#pragma once

// NewFileTypeFromDocument: the File Type Metadata Editor with a file type proposed for the
// current document added. Validation: Validate Document's list, opened with a new pass.
enum class DialogKind { JumpToField, About, Preferences, DataExtraction, FoldStructs, FileTypeEditor, FieldTypes,
                        ThemeEditor, NewFileTypeFromDocument, Validation };

class DialogOpener {
public:
    // The show sequence of the dialog (each dialog decides whether it can open now).
    virtual void open(DialogKind kind) = 0;
    // Hides one dialog when it is shown (the Define Field Types dialog when the File Type
    // Metadata Editor, which opened it, closes).
    virtual void hide(DialogKind kind) = 0;
    // Hides every dialog but the panel (the panel is being hidden).
    virtual void hideAll() = 0;

protected:
    ~DialogOpener() = default;
};
