// FoldStructEditorModel: the state and commands of the Fold Structures Editor, free of Win32.
//
// Three nested list panes on ListEditorModel: the fold structures, the blocks of the selected
// structure and the explicit terminators of the selected block. A lower pane writes its
// entries back into the selected entry above after every change; while a lower pane holds
// pending edits the panes above it are locked. The implicit terminators are derived from the
// block pane's controls and shown only.
//
// Selection lists are found by key (the file type's section, the record type's key), else by
// the exact label without regard to case; with no match nothing is selected and the stored
// value stays. Priorities are signed 32-bit numbers.
//
// Structures and labels are read through FoldStructs and FileTypes (the active set, or a
// chosen backup); the file buttons (ConfigFileButtons, shared with the window's column) keep
// the source file and write the whole file with its backup; questions and messages go
// through EditorServices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "config/EditingSession.h"
#include "editors/ConfigFileButtons.h"
#include "editors/KeyedChoice.h"
#include "editors/ListEditorModel.h"
#include "editors/MarkedCaption.h"
#include "editors/SaveCheck.h"
#include "folding/FoldStruct.h"
#include "host/EditorServices.h"
#include "model/FileTypeConfig.h"
#include "model/FileTypeRenames.h"

class FoldStructEditorModel {
public:
    using Path = std::filesystem::path;
    using StructList = ListEditorModel<FoldStruct>;
    using BlockList = ListEditorModel<FoldBlock>;
    using TermList = ListEditorModel<EndRecord>;

    static constexpr const wchar_t* kCaption = L"Fold Structures Editor";
    static constexpr const wchar_t* kSaveCaption = L"&Save as Primary Fold Structs";
    static constexpr const wchar_t* kAcceptCaption = L"Accept";
    static constexpr const wchar_t* kEndOfFile = L"<End of File>";

    enum class Pane { Structs, Blocks, Terms };

    struct State {
        StructList::State structs;
        BlockList::State blocks;
        TermList::State terms;
        std::vector<KeyedChoice> fileTypes;    // of the active Viewer.ini
        std::vector<KeyedChoice> recordTypes;  // of the selected structure's file type
        std::wstring priorityText;             // the priority edit's text
        EditingSession::State session;         // what is shown, and from which file

        bool configClean() const { return !structs.modified; }
        bool panesClean() const { return structs.clean && blocks.clean && terms.clean; }
        bool allClean() const { return configClean() && panesClean(); }

        // The entries the three selection lists select, -1 for none.
        int fileTypeIndex() const;
        int headerIndex() const;
        int termTypeIndex() const;
        // The implicit terminators of the block pane's controls, "<End of File>" last.
        std::vector<std::wstring> implicitTerminators() const;

        MarkedCaption saveCaption() const { return MarkedCaption::of(kSaveCaption, configClean()); }
        MarkedCaption acceptCaption(Pane pane) const;

        // Enabling. The structure list, Clone, Extract and Append need the whole editor clean
        // of pending pane edits; the rest as the comments in the .cpp say.
        bool structsEditable() const { return structs.editable(); }
        bool structNewEnabled() const { return structsEditable() && !fileTypes.empty(); }
        bool structCloneEnabled() const { return structNewEnabled() && structs.hasSelection(); }
        bool structControlsEnabled() const { return !fileTypes.empty(); }
        bool exchangeEnabled() const { return structsEditable(); }
        bool blocksEditable() const { return blocks.editable(); }
        bool blockControlsEnabled() const { return blocks.hasSelection() && !recordTypes.empty(); }
        bool blockNewEnabled() const { return blocksEditable() && structs.hasSelection() && !recordTypes.empty(); }
        bool blockCloneEnabled() const { return blockNewEnabled() && blocks.hasSelection(); }
        bool termsEditable() const { return terms.editable(); }
        bool termControlsEnabled() const { return terms.hasSelection() && !recordTypes.empty(); }
        bool termNewEnabled() const { return termsEditable() && blocks.hasSelection() && !recordTypes.empty(); }

        bool operator==(const State&) const = default;
    };

    struct Effects {
        bool refused = false;
        bool saved = false;  // FoldStructs.ini was written: documents look up their structure again
        bool toFront = false;  // the editor was shown already: brought to the front only
        bool operator==(const Effects&) const = default;
    };

    FoldStructEditorModel(EditorServices& services, ConfigFiles& files, ConfigFileButtons& buttons);

    const State& state() const { return state_; }

    // Shown already: nothing but toFront. Otherwise loads file types and structures of the
    // active set; selects the structure of the active document's file type (by section, else
    // by label), else the first.
    Effects open(const std::string& currentFileType = {});

    // Structures.
    Effects selectStruct(int index);
    Effects pickFileType(int index);
    Effects setAutoApply(bool on);
    Effects acceptStruct();
    Effects resetStruct();
    Effects newStruct();
    Effects cloneStruct();
    Effects deleteStruct();
    Effects moveStruct(bool up);

    // Blocks.
    Effects selectBlock(int index);
    Effects pickHeader(int index);
    Effects typePriority(const std::wstring& text);
    Effects setRecursive(bool on);
    // The checks edit: the block's control totals ("F2=sum(REC003.F5) ..."), accepted only when
    // they parse and name record types of the structure's file type.
    Effects typeChecks(const std::wstring& text);
    Effects acceptBlock();
    Effects resetBlock();
    Effects newBlock();
    Effects cloneBlock();
    Effects deleteBlock();
    Effects moveBlock(bool up);

    // Explicit terminators.
    Effects selectTerm(int index);
    Effects pickTermType(int index);
    Effects acceptTerm();
    Effects resetTerm();
    Effects newTerm();
    Effects deleteTerm();

    // The file buttons.
    Effects save();
    // Reload and Load Backup through the file buttons (the discard question, the backup
    // chosen and checked), then loaded().
    Effects reload();
    Effects loadBackup();
    // What the file buttons decided: load again from their source file, unsaved after a backup.
    Effects loaded(const ConfigFileButtons::Effects& effects);
    // The exchange dialog's append request: every section of the file with a FileType and a
    // FileLabel is appended, in order, two of one name included.
    Effects appendFrom(const Path& file);
    // The selected structure's section text, for the exchange dialog; empty with none.
    std::wstring extractText() const;
    // True when the window may hide: nothing pending, or the person discards it; the next
    // open then loads again.
    bool close();
    // The window was hidden without the question (the plug-in hides every dialog).
    void closed();

    // Viewer.ini was saved by the File Type Metadata Editor: the copy takes its new names.
    void applyRenames(const FileTypeRenames& renames);

    // What the priority edit accepts as typed: digits with an optional leading minus.
    static bool priorityTextAllowed(const std::wstring& text);
    // The priority of the text as a signed 32-bit number (empty: 0); nothing when it is not
    // a number or out of range.
    static std::optional<std::int32_t> parsePriority(const std::wstring& text);

private:
    static constexpr Effects kRefused{true, false, false};
    static Effects of(const ListEditorEffects& effects);

    void load(const std::string& text);
    Effects saveDefaultSetEntries();
    bool checked(const std::string& text);
    void loadFileTypes();
    void loadRecordTypes(const std::string& fileType);
    void showStruct();
    void showBlock();
    void showTerm();
    void writeBackBlocks();
    void writeBackTerms();
    void updateLocks();
    void sync();
    bool acceptStructEdit();
    bool acceptBlockEdit(bool saving);
    bool checksAcceptable();
    bool acceptTermEdit();
    void relabel(FoldStruct& foldStruct) const;
    Effects report(const std::wstring& text);

    EditorServices& services_;
    ConfigFiles& files_;
    ConfigFileButtons& buttons_;
    EditingSession session_{ConfigFile::FoldStructs, kCaption};
    SaveCheck saveCheck_;  // its checker remembers the last save's files
    std::vector<FileTypeConfig> fileTypeConfigs_;  // of the active Viewer.ini
    std::vector<FoldStruct> loaded_;               // as loaded, to tell the edited ones
    StructList structs_;
    BlockList blocks_;
    TermList terms_;
    State state_;
};
