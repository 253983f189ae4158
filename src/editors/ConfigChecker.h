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
//
// One checker may check many times: a file whose bytes are those of the last run is not
// parsed again, an expression is compiled once, and a run over exactly the texts of the last
// run returns that run's problems (a save checks the file before and after; the next save's
// "before" is this one's "after").
#pragma once

#include <array>
#include <filesystem>
#include <map>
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
    // A file's bytes as the last run parsed them.
    struct Parsed {
        bool valid = false;
        std::string bytes;
        IniDocument document;
    };
    struct Scanned {
        bool valid = false;
        std::string bytes;
        IniFileScan scan;
        IniDocument document;
    };
    // The inputs and result of the last run.
    struct LastRun {
        bool valid = false;
        int only = -1;  // -1: every file
        ConfigTexts texts;
        std::vector<ConfigProblem> problems;
    };

    std::vector<ConfigProblem> run(const ConfigTexts& texts, const ConfigFile* only);
    std::vector<ConfigProblem> runAll(const ConfigTexts& texts, const ConfigFile* only);
    static const IniDocument& parsed(Parsed& slot, const std::string& bytes);
    // Reads of the file being checked, as the INI layer reads them.
    std::string text(const std::string& section, const std::string& key) const;
    std::vector<std::string> list(const std::string& section, const std::string& key) const;
    int number(const std::string& section, const std::string& key) const;
    void begin(const ConfigTexts::File& file, Scanned& slot);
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
    const IniFileScan* scan_ = nullptr;        // its lines
    const IniDocument* document_ = nullptr;    // its values
    const IniDocument* viewer_ = nullptr;      // the user's Viewer.ini
    const IniDocument* defaultViewer_ = nullptr;  // the installed one
    std::vector<std::wstring> themes_;
    std::vector<std::wstring> fieldTypes_;

    Parsed viewerParsed_, defaultViewerParsed_, themesParsed_, fieldTypesParsed_;
    std::array<Scanned, 5> scanned_;  // per checked file, in the order run() checks them
    std::map<std::string, std::string> expressionProblems_;  // pattern -> regexProblem
    LastRun last_;
};

