/*
 * Looks up and changes what is stored for a field type label, with the label, turned to UTF-8, as
 * the key in both sections. Each read builds a new ConfigFileIni and picks from what it returns,
 * while changes run inside edit, whose lambda passes on the result of setValue or removeKey.
 * Labels come from the styles section alone, so a label with just a validation is not listed.
 */
#include "editors/FilesFieldTypeStore.h"

#include "config/ConfigFileIni.h"
#include "config/TextConvert.h"

namespace {

constexpr const char* kStyles = "Styles";
constexpr const char* kValidations = "Validations";

}  // namespace

std::vector<std::wstring> FilesFieldTypeStore::labels() {
    std::vector<std::wstring> names;
    for (const std::string& name :
         ConfigFileIni::keyNames(ConfigFileIni(files_, ConfigFile::FieldTypes).read(), kStyles))
        names.push_back(utf8ToWide(name));
    return names;
}

std::string FilesFieldTypeStore::styleText(const std::wstring& label) {
    return ConfigFileIni::text(ConfigFileIni(files_, ConfigFile::FieldTypes).read(), kStyles, wideToUtf8(label));
}

bool FilesFieldTypeStore::write(const std::wstring& label, const std::string& styleText) {
    return ConfigFileIni(files_, ConfigFile::FieldTypes).edit([&](IniDocument& file) {
        return file.setValue(kStyles, wideToUtf8(label), styleText);
    });
}

// Leaves the validation under the same label in place; writeValidation with an empty regex removes
// that.
bool FilesFieldTypeStore::remove(const std::wstring& label) {
    return ConfigFileIni(files_, ConfigFile::FieldTypes).edit([&](IniDocument& file) {
        return file.removeKey(kStyles, wideToUtf8(label));
    });
}

std::string FilesFieldTypeStore::validation(const std::wstring& label) {
    return ConfigFileIni::text(ConfigFileIni(files_, ConfigFile::FieldTypes).read(), kValidations,
                               wideToUtf8(label));
}

bool FilesFieldTypeStore::writeValidation(const std::wstring& label, const std::string& regex) {
    ConfigFileIni file(files_, ConfigFile::FieldTypes);
    // No validation is stored as a missing key, not an empty value. Clearing returns true whatever
    // edit reports.
    if (regex.empty()) {
        file.edit([&](IniDocument& document) { return document.removeKey(kValidations, wideToUtf8(label)); });
        return true;
    }
    return file.edit([&](IniDocument& document) { return document.setValue(kValidations, wideToUtf8(label), regex); });
}
