// ConfigChecker: reads the user's configuration files (Viewer.ini, Themes.ini, FieldTypes.ini,
// FoldStructs.ini, Extracts.ini of the configuration store's folder) and names what the
// viewer would silently take differently from what the user most likely meant: expressions
// that do not compile or can backtrack without end, list entries without their keys, values
// cut by the INI buffer, duplicate sections and keys, unknown delimiter tokens and empty
// delimiters, lines without "=", words where a number belongs, end records that are no
// record-type key, and references to file types, record types, fields, themes and field types
// that do not exist.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/IniFileScan.h"

namespace cli {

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
    std::vector<ConfigProblem> check();

private:
    void add(const std::string& section, const std::string& key, const std::string& message);
    void checkLayout(const std::filesystem::path& file);
    void checkExpression(const std::string& section, const std::string& key, const std::string& pattern);
    void checkViewer();
    void checkFileType(const std::string& fileType);
    void checkDelimiter(const std::string& fileType);
    void checkRecordTypes(const std::string& fileType);
    void checkRecordType(const std::string& fileType, const std::string& recordType);
    void checkThemes();
    void checkFoldStructs();
    void checkFoldRecords(const std::string& section, const std::string& key, const std::string& fileType);
    void checkEndRecords(const std::string& section, const std::string& key, const std::string& fileType);
    void checkExtracts();
    void checkTemplate(const std::string& name);
    bool themeExists(const std::wstring& theme) const;

    std::vector<ConfigProblem> problems_;
    std::filesystem::path file_;  // the file being checked
    IniFileScan scan_;            // its lines
    std::vector<std::wstring> themes_;
    std::vector<std::wstring> fieldTypes_;
};

}  // namespace cli
