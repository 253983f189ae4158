/*
 * Keeps a field type as up to two entries under the same label, its style text in one section and
 * its validation expression in the other. Nothing is held between calls: each one asks for the
 * primary path again and goes straight to ConfigStore.
 */
#include "editors/ConfigFieldTypeStore.h"

#include "config/ConfigStore.h"
#include "config/TextConvert.h"

namespace {

constexpr const char* kStyles = "Styles";
constexpr const char* kValidations = "Validations";

ConfigStore::Path fieldTypesFile() { return ConfigStore::primaryPath(ConfigFile::FieldTypes); }

}  // namespace

// Lists the keys of Styles alone, so a label that has only a validation does not appear.
std::vector<std::wstring> ConfigFieldTypeStore::labels() { return ConfigStore::keyList(kStyles, fieldTypesFile()); }

std::string ConfigFieldTypeStore::styleText(const std::wstring& label) {
    return ConfigStore::readString(kStyles, wideToUtf8(label), {}, fieldTypesFile());
}

bool ConfigFieldTypeStore::write(const std::wstring& label, const std::string& styleText) {
    return ConfigStore::writeString(kStyles, wideToUtf8(label), std::string_view(styleText), fieldTypesFile());
}

// Deletes the Styles key only; a validation under the same label stays until writeValidation gets
// an empty text.
bool ConfigFieldTypeStore::remove(const std::wstring& label) {
    return ConfigStore::deleteKey(kStyles, wideToUtf8(label), fieldTypesFile());
}

std::string ConfigFieldTypeStore::validation(const std::wstring& label) {
    return ConfigStore::readString(kValidations, wideToUtf8(label), {}, fieldTypesFile());
}

bool ConfigFieldTypeStore::writeValidation(const std::wstring& label, const std::string& regex) {
    if (regex.empty()) {
        ConfigStore::deleteKey(kValidations, wideToUtf8(label), fieldTypesFile());
        return true;
    }
    return ConfigStore::writeString(kValidations, wideToUtf8(label), std::string_view(regex), fieldTypesFile());
}
