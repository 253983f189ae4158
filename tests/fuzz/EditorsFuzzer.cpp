// The configuration editors driven as a person would, by the million: the File Type Metadata
// Editor, the Viewer Theme Editor and the Fold Structures Editor, open at the same time over
// one MemoryConfigFiles seeded from the installed default_*.ini (as primary files and as the
// default set). The input is a sequence of commands, two bytes each (the command, its
// argument), with the answers to the questions they ask taken from the argument's high bits.
// After every save that wrote a file:
// - opening again shows exactly what was saved;
// - every FileType and record-type reference of FoldStructs.ini and Extracts.ini follows the
//   file types it named (renamed with them, dropped with a deleted record type) and never
//   names another file type after its own was deleted;
// - no entry of the primary file is gone that the editor did not delete (or that a loaded
//   backup did not hold).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/FoldStructEditorModel.h"
#include "editors/ThemeEditorModel.h"
#include "folding/FoldStructs.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"
#include "model/FileTypes.h"

namespace {

const StyleValue kHost{0xFFFFFF, 0x000000, 0, 0};

std::string installed(const char* name) {
    std::ifstream in(std::string(TAVREL_INSTALL_DIR) + "/default_" + name + ".ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<std::pair<ConfigFile, std::string>>& defaults() {
    static const std::vector<std::pair<ConfigFile, std::string>> files = {
        {ConfigFile::Viewer, installed("Viewer")},           {ConfigFile::Themes, installed("Themes")},
        {ConfigFile::Preferences, installed("Preferences")}, {ConfigFile::Extracts, installed("Extracts")},
        {ConfigFile::FieldTypes, installed("FieldTypes")},   {ConfigFile::FoldStructs, installed("FoldStructs")},
    };
    return files;
}

// What a person types, by the argument byte.
const std::wstring kLabels[] = {L"Orders", L"orders", L"A", L"Base", L"\"Q\"", L" two  spaces ", L"",
                                L"x,y", L"[x]", L"Ocean", L"Ünïcode", L"Apollo Missions - Crewed (Pipe)"};
const std::wstring kMarkers[] = {L"^H", L"", L".", L"(", L"^01\\,", L"H|D", L"^D", L"^(a+)+$"};
const char* const kDelimiters[] = {"|", ",", "<TAB>", "", " ", "::", "<US>"};
const std::wstring kFieldLabels[] = {L"Id,Name", L"Date:Date", L"", L"a,,b", L"Name:Person,Kind"};
const std::wstring kPriorities[] = {L"1", L"-2", L"0", L"", L"99999999999", L"3"};

template <class T, std::size_t N>
const T& pick(const T (&table)[N], unsigned char arg) {
    return table[arg % N];
}

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::vector<std::string> listOf(const IniDocument& document, std::string_view section, std::string_view key) {
    const auto value = document.value(section, key);
    return splitText(value ? std::string(*value) : std::string(), std::string_view(","));
}

bool listed(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The names an editor's file holds, each in the case the INI layer ignores.
std::set<std::string> fileTypeLabels(const std::string& viewer) {
    const IniDocument document = IniDocument::parse(viewer);
    std::set<std::string> names;
    for (const std::string& section : listOf(document, "Base", "FileTypes"))
        names.insert(lower(std::string(document.value(section, "FileLabel").value_or(""))));
    return names;
}
std::set<std::string> themeNames(const std::string& themes) {
    std::set<std::string> names;
    for (const std::string& name : listOf(IniDocument::parse(themes), "Base", "Themes")) names.insert(lower(name));
    return names;
}

struct World {
    MemoryConfigFiles files;
    ScriptedServices services;
    ConfigFileButtons foldButtons{ExchangeKind::FoldStructs};
    ConfigFileButtons themeButtons{ExchangeKind::Themes};
    FileTypeEditorModel fileTypes{services, files};
    ThemeEditorModel themes{services, files, kHost};
    FoldStructEditorModel folds{services, files, foldButtons};
    // Per editor: the names it showed at its last load or save, and whether that was a
    // backup; what a save may drop is what the editor no longer holds of them.
    std::set<std::string> fileTypesLoaded, themesLoaded;
    bool fileTypesFromBackup = false, themesFromBackup = false;

    World() {
        for (const auto& [file, text] : defaults()) {
            files.setPrimary(file, text);
            files.setDefault(file, text);
        }
    }

    std::set<std::string> shownFileTypes() const {
        std::set<std::string> names;
        for (const FileTypeConfig& f : fileTypes.state().fileTypes.entries) names.insert(lower(wideToUtf8(f.label)));
        return names;
    }
    std::set<std::string> shownThemes() const {
        std::set<std::string> names;
        for (const EditedTheme& t : themes.state().themes.entries)
            names.insert(lower(wideToUtf8(ThemeEditorModel::sectionName(t.label))));
        return names;
    }
    void fileTypesLoadedNow() {
        fileTypesLoaded = shownFileTypes();
        fileTypesFromBackup = fileTypes.state().session.source == EditingSession::Source::Backup;
    }
    void themesLoadedNow() {
        themesLoaded = shownThemes();
        themesFromBackup = themes.state().session.source == EditingSession::Source::Backup;
    }

    // The answers to the next command's questions, and the backup a Load Backup chooses.
    void answer(unsigned char arg) {
        services.confirmAnswers = {(arg & 0x80) != 0, (arg & 0x40) != 0, (arg & 0x20) != 0};
        services.fileAnswers.clear();
        services.colourAnswers.clear();
        services.calls.clear();
        const auto& backups = files.backups();
        if (!backups.empty()) services.fileAnswers.push_back(backups[arg % backups.size()].wstring());
    }
    std::filesystem::path backup(unsigned char arg) const {
        const auto& backups = files.backups();
        return backups.empty() ? std::filesystem::path("/config/Backup/none.ini") : backups[arg % backups.size()];
    }
};

// ---- Invariants -------------------------------------------------------------------------

// Nothing of the primary file is gone that the editor dropped itself (or that the backup it
// restored did not hold).
void checkNothingLost(const std::set<std::string>& before, const std::set<std::string>& after,
                      const std::set<std::string>& loaded, const std::set<std::string>& shown, bool fromBackup,
                      const char* what) {
    for (const std::string& name : before) {
        if (after.count(name)) continue;
        const bool dropped = loaded.count(name) && !shown.count(name);
        const bool notInBackup = fromBackup && !loaded.count(name);
        if (!dropped && !notInBackup) {
            std::fprintf(stderr, "%s \"%s\" was lost by a save\n", what, name.c_str());
            fuzzCheck(false, "a save lost an entry the editor did not delete");
        }
    }
}

// Every structure and template that named a file type (and its record types) before the save
// names it under its new name afterwards, or, when it was deleted, no listed file type.
void checkReferences(const std::string& viewerBefore, const std::string& foldBefore, const std::string& extractsBefore,
                     const FileTypeRenames& renames, World& w) {
    const IniDocument oldViewer = IniDocument::parse(viewerBefore);
    const IniDocument newViewer = IniDocument::parse(w.files.primary(ConfigFile::Viewer));
    const auto oldTypes = listOf(oldViewer, "Base", "FileTypes");
    const auto newTypes = listOf(newViewer, "Base", "FileTypes");
    const IniDocument oldFold = IniDocument::parse(foldBefore);
    const IniDocument newFold = IniDocument::parse(w.files.primary(ConfigFile::FoldStructs));
    const int count = toInt(std::string(oldFold.value("Base", "FoldStructCount").value_or("0")), 10);
    for (int i = 1; i <= count && i <= 999; ++i) {
        const std::string section = FoldStructs::sectionName(i);
        const std::string oldType(oldFold.value(section, "FileType").value_or(""));
        if (!listed(oldTypes, oldType)) continue;  // named nothing before
        const std::string expected = renames.section(oldType);
        const std::string now(newFold.value(section, "FileType").value_or(""));
        if (expected.empty()) {
            fuzzCheck(!listed(newTypes, now), "a deleted file type's fold structure names another file type");
            continue;
        }
        fuzzCheck(now == expected, "a fold structure does not follow its file type's new name");
        const auto oldHeaders = listOf(oldFold, section, "HeaderRecords");
        const auto newHeaders = listOf(newFold, section, "HeaderRecords");
        std::vector<std::string> mapped;
        for (const std::string& header : oldHeaders) {
            const std::string key = renames.recordKey(oldType, header);
            if (!key.empty()) mapped.push_back(key);
        }
        fuzzCheck(mapped == newHeaders, "a fold structure's header record types do not follow their record types");
    }
    const IniDocument oldExtracts = IniDocument::parse(extractsBefore);
    const IniDocument newExtracts = IniDocument::parse(w.files.primary(ConfigFile::Extracts));
    for (const std::string& name : oldExtracts.sectionNames()) {
        const std::string oldType(oldExtracts.value(name, "FileType").value_or(""));
        if (!listed(oldTypes, oldType)) continue;
        const std::string expected = renames.section(oldType);
        const std::string now(newExtracts.value(name, "FileType").value_or(""));
        if (expected.empty())
            fuzzCheck(!listed(newTypes, now), "a deleted file type's template names another file type");
        else
            fuzzCheck(now == expected, "a template does not follow its file type's new name");
    }
}

// A fresh editor over the primary files shows what the saved one shows.
void checkReopened(World& w, ConfigFile file) {
    const bool defaultSet = w.files.defaultSetActive();
    w.files.usePrimarySet();
    ScriptedServices quiet;
    if (file == ConfigFile::Viewer) {
        FileTypeEditorModel fresh(quiet, w.files);
        fresh.open();
        fuzzCheck(fresh.state().fileTypes.entries == w.fileTypes.state().fileTypes.entries,
                  "the file types opened again differ from those saved");
    } else if (file == ConfigFile::Themes) {
        ThemeEditorModel fresh(quiet, w.files, kHost);
        fresh.open();
        fuzzCheck(fresh.state().themes.entries == w.themes.state().themes.entries,
                  "the themes opened again differ from those saved");
    } else {
        ConfigFileButtons buttons{ExchangeKind::FoldStructs};
        FoldStructEditorModel fresh(quiet, w.files, buttons);
        fresh.open();
        const auto& a = fresh.state().structs.entries;
        const auto& b = w.folds.state().structs.entries;
        bool same = a.size() == b.size();
        for (std::size_t i = 0; same && i < a.size(); ++i) {
            same = a[i].fileType == b[i].fileType && a[i].autoApply == b[i].autoApply &&
                   a[i].blocks.size() == b[i].blocks.size();
            for (std::size_t j = 0; same && j < a[i].blocks.size(); ++j) {
                const FoldBlock& x = a[i].blocks[j];
                const FoldBlock& y = b[i].blocks[j];
                same = x.headerKey == y.headerKey && x.priority == y.priority && x.recursive == y.recursive &&
                       x.endRecords.size() == y.endRecords.size();
                for (std::size_t k = 0; same && k < x.endRecords.size(); ++k)
                    same = x.endRecords[k].key == y.endRecords[k].key;
            }
        }
        fuzzCheck(same, "the fold structures opened again differ from those saved");
    }
    if (defaultSet) w.files.useDefaultSet();
}

// ---- Commands ---------------------------------------------------------------------------

void saveFileTypes(World& w) {
    const std::string viewer = w.files.primary(ConfigFile::Viewer);
    const std::string fold = w.files.primary(ConfigFile::FoldStructs);
    const std::string extracts = w.files.primary(ConfigFile::Extracts);
    const auto effects = w.fileTypes.save();
    if (!effects.saved || w.files.primary(ConfigFile::Viewer) == viewer) return;
    checkReopened(w, ConfigFile::Viewer);
    checkNothingLost(fileTypeLabels(viewer), fileTypeLabels(w.files.primary(ConfigFile::Viewer)), w.fileTypesLoaded,
                     w.shownFileTypes(), w.fileTypesFromBackup, "file type");
    checkReferences(viewer, fold, extracts, *effects.saved, w);
    // The open Fold Structures Editor takes the new names, as the plug-in hands them on.
    w.folds.applyRenames(*effects.saved);
    w.fileTypesLoadedNow();
}

void saveThemes(World& w) {
    const std::string themes = w.files.primary(ConfigFile::Themes);
    const StyleValue* shown = w.themes.state().itemStyle(w.themes.state().style);
    const auto effects = w.themes.save(w.themeButtons, shown ? *shown : kHost);
    if (!effects.saved) return;
    // The open File Type Metadata Editor is told, as the plug-in tells it.
    w.fileTypes.themesSaved(effects.renames, effects.viewerSaved);
    checkReopened(w, ConfigFile::Themes);
    checkNothingLost(themeNames(themes), themeNames(w.files.primary(ConfigFile::Themes)), w.themesLoaded,
                     w.shownThemes(), w.themesFromBackup, "theme");
    w.themesLoadedNow();
}

void saveFolds(World& w) {
    if (w.folds.save().saved) checkReopened(w, ConfigFile::FoldStructs);
}

void fileTypeCommand(World& w, unsigned char op, unsigned char arg) {
    auto& m = w.fileTypes;
    const int n = arg & 0x1F;
    switch (op % 22) {
        case 0: m.selectFileType(n); break;
        case 1: m.editFileType([&](auto& form) { form.label = pick(kLabels, arg); }); break;
        case 2: m.editFileType([&](auto& form) { form.delimiter = pick(kDelimiters, arg); }); break;
        case 3: m.acceptFileType(); break;
        case 4: m.resetFileType(); break;
        case 5: m.newFileType(); break;
        case 6: m.cloneFileType(); break;
        case 7: m.deleteFileType(); break;
        case 8: m.moveFileType((arg & 1) != 0); break;
        case 9: m.selectRecordType(n); break;
        case 10: m.editRecordType([&](auto& form) { form.label = pick(kLabels, arg); }); break;
        case 11: m.typeRegexKey(pick(kMarkers, arg)); break;
        case 12: m.acceptRecordType(); break;
        case 13: m.newRecordType(); break;
        case 14: m.cloneRecordType(); break;
        case 15: m.deleteRecordType(); break;
        case 16: m.moveRecordType((arg & 1) != 0); break;
        case 17: m.editFieldLabels(pick(kFieldLabels, arg)); break;
        case 18: m.acceptFieldLabels(); break;
        case 19: saveFileTypes(w); break;
        case 20:
            if ((arg & 3) == 0) {
                if (!m.reload().refused) w.fileTypesLoadedNow();
            } else if ((arg & 3) == 1) {
                if (m.discardAllowed()) {
                    m.loadBackup(w.backup(arg >> 2));
                    w.fileTypesLoadedNow();
                }
            } else {
                m.close();
            }
            break;
        default:
            if (!m.open().toFront) w.fileTypesLoadedNow();
            break;
    }
}

void themeCommand(World& w, unsigned char op, unsigned char arg) {
    auto& m = w.themes;
    const int n = arg & 0x1F;
    switch (op % 16) {
        case 0: m.selectTheme(n); break;
        case 1: m.typeLabel(pick(kLabels, arg)); break;
        case 2: m.acceptTheme(); break;
        case 3: m.resetTheme(); break;
        case 4: m.newTheme(); break;
        case 5: m.cloneTheme(); break;
        case 6: m.deleteTheme(); break;
        case 7: m.moveTheme((arg & 1) != 0); break;
        case 8: m.selectStyle(n); break;
        case 9: m.styleEdited(); m.acceptStyle(StyleValue{arg * 0x10101, 0x000000, arg & 1, (arg >> 1) & 1}); break;
        case 10: m.newStyle(); break;
        case 11: m.deleteStyle(); break;
        case 12: saveThemes(w); break;
        case 13:
            if ((arg & 1) == 0) {
                if (!m.unsaved() || (arg & 0x80)) {
                    m.reload();
                    w.themesLoadedNow();
                }
            } else if (!m.unsaved() || (arg & 0x80)) {
                m.loadBackup(w.backup(arg >> 1));
                w.themesLoadedNow();
            }
            break;
        case 14: m.close(); break;
        default:
            if (!m.open().toFront) w.themesLoadedNow();
            break;
    }
}

void foldCommand(World& w, unsigned char op, unsigned char arg) {
    auto& m = w.folds;
    const int n = arg & 0x1F;
    switch (op % 24) {
        case 0: m.selectStruct(n); break;
        case 1: m.pickFileType(n); break;
        case 2: m.setAutoApply((arg & 1) != 0); break;
        case 3: m.acceptStruct(); break;
        case 4: m.resetStruct(); break;
        case 5: m.newStruct(); break;
        case 6: m.cloneStruct(); break;
        case 7: m.deleteStruct(); break;
        case 8: m.moveStruct((arg & 1) != 0); break;
        case 9: m.selectBlock(n); break;
        case 10: m.pickHeader(n); break;
        case 11: m.typePriority(pick(kPriorities, arg)); break;
        case 12: m.setRecursive((arg & 1) != 0); break;
        case 13: m.acceptBlock(); break;
        case 14: m.newBlock(); break;
        case 15: m.cloneBlock(); break;
        case 16: m.deleteBlock(); break;
        case 17: m.selectTerm(n); break;
        case 18: m.pickTermType(n); break;
        case 19: m.acceptTerm(); break;
        case 20: m.newTerm(); break;
        case 21: saveFolds(w); break;
        case 22:
            if ((arg & 1) == 0)
                m.reload();
            else
                m.loadBackup();
            break;
        default:
            if ((arg & 1) == 0)
                m.close();
            else
                m.open();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World w;
    w.fileTypes.open();
    w.fileTypesLoadedNow();
    w.themes.open();
    w.themesLoadedNow();
    w.folds.open();
    FuzzInput input(data, size);
    for (int step = 0; step < 400 && !input.rest().empty(); ++step) {
        const unsigned char op = input.byte();
        const unsigned char arg = input.byte();
        w.answer(arg);
        switch (op % 8) {
            case 0: case 1: case 2: fileTypeCommand(w, op / 8, arg); break;
            case 3: case 4: themeCommand(w, op / 8, arg); break;
            case 5: case 6: foldCommand(w, op / 8, arg); break;
            default:
                // A sample or one of the user's own documents became current.
                if (arg & 1)
                    w.files.useDefaultSet();
                else
                    w.files.usePrimarySet();
                break;
        }
    }
    return 0;
}
