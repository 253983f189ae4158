// LoadedFileType: the record-type table of the file type whose record types are loaded. The
// index into recordTypes is the record-type index used throughout the viewer (0-based; fold
// structures number the same record types from 1). List order is recognition priority.
#pragma once

#include <string>
#include <vector>

#include "document/RecordTypeInfo.h"

struct LoadedFileType {
    std::string key;                          // file-type section name; empty when none is loaded
    std::vector<RecordTypeInfo> recordTypes;  // in the order of the file type's RecordTypes list

    void clear() {
        key.clear();
        recordTypes.clear();
    }
};
