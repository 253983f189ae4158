/*
 * Works on parsed copies of one configuration file. The static lookups search a document that read
 * returned and cut their results as IniEngine does, while edit parses the file afresh, so a change
 * made to a document from read reaches no file.
 */
#include "config/ConfigFileIni.h"

#include "config/IniEngine.h"

IniDocument ConfigFileIni::read() const {
    std::string bytes;
    if (!files_.read(files_.primaryPath(file_), bytes)) return {};
    return IniDocument::parse(bytes);
}

std::optional<std::string> ConfigFileIni::value(const IniDocument& document, std::string_view section,
                                                std::string_view key) {
    const auto found = document.value(section, key);
    if (!found) return std::nullopt;
    return std::string(IniEngine::cutValue(*found));
}

std::string ConfigFileIni::text(const IniDocument& document, std::string_view section, std::string_view key,
                                std::string_view fallback) {
    return value(document, section, key).value_or(std::string(IniEngine::cutValue(fallback)));
}

std::vector<std::string> ConfigFileIni::sectionNames(const IniDocument& document) {
    return IniEngine::cutNames(document.sectionNames());
}

std::vector<std::string> ConfigFileIni::keyNames(const IniDocument& document, std::string_view section) {
    return IniEngine::cutNames(document.keyNames(section));
}

bool ConfigFileIni::edit(const std::function<bool(IniDocument&)>& change) {
    const ConfigFiles::Path path = files_.primaryPath(file_);
    std::string bytes;
    // A failed read is accepted only for a missing file, whose empty text parses as a new
    // document; going on with a file that exists would replace its content with the change alone.
    if (!files_.read(path, bytes) && files_.exists(path)) return false;
    IniDocument document = IniDocument::parse(bytes);
    if (!change(document)) return false;
    return files_.write(file_, document.text());
}
