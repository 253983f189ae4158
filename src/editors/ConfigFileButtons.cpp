/*
 * Carries out the file buttons without touching the editor itself: a command does its checks, then
 * returns Effects that the editor acts on. An Effects with nothing set means the command was
 * declined or failed and the editor stays as it is. Loading a backup only remembers its path and
 * asks for a reload; saving goes to the primary path whatever was loaded.
 */
#include "editors/ConfigFileButtons.h"

#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/ConfigFileChooser.h"
#include "editors/DiscardQuestion.h"

std::wstring ConfigFileButtons::text(Button button) const {
    const ExchangeTexts& t = texts();
    switch (button) {
        case Button::Save:
            return t.saveButton;
        case Button::Reload:
            return t.reloadButton;
        case Button::LoadBackup:
            return t.loadBackupButton;
        case Button::ViewBackupFolder:
            return t.viewBackupFolderButton;
        case Button::Extract:
            return t.extractButton;
        case Button::Append:
            return t.appendDataButton;
    }
    return {};
}

ConfigFileButtons::View ConfigFileButtons::view(bool configClean, bool panesClean,
                                                const EditingSession::State& session) const {
    // Filled by position, so the arguments must keep the order of View's fields: panesClean lands
    // in exchangeEnabled, session.readable in saveEnabled.
    return View{MarkedCaption::of(texts().saveButton, configClean), panesClean, session.readable,
                session.unreadableNote()};
}

bool ConfigFileButtons::savePrimary(EditorServices& services, ConfigFiles& files, std::string_view text) {
    const ConfigFile file = texts().file;
    const Path primary = files.primaryPath(file);
    std::string existing;
    // The bytes read are not used; the read only tells whether there is a file to back up. When it
    // fails, backup is not called and the write goes ahead, so a first save needs no earlier file.
    if (files.read(primary, existing) && files.backup(file).empty()) {
        report(services, L"No backup could be made of the file, so it was not saved:", primary);
        return false;
    }
    if (!files.write(file, text)) {
        report(services, L"The file could not be written:", primary);
        return false;
    }
    return true;
}

ConfigFileButtons::Effects ConfigFileButtons::reload(EditorServices& services, bool unsaved) {
    if (!DiscardQuestion::allows(services, texts().editorCaption, unsaved)) return {};
    // Cleared only after the discard question allows it, so a refusal keeps the chosen backup.
    sourceFile_.clear();
    Effects effects;
    effects.reload = true;
    return effects;
}

ConfigFileButtons::Effects ConfigFileButtons::loadBackup(EditorServices& services, ConfigFiles& files,
                                                         bool unsaved) {
    if (!DiscardQuestion::allows(services, texts().editorCaption, unsaved)) return {};
    const auto chosen = readChosenConfigFile(services, files, texts().editorCaption, true);
    if (!chosen) return {};
    const std::string& bytes = chosen->bytes;
    if (!IniDocument::parse(bytes).value("Base", texts().baseKey)) {
        report(services,
               std::wstring(L"The file is no backup of ") + texts().fileName +
                   L": its [Base] section has no " + utf8ToWide(texts().baseKey) +
                   L" key. Nothing was loaded.",
               chosen->path);
        return {};
    }
    // Set only after every check has passed; a cancelled choice or a refused file leaves the
    // earlier source in place.
    sourceFile_ = chosen->path;
    Effects effects;
    effects.reload = true;
    // The backup's entries are not in the primary file until the next save, so they count as an
    // unsaved change.
    effects.markUnsaved = true;
    return effects;
}

ConfigFileButtons::Effects ConfigFileButtons::viewBackupFolder(ConfigFiles& files) const {
    Effects effects;
    effects.openFolder = files.backupFolder();
    return effects;
}

ConfigFileButtons::Effects ConfigFileButtons::extract() const {
    Effects effects;
    effects.exchange = true;
    return effects;
}

ConfigFileButtons::Effects ConfigFileButtons::append() const {
    Effects effects;
    // False is still a request, for append; no request is an empty optional, so test has_value()
    // before the value.
    effects.exchange = false;
    return effects;
}

void ConfigFileButtons::report(EditorServices& services, const std::wstring& text, const Path& path) const {
    services.message(texts().editorCaption, text + L"\r\n" + utf8ToWide(pathToUtf8(path)),
                     MessageIcon::Error);
}
