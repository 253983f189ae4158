/*
 * Gets field type names from labels and from the configuration, and formats the host's default
 * colours as a style text.
 */
#include "model/FieldTypes.h"

#include <cstdio>

#include "config/ConfigStore.h"
#include "host/Host.h"

std::optional<std::wstring> fieldTypeOfLabel(std::wstring_view label) {
    std::size_t colon = label.find(L':');
    if (label.empty() || colon == std::wstring_view::npos) return std::nullopt;
    std::wstring_view name = label.substr(colon + 1);
    std::size_t first = name.find_first_not_of(L' ');
    // A colon followed by nothing gives an empty name, not nullopt: "Amount: " has a type, named
    // "".
    if (first == std::wstring_view::npos) return std::wstring();
    std::size_t last = name.find_last_not_of(L' ');
    return std::wstring(name.substr(first, last - first + 1));
}

std::string defaultStyleText(Host& host) {
    char text[32];
    // The masks hold each colour to six digits, so the text is exactly 16 characters.
    std::snprintf(text, sizeof text, "%06X %06X 00",
                  static_cast<unsigned>(host.defaultBackgroundColour() & 0xFFFFFFu),
                  static_cast<unsigned>(host.defaultForegroundColour() & 0xFFFFFFu));
    return text;
}

std::vector<std::wstring> fieldTypeNames() {
    return ConfigStore::keyList("Styles", ConfigStore::primaryPath(ConfigFile::FieldTypes));
}
