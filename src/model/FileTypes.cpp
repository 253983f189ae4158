/*
 * Turns the file types of an INI text into FileTypeConfig values and back into text. One set of
 * readers fetches a single key at a time through ConfigStore; a parallel set takes the same keys
 * from an IniDocument already parsed. Both follow one path: the FileTypes list in [Base] names the
 * sections, and each section's RecordTypes list names the prefixes of its record-type keys. The
 * writers go the other way and number sections and record types afresh by position, so the keys
 * held in a config do not reach the output. No state is kept here between calls.
 */
#include "model/FileTypes.h"

#include <cstdio>

#include "config/ConfigStore.h"
#include "config/IniDocument.h"
#include "config/IniQuoting.h"
#include "config/TextConvert.h"
#include "model/Regex.h"

namespace FileTypes {
namespace {

// Record-type settings share the file type's section and are told apart by prefix: "REC001" and
// "_Label" give "REC001_Label".
std::string joined(std::string_view recordType, std::string_view suffix) {
    return std::string(recordType) + std::string(suffix);
}

// Pads the number to two digits, so rule 1 of "ADFT_Line_" is "ADFT_Line_01". The precision
// argument is needed because a string_view need not end in a null; a key of more than 31
// characters would be cut by the buffer.
std::string ruleKey(std::string_view prefix, int number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*s%02d", static_cast<int>(prefix.size()), prefix.data(), number);
    return buffer;
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

// key=value, quoted where it would not read back as itself.
void appendKey(std::string& out, std::string_view key, std::string_view value) {
    appendLine(out, iniKeyLine(key, value));
}

}  // namespace

std::vector<std::string> fileTypeList(const Path& file) {
    return ConfigStore::readList("Base", "FileTypes", "", file);
}

std::wstring fileLabel(std::string_view fileType, const Path& file) {
    return ConfigStore::readWString(fileType, "FileLabel", "", file);
}

std::string resolvedDelimiter(std::string_view fileType, const Path& file) {
    return ConfigStore::readDelimiter(fileType, file, true);
}

std::string quoteText(std::string_view fileType, const Path& file) {
    return ConfigStore::readString(fileType, "Quote", "", file);
}

// The size test on the delimiter matters: quote "|" is refused when the delimiter is "|", but kept
// when it is "||". Callers must pass the translated delimiter, since a token such as "<TAB>" is
// longer than one byte and would never clash with a tab used as the quote.
char effectiveQuote(std::string_view quote, std::string_view resolvedDelimiter) {
    if (quote.size() != 1) return 0;
    if (resolvedDelimiter.size() == 1 && resolvedDelimiter[0] == quote[0]) return 0;
    return quote[0];
}

char quoteCharacter(std::string_view fileType, const Path& file) {
    return effectiveQuote(quoteText(fileType, file), resolvedDelimiter(fileType, file));
}

std::string recordEnd(std::string_view fileType, const Path& file) {
    return ConfigStore::readString(fileType, "RecordEnd", "", file);
}

int quoteMaxLines(std::string_view fileType, const Path& file) {
    constexpr int kDefault = 100;
    const int lines = ConfigStore::readInt(fileType, "QuoteMaxLines", kDefault, file);
    // A value out of range falls back to the default and is not clamped: 0 and 1000001 both give
    // 100.
    return lines >= 1 && lines <= 1000000 ? lines : kDefault;
}

std::string fileTheme(std::string_view fileType, const Path& file) {
    return ConfigStore::readString(fileType, "FileTheme", "", file);
}

AdftRule adftRule(std::string_view fileType, int number, const Path& file) {
    AdftRule rule;
    rule.line = ConfigStore::readInt(fileType, ruleKey("ADFT_Line_", number), 0, file);
    rule.regex = ConfigStore::readString(fileType, ruleKey("ADFT_Regex_", number), "", file);
    return rule;
}

std::vector<std::string> recordTypeList(std::string_view fileType, const Path& file) {
    return ConfigStore::readList(fileType, "RecordTypes", "", file);
}

std::wstring recordTypeLabel(std::string_view fileType, std::string_view recordType, const Path& file) {
    return ConfigStore::readWString(fileType, joined(recordType, "_Label"), recordType, file);
}

std::string recordTypeMarker(std::string_view fileType, std::string_view recordType, const Path& file) {
    return ConfigStore::readString(fileType, joined(recordType, "_Marker"), ".", file);
}

bool recordTypeLastFieldToEnd(std::string_view fileType, std::string_view recordType, const Path& file) {
    // The comparison is exact, so "y" or "Yes" counts as off; the writer puts out "Y" or no key at
    // all.
    return ConfigStore::readString(fileType, joined(recordType, "_LastFieldToEnd"), "", file) == "Y";
}

bool recordTypeStrictFields(std::string_view fileType, std::string_view recordType, const Path& file) {
    return ConfigStore::readString(fileType, joined(recordType, "_StrictFields"), "", file) == "Y";
}

bool recordTypeContinuesPrevious(std::string_view fileType, std::string_view recordType, const Path& file) {
    return ConfigStore::readString(fileType, joined(recordType, "_ContinuesPrevious"), "", file) == "Y";
}

std::wstring recordTypeTheme(std::string_view fileType, std::string_view recordType, const Path& file) {
    return ConfigStore::readWString(fileType, joined(recordType, "_Theme"), "", file);
}

// The unsplit text keeps empty items and is what the config holds, so an edited file type writes
// its labels back unchanged.
std::wstring recordTypeFieldLabelText(std::string_view fileType, std::string_view recordType,
                                      const Path& file) {
    return ConfigStore::readWString(fileType, joined(recordType, "_FieldLabels"), "", file);
}

// Because empty items are dropped, "Id,,Name" yields two labels and Name moves to the second
// place. The string returned by the inner call lives until the whole expression ends, which keeps
// the view into it valid during the split.
std::vector<std::wstring> recordTypeFieldLabels(std::string_view fileType, std::string_view recordType,
                                                const Path& file) {
    return splitText(std::wstring_view(recordTypeFieldLabelText(fileType, recordType, file)),
                     std::wstring_view(L","));
}

FileTypeConfig readFileType(std::string_view fileType, const Path& file) {
    FileTypeConfig config;
    config.key = fileType;
    config.label = fileLabel(fileType, file);
    // Passing false keeps a token such as "<TAB>" as text, so that the writer can store it again
    // as it was; resolvedDelimiter passes true to get the byte.
    config.delimiter = ConfigStore::readDelimiter(fileType, file, false);
    config.quote = quoteText(fileType, file);
    config.recordEnd = recordEnd(fileType, file);
    // Read directly because the config holds the theme as wide text, while fileTheme returns a
    // narrow string.
    config.theme = ConfigStore::readWString(fileType, "FileTheme", "", file);
    // Rule numbers start at 1 in the keys and at 0 in the array.
    for (int n = 1; n <= kAdftRuleCount; ++n) config.adftRules[n - 1] = adftRule(fileType, n, file);
    for (const std::string& key : recordTypeList(fileType, file)) {
        RecordTypeConfig recordType;
        recordType.key = key;
        // Label and marker bypass recordTypeLabel and recordTypeMarker, whose defaults would fill
        // the config and then be saved as if they had been set.
        recordType.label = ConfigStore::readWString(fileType, joined(key, "_Label"), "", file);
        recordType.marker = ConfigStore::readString(fileType, joined(key, "_Marker"), "", file);
        recordType.theme = recordTypeTheme(fileType, key, file);
        recordType.fieldLabels = recordTypeFieldLabelText(fileType, key, file);
        recordType.lastFieldToEnd = recordTypeLastFieldToEnd(fileType, key, file);
        recordType.strictFields = recordTypeStrictFields(fileType, key, file);
        recordType.continuesPrevious = recordTypeContinuesPrevious(fileType, key, file);
        config.recordTypes.push_back(std::move(recordType));
    }
    return config;
}

std::vector<FileTypeConfig> readFileTypes(const Path& file) {
    std::vector<FileTypeConfig> fileTypes;
    for (const std::string& key : fileTypeList(file)) fileTypes.push_back(readFileType(key, file));
    return fileTypes;
}

namespace {

// The fallback replaces only an absent key; a key present with an empty value gives empty text.
// The result is a copy, so it does not depend on the document's lifetime.
std::string documentValue(const IniDocument& viewer, std::string_view section, std::string_view key,
                          std::string_view fallback = {}) {
    auto value = viewer.value(section, key);
    return std::string(value ? *value : fallback);
}

// The fallback is UTF-8 like the stored value, as both go through the same conversion.
std::wstring documentWide(const IniDocument& viewer, std::string_view section, std::string_view key,
                          std::string_view fallback = {}) {
    return utf8ToWide(documentValue(viewer, section, key, fallback));
}

std::vector<std::string> documentList(const IniDocument& viewer, std::string_view section, std::string_view key) {
    return splitText(std::string_view(documentValue(viewer, section, key)), std::string_view(","));
}

}  // namespace

FileTypeConfig readFileType(const IniDocument& viewer, std::string_view fileType) {
    FileTypeConfig config;
    config.key = fileType;
    config.label = documentWide(viewer, fileType, "FileLabel");
    config.delimiter = documentValue(viewer, fileType, "Delimiter");
    config.quote = documentValue(viewer, fileType, "Quote");
    config.recordEnd = documentValue(viewer, fileType, "RecordEnd");
    config.theme = documentWide(viewer, fileType, "FileTheme");
    for (int n = 1; n <= kAdftRuleCount; ++n) {
        AdftRule& rule = config.adftRules[n - 1];
        rule.line = toInt(documentValue(viewer, fileType, ruleKey("ADFT_Line_", n)), 10);
        rule.regex = documentValue(viewer, fileType, ruleKey("ADFT_Regex_", n));
    }
    for (const std::string& key : documentList(viewer, fileType, "RecordTypes")) {
        RecordTypeConfig recordType;
        recordType.key = key;
        // The key serves as the fallback label here, so saving this config writes that label out
        // explicitly, unlike one loaded through ConfigStore.
        recordType.label = documentWide(viewer, fileType, joined(key, "_Label"), key);
        recordType.marker = documentValue(viewer, fileType, joined(key, "_Marker"), ".");
        recordType.theme = documentWide(viewer, fileType, joined(key, "_Theme"));
        recordType.fieldLabels = documentWide(viewer, fileType, joined(key, "_FieldLabels"));
        recordType.lastFieldToEnd = documentValue(viewer, fileType, joined(key, "_LastFieldToEnd")) == "Y";
        recordType.strictFields = documentValue(viewer, fileType, joined(key, "_StrictFields")) == "Y";
        recordType.continuesPrevious = documentValue(viewer, fileType, joined(key, "_ContinuesPrevious")) == "Y";
        config.recordTypes.push_back(std::move(recordType));
    }
    return config;
}

std::vector<FileTypeConfig> readFileTypes(const IniDocument& viewer) {
    std::vector<FileTypeConfig> fileTypes;
    for (const std::string& key : documentList(viewer, "Base", "FileTypes"))
        fileTypes.push_back(readFileType(viewer, key));
    return fileTypes;
}

// Position 3 with label "Sales (EU), 2020" gives "FT003_SALES_EU_2020". The position keeps names
// distinct when labels are equal or reduce to nothing, as a label of only special characters does,
// leaving "FT003_".
std::string fileTypeSectionName(int position, std::wstring_view label) {
    std::string cleaned;
    for (char c : wideToUtf8(label)) {
        // Plain char may be signed, which would make bytes above 0x7F negative and spoil the range
        // test. Every byte of a non-ASCII character in UTF-8 is above 0x7F, so such a character
        // disappears whole.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7F) continue;
        // Special characters become spaces instead of vanishing, so "A.B" ends as "A_B" and not
        // "AB". The comma must go in any case, because viewerFileText joins the names with commas.
        cleaned += std::string_view("\\^$.,*+?=()[]{}|").find(c) != std::string_view::npos ? ' ' : c;
    }
    std::size_t first = cleaned.find_first_not_of(' ');
    std::size_t last = cleaned.find_last_not_of(' ');
    std::string collapsed;
    if (first != std::string::npos) {
        for (std::size_t i = first; i <= last; ++i) {
            if (cleaned[i] == ' ' && cleaned[i - 1] == ' ') continue;  // i > first: cleaned[first] != ' '
            collapsed += cleaned[i] == ' ' ? '_' : cleaned[i];
        }
    }
    // The cut applies to the label part alone, before the prefix is added, and may leave a
    // trailing "_".
    if (collapsed.size() > 50) collapsed.resize(50);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "FT%03d_", position);
    std::string name = prefix + collapsed;
    // Only a to z are changed, by arithmetic, so the result does not vary with the locale.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

// "$1.0" becomes "^\$1\.0", which matches that literal text at the start of a line. Empty text
// gives "." because a bare "^" would match empty lines too.
std::string markerFromStartsWith(std::string_view text) {
    if (text.empty()) return ".";
    std::string marker = "^";
    for (char c : text) {
        if (Regex::kSpecialCharacters.find(c) != std::string_view::npos) marker += '\\';
        marker += c;
    }
    return marker;
}

std::string recordTypeKey(int position) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "REC%03d", position);
    return buffer;
}

// The returned name is the one in the section header; the caller must list that same name under
// FileTypes or the readers will not find the section.
std::pair<std::string, std::string> fileTypeSectionText(const FileTypeConfig& fileType, int position) {
    std::string name = fileTypeSectionName(position, fileType.label);
    std::string text;
    appendLine(text, iniSectionHeader(name));
    appendKey(text, "FileLabel", wideToUtf8(fileType.label));
    appendKey(text, "Delimiter", fileType.delimiter);
    // Written only when set, so that sections without quoting keep their text.
    if (!fileType.quote.empty()) appendKey(text, "Quote", fileType.quote);
    if (!fileType.recordEnd.empty()) appendKey(text, "RecordEnd", fileType.recordEnd);
    appendKey(text, "FileTheme", wideToUtf8(fileType.theme));
    for (int n = 1; n <= kAdftRuleCount; ++n) {
        const AdftRule& rule = fileType.adftRules[n - 1];
        appendKey(text, ruleKey("ADFT_Line_", n), rule.line == 0 ? "" : std::to_string(rule.line));
        appendKey(text, ruleKey("ADFT_Regex_", n), rule.regex);
    }
    // Record types beyond the limit are left out of both the RecordTypes list and the key blocks
    // below, so the two always agree.
    std::size_t count = std::min<std::size_t>(fileType.recordTypes.size(), kMaxRecordTypes);
    std::string keys;
    for (std::size_t j = 0; j < count; ++j) {
        if (j) keys += ',';
        keys += recordTypeKey(static_cast<int>(j) + 1);
    }
    // Needs no quoting, since the generated keys hold only letters, digits and commas. Without
    // record types the key is omitted and a bare line break takes its place.
    appendLine(text, count ? "RecordTypes=" + keys : "");
    for (std::size_t j = 0; j < count; ++j) {
        const RecordTypeConfig& recordType = fileType.recordTypes[j];
        // Keys follow the current order, so deleting the first record type turns the former REC002
        // into REC001 on the next write.
        std::string key = recordTypeKey(static_cast<int>(j) + 1);
        appendKey(text, key + "_Label", wideToUtf8(recordType.label));
        appendKey(text, key + "_Marker", recordType.marker);
        appendKey(text, key + "_FieldLabels", wideToUtf8(recordType.fieldLabels));
        // A theme equal to the file type's own is not stored: with both set to "Dark" no _Theme
        // key is written, and the record type's theme reads back empty.
        if (!recordType.theme.empty() && recordType.theme != kUseFileTypeTheme &&
            recordType.theme != fileType.theme) {
            appendKey(text, key + "_Theme", wideToUtf8(recordType.theme));
        }
        // Written only when set, so that record types without it keep their text.
        if (recordType.lastFieldToEnd) appendKey(text, key + "_LastFieldToEnd", "Y");
        if (recordType.strictFields) appendKey(text, key + "_StrictFields", "Y");
        if (recordType.continuesPrevious) appendKey(text, key + "_ContinuesPrevious", "Y");
    }
    return {name, text};
}

// Names and sections are gathered in one pass, so list order and section order match. No file
// types gives a [Base] section with an empty FileTypes value; file types beyond the limit are
// dropped.
std::string viewerFileText(const std::vector<FileTypeConfig>& fileTypes) {
    std::size_t count = std::min<std::size_t>(fileTypes.size(), kMaxFileTypes);
    std::string names;
    std::string sections;
    for (std::size_t i = 0; i < count; ++i) {
        auto [name, text] = fileTypeSectionText(fileTypes[i], static_cast<int>(i) + 1);
        names += (i ? "," : "") + name;
        sections += text + "\r\n";
    }
    return "[Base]\r\nFileTypes=" + names + "\r\n\r\n" + sections;
}

}  // namespace FileTypes
