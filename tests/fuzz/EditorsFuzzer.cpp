// The configuration editors driven as a person would, by the million: the File Type Metadata
// Editor, the Viewer Theme Editor, the Fold Structures Editor, Data Extraction and Define
// Field Types, open at the same time over one MemoryConfigFiles seeded from the installed
// default_*.ini (as primary files and as the default set). The input is a sequence of
// commands, two bytes each (the command, its argument; Data Extraction's and Define Field
// Types' commands take a third byte, their parameter), with the answers to the questions they
// ask taken from the argument's high bits. After every save that wrote a file:
// - opening again shows exactly what was saved;
// - every FileType and record-type reference of FoldStructs.ini and Extracts.ini follows the
//   file types it named (renamed with them, dropped with a deleted record type) and never
//   names another file type after its own was deleted; a template Data Extraction writes
//   names the file type it shows, by its label;
// - no entry of the primary file is gone that the editor did not delete (or that a loaded
//   backup did not hold); a template or field type save changes no other template or field
//   type;
// - after a template or field type save the checker of tavrel check reports no problem of
//   Extracts.ini, FieldTypes.ini or Viewer.ini that was not there before, except those of
//   what the sequence typed (the validation it saved) or deleted (the field type a label
//   still names). The other editors' saves go through that checker themselves.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "config/IniDocument.h"
#include "config/TextConvert.h"
#include "editors/ConfigChecker.h"
#include "editors/FieldTypeModel.h"
#include "editors/FilesFieldTypeStore.h"
#include "editors/FileTypeEditorModel.h"
#include "editors/FoldStructEditorModel.h"
#include "editors/ThemeEditorModel.h"
#include "extraction/DataExtractModel.h"
#include "folding/FoldStructs.h"
#include "headless/MemoryConfigFiles.h"
#include "headless/ScriptedServices.h"
#include "model/FieldTypes.h"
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
const std::wstring kItemTexts[] = {L"", L" edge ", L"\"q\"", L"a=b", L";x", L"[x]", L"\t", L"Ünï", L"\\t", L","};
const std::wstring kTemplateNames[] = {L"Orders",   L"orders", L" abc ", L"ab",          L"Ünï",
                                       L"x=y",      L";c",     L"\"q\"", L"Apollo Crew Roster", L"abc"};
const std::wstring kFieldTypeLabels[] = {L"Date", L"date", L" Money ", L"Person", L"Ünï", L"a=b",
                                         L";x",   L"[x]",  L"\"q\"",   L"Money",  L"a,b", L""};
const std::wstring kValidations[] = {L"", L"^\\d+$", L"(", L"^(a+)+$", L"[A-Z]{3}", L".*"};
const std::string kDefaultStyle = "FFFFFF 000000 00";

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
    DataExtractModel extraction{services, files};
    FilesFieldTypeStore fieldTypeStore{files};
    FieldTypeModel fieldTypeEditor{fieldTypeStore, services, 1, &files};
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

// What Data Extraction is told of a file type, as the plug-in tells it of the current
// document's: its section of the active Viewer.ini, or of the primary one when named.
DataExtractModel::FileTypeInfo infoOf(const std::vector<FileTypeConfig>& fileTypes, std::size_t index) {
    DataExtractModel::FileTypeInfo info;
    if (fileTypes.empty()) return info;
    const FileTypeConfig& fileType = fileTypes[index % fileTypes.size()];
    info.fileType = fileType.key;
    info.fileLabel = fileType.label;
    for (const RecordTypeConfig& recordType : fileType.recordTypes) {
        info.recordTypeLabels.push_back(recordType.label);
        info.fieldLabels.push_back(splitText(std::wstring_view(recordType.fieldLabels), std::wstring_view(L",")));
    }
    return info;
}
std::vector<FileTypeConfig> fileTypesOf(World& w, const std::filesystem::path& path) {
    std::string text;
    w.files.read(path, text);
    return FileTypes::readFileTypes(IniDocument::parse(text));
}
DataExtractModel::FileTypeInfo infoNamed(World& w, const std::string& section) {
    const auto fileTypes = fileTypesOf(w, w.files.primaryPath(ConfigFile::Viewer));
    for (std::size_t i = 0; i < fileTypes.size(); ++i) {
        if (fileTypes[i].key == section) return infoOf(fileTypes, i);
    }
    return {};
}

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
        if (!same) {
            for (const auto* list : {&b, &a}) {
                std::fprintf(stderr, list == &b ? "the editor shows as saved:\n" : "opened again:\n");
                for (const auto& s : *list) {
                    std::fprintf(stderr, "  %s auto=%d\n", s.fileType.c_str(), s.autoApply);
                    for (const auto& x : s.blocks) {
                        std::fprintf(stderr, "    %s p=%d r=%d ends:", x.headerKey.c_str(), x.priority, x.recursive);
                        for (const auto& e : x.endRecords) std::fprintf(stderr, " %s", e.key.c_str());
                        std::fprintf(stderr, "\n");
                    }
                }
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
    // The open Fold Structures Editor and Data Extraction take the new names, as the plug-in
    // hands them on.
    w.folds.applyRenames(*effects.saved);
    w.extraction.fileTypesSaved(*effects.saved, infoNamed(w, effects.saved->section(w.extraction.state().fileType.fileType)));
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


// ---- Data Extraction and Define Field Types ---------------------------------------------

// A problem as the checker names it, without line numbers (which a save moves).
std::string identity(const ConfigProblem& problem) {
    std::string text = problem.file + "\n" + problem.section + "\n" + problem.key + "\n" + problem.message;
    for (std::size_t at = text.find("line "); at != std::string::npos; at = text.find("line ", at + 5)) {
        std::size_t end = at + 5;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        text.erase(at + 5, end - at - 5);
    }
    return text;
}
std::multiset<std::string> problemsOf(World& w) {
    ConfigTexts texts = ConfigTexts::read(w.files, MemoryConfigFiles::defaultPath(ConfigFile::Viewer));
    std::multiset<std::string> problems;
    for (const ConfigProblem& problem : ConfigChecker().check(texts)) problems.insert(identity(problem));
    return problems;
}
// The problems a save added; allowed(problem) says which of them the sequence typed in.
template <class Allowed>
void checkNoProblemAdded(const std::multiset<std::string>& before, const std::multiset<std::string>& after,
                         Allowed allowed) {
    std::multiset<std::string> earlier = before;
    for (const std::string& problem : after) {
        const auto found = earlier.find(problem);
        if (found != earlier.end()) {
            earlier.erase(found);
            continue;
        }
        if (allowed(problem)) continue;
        std::fprintf(stderr, "problem added by a save: %s\n", problem.c_str());
        fuzzCheck(false, "a save added a problem the sequence did not type in");
    }
}

// Every key and value of each section, as the INI layer reads them.
std::map<std::string, std::vector<std::pair<std::string, std::string>>> sectionsOf(const std::string& text) {
    const IniDocument document = IniDocument::parse(text);
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    for (const std::string& section : document.sectionNames()) {
        auto& keys = sections[lower(section)];
        for (const std::string& key : document.keyNames(section))
            keys.emplace_back(lower(key), std::string(document.value(section, key).value_or("")));
    }
    return sections;
}
// Only the sections named in changed (lower case) differ; the others are all there as they were.
void checkOnlyChanged(const std::string& before, const std::string& after, const std::set<std::string>& changed,
                      const char* what) {
    const auto old = sectionsOf(before);
    const auto now = sectionsOf(after);
    for (const auto& [name, keys] : old) {
        if (changed.count(name)) continue;
        const auto found = now.find(name);
        if (found == now.end() || found->second != keys) {
            std::fprintf(stderr, "%s [%s] changed by a save of another\n", what, name.c_str());
            fuzzCheck(false, "a save changed or lost an entry the sequence did not touch");
        }
    }
}

std::string trimmedLower(const std::wstring& text) {
    std::string utf8 = wideToUtf8(text);
    const auto first = utf8.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return lower(utf8.substr(first, utf8.find_last_not_of(" \t") - first + 1));
}

std::vector<DataExtractModel::Row> filledRows(const DataExtractModel::State& state) {
    std::vector<DataExtractModel::Row> rows;
    for (const auto& row : state.items) {
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

void saveTemplate(World& w) {
    const std::string before = w.files.primary(ConfigFile::Extracts);
    const auto problems = problemsOf(w);
    const DataExtractModel::State typed = w.extraction.state();
    w.extraction.saveTemplate();
    const std::string after = w.files.primary(ConfigFile::Extracts);
    if (after == before) return;
    const std::wstring name = typed.templateName;
    checkOnlyChanged(before, after, {lower(wideToUtf8(name))}, "template");
    checkNoProblemAdded(problems, problemsOf(w), [](const std::string&) { return false; });

    // Opened again on the saved template, the dialog shows what was typed.
    ScriptedServices quiet;
    DataExtractModel fresh(quiet, w.files);
    fresh.open(typed.fileType);
    const auto& entries = fresh.state().templateEntries;
    const auto entry = std::find(entries.begin(), entries.end(), name);
    fuzzCheck(entry != entries.end(), "a saved template is not listed for its file type");
    fresh.selectTemplate(static_cast<int>(entry - entries.begin()));
    // A template without items loads as the empty dialog (no name, no options).
    const auto rows = filledRows(typed);
    fuzzCheck(filledRows(fresh.state()) == rows &&
                  (rows.empty() || (fresh.state().templateName == name && fresh.state().trimSpaces == typed.trimSpaces &&
                                    fresh.state().unquote == typed.unquote)),
              "the template opened again differs from the one saved");

    // It names the file type the dialog shows, which is that label's in Viewer.ini.
    const IniDocument written = IniDocument::parse(after);
    const std::string fileType(written.value(wideToUtf8(name), "FileType").value_or(""));
    fuzzCheck(fileType == typed.fileType.fileType, "a template was saved for another file type");
    for (const auto& path : {w.files.primaryPath(ConfigFile::Viewer), MemoryConfigFiles::defaultPath(ConfigFile::Viewer)}) {
        const auto fileTypes = fileTypesOf(w, path);
        const auto found = std::find_if(fileTypes.begin(), fileTypes.end(),
                                        [&](const FileTypeConfig& f) { return f.key == fileType; });
        if (found == fileTypes.end()) continue;
        fuzzCheck(found->label == typed.fileType.fileLabel, "a template names a file type of another label");
        break;
    }
}

void deleteTemplate(World& w) {
    const std::string before = w.files.primary(ConfigFile::Extracts);
    const std::wstring name = w.extraction.state().templateName;
    const int selected = w.extraction.state().templateSelected;
    std::wstring listed = selected > 0 ? w.extraction.state().templateEntries[static_cast<std::size_t>(selected)] : L"";
    if (listed.rfind(DataExtractModel::kOtherPrefix, 0) == 0) listed.erase(0, std::wstring(DataExtractModel::kOtherPrefix).size());
    w.extraction.deleteTemplate();
    const std::string after = w.files.primary(ConfigFile::Extracts);
    if (after == before) return;
    checkOnlyChanged(before, after, {lower(wideToUtf8(listed))}, "template");
    fuzzCheck(!IniDocument::parse(after).hasSection(wideToUtf8(listed)), "a deleted template is still there");
}

void extractionCommand(World& w, unsigned char command, unsigned char p) {
    auto& m = w.extraction;
    const int row = p % DataExtractModel::kRowsPerPage;
    if (!m.state().shown && command % 20 != 18) return;  // a hidden dialog takes no clicks
    switch (command % 20) {
        case 0: m.setPrefix(row, pick(kItemTexts, p / 10)); break;
        case 1: m.setSuffix(row, pick(kItemTexts, p / 10)); break;
        case 2: m.setRecordType(row, (p / 10) % static_cast<int>(m.state().fileType.recordTypeLabels.size() + 1)); break;
        case 3: {
            const int entries = static_cast<int>(m.state().fieldEntries(row).size());
            m.setField(row, entries > 0 ? (p / 10) % entries : 0);
            break;
        }
        case 4: m.insertAt(row); break;
        case 5: m.deleteAt(row); break;
        case 6: m.moveUp(); break;
        case 7: m.moveDown(); break;
        case 8: (p & 1) ? m.nextPage() : m.previousPage(); break;
        case 9: m.addPage(); break;
        case 10: m.deletePage(); break;
        case 11: m.setTrimSpaces((p & 1) != 0); break;
        case 12: m.setOnlyCurrentFileType((p & 1) != 0); break;
        case 13: m.selectTemplate(p % static_cast<int>(m.state().templateEntries.size() + 1)); break;
        case 14: {
            // As the name box lets it be typed.
            DataExtractModel::Effects effects;
            const std::wstring& name = pick(kTemplateNames, p);
            if (m.acceptNameInput(name, effects)) m.setTemplateName(name);
            break;
        }
        case 15: saveTemplate(w); break;
        case 16: m.newTemplate(); break;
        case 17: deleteTemplate(w); break;
        case 18: m.open(infoOf(fileTypesOf(w, w.files.activePath(ConfigFile::Viewer)), p)); break;
        default: m.close(); break;
    }
}

// After a save or a delete of a field type: only its own keys changed, the field labels of
// Viewer.ini changed only from its old name to its new one, opening again shows what the
// dialog shows, and the checker finds nothing new but what was typed or deleted.
void checkFieldTypeSave(World& w, const std::string& fieldTypesBefore, const std::string& viewerBefore,
                        const std::multiset<std::string>& problems, const std::wstring& oldLabel,
                        const std::wstring& newLabel) {
    const std::string fieldTypesAfter = w.files.primary(ConfigFile::FieldTypes);
    const std::string viewerAfter = w.files.primary(ConfigFile::Viewer);
    // Keys of [Styles] and [Validations] other than the two names keep their values.
    for (const char* section : {"Styles", "Validations"}) {
        const IniDocument old = IniDocument::parse(fieldTypesBefore);
        const IniDocument now = IniDocument::parse(fieldTypesAfter);
        for (const std::string& key : old.keyNames(section)) {
            const std::string name = trimmedLower(utf8ToWide(key));
            if (name == trimmedLower(oldLabel) || name == trimmedLower(newLabel)) continue;
            fuzzCheck(old.value(section, key) == now.value(section, key),
                      "a field type save changed or lost another field type");
        }
    }
    if (viewerAfter != viewerBefore) {
        // Only field labels, and only from the old name to the new one.
        const auto old = FileTypes::readFileTypes(IniDocument::parse(viewerBefore));
        auto now = FileTypes::readFileTypes(IniDocument::parse(viewerAfter));
        fuzzCheck(old.size() == now.size(), "a field type rename changed the file types");
        for (std::size_t i = 0; i < old.size() && i < now.size(); ++i) {
            fuzzCheck(old[i].recordTypes.size() == now[i].recordTypes.size(), "a field type rename changed record types");
            for (std::size_t j = 0; j < old[i].recordTypes.size() && j < now[i].recordTypes.size(); ++j) {
                const auto a = splitText(std::wstring_view(old[i].recordTypes[j].fieldLabels), std::wstring_view(L","));
                const auto b = splitText(std::wstring_view(now[i].recordTypes[j].fieldLabels), std::wstring_view(L","));
                fuzzCheck(a.size() == b.size(), "a field type rename changed the number of fields");
                for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
                    if (a[k] == b[k]) continue;
                    const auto fa = fieldTypeOfLabel(a[k]);
                    const auto fb = fieldTypeOfLabel(b[k]);
                    fuzzCheck(fa && fb && trimmedLower(*fa) == trimmedLower(oldLabel) &&
                                  trimmedLower(*fb) == trimmedLower(newLabel),
                              "a field type rename changed a label that does not name it");
                }
                now[i].recordTypes[j].fieldLabels = old[i].recordTypes[j].fieldLabels;
            }
        }
        fuzzCheck(old == now, "a field type rename changed Viewer.ini beyond its field labels");
    }
    ScriptedServices quiet;
    FilesFieldTypeStore store(w.files);
    FieldTypeModel fresh(store, quiet, 1, &w.files);
    fresh.open(kDefaultStyle);
    // What the dialog lists and the file holds agree, entries never accepted (the new entry
    // being typed, the blank one an empty file opens on) apart.
    auto accepted = [](const FieldTypeModel::State& state) {
        std::vector<FieldTypeModel::Entry> entries;
        for (std::size_t i = 0; i < state.list.entries.size(); ++i) {
            if (i < state.list.neverAccepted.size() && state.list.neverAccepted[i]) continue;
            entries.push_back(state.list.entries[i]);
        }
        return entries;
    };
    auto shown = accepted(w.fieldTypeEditor.state());
    auto stored = accepted(fresh.state());
    auto byName = [](const FieldTypeModel::Entry& a, const FieldTypeModel::Entry& b) {
        return trimmedLower(a.label) < trimmedLower(b.label);
    };
    std::sort(shown.begin(), shown.end(), byName);
    std::sort(stored.begin(), stored.end(), byName);
    bool same = shown.size() == stored.size();
    for (std::size_t i = 0; same && i < shown.size(); ++i)
        same = trimmedLower(shown[i].label) == trimmedLower(stored[i].label) &&
               shown[i].styleText == stored[i].styleText && shown[i].validation == stored[i].validation;
    if (!same) {
        for (const auto* list : {&shown, &stored}) {
            std::fprintf(stderr, list == &shown ? "the dialog shows as saved:\n" : "the file holds:\n");
            for (const auto& e : *list)
                std::fprintf(stderr, "  [%s] %s [%s]\n", wideToUtf8(e.label).c_str(), e.styleText.c_str(),
                             wideToUtf8(e.validation).c_str());
        }
    }
    fuzzCheck(same, "the field types opened again differ from those the dialog shows as saved");
    const std::string typed = "Validations\n" + wideToUtf8(newLabel);
    const std::string oldName = trimmedLower(oldLabel);
    checkNoProblemAdded(problems, problemsOf(w), [&](const std::string& problem) {
        // The validation typed, or a field label still naming the old name (the person kept it).
        if (problem.find(typed) != std::string::npos) return true;
        return !oldName.empty() && problem.find("field type " + wideToUtf8(oldLabel)) != std::string::npos;
    });
}

void fieldTypeEditorCommand(World& w, unsigned char command, unsigned char p) {
    auto& m = w.fieldTypeEditor;
    if (!m.state().shown && command % 11 != 9) return;  // a hidden dialog takes no clicks
    switch (command % 11) {
        case 0: m.select(p % static_cast<int>(m.state().list.count() + 1)); break;
        case 1: m.addNew(); break;
        case 2: m.clone(); break;
        case 3: {
            const std::wstring& label = pick(kFieldTypeLabels, p);
            if (m.acceptLabelPaste(label)) m.editLabel(label);
            break;
        }
        case 4: m.editStyle(StyleValue{p * 0x10101, 0x000000, p & 1, (p >> 1) & 1}); break;
        case 5: m.editValidation(pick(kValidations, p)); break;
        case 6:
        case 7: {
            const std::string fieldTypes = w.files.primary(ConfigFile::FieldTypes);
            const std::string viewer = w.files.primary(ConfigFile::Viewer);
            const auto problems = problemsOf(w);
            const std::wstring oldLabel = m.state().storedLabel();
            const std::wstring newLabel = m.state().labelText();
            if (command % 11 == 6) {
                if (m.save().refused) return;
                checkFieldTypeSave(w, fieldTypes, viewer, problems, oldLabel, newLabel);
            } else {
                m.remove();
                if (w.files.primary(ConfigFile::FieldTypes) == fieldTypes) return;
                checkFieldTypeSave(w, fieldTypes, viewer, problems, oldLabel, L"");
            }
            break;
        }
        case 8: m.reset(); break;
        case 9: m.open(kDefaultStyle); break;
        default: m.close(); break;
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
    w.extraction.open(infoOf(w.fileTypes.state().fileTypes.entries, 0));  // the active Viewer.ini's, as loaded
    w.fieldTypeEditor.open(kDefaultStyle);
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
                switch ((op / 8) % 4) {
                    case 0:
                        // A sample or one of the user's own documents became current.
                        if (arg & 1)
                            w.files.useDefaultSet();
                        else
                            w.files.usePrimarySet();
                        break;
                    case 1: case 2: extractionCommand(w, arg, input.byte()); break;
                    default: fieldTypeEditorCommand(w, arg, input.byte()); break;
                }
                break;
        }
    }
    return 0;
}
