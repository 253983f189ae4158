// The six configuration files. The numbers are fixed: callers store and pass them.
#pragma once

enum class ConfigFile : int {
    Viewer = 0,       // "Viewer.ini": file types
    Themes = 1,       // "Themes.ini": colour themes
    Preferences = 2,  // "Preferences.ini"
    Extracts = 3,     // "Extracts.ini": extraction templates
    FieldTypes = 4,   // "FieldTypes.ini"
    FoldStructs = 5,  // "FoldStructs.ini": fold structures
};

inline constexpr int kConfigFileCount = 6;
