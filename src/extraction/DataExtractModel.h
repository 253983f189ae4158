// DataExtractModel: the state and commands of the "Tavrel Data Extraction" dialog, free of
// Win32. Thirty line items at most, shown ten to a page on up to three pages; the current row;
// the page and item commands; the keyboard of the prefix and suffix boxes; the template list
// with its filter and "[Other] " entries; Save, New and Delete of templates.
//
// Rows hold dialog positions: 0 is the entry "-" (none), k the k-th record type or field;
// stored line items hold k - 1. Edits of a row reach the model as they are typed, so the page
// is always "saved"; deleting a page removes that page's items, edits included.
//
// Templates are read and written through ExtractTemplates (the primary Extracts.ini of the
// ConfigFiles given, else of the ConfigStore); what needs a person goes through EditorServices. The window renders state() and carries out the few
// Effects that are its own (focus, beep, running the extraction, documentation pages).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "config/EditingSession.h"
#include "config/StoreConfigFiles.h"
#include "extraction/ExtractTemplate.h"
#include "host/EditorServices.h"
#include "model/FileTypeRenames.h"

class DataExtractModel {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kMaxPages = 3;
    static constexpr const wchar_t* kCaption = L"Tavrel Data Extraction";
    static constexpr const wchar_t* kNoTemplate = L"-";
    static constexpr const wchar_t* kOtherPrefix = L"[Other] ";

    enum class Column { Prefix, RecordType, Field, Suffix };

    struct Row {
        std::wstring prefix;
        int recordType = 0;  // 0: "-"
        int field = 0;       // 0: "-"
        std::wstring suffix;
        bool empty() const { return prefix.empty() && suffix.empty() && recordType == 0 && field == 0; }
        bool operator==(const Row&) const = default;
    };

    // What the dialog knows of its file type when it opens.
    struct FileTypeInfo {
        std::string fileType;
        std::wstring fileLabel;
        std::vector<std::wstring> recordTypeLabels;
        std::vector<std::vector<std::wstring>> fieldLabels;  // per record type
        // The active document's file type is fileType: the field lists show labels.
        bool fieldsAvailable = true;
        bool operator==(const FileTypeInfo&) const = default;
    };

    struct State {
        bool shown = false;
        FileTypeInfo fileType;
        std::vector<Row> items;
        int page = 0;
        int row = 0;
        Column column = Column::Prefix;
        bool trimSpaces = false;
        bool unquote = true;  // the template's Unquote option, kept through a save
        bool onlyCurrentFileType = true;
        std::vector<std::wstring> templateEntries;  // "-" first, then sorted
        int templateSelected = 0;
        std::wstring templateName;
        bool saveEnabled = false;
        bool deleteEnabled = false;
        // A save of the file types deleted the dialog's file type: no template is saved for it
        // until the dialog is opened again.
        bool fileTypeDeleted = false;

        int pageCount() const;
        int lastPage() const { return pageCount() - 1; }
        // The entries of a row's field list: "-", then the record type's field labels.
        std::vector<std::wstring> fieldEntries(int row) const;
        const Row& rowItem(int row) const;
        bool previousPageEnabled() const { return page > 0; }
        bool nextPageEnabled() const { return page < lastPage(); }
        bool addPageEnabled() const { return lastPage() < kMaxPages - 1; }
        bool deletePageEnabled() const { return page > 0; }
        bool insertEnabled(int row) const { return row < kRowsPerPage - 1 || lastPage() < kMaxPages - 1; }
        bool moveDownEnabled() const { return row < kRowsPerPage - 1 || page < lastPage(); }
        bool moveUpEnabled() const { return row > 0 || page > 0 || !moveDownEnabled(); }
        bool operator==(const State&) const = default;
    };

    enum class Page { None, Dialog, Keyboard };

    struct Effects {
        bool focus = false;  // move the focus to state().row / state().column
        bool beep = false;
        bool hide = false;
        bool toFront = false;  // the dialog was shown already: brought to the front only
        Page page = Page::None;
        // Run the extraction with these items (escapes converted, stored positions).
        std::optional<std::vector<LineItem>> extract;
        bool operator==(const Effects&) const = default;
    };

    explicit DataExtractModel(EditorServices& services) : services_(services), files_(storeFiles_) {}
    DataExtractModel(EditorServices& services, ConfigFiles& files) : services_(services), files_(files) {}
    DataExtractModel(const DataExtractModel&) = delete;
    DataExtractModel& operator=(const DataExtractModel&) = delete;

    const State& state() const { return state_; }

    // Opening: the file type remembered, the template list filled, reset, row 0 current with
    // the focus in its prefix box. While shown: nothing but toFront (what is typed stays).
    Effects open(FileTypeInfo info);
    Effects close();
    // After the File Type Metadata Editor saved Viewer.ini: the dialog's file type and the
    // record types its rows name follow the new names (a row whose record type was deleted names
    // none), info being the file type read afresh; the template list is filtered by the new
    // name. Nothing while hidden; when the dialog's file type was deleted, Save Template is
    // off until the dialog is opened again.
    Effects fileTypesSaved(const FileTypeRenames& renames, FileTypeInfo info);

    // Row edits (the row of the shown page) and the focus entering a row's control.
    Effects setPrefix(int row, std::wstring text);
    Effects setSuffix(int row, std::wstring text);
    Effects setRecordType(int row, int position);
    Effects setField(int row, int position);
    Effects focusRow(int row, Column column);
    Effects setTrimSpaces(bool on);

    // Line item and page commands. An inserted item takes the record type of the item above.
    Effects insertAt(int row);
    Effects deleteAt(int row);
    Effects moveDown();
    Effects moveUp();
    Effects previousPage();
    Effects nextPage();
    Effects addPage();
    Effects deletePage();

    // A key pressed in a prefix or suffix box: nothing when the key is left to normal editing.
    enum class Key { PageUp, PageDown, Home, End, Up, Down, Insert, Delete, Other };
    struct KeyPress {
        Key key = Key::Other;
        bool ctrl = false;
        bool shift = false;
        bool alt = false;
    };
    std::optional<Effects> keyDown(KeyPress press);

    // Templates. The filter rebuilds the template list only: the line items and the name stay.
    Effects setOnlyCurrentFileType(bool on);
    Effects selectTemplate(int index);
    Effects setTemplateName(std::wstring name);
    // A typed character or pasted text for the name box: false (refused with a balloon tip and
    // a beep) when it holds "[" or "]".
    bool acceptNameInput(const std::wstring& text, Effects& effects);
    Effects saveTemplate();
    Effects newTemplate();
    Effects deleteTemplate();

    Effects extract();

    static constexpr const wchar_t* kNameTipTitle = L"Invalid Template Name!";
    static constexpr const wchar_t* kNameTipText = L"\"[\" and \"]\" are disallowed in Template Name.";
    static constexpr int kNameControl = 9666;

private:
    int itemIndex(int row) const { return state_.page * kRowsPerPage + row; }
    Row& row(int row);
    void reset();
    void showPage(int page);
    void makeCurrent(int row, Column column);
    void refreshTemplateList();
    void loadSelected();
    void updateSaveEnabled();
    std::wstring selectedTemplateName() const;
    bool moveOfOtherAllowed(const std::wstring& name);
    int findEntry(const std::wstring& name) const;
    std::vector<int> fieldCounts() const;
    std::vector<LineItem> storedItems() const;
    Effects focused();
    Effects moveBy(int step);
    Effects goToRow(int target, Column column);
    Effects stepRow(int step);

    EditorServices& services_;
    StoreConfigFiles storeFiles_;  // the ConfigStore's, when no files were given
    ConfigFiles& files_;
    EditingSession session_{ConfigFile::Extracts, kCaption};
    State state_;
};
