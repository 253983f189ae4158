/*
 * Collects the checker's input in one pass: each listed file's primary path goes into the slot
 * that file() picks, and its bytes are read there. The path is set before the read, so a file that
 * gives no bytes can still be named.
 */
#include "editors/ConfigTexts.h"

ConfigTexts ConfigTexts::read(ConfigFiles& files, const std::filesystem::path& defaultViewer) {
    ConfigTexts texts;
    for (ConfigFile which : {ConfigFile::Viewer, ConfigFile::Themes, ConfigFile::FieldTypes, ConfigFile::FoldStructs,
                             ConfigFile::Extracts}) {
        File& file = texts.file(which);
        file.path = files.primaryPath(which);
        files.read(file.path, file.bytes);
    }
    if (!defaultViewer.empty()) {
        texts.defaultViewer.path = defaultViewer;
        files.read(defaultViewer, texts.defaultViewer.bytes);
    }
    return texts;
}

ConfigTexts::File& ConfigTexts::file(ConfigFile which) {
    switch (which) {
        case ConfigFile::Viewer:
            return viewer;
        case ConfigFile::Themes:
            return themes;
        case ConfigFile::FieldTypes:
            return fieldTypes;
        case ConfigFile::FoldStructs:
            return foldStructs;
        case ConfigFile::Extracts:
        // Preferences is not read here and leaves the switch with Extracts.
        case ConfigFile::Preferences:
            break;
    }
    return extracts;
}
