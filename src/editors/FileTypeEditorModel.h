// FileTypeEditorModel: the state and commands of the File Type Metadata Editor, free of Win32.
//
// Three panes: the file types (a ListEditorModel of FileTypeConfig), the record types of the
// selected file type (a nested ListEditorModel of RecordTypeConfig, written back into the
// selected file type after each change) and the field labels of the selected record type. Each
// pane's controls show a form (typed texts); a change makes the pane not clean, Accept takes
// the whole form into the entry after checking it, Reset shows the entry again. Pending edits
// of a lower pane lock the lists above it.
//
// Every entry keeps the name it was loaded under: a file type its section name (key) and each
// record type its position key "REC%03d" (key), by which fold structures and extraction
// templates refer to it. New, cloned and appended entries have none. A save compares them with
// the names it writes and hands the old -> new map (FileTypeRenames) to FoldStructs.ini,
// Extracts.ini and, through its Effects, to the open documents and editors.
//
// Messages and questions go through EditorServices; files through ConfigFiles.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "config/EditingSession.h"
#include "editors/ListEditorModel.h"
#include "editors/MarkedCaption.h"
#include "editors/SaveCheck.h"
#include "host/EditorServices.h"
#include "model/FileTypeConfig.h"
#include "model/FileTypeRenames.h"

class FileTypeEditorModel {
public:
    using Path = std::filesystem::path;
    using FileTypeList = ListEditorModel<FileTypeConfig>;
    using RecordTypeList = ListEditorModel<RecordTypeConfig>;

    static constexpr const wchar_t* kCaption = L"File Type Metadata Editor";
    static constexpr const wchar_t* kSaveCaption = L"&Save as Primary Configuration";
    static constexpr const wchar_t* kNewFileTypeTheme = L"Spectrum";
    static constexpr int kEditLimit = 260;
    static constexpr int kFieldLabelsLimit = 32767;
    // The longest value the configuration reader returns whole.
    static constexpr std::size_t kMaxValueBytes = 32766;

    // What the file type pane's controls show.
    struct FileTypeForm {
        std::wstring label;
        std::string delimiter;  // the token; the list shows DelimiterChoices of it
        std::string quote;      // the Quote value; the list beside it shows QuoteChoices of it
        std::wstring recordEnd;  // the RecordEnd text (BAI2's "/"); empty for none
        std::wstring theme;     // the list selects the theme of this name, if listed
        std::array<std::wstring, 3> lines;
        std::array<std::wstring, 3> regexes;
        bool operator==(const FileTypeForm&) const = default;
    };
    struct RecordTypeForm {
        std::wstring label;
        std::wstring startsWith;
        std::wstring regexKey;
        std::wstring theme;  // kUseFileTypeTheme for none
        // The record-type options, one check box each.
        bool lastFieldToEnd = false;
        bool strictFields = false;
        bool continuesPrevious = false;
        bool operator==(const RecordTypeForm&) const = default;
    };

    struct State {
        FileTypeList::State fileTypes;
        RecordTypeList::State recordTypes;
        FileTypeForm fileTypeForm;
        RecordTypeForm recordTypeForm;
        std::wstring fieldLabels;  // the box's text
        bool fieldLabelsClean = true;
        std::vector<std::wstring> themes;  // of the active Themes.ini
        EditingSession::State session;     // what is shown, and from which file

        bool fileTypeClean() const { return fileTypes.clean; }
        bool recordTypeClean() const { return recordTypes.clean; }
        bool configClean() const { return !fileTypes.modified; }
        bool panesClean() const { return fileTypes.clean && recordTypes.clean && fieldLabelsClean; }
        // The field labels box belongs to a record type: without one it takes no typing.
        bool fieldLabelsEnabled() const { return fileTypes.hasSelection() && recordTypes.hasSelection(); }
        // Extract, append and the file type list, New and Clone.
        bool exchangeEnabled() const { return panesClean(); }
        MarkedCaption saveCaption() const { return MarkedCaption::of(kSaveCaption, configClean()); }
        MarkedCaption acceptCaption(int pane) const;
        // The entry of the theme list to select (exact name, without regard to case), or -1.
        int themeIndex(const std::wstring& name) const;
        // The same for the record theme list, whose first entry is the placeholder.
        int recordThemeIndex(const std::wstring& name) const;
        bool operator==(const State&) const = default;
    };

    struct Effects {
        bool refused = false;
        // A save wrote Viewer.ini: the open documents and editors take these names, and the
        // panel refreshes its lists.
        std::optional<FileTypeRenames> saved;
        bool toFront = false;  // the editor was shown already: brought to the front only
        // The section name the proposed file type (addProposed) was saved under, by the first
        // save after it was added: the document it was proposed for is to be shown with it.
        std::optional<std::string> proposedSaved;
        bool operator==(const Effects&) const = default;
    };

    FileTypeEditorModel(EditorServices& services, ConfigFiles& files);

    const State& state() const { return state_; }

    // Shown already: nothing but toFront. Otherwise loads the active Viewer.ini and fills;
    // selects the file type loaded as currentFileType, else the first whose label equals it
    // without regard to case, else the first.
    Effects open(const std::string& currentFileType = {}, const std::wstring& currentLabel = {});

    // File type pane.
    Effects selectFileType(int index);
    Effects editFileType(const std::function<void(FileTypeForm&)>& change);
    Effects pickDelimiter(int index);
    Effects pickQuote(int index);
    Effects acceptFileType();
    Effects resetFileType();
    Effects newFileType();
    Effects cloneFileType();
    Effects deleteFileType();
    Effects moveFileType(bool up);

    // Record type pane. Starts With and the regex key follow each other.
    Effects selectRecordType(int index);
    Effects editRecordType(const std::function<void(RecordTypeForm&)>& change);
    Effects typeStartsWith(const std::wstring& text);
    Effects typeRegexKey(const std::wstring& text);
    Effects regexKeyLostFocus();
    Effects acceptRecordType();
    Effects resetRecordType();
    Effects newRecordType();
    Effects cloneRecordType();
    Effects deleteRecordType();
    Effects moveRecordType(bool up);

    // Field labels pane.
    Effects editFieldLabels(const std::wstring& text);
    Effects acceptFieldLabels();
    Effects resetFieldLabels();

    // The file buttons.
    Effects save();
    Effects reload();
    // The discard question, asked only while something is neither accepted nor saved; true
    // when the action may go on. Asked by reload() itself; the window asks it before it lets
    // the person choose a backup.
    bool discardAllowed();
    // A backup the person chose (already cleaned of a byte-order mark): loaded, and unsaved.
    Effects loadBackup(const Path& path);
    // The exchange dialog's append request: every file-type section of the file.
    Effects append(const Path& path);
    // "New File Type from This Document": the proposed file type appended as a new entry and
    // selected, nothing saved (pending edits are dropped after the discard question). Its
    // position follows moves and deletions until a save reports its name (proposedSaved).
    Effects addProposed(FileTypeConfig proposed);
    // The section name and text of the selected file type, after its regexes were checked.
    std::optional<std::string> extractText();
    // "&Close": true when the dialog may hide (nothing pending, or the person discards it);
    // the next open then loads again.
    bool close();
    // The window was hidden without the question (the plug-in hides every dialog).
    void closed();
    // The Viewer Theme Editor saved Themes.ini: the theme list is read again and, when it
    // pointed Viewer.ini's file types and record types at renamed themes (pointed), the file
    // types shown here take the new names too, so that the next save does not write the old
    // ones back. renames: old section name -> new one.
    void themesSaved(const std::map<std::wstring, std::wstring>& renames, bool pointed);
    // Define Field Types renamed a field type and Viewer.ini's labels naming it: the file types
    // shown here name the new one too, so that the next save does not write the old name back.
    void fieldTypeRenamed(const std::wstring& from, const std::wstring& to);

private:
    void load(const std::string& text);
    void amendEveryHeld(const std::function<void(FileTypeConfig&)>& fileTypeChange,
                        const std::function<void(RecordTypeConfig&)>& recordTypeChange);
    void selectCurrent(const std::string& currentFileType, const std::wstring& currentLabel);
    bool unsaved() const { return !state_.configClean() || !state_.panesClean(); }
    Effects saveDefaultSetEntries(const std::vector<FileTypeConfig>& fileTypes);
    bool writeViewer(const std::string& text);
    void selectFault(const struct ConfigProblem& problem);
    void showFileType();
    void showFileTypeForm();
    void dropPending();
    void showRecordType();
    void syncRecordTypes();
    void updateLocks();
    void sync();
    bool takeFileTypeForm(const std::wstring& context);
    bool takeRecordTypeForm(const std::wstring& context);
    bool acceptPending();
    bool checkFileType(const FileTypeConfig& fileType);
    bool checkValues(const std::vector<FileTypeConfig>& fileTypes, const std::string& text);
    FileTypeRenames renamesTo(const std::vector<FileTypeConfig>& fileTypes) const;
    void applyRenames(const FileTypeRenames& renames, const std::vector<std::string>& names);
    void markSaved(const std::vector<std::string>& names);
    void report(const std::wstring& caption, const std::wstring& text);
    bool dropPendingEdits();
    void followRemoval(int removed);

    EditorServices& services_;
    ConfigFiles& files_;
    EditingSession session_{ConfigFile::Viewer, kCaption};
    SaveCheck saveCheck_;  // its checker remembers the last save's files
    FileTypeList fileTypes_;
    RecordTypeList recordTypes_;
    State state_;
    // The sections of the file last loaded or saved, in order (a save's old names).
    std::vector<std::string> loadedSections_;
    std::map<std::string, int> loadedRecordCounts_;
    std::vector<FileTypeConfig> loadedEntries_;  // as loaded, to tell the edited ones
    int proposed_ = -1;  // the entry addProposed added, until it is saved
    // Saves of Viewer.ini whose renames FoldStructs.ini or Extracts.ini could not take yet
    // (the file could not be backed up or written): applied, in order, before the next ones.
    struct StaleRenames {
        FileTypeRenames renames;
        std::vector<std::string> oldSections, newSections;
    };
    std::map<ConfigFile, std::vector<StaleRenames>> stale_;
};
