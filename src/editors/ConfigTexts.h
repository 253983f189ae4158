// ConfigTexts: the five configuration files the checker reads, as bytes with the path each
// is named by in a problem: the files as they are, or as a save would leave them.
#pragma once

#include <filesystem>
#include <string>

#include "config/ConfigFile.h"
#include "config/ConfigFiles.h"

struct ConfigTexts {
    struct File {
        std::filesystem::path path;
        std::string bytes;  // empty when the file is missing or cannot be read
    };

    File viewer, themes, fieldTypes, foldStructs, extracts;
    // The installed Viewer.ini, where templates may find file types the user's file lacks;
    // empty when there is none to consult.
    File defaultViewer;

    // The primary files; defaultViewer read from its path when one is given.
    static ConfigTexts read(ConfigFiles& files, const std::filesystem::path& defaultViewer = {});

    File& file(ConfigFile which);
};
