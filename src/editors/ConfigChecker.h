// ConfigChecker: reads the user's configuration files (Viewer.ini, Themes.ini, FieldTypes.ini,
// FoldStructs.ini, Extracts.ini: as they are, or as a save would leave them) and names what the
// viewer would silently take differently from what the user most likely meant: expressions
// that do not compile or can backtrack without end, list entries without their keys, values
// cut by the INI buffer, duplicate sections and keys, unknown delimiter tokens and empty
// delimiters, and references to file types, record types, fields, themes and field types
// that do not exist, lines without "=", words where a number belongs, end records that are no
// record-type key, a theme named like the [Base] section or with enclosing quotes, a record
// type whose marker is empty, a header record type listed twice in a fold structure, field
// validations (FieldTypes.ini [Validations]) that do not compile, are risky or belong to no
// field type, and control totals (_Checks) that do not parse or name what does not exist.
// tavrel check and every editor's save go through it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/IniDocument.h"
#include "editors/ConfigTexts.h"
#include "editors/IniFileScan.h"

struct ConfigProblem {
    std::string file;     // path of the file
    std::string section;  // empty: the file as a whole
    std::string key;      // empty: the section as a whole
    std::string message;

    // "FILE [SECTION] KEY: message"
    std::string text() const;
};

class ConfigChecker {
public:
    // Every problem of the five files, file by file, in file order.
    std::vector<ConfigProblem> check(const ConfigTexts& texts);
    // The problems of one of the five files only (read with the others as they are given).
    std::vector<ConfigProblem> check(const ConfigTexts& texts, ConfigFile only);

private:
    std::vector<ConfigProblem> run(const ConfigTexts& texts, const ConfigFile* only);
    // Reads of the file being checked, as the INI layer reads them.
    std::string text(const std::string& section, const std::string& key) const;
    std::vector<std::string> list(const std::string& section, const std::string& key) const;
    int number(const std::string& section, const std::string& key) const;
    void begin(const ConfigTexts::File& file);
    void add(const std::string& section, const std::string& key, const std::string& message);
    void checkLayout();
    void checkExpression(const std::string& section, const std::string& key, const std::string& pattern);
    void checkViewer();
    void checkFileType(const std::string& fileType);
    void checkDelimiter(const std::string& fileType);
    void checkQuote(const std::string& fileType);
    void checkRecordTypes(const std::string& fileType);
    void checkRecordType(const std::string& fileType, const std::string& recordType);
    void checkThemes();
    void checkFoldStructs();
    void checkFoldRecords(const std::string& section, const std::string& key, const std::string& fileType);
    void checkEndRecords(const std::string& section, const std::string& key, const std::string& fileType);
    void checkValidations();
    void checkControlChecks(const std::string& section, const std::string& header, const std::string& fileType);
    void checkExtracts();
    void checkTemplate(const std::string& name);
    bool themeExists(const std::wstring& theme) const;

    std::vector<ConfigProblem> problems_;
    std::filesystem::path file_;  // the file being checked
    IniFileScan scan_;            // its lines
    IniDocument document_;        // its values
    IniDocument viewer_;          // the user's Viewer.ini
    IniDocument defaultViewer_;   // the installed one
    std::vector<std::wstring> themes_;
    std::vector<std::wstring> fieldTypes_;
};

