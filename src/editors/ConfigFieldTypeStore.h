// ConfigFieldTypeStore: sections "Styles" and "Validations" of the primary FieldTypes.ini through ConfigStore.
#pragma once

#include "editors/FieldTypeStore.h"

class ConfigFieldTypeStore : public FieldTypeStore {
public:
    std::vector<std::wstring> labels() override;
    std::string styleText(const std::wstring& label) override;
    bool write(const std::wstring& label, const std::string& styleText) override;
    bool remove(const std::wstring& label) override;
    std::string validation(const std::wstring& label) override;
    bool writeValidation(const std::wstring& label, const std::string& regex) override;
};
