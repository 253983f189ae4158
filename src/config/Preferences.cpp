/*
 * Maps typed preferences to strings in one section of the primary file and back, through
 * ConfigStore. Each getter passes its default in the stored form or as a number, so a missing key
 * takes the same path as a present one. applyFoldLine combines two of these settings into the
 * single colour value the editor takes.
 */
#include "config/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "host/Editor.h"

namespace {

ConfigStore::Path preferencesFile() { return ConfigStore::primaryPath(ConfigFile::Preferences); }

}  // namespace

bool getPrefBool(std::string_view key, bool defaultValue) {
    // The default stands in only for a missing key: a stored "Yes" gives false even when
    // defaultValue is true.
    return ConfigStore::readString(kPreferencesSection, key, defaultValue ? "Y" : "N", preferencesFile()) ==
           "Y";
}

void setPrefBool(std::string_view key, bool value) {
    ConfigStore::writeString(kPreferencesSection, key, std::string_view(value ? "Y" : "N"),
                             preferencesFile());
}

int getPrefInt(std::string_view key, int defaultValue) {
    return ConfigStore::readInt(kPreferencesSection, key, defaultValue, preferencesFile());
}

void setPrefInt(std::string_view key, int value) {
    ConfigStore::writeString(kPreferencesSection, key, std::string_view(std::to_string(value)),
                             preferencesFile());
}

void setPrefString(std::string_view key, std::wstring_view value) {
    ConfigStore::writeString(kPreferencesSection, key, value, preferencesFile());
}

std::uint32_t foldLineColor() {
    std::wstring text =
        ConfigStore::readWString(kPreferencesSection, PrefKey::FoldLineColor, "0", preferencesFile());
    // The mask clears the top byte, which applyFoldLine fills with the alpha.
    return static_cast<std::uint32_t>(toInt(std::wstring_view(text), 16)) & 0xFFFFFFu;
}

void setFoldLineColor(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    ConfigStore::writeString(kPreferencesSection, PrefKey::FoldLineColor, std::string_view(text),
                             preferencesFile());
}

void applyFoldLine(const Editor& editor) {
    if (editor.empty()) return;
    // Clamping keeps the alpha within one byte, so 300 becomes 255. Alpha 128 with colour 0x0000FF
    // gives 0x800000FF.
    auto alpha = static_cast<std::uint32_t>(std::clamp(getPrefInt(PrefKey::FoldLineAlpha, 255), 0, 255));
    editor.setElementColour(sci::SC_ELEMENT_FOLD_LINE, alpha << 24 | foldLineColor());
}
