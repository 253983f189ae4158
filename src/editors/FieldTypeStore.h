// FieldTypeStore: what the Define Field Types dialog needs of FieldTypes.ini: the keys of
// section "Styles" in file order, one key's value, and single keys written and deleted; and a
// field type's key in section "Validations", read, written and deleted.
// ConfigFieldTypeStore goes through the INI store; tests also use a store whose writes fail.
#pragma once

#include <string>
#include <vector>

class FieldTypeStore {
public:
    virtual ~FieldTypeStore() = default;

    virtual std::vector<std::wstring> labels() = 0;
    // Empty when the key is missing.
    virtual std::string styleText(const std::wstring& label) = 0;
    // False when nothing was written (a name the INI writer refuses, a file that can't be
    // written).
    virtual bool write(const std::wstring& label, const std::string& styleText) = 0;
    virtual bool remove(const std::wstring& label) = 0;

    // The field type's validation regex; empty when it has none.
    virtual std::string validation(const std::wstring& label) = 0;
    // An empty regex deletes the key (a field type without one validates nothing). False when
    // a regex could not be written.
    virtual bool writeValidation(const std::wstring& label, const std::string& regex) = 0;
};
