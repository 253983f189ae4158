// DocumentViewState: how one document is viewed. Kept per document by DocumentViewStates.
#pragma once

#include <filesystem>
#include <string>

struct DocumentViewState {
    std::filesystem::path path;     // full path as the host reports it (compared exactly)
    std::string fileType;           // file-type section name; empty for none
    std::string delimiter;          // resolved delimiter of the file type
    std::string theme;              // theme name (UTF-8); empty for none
    std::string foldStructSection;  // "FS001" ...; empty until one is found
    bool foldApplied = false;
};
