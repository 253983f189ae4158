/*
 * Tracks what an editor shows and whether it may save. The three load functions choose a source
 * and a path and meet in load(), which records both along with the result of the read.
 * saveAllowed() answers from that record before a save, and saved() is for after one, when the
 * primary file becomes the source.
 */
#include "config/EditingSession.h"

#include "config/TextConvert.h"

bool EditingSession::open() {
    if (state_.shown) return false;
    state_.shown = true;
    return true;
}

std::optional<std::string> EditingSession::openActive(ConfigFiles& files, EditorServices& services) {
    if (!open()) return std::nullopt;
    std::string text;
    // The result can be ignored: after a failed read the caller gets an empty text, while nothing
    // at all means that the editor was shown already.
    loadActive(files, services, text);
    return text;
}

std::wstring EditingSession::State::unreadableNote() const {
    if (readable) return {};
    return L"Could not read " + utf8ToWide(pathToUtf8(path.filename())) +
           L": nothing of it is shown and saving is off.";
}

void EditingSession::closed() { state_.shown = false; }

bool EditingSession::loadActive(ConfigFiles& files, EditorServices& services, std::string& text) {
    const Path path = files.activePath(file_);
    // A kind whose active path equals its primary path counts as Primary even while the default
    // set is active.
    const Source source = files.defaultSetActive() && path != files.primaryPath(file_) ? Source::DefaultSet
                                                                                        : Source::Primary;
    return load(files, services, source, path, text);
}

bool EditingSession::loadPrimary(ConfigFiles& files, EditorServices& services, std::string& text) {
    return load(files, services, Source::Primary, files.primaryPath(file_), text);
}

bool EditingSession::loadBackup(ConfigFiles& files, EditorServices& services, const Path& path,
                                std::string& text) {
    return load(files, services, Source::Backup, path, text);
}

bool EditingSession::load(ConfigFiles& files, EditorServices& services, Source source, const Path& path,
                          std::string& text) {
    // Source and path are recorded before the read, so after a failure unreadableNote() and
    // saveAllowed() name the file that failed.
    state_.source = source;
    state_.path = path;
    state_.readable = files.read(path, text);
    if (!state_.readable) {
        text.clear();
        services.message(caption_,
                         L"The file could not be read; nothing of it is shown, and nothing is saved over the "
                         L"primary file until a readable file is loaded:\r\n" +
                             utf8ToWide(pathToUtf8(path)),
                         MessageIcon::Error);
    }
    return state_.readable;
}

bool EditingSession::saveAllowed(EditorServices& services) const {
    if (state_.readable) return true;
    services.message(caption_,
                     L"The file shown could not be read, so nothing was saved. Reload the primary "
                     L"configuration or load a backup first:\r\n" +
                         utf8ToWide(pathToUtf8(state_.path)),
                     MessageIcon::Error);
    return false;
}

void EditingSession::saved(ConfigFiles& files) {
    state_.source = Source::Primary;
    state_.path = files.primaryPath(file_);
    state_.readable = true;
}
