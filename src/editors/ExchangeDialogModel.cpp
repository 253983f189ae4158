/*
 * Carries configuration text between the exchange dialog's box and files. Text from a file or an
 * editor passes through boxText on its way into the state, and leaves as UTF-8. Appending goes
 * through a temporary file that exists only while the receiver runs, and the dialog is hidden for
 * that time.
 */
#include "editors/ExchangeDialogModel.h"

#include "config/IniSections.h"
#include "config/TextConvert.h"
#include "editors/ConfigFileChooser.h"

namespace {

// Lines ended by CR LF, as a multi-line edit box shows them; the text stops at a zero.
std::wstring boxText(std::wstring_view text) {
    // Without a zero, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find(L'\0'));
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            out += L"\r\n";
            // The LF of a CR LF pair is skipped, so "a\r\nb" gets one line end, while "a\n\rb"
            // gets two.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else if (c == L'\n') {
            out += L"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring widePath(const std::filesystem::path& path) { return utf8ToWide(pathToUtf8(path)); }

}  // namespace

std::wstring ExchangeDialogModel::State::caption() const {
    const ExchangeTexts& texts = exchangeTexts(kind);
    return extract ? texts.extractCaption : texts.appendCaption;
}

std::wstring ExchangeDialogModel::State::label() const { return exchangeTexts(kind).textLabel; }

std::wstring ExchangeDialogModel::State::appendButton() const { return exchangeTexts(kind).appendButton; }

ExchangeDialogModel::Effects ExchangeDialogModel::open(ExchangeKind kind, bool extract) {
    state_ = State{true, extract, kind, {}};
    return Effects{true};
}

void ExchangeDialogModel::setText(std::wstring text) { state_.text = boxText(text); }

ExchangeDialogModel::Effects ExchangeDialogModel::loadFromFile(EditorServices& services, ConfigFiles& files) {
    const auto chosen = readChosenConfigFile(services, files, state_.caption(), false);
    if (!chosen) return {};
    state_.text = boxText(utf8ToWide(chosen->bytes));
    return Effects{true};
}

ExchangeDialogModel::Effects ExchangeDialogModel::saveToFile(EditorServices& services, ConfigFiles& files) {
    const auto path = chooseConfigFile(services, files, false, false);
    if (!path) return {};
    if (!files.writeFile(*path, wideToUtf8(state_.text)))
        report(services, L"The file could not be written:", *path);
    return {};
}

ExchangeDialogModel::Effects ExchangeDialogModel::append(EditorServices& services, ConfigFiles& files,
                                                         const Deliver& deliver) {
    const std::string text = wideToUtf8(state_.text);
    if (IniSections::split(text).empty()) {
        services.message(state_.caption(),
                         L"The text holds no section to append: each item begins with its section name "
                         L"in square brackets, such as [FT001_NAME].",
                         MessageIcon::Error);
        // Focus returns to the box because the text itself has to be corrected; the file failures
        // below leave focus alone.
        return Effects{true};
    }
    const Path file = files.temporaryFile(kTemporaryPrefix);
    if (file.empty()) {
        report(services, L"No temporary file could be made in the backup folder:", files.backupFolder());
        return {};
    }
    if (!files.writeFile(file, text)) {
        report(services, L"The temporary file could not be written:", file);
        // The removal at the end is not reached from here, so a partly written file is removed
        // now.
        files.removeFile(file);
        return {};
    }
    state_.shown = false;
    // An empty deliver counts as nothing taken, since calling it would throw. The file is removed
    // as soon as deliver returns, so the receiver must have finished reading it by then.
    const bool taken = deliver && deliver(file);
    files.removeFile(file);
    if (taken) return {};
    // Nothing above changed state_.text, so the dialog comes back with the text that was sent.
    state_.shown = true;
    return Effects{true};
}

ExchangeDialogModel::Effects ExchangeDialogModel::close() {
    state_.shown = false;
    return {};
}

void ExchangeDialogModel::report(EditorServices& services, const std::wstring& text, const Path& path) const {
    services.message(state_.caption(), text + L"\r\n" + widePath(path), MessageIcon::Error);
}
