// ConfigFieldTypeStore: sections "Styles" and "Validations" of the primary FieldTypes.ini of
// the ConfigStore.
#pragma once

#include "config/StoreConfigFiles.h"
#include "editors/FilesFieldTypeStore.h"

class ConfigFieldTypeStore : public FilesFieldTypeStore {
public:
    // The base only keeps the reference to files_, which is made before any call.
    ConfigFieldTypeStore() : FilesFieldTypeStore(files_) {}
    ConfigFieldTypeStore(const ConfigFieldTypeStore&) = delete;
    ConfigFieldTypeStore& operator=(const ConfigFieldTypeStore&) = delete;

private:
    StoreConfigFiles files_;
};
