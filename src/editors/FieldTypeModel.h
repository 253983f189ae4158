// FieldTypeModel: the state and commands of the "Define Field Types" dialog, free of Win32.
// The dialog edits section "Styles" of FieldTypes.ini key by key: the list shows the keys in
// file order, New and Clone add an entry that exists only in the dialog (isNew) until "Save"
// writes it, "Delete" removes a key at once, "Reset" shows the stored entry again or drops a
// new one. There is no copy of the whole file, no backup and no exchange.
//
// The list pane is a ListEditorModel: its edit copy is what the label edit and the style
// group show, its clean flag is the dialog's single clean flag for label and style together
// (the list, New and Clone are enabled only while it is set). A command that shows another
// entry says so with Effects::showStyle, which the window hands to its StyleDefComponent; the
// component's edits come back through editStyle().
//
// Labels are checked before anything is written: no comma (field labels name their field
// types in comma-separated lists; a balloon tip on the label edit), nothing the INI writer
// would refuse ("=", a leading ";" or "[", only blanks), and no label that another field type
// already has as compared as INI keys are (trimmed, without regard to ASCII case). A changed
// label is written under the new key first; the old key is deleted only once that write
// succeeded, and a failed write is reported.
//
// The "Field Validation Regex" edit holds the field type's key in section "Validations" (a
// regex the whole field must match). It is part of the entry: saved, renamed, cloned, reset
// and deleted with it; saved empty, the key is deleted. A regex that does not compile or whose
// matching can take time without bound is refused at Save with the reason `tavrel check`
// gives, and nothing is written.
#pragma once

#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "config/EditingSession.h"
#include "config/StyleValue.h"
#include "editors/FieldTypeStore.h"
#include "editors/ListEditorModel.h"
#include "editors/MarkedCaption.h"
#include "host/EditorServices.h"

class FieldTypeModel {
public:
    static constexpr const wchar_t* kCaption = L"Define Field Types";
    static constexpr const wchar_t* kSaveCaption = L"&Save";
    static constexpr std::size_t kLabelLimit = 260;
    static constexpr std::size_t kValidationLimit = 32766;  // what an INI value holds
    static constexpr const wchar_t* kValidationContext = L"Field Validation Regex:";
    static constexpr const wchar_t* kCommaTitle = L"No commas in field type labels!";
    static constexpr const wchar_t* kCommaText =
        L"Field labels name their field types in comma-separated lists, so a field type label "
        L"can't contain a comma.";
    static constexpr const wchar_t* kSyntaxText =
        L"A field type label can't contain \"=\", begin with \";\" or \"[\", or consist of blanks only.";

    struct Entry {
        std::wstring label;     // the key in section "Styles" (the label edit, in the edit copy)
        std::string styleText;  // 16 characters
        std::wstring validation;  // the regex edit (empty: the field type validates nothing)
        bool operator==(const Entry&) const = default;
    };
    using List = ListEditorModel<Entry>;

    struct State {
        bool shown = false;
        List::State list;

        bool isNew() const { return list.hasSelection() && list.neverAccepted[list.selected]; }
        bool clean() const { return list.clean; }
        // The list box, New and Clone.
        bool listEnabled() const { return list.editable(); }
        bool canSave() const { return !list.edit.label.empty(); }
        MarkedCaption saveCaption() const { return MarkedCaption::of(kSaveCaption, list.clean); }
        const std::wstring& labelText() const { return list.edit.label; }
        const std::wstring& validationText() const { return list.edit.validation; }
        // The key the selected entry is stored under; empty for a new one.
        std::wstring storedLabel() const { return isNew() || !list.hasSelection() ? L"" : list.entries[list.selected].label; }
        bool operator==(const State&) const = default;
    };

    struct Effects {
        bool refused = false;
        std::optional<StyleValue> showStyle;  // the style group shows this style (and is clean)
        // A save renamed the field type and Viewer.ini's labels naming it: old name, new name.
        std::optional<std::pair<std::wstring, std::wstring>> labelsRenamed;
        bool operator==(const Effects&) const = default;
    };

    // labelControl: the label edit's id, where the comma balloon tip points. viewer: the
    // configuration files, for the field labels that name a renamed or deleted field type
    // (none: they are not looked for).
    FieldTypeModel(FieldTypeStore& store, EditorServices& services, int labelControl, ConfigFiles* viewer = nullptr);

    const State& state() const { return state_; }

    // Opening a hidden dialog reads the list again and shows the first entry, or a new one
    // when there is none; opening it while shown changes nothing (what is typed stays). defaultStyle: the host's
    // default colours, neither bold nor italics, for new entries and stored values that are
    // not a style.
    Effects open(const std::string& defaultStyle);
    Effects close();

    Effects select(int index);
    Effects addNew();
    Effects clone();
    Effects editLabel(const std::wstring& text);
    Effects editStyle(const StyleValue& style);
    Effects editValidation(const std::wstring& text);
    // Shows the saved style again, so that the style group is clean with the entry.
    Effects save();
    Effects remove();
    Effects reset();

    // The label edit's filter: a typed comma, or a paste holding one, is refused with the
    // balloon tip.
    bool acceptLabelKey(wchar_t key);
    bool acceptLabelPaste(const std::wstring& clipboard);

    // Two labels name the same key of section "Styles".
    static bool sameKey(const std::wstring& a, const std::wstring& b);
    // The INI writer would store the label as a key that reads back as itself.
    static bool writableKey(const std::wstring& label);

private:
    void sync() { state_.list = list_.state(); }
    Effects shown();
    Effects refused();
    std::string normalized(const std::string& styleText) const;
    bool checkLabel(const std::wstring& label);
    bool checkValidation(const std::wstring& regex);
    bool storeValidation(const std::wstring& oldLabel, const std::wstring& newLabel, const std::wstring& regex);
    bool store(const std::wstring& oldLabel, const std::wstring& newLabel, const std::string& styleText);
    void commaBalloon();

    bool followRename(const std::wstring& from, const std::wstring& to);
    void tellDeleted(const std::wstring& name);

    FieldTypeStore& store_;
    EditorServices& services_;
    ConfigFiles* viewer_;
    EditingSession session_{ConfigFile::FieldTypes, kCaption};
    int labelControl_;
    std::string defaultStyle_;
    List list_{List::Limit{}};
    State state_;
};
