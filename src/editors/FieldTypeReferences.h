// FieldTypeReferences: the field labels of the primary Viewer.ini that name a field type
// ("Amount:Money" names Money), found for Define Field Types when a field type is renamed or
// deleted, and changed to a new name in place after a backup, as the Viewer Theme Editor
// points file types at renamed themes. Field type names compare as INI keys do (trimmed,
// without regard to ASCII case).
#pragma once

#include <string>
#include <vector>

#include "config/ConfigFiles.h"

class FieldTypeReferences {
public:
    struct Use {
        std::string section;  // the file type
        std::string key;      // RECnnn_FieldLabels
        std::wstring what;    // "File type / record type: label", for the message
    };

    static std::vector<Use> find(ConfigFiles& files, const std::wstring& fieldType);
    // Every label naming from names to instead; false (nothing written) when Viewer.ini could
    // not be backed up or written.
    static bool rename(ConfigFiles& files, const std::wstring& from, const std::wstring& to);
    // labels (comma-joined) with every label naming from naming to instead.
    static std::wstring renamed(const std::wstring& labels, const std::wstring& from, const std::wstring& to);
    // The uses, one per line, for a message.
    static std::wstring listed(const std::vector<Use>& uses);
};
