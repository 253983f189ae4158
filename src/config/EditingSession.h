// EditingSession: the one rule by which every editor that holds edits knows what it shows and
// what opening, closing, loading and saving do with it. An editor asks its session; it keeps
// none of this itself.
//
// - Opening an editor that is shown only brings it to the front: nothing is loaded again.
// - Opening it after it was closed shows the active file of its kind (the default copy while
//   the default set is active); a backup is shown only right after Load Backup.
// - Which set is shown is decided when the editor loads, never when it saves: a save of what
//   was loaded from the default set goes into the user's file as the edited entries added
//   (the editor asks and names them), never as the default file written over the user's.
// - A source that cannot be read is reported, shown as such in the editor's window for as
//   long as it is shown (unreadableNote), and the editor refuses to save over the primary
//   file until something readable is loaded.
// - While a backup is shown the editor counts as unsaved (the save caption's "*", the Close
//   question) until it is saved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "config/ConfigFiles.h"
#include "host/EditorServices.h"

class EditingSession {
public:
    using Path = std::filesystem::path;

    enum class Source { Primary, DefaultSet, Backup };

    struct State {
        bool shown = false;
        Source source = Source::Primary;
        Path path;              // the file last loaded
        bool readable = true;   // it could be read
        bool operator==(const State&) const = default;
        // What the editor's window shows about its source: empty while it could be read,
        // else which file could not be read and that saving is off.
        std::wstring unreadableNote() const;
    };

    EditingSession(ConfigFile file, std::wstring caption) : file_(file), caption_(std::move(caption)) {}

    const State& state() const { return state_; }
    bool shown() const { return state_.shown; }
    Source source() const { return state_.source; }
    bool fromDefaultSet() const { return state_.source == Source::DefaultSet; }
    bool fromBackup() const { return state_.source == Source::Backup; }
    bool readable() const { return state_.readable; }
    // What was loaded differs from the primary file from the start (a backup).
    bool startsUnsaved() const { return fromBackup(); }

    // The editor is asked to open: true when it is to load (it was hidden), false when it is
    // shown already and is only brought to the front.
    bool open();
    // open(), then for a hidden editor loadActive(): the text to show, or nothing when the
    // editor is only brought to the front.
    std::optional<std::string> openActive(ConfigFiles& files, EditorServices& services);
    // The editor was hidden: the next open shows the active file again.
    void closed();

    // The texts of the active file of the kind (opening), the primary file (Reload Primary)
    // or a chosen backup. False, with a message naming the file, when it cannot be read;
    // text is empty then and the session refuses saves until a readable file is loaded.
    bool loadActive(ConfigFiles& files, EditorServices& services, std::string& text);
    bool loadPrimary(ConfigFiles& files, EditorServices& services, std::string& text);
    bool loadBackup(ConfigFiles& files, EditorServices& services, const Path& path, std::string& text);

    // Before a save: false, with a message, while the shown source could not be read.
    bool saveAllowed(EditorServices& services) const;
    // The save wrote the primary file: it is what the editor shows from now on.
    void saved(ConfigFiles& files);

private:
    bool load(ConfigFiles& files, EditorServices& services, Source source, const Path& path, std::string& text);

    ConfigFile file_;
    std::wstring caption_;
    State state_;
};
