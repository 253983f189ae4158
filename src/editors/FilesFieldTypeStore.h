// FilesFieldTypeStore: sections "Styles" and "Validations" of the primary FieldTypes.ini
// through ConfigFiles, each call on the file as it is at that moment.
#pragma once

#include "config/ConfigFiles.h"
#include "editors/FieldTypeStore.h"

class FilesFieldTypeStore : public FieldTypeStore {
public:
    // files must outlive the store (it is only kept, not used, until the first call).
    explicit FilesFieldTypeStore(ConfigFiles& files) : files_(files) {}

    std::vector<std::wstring> labels() override;
    std::string styleText(const std::wstring& label) override;
    bool write(const std::wstring& label, const std::string& styleText) override;
    bool remove(const std::wstring& label) override;
    std::string validation(const std::wstring& label) override;
    bool writeValidation(const std::wstring& label, const std::string& regex) override;

private:
    ConfigFiles& files_;
};
