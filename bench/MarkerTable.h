// A record-type table of the given markers, in order, for the classification benchmarks.
#pragma once

#include <string>
#include <vector>

#include "document/LoadedFileType.h"

namespace bench {

inline LoadedFileType markerTable(const std::vector<std::string>& markers) {
    LoadedFileType table;
    for (const std::string& marker : markers) {
        RecordTypeInfo info;
        info.marker = marker;
        info.pattern = MarkerPattern::compile(marker);
        table.recordTypes.push_back(std::move(info));
    }
    return table;
}

}  // namespace bench
