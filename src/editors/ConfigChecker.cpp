/*
 * Compares configuration texts with what reading makes of them and lists what would be ignored,
 * cut or misread. check goes through run, which can repeat its last answer, to runAll, which first
 * reads the names that several checks look up across files. For each wanted file, begin then
 * points file_, scan_ and document_ at it; text, list, number and add work on these, so begin must
 * come before them. The scan shows raw text, line numbers and duplicates, while the document gives
 * values as they are read.
 */
#include "editors/ConfigChecker.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "config/ConfigStore.h"
#include "config/DelimiterToken.h"
#include "config/IniEngine.h"
#include "config/IniQuoting.h"
#include "config/TextConvert.h"
#include "editors/RegexProblem.h"
#include "extraction/ExtractTemplate.h"
#include "folding/ControlCheck.h"
#include "folding/FoldStructs.h"
#include "model/FieldTypes.h"
#include "model/FileTypes.h"
#include "model/Regex.h"

namespace fs = std::filesystem;

namespace {

// The longest value, and the longest list of names, the INI layer reads whole.
constexpr size_t kMaxValue = IniEngine::kBufferSize - 1;
const std::string kBase = "Base";

// The format must take exactly one int: "ADFT_Line_%02d" with 7 gives ADFT_Line_07. Longer results
// are cut at 31 characters.
std::string numbered(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

bool listed(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Entries of a list that occur more than once, each named once.
std::vector<std::string> repeated(const std::vector<std::string>& list) {
    std::set<std::string> seen, reported;
    std::vector<std::string> result;
    for (const std::string& item : list) {
        // The first set detects a repeat and the second lets it through once, so A, B, A, A gives
        // just A.
        if (!seen.insert(item).second && reported.insert(item).second) result.push_back(item);
    }
    return result;
}

// Returns a copy, so the result may outlive the text passed in. Only spaces and tabs are removed.
std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// A value the INI layer reads as the number 0 although it holds no number ("first", "ten").
bool noNumber(const std::string& value) {
    // "0", "-0" and "+00" are real zeros and pass; it takes a character other than these to tell a
    // word from a zero. "ten" is caught, while "12x" reads as 12 and passes.
    return !value.empty() && toInt(value, 10) == 0 && value.find_first_not_of("+-0") != std::string::npos;
}

// A missing section, a missing key and an empty value all come back as an empty string; a caller
// that must tell them apart asks the scan. The cut makes the checks judge the same text that
// reading yields.
std::string cutValue(const IniDocument& document, std::string_view section, std::string_view key) {
    const auto value = document.value(section, key);
    return value ? std::string(value->substr(0, kMaxValue)) : std::string();
}

// The value is cut before it is split, so the last item of an overlong list can be a fragment of a
// name.
std::vector<std::string> listValue(const IniDocument& document, std::string_view section, std::string_view key) {
    return splitText(cutValue(document, section, key), std::string_view(","));
}

std::vector<std::string> fileTypesOf(const IniDocument& viewer) { return listValue(viewer, kBase, "FileTypes"); }
std::vector<std::string> recordTypesOf(const IniDocument& viewer, const std::string& fileType) {
    return listValue(viewer, fileType, "RecordTypes");
}
std::vector<std::wstring> fieldLabelsOf(const IniDocument& viewer, const std::string& fileType,
                                        const std::string& recordType) {
    return splitText(std::wstring_view(utf8ToWide(cutValue(viewer, fileType, recordType + "_FieldLabels"))),
                     std::wstring_view(L","));
}

// A list item enclosed in one pair of matching quotes, which reading removes.
bool enclosedInQuotes(std::string_view item) {
    // The size test keeps a single quote character from serving as both ends.
    return item.size() >= 2 && (item.front() == '"' || item.front() == '\'') && item.back() == item.front();
}

// The record-type key whose per-record-type key this is ("REC004" of "REC004_Marker"), or
// empty for a key of the file type itself.
std::string recordTypeOfKey(const std::string& key) {
    // The underscore is part of each suffix, so FileTheme stays a key of the file type while
    // REC001_Theme belongs to REC001. Case must match.
    for (const char* suffix : {"_Label", "_Marker", "_FieldLabels", "_Theme", "_LastFieldToEnd", "_StrictFields",
                               "_ContinuesPrevious"}) {
        const std::string_view end(suffix);
        if (key.size() > end.size() && key.ends_with(end)) return key.substr(0, key.size() - end.size());
    }
    return {};
}

}  // namespace

// Empty parts are left out together with their punctuation: section S and key K give "file [S] K:
// message", a problem of a whole section "file [S]: message".
std::string ConfigProblem::text() const {
    std::string line = file;
    if (!section.empty()) line += " [" + section + "]";
    if (!key.empty()) line += " " + key;
    line += ": " + message;
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';  // one line per problem, whatever the engine says
    }
    return line;
}

std::vector<ConfigProblem> ConfigChecker::check(const ConfigTexts& texts) { return run(texts, nullptr); }

std::vector<ConfigProblem> ConfigChecker::check(const ConfigTexts& texts, ConfigFile only) {
    return run(texts, &only);
}

namespace {

// The path counts as well as the bytes, because each problem carries the path of its file.
bool sameFile(const ConfigTexts::File& a, const ConfigTexts::File& b) { return a.path == b.path && a.bytes == b.bytes; }

bool sameTexts(const ConfigTexts& a, const ConfigTexts& b) {
    return sameFile(a.viewer, b.viewer) && sameFile(a.themes, b.themes) && sameFile(a.fieldTypes, b.fieldTypes) &&
           sameFile(a.foldStructs, b.foldStructs) && sameFile(a.extracts, b.extracts) &&
           sameFile(a.defaultViewer, b.defaultViewer);
}

}  // namespace

std::vector<ConfigProblem> ConfigChecker::run(const ConfigTexts& texts, const ConfigFile* only) {
    // -1 stands for a check of all files. The value is copied because the pointer leads to check's
    // own parameter, which is gone once check returns.
    const int which = only ? static_cast<int>(*only) : -1;
    if (last_.valid && last_.only == which && sameTexts(last_.texts, texts)) return last_.problems;
    // Stays false until all parts of the answer are stored, so an exception on the way cannot
    // leave a mixture that a later call would take for a finished result.
    last_.valid = false;
    std::vector<ConfigProblem> problems = runAll(texts, only);
    last_.only = which;
    last_.texts = texts;
    last_.problems = problems;
    last_.valid = true;
    return problems;
}

// The reference leads into the slot and its content changes when the slot is parsed with other
// bytes. Texts needed at the same time, such as the two viewer files, therefore have slots of
// their own.
const IniDocument& ConfigChecker::parsed(Parsed& slot, const std::string& bytes) {
    if (!slot.valid || slot.bytes != bytes) {
        slot.valid = false;
        slot.document = IniDocument::parse(bytes);
        slot.bytes = bytes;
        slot.valid = true;
    }
    return slot.document;
}

std::vector<ConfigProblem> ConfigChecker::runAll(const ConfigTexts& texts, const ConfigFile* only) {
    problems_.clear();
    // The shared names are read whichever file is wanted: fold structures and templates refer to
    // the viewer's file types, and the viewer's record types refer to themes and field types.
    viewer_ = &parsed(viewerParsed_, texts.viewer.bytes);
    defaultViewer_ = &parsed(defaultViewerParsed_, texts.defaultViewer.bytes);
    const IniDocument& themes = parsed(themesParsed_, texts.themes.bytes);
    themes_ = splitText(std::wstring_view(utf8ToWide(cutValue(themes, kBase, "Themes"))), std::wstring_view(L","));
    fieldTypes_.clear();
    // A field type exists when [Styles] has a key of its name; the key's value plays no part here.
    for (const std::string& name : parsed(fieldTypesParsed_, texts.fieldTypes.bytes).keyNames("Styles"))
        fieldTypes_.push_back(utf8ToWide(name));
    const auto wanted = [only](ConfigFile file) { return only == nullptr || *only == file; };
    if (wanted(ConfigFile::Viewer)) {
        // Each file has its own slot, so checking one does not discard the scan of another.
        begin(texts.viewer, scanned_[0]);
        checkViewer();
    }
    if (wanted(ConfigFile::Themes)) {
        begin(texts.themes, scanned_[1]);
        checkThemes();
    }
    if (wanted(ConfigFile::FieldTypes)) {
        begin(texts.fieldTypes, scanned_[2]);
        checkLayout();
        checkValidations();
    }
    if (wanted(ConfigFile::FoldStructs)) {
        begin(texts.foldStructs, scanned_[3]);
        checkFoldStructs();
    }
    if (wanted(ConfigFile::Extracts)) {
        begin(texts.extracts, scanned_[4]);
        checkExtracts();
    }
    return problems_;
}

void ConfigChecker::begin(const ConfigTexts::File& file, Scanned& slot) {
    file_ = file.path;
    // Only the bytes decide about a new scan; the path has already been taken over above, so a
    // moved file with the same content is reported under its new path.
    if (!slot.valid || slot.bytes != file.bytes) {
        slot.valid = false;
        slot.scan.scan(file.bytes);
        slot.document = IniDocument::parse(file.bytes);
        slot.bytes = file.bytes;
        slot.valid = true;
    }
    scan_ = &slot.scan;
    document_ = &slot.document;
}

// Reads the file that begin selected last. Viewer values needed while another file is checked go
// through the free functions with viewer_ instead.
std::string ConfigChecker::text(const std::string& section, const std::string& key) const {
    return cutValue(*document_, section, key);
}

std::vector<std::string> ConfigChecker::list(const std::string& section, const std::string& key) const {
    return listValue(*document_, section, key);
}

// As the INI layer reads a number: a missing key 0, else the leading decimal number (0 for none).
int ConfigChecker::number(const std::string& section, const std::string& key) const {
    return toInt(text(section, key), 10);
}

void ConfigChecker::add(const std::string& section, const std::string& key, const std::string& message) {
    // A problem found by looking something up in another file is still reported against the file
    // being checked.
    problems_.push_back({pathToUtf8(file_), section, key, message});
}

// What the INI layer passes over: later duplicates, values and name lists beyond its buffer.
void ConfigChecker::checkLayout() {
    for (const IniFileScan::StrayLine& stray : scan_->strayLines()) {
        // Long lines are shown by their first 60 bytes, with dots only when something was left
        // out.
        std::string shown = stray.text.substr(0, 60);
        if (shown.size() < stray.text.size()) shown += "...";
        add(stray.section, {},
            "line " + std::to_string(stray.line) + " '" + shown + "' has no '=': it is no key and is not read");
    }
    size_t sectionList = 0;
    for (const IniFileScan::Section& section : scan_->sections()) {
        // Each name takes one byte more than its length in the list, for its terminator.
        sectionList += section.name.size() + 1;
        // True only for the section that takes the sum over the limit, so the message comes once.
        // With 32,760 bytes so far, a name of 9 bytes makes 32,770 and is reported; for the next
        // section the sum before it is already too high.
        if (sectionList > kMaxValue && sectionList - section.name.size() - 1 <= kMaxValue)
            add(section.name, {}, "the list of section names is longer than 32,766 bytes: this section and those after it are never found");
        // The lookup yields the section that is read for this name, so a different address means a
        // duplicate, even one with the same content. The loop has to take references, as a copy
        // would never have the same address.
        if (&section != scan_->section(section.name)) {
            add(section.name, {}, "a second section of this name (line " + std::to_string(section.line) + "): its keys are never read");
            continue;
        }
        std::vector<std::string> keys;
        size_t keyList = 0;
        for (const IniFileScan::Key& key : section.keys) {
            // The same comparison of addresses as for sections. A duplicate is skipped before the
            // sum below, so its name does not count towards the key list.
            if (scan_->key(section.name, key.name) != &key) {
                add(section.name, key.name, "a second key of this name (line " + std::to_string(key.line) + ") is never read");
                continue;
            }
            // Counted afresh for each section, with the same one-time test as for the section
            // names.
            keyList += key.name.size() + 1;
            if (keyList > kMaxValue && keyList - key.name.size() - 1 <= kMaxValue)
                add(section.name, key.name, "the list of key names is longer than 32,766 bytes: this key and those after it are not listed");
            // Surrounding blanks do not count towards the length, but enclosing quotes do, as the
            // raw value still holds them.
            const size_t length = trimmed(key.rawValue).size();
            if (length > kMaxValue)
                add(section.name, key.name, "value of " + std::to_string(length) + " bytes is cut at 32,766 bytes");
        }
    }
}

// The verdict depends on the pattern alone, so it is remembered by pattern and reused for other
// keys, other files and later runs.
void ConfigChecker::checkExpression(const std::string& section, const std::string& key, const std::string& pattern) {
    constexpr std::size_t kRemembered = 4096;  // expressions whose verdict is kept
    auto known = expressionProblems_.find(pattern);
    if (known == expressionProblems_.end()) {
        // A full store is emptied as a whole. This must happen before the insertion, since
        // clearing afterwards would leave known pointing at a removed entry.
        if (expressionProblems_.size() >= kRemembered) expressionProblems_.clear();
        known = expressionProblems_.emplace(pattern, regexProblem(pattern)).first;
    }
    const std::string problem = known->second;
    if (!problem.empty()) add(section, key, problem);
}

// The name has to match exactly, case included.
bool ConfigChecker::themeExists(const std::wstring& theme) const {
    return std::find(themes_.begin(), themes_.end(), theme) != themes_.end();
}

void ConfigChecker::checkViewer() {
    checkLayout();
    const std::vector<std::string> fileTypes = fileTypesOf(*viewer_);
    for (const std::string& twice : repeated(fileTypes)) add(kBase, "FileTypes", "lists " + twice + " twice");
    std::set<std::string> checked;
    for (const std::string& fileType : fileTypes) {
        // The repetition is already reported above; checking the file type again would list all
        // its other problems twice.
        if (!checked.insert(fileType).second) continue;
        if (scan_->section(fileType) == nullptr) {
            add(kBase, "FileTypes", "lists " + fileType + ", which has no section");
            continue;
        }
        checkFileType(fileType);
    }
    for (const IniFileScan::Section& section : scan_->sections()) {
        // [Base] is no file type, and a second section of the same name was already reported by
        // checkLayout.
        if (equalsIgnoreAsciiCase(section.name, kBase) || &section != scan_->section(section.name)) continue;
        const bool known = std::any_of(fileTypes.begin(), fileTypes.end(), [&](const std::string& fileType) {
            // Case is ignored here, so a section that differs from its listed name only in case is
            // not called unused.
            return equalsIgnoreAsciiCase(fileType, section.name);
        });
        if (!known) add(section.name, {}, "not listed in [Base] FileTypes: the file type is never used");
    }
}

void ConfigChecker::checkFileType(const std::string& fileType) {
    checkDelimiter(fileType);
    checkQuote(fileType);
    const std::wstring theme = utf8ToWide(text(fileType, "FileTheme"));
    if (!theme.empty() && !themeExists(theme))
        add(fileType, "FileTheme", "theme " + wideToUtf8(theme) + " does not exist in Themes.ini");
    // Rules are numbered from 01. A rule without keys passes in silence, because empty values are
    // not examined.
    for (int number = 1; number <= kAdftRuleCount; ++number) {
        const std::string lineKey = numbered("ADFT_Line_%02d", number);
        const std::string line = trimmed(text(fileType, lineKey));
        if (noNumber(line)) add(fileType, lineKey, "'" + line + "' is no line number: the rule is off");
        const std::string regex = text(fileType, numbered("ADFT_Regex_%02d", number));
        if (!regex.empty()) checkExpression(fileType, numbered("ADFT_Regex_%02d", number), regex);
    }
    checkRecordTypes(fileType);
}

// Starts from the raw text, because the value as read no longer shows which blanks were trimmed or
// whether quotes were removed.
void ConfigChecker::checkDelimiter(const std::string& fileType) {
    const IniFileScan::Key* key = scan_->key(fileType, "Delimiter");
    const std::string raw = key ? key->rawValue : std::string();
    const std::string value(iniUnquoted(trimmed(raw)));
    if (value.empty()) {
        // A missing key and an empty one both leave raw empty and get the second message; the
        // first is for a raw value of nothing but blanks.
        add(fileType, "Delimiter",
            trimmed(raw).empty() && !raw.empty()
                ? "white space only, which reading trims to nothing (write it in quotes): lines are not cut into fields"
                : std::string("empty: lines are not cut into fields"));
        return;
    }
    // Equality with the trimmed raw text means no quotes were removed, so the blanks may have been
    // meant as part of the delimiter. Blanks outside a quoted delimiter are passed over.
    if (trimmed(raw) != raw && value == trimmed(raw))
        add(fileType, "Delimiter", "the white space around '" + value + "' is trimmed when read");
    // Only text in angle brackets is suspected of being a mistyped token: <TAB> yields a byte and
    // passes, while <TABS> is reported as its 6 characters.
    if (value.size() > 2 && value.front() == '<' && value.back() == '>' && !delimiterTokenByte(value))
        add(fileType, "Delimiter",
            "unknown token " + value + ": taken as its " + std::to_string(value.size()) +
                " characters (the tokens are <TAB>, <US>, <SOH> and <0xNN> for a byte other than 00, 0A and 0D)");
}

void ConfigChecker::checkQuote(const std::string& fileType) {
    const std::string quote = text(fileType, "Quote");
    // Size is in bytes, as a quote is held in a single char: a character that takes two bytes in
    // UTF-8 is refused too.
    if (quote.size() > 1) {
        add(fileType, "Quote", "'" + quote + "' is more than one character: fields are not quoted");
        return;
    }
    // Compared after translation, so that a delimiter written as a token is recognised as well:
    // <0x27> is the same as a quote of '.
    const std::string delimiter = ConfigStore::translatedDelimiter(text(fileType, "Delimiter"));
    if (!quote.empty() && delimiter == quote)
        add(fileType, "Quote", "'" + quote + "' is the delimiter: fields are not quoted");
}

void ConfigChecker::checkRecordTypes(const std::string& fileType) {
    const std::vector<std::string> recordTypes = recordTypesOf(*viewer_, fileType);
    for (const std::string& twice : repeated(recordTypes)) add(fileType, "RecordTypes", "lists " + twice + " twice");
    for (const std::string& recordType : recordTypes) checkRecordType(fileType, recordType);
    std::set<std::string> reported;
    // The section is dereferenced without a test; checkViewer calls checkFileType only for file
    // types whose section was found.
    for (const IniFileScan::Key& key : scan_->section(fileType)->keys) {
        const std::string owner = recordTypeOfKey(key.name);
        // One message for each unlisted record type, at its first key: REC009_Label followed by
        // REC009_Marker gives a single message.
        if (owner.empty() || listed(recordTypes, owner) || !reported.insert(owner).second) continue;
        add(fileType, key.name, owner + " is not in RecordTypes: its keys are never read");
    }
}

void ConfigChecker::checkRecordType(const std::string& fileType, const std::string& recordType) {
    bool anyKey = false;
    for (const char* suffix : {"_Label", "_Marker", "_FieldLabels", "_Theme"})
        anyKey = anyKey || scan_->key(fileType, recordType + suffix) != nullptr;
    if (!anyKey) {
        add(fileType, "RecordTypes", "lists " + recordType + ", which has no keys (no " + recordType +
                                         "_Marker): it matches no line");
        return;
    }
    const std::string markerKey = recordType + "_Marker";
    // The scan has to tell a missing marker from an empty one, as text returns an empty string for
    // both and the two take different lines.
    if (scan_->key(fileType, markerKey) == nullptr)
        add(fileType, markerKey, "missing: the record type takes every non-empty line (marker \".\")");
    else if (text(fileType, markerKey).empty())
        add(fileType, markerKey, "empty: the record type takes every line, the empty ones too");
    else
        checkExpression(fileType, markerKey, text(fileType, markerKey));
    for (const char* suffix : {"_LastFieldToEnd", "_StrictFields", "_ContinuesPrevious"}) {
        const std::string option = text(fileType, recordType + suffix);
        // A missing or empty option is accepted in silence. The comparison is exact, so "y" and
        // "Yes" are reported.
        if (!option.empty() && option != "Y" && option != "N")
            add(fileType, recordType + suffix, "'" + option + "' is neither Y nor N: read as N");
    }
    const std::wstring theme = utf8ToWide(text(fileType, recordType + "_Theme"));
    // kUseFileTypeTheme is an accepted value that names no theme of its own, so it must not be
    // looked up.
    if (!theme.empty() && theme != FileTypes::kUseFileTypeTheme && !themeExists(theme))
        add(fileType, recordType + "_Theme", "theme " + wideToUtf8(theme) + " does not exist in Themes.ini");
    for (const std::wstring& label : fieldLabelsOf(*viewer_, fileType, recordType)) {
        const std::optional<std::wstring> fieldType = fieldTypeOfLabel(label);
        // A label without a field type, or with an empty one, refers to nothing in [Styles].
        if (!fieldType || fieldType->empty()) continue;
        if (std::find(fieldTypes_.begin(), fieldTypes_.end(), *fieldType) == fieldTypes_.end())
            add(fileType, recordType + "_FieldLabels",
                "field type " + wideToUtf8(*fieldType) + " (of label " + wideToUtf8(label) +
                    ") does not exist in FieldTypes.ini [Styles]");
    }
}

void ConfigChecker::checkThemes() {
    checkLayout();
    for (const std::wstring& theme : themes_) {
        const std::string name = wideToUtf8(theme);
        // Tested before the section lookup, which would find [Base] and so report nothing.
        if (equalsIgnoreAsciiCase(trimmed(name), kBase))
            add(kBase, "Themes", "lists " + name + ", which is the [Base] section itself: the theme has no styles");
        else if (scan_->section(name) == nullptr)
            add(kBase, "Themes", "lists " + name + ", which has no section");
    }
    // Quotes around a name, even when the whole list is one quoted name, are read away.
    const IniFileScan::Key* list = scan_->key(kBase, "Themes");
    // Split from the raw value, because themes_ holds the names after reading. Each quoted item of
    // the list gets its own message.
    for (const std::string& item : splitText(list ? list->rawValue : std::string(), std::string_view(","))) {
        if (enclosedInQuotes(trimmed(item)))
            add(kBase, "Themes", "lists " + trimmed(item) + " in quotes, which reading removes: the theme is read as another");
    }
}

void ConfigChecker::checkFoldStructs() {
    checkLayout();
    const int count = number(kBase, "FoldStructCount");
    const std::string countText = trimmed(text(kBase, "FoldStructCount"));
    if (noNumber(countText)) {
        // One message here rather than one at every section the count of 0 leaves unread.
        add(kBase, "FoldStructCount", "'" + countText + "' is no number: read as 0, so no fold structure is read");
        return;
    }
    const std::vector<std::string> fileTypes = fileTypesOf(*viewer_);
    // Sections run from FS001 to FS999, the highest number that fits three digits; a larger count
    // is not followed further.
    for (int number = 1; number <= count && number <= 999; ++number) {
        const std::string section = numbered("FS%03d", number);
        if (scan_->section(section) == nullptr) {
            add(kBase, "FoldStructCount", std::to_string(count) + ", but there is no section [" + section + "]");
            // A gap does not end the loop, so structures after a missing section are still
            // checked.
            continue;
        }
        const std::string fileType = text(section, "FileType");
        // Must come first: the record checks below count positions in this file type's
        // RecordTypes, and without a known file type they would report all their items.
        if (!listed(fileTypes, fileType)) {
            add(section, "FileType",
                (fileType.empty() ? std::string("empty") : fileType + " is no file type of Viewer.ini") +
                    ": the structure is never applied");
            continue;
        }
        checkFoldRecords(section, "HeaderRecords", fileType);
        for (const std::string& twice : repeated(list(section, "HeaderRecords")))
            add(section, "HeaderRecords",
                "lists " + twice + " twice: the second block's priority, recursion and end records are never read");
        // The other keys of a block begin with the header as it is written in the list: REC002
        // leads to REC002_EndRecords and REC002_Checks.
        for (const std::string& header : list(section, "HeaderRecords")) {
            checkEndRecords(section, header + "_EndRecords", fileType);
            checkControlChecks(section, header, fileType);
        }
    }
    for (const IniFileScan::Section& section : scan_->sections()) {
        const std::string& name = section.name;
        // With a count of 5, FS007 gives 7 and is reported. A five-letter name such as FSabc reads
        // as 0 and is passed over for a count of 0 or more.
        if (name.size() == 5 && (name.starts_with("FS") || name.starts_with("fs")) && toInt(name.substr(2), 10) > count)
            add(name, {}, "beyond [Base] FoldStructCount " + std::to_string(count) + ": never read");
    }
}

void ConfigChecker::checkFoldRecords(const std::string& section, const std::string& key, const std::string& fileType) {
    const int recordTypes = static_cast<int>(recordTypesOf(*viewer_, fileType).size());
    for (const std::string& item : list(section, key)) {
        const int number = FoldStructs::recordTypeNumber(item);
        // Positions count from 1 here, unlike the Record values of extract templates, which count
        // from 0. With three record types, 1 to 3 are accepted.
        if (number < 1 || number > recordTypes)
            add(section, key,
                item + " names no record type of " + fileType + " (it has " + std::to_string(recordTypes) + ")");
    }
}

// End records are found by the exact key of a record type's position in RecordTypes
// (REC001, REC002, ...): any other spelling ("REC4", "rec004") closes no block.
void ConfigChecker::checkEndRecords(const std::string& section, const std::string& key, const std::string& fileType) {
    const int recordTypes = static_cast<int>(recordTypesOf(*viewer_, fileType).size());
    for (const std::string& item : list(section, key)) {
        const int number = FoldStructs::recordTypeNumber(item);
        const bool inRange = number >= 1 && number <= recordTypes;
        if (inRange && item == FileTypes::recordTypeKey(number)) continue;
        // std::max keeps the range in the message well formed: for a file type without record
        // types it reads REC001 to REC001.
        std::string message = item + " is no record-type key of " + fileType + " (REC001 to " +
                              FileTypes::recordTypeKey(std::max(recordTypes, 1)) +
                              ", exactly so): it closes no block";
        // A correct spelling is offered only when the position exists, so the message never
        // suggests a key that would fail as well.
        if (inRange) message += "; write " + FileTypes::recordTypeKey(number);
        add(section, key, message);
    }
}

// Section Validations: each value is a field's expression, matched against the whole field.
void ConfigChecker::checkValidations() {
    for (const std::string& name : document_->keyNames("Validations")) {
        // The expression is checked even when no field type has this name, so both problems appear
        // in one run.
        checkExpression("Validations", name, text("Validations", name));
        if (std::find(fieldTypes_.begin(), fieldTypes_.end(), utf8ToWide(name)) == fieldTypes_.end())
            add("Validations", name, "field type " + name + " does not exist in [Styles]: the validation is never applied");
    }
}

// A header's control totals: the text must parse, name record types of the file type and
// fields they label, and the block needs an end record to hold the totals.
void ConfigChecker::checkControlChecks(const std::string& section, const std::string& header,
                                       const std::string& fileType) {
    const std::string key = header + "_Checks";
    const std::string value = text(section, key);
    // A missing or blank value means that the header has no control checks, which is allowed.
    if (trimmed(value).empty()) return;
    const ControlCheckList parsed = parseControlChecks(value);
    if (!parsed.ok()) {
        add(section, key, "does not parse: " + parsed.error);
        return;
    }
    const std::vector<std::string> recordTypes = recordTypesOf(*viewer_, fileType);
    // Indexes without a test of its own, so number must lie between 1 and the count of record
    // types. The calls below make sure of it, through exists or by comparing first.
    auto fieldCount = [&](int number) {
        return fieldLabelsOf(*viewer_, fileType, recordTypes[static_cast<std::size_t>(number - 1)]).size();
    };
    // Reports an unknown record type as a side effect and returns whether the number may be used
    // as an index.
    auto exists = [&](int number, const std::string& check) {
        if (number >= 1 && number <= static_cast<int>(recordTypes.size())) return true;
        add(section, key, check + ": " + FileTypes::recordTypeKey(number) + " is no record type of " + fileType);
        return false;
    };
    const std::vector<std::string> ends = list(section, header + "_EndRecords");
    // Does not return: the checks themselves are still examined, while the loop over the end
    // records then has nothing to do.
    if (ends.empty()) add(section, key, "the block has no end records: it can never satisfy its checks");
    for (const ControlCheck& check : parsed.checks) {
        // Called for its message alone; these references name no field, so the result is not
        // needed.
        for (const int number : check.recordTypeNumbers) exists(number, check.text);
        for (const ControlCheck::FieldRef& ref : check.sumFields) {
            // The order matters: exists guards the index used by fieldCount. Fields count from 1,
            // so with four labels F4 is accepted and F5 reported.
            if (exists(ref.recordTypeNumber, check.text) && ref.field > fieldCount(ref.recordTypeNumber))
                add(section, key,
                    check.text + ": " + FileTypes::recordTypeKey(ref.recordTypeNumber) + " has " +
                        std::to_string(fieldCount(ref.recordTypeNumber)) + " labelled fields, not F" +
                        std::to_string(ref.field));
        }
        for (const std::string& end : ends) {
            const int number = FoldStructs::recordTypeNumber(end);
            // An end record out of range gets no message here, because checkEndRecords has already
            // reported it for the same key. Any end record can close the block, so each one in
            // range must have the total's field.
            if (number >= 1 && number <= static_cast<int>(recordTypes.size()) && check.field > fieldCount(number))
                add(section, key,
                    check.text + ": end record " + end + " has " + std::to_string(fieldCount(number)) +
                        " labelled fields, not F" + std::to_string(check.field));
        }
    }
}

void ConfigChecker::checkExtracts() {
    checkLayout();
    for (const IniFileScan::Section& section : scan_->sections()) {
        // Values are looked up by section name, so visiting a duplicate would examine the first
        // section again and repeat its problems.
        if (&section == scan_->section(section.name)) checkTemplate(section.name);
    }
}

void ConfigChecker::checkTemplate(const std::string& name) {
    const std::string fileType = text(name, "FileType");
    // The Viewer.ini that defines the file type: the user's, else the installed copy.
    const IniDocument* viewer = listed(fileTypesOf(*viewer_), fileType)          ? viewer_
                                : listed(fileTypesOf(*defaultViewer_), fileType) ? defaultViewer_
                                                                                : nullptr;
    if (viewer == nullptr) {
        add(name, "FileType",
            (fileType.empty() ? std::string("empty") : fileType + " is no file type of Viewer.ini") +
                ": the template extracts nothing");
        return;
    }
    const int count = number(name, "LineItemCount");
    int defined = 0;
    auto itemKey = [](int item, const char* key) { return numbered("%02d_", item) + key; };
    // Counts items from 00 up to the first gap, and one of the four keys is enough to define an
    // item. With keys for 00, 01 and 03 the result is 2.
    while (defined < kMaxLineItems) {
        bool any = false;
        for (const char* key : {"Prefix", "Record", "Field", "Suffix"}) any = any || scan_->key(name, itemKey(defined, key));
        if (!any) break;
        ++defined;
    }
    if (count > kMaxLineItems)
        add(name, "LineItemCount", std::to_string(count) + ": only the first 30 items are read");
    // The count is capped first, so a count above the limit does not by itself cause this message
    // as well. A count of 8 with 5 items defined is reported with the range 00 to 04.
    if (std::min(count, kMaxLineItems) > defined)
        add(name, "LineItemCount",
            std::to_string(count) + ", but only " + std::to_string(defined) + " items are defined (00 to " +
                numbered("%02d", std::max(defined - 1, 0)) + ")");
    const std::vector<std::string> recordTypes = recordTypesOf(*viewer, fileType);
    // Items beyond the count or beyond the first gap were dealt with above and are not examined
    // one by one.
    for (int item = 0; item < std::min(count, defined); ++item) {
        // Both keys are examined before the item is given up, so two bad values give two messages.
        bool numbers = true;
        for (const char* key : {"Record", "Field"}) {
            const std::string value = trimmed(text(name, itemKey(item, key)));
            if (!noNumber(value)) continue;
            add(name, itemKey(item, key), "'" + value + "' is no number: read as 0");
            numbers = false;
        }
        // Going on would treat the word as 0 and judge the item by record type 0 or field 0, which
        // nobody wrote.
        if (!numbers) continue;
        const int record = number(name, itemKey(item, "Record"));
        // -1 is accepted as naming no record type, and without one there are no fields to compare
        // with.
        if (record == -1) continue;
        // Positions count from 0, so with three record types 0 to 2 are accepted. The test also
        // guards the index below. A missing key reads as 0 and so means the first record type.
        if (record < 0 || record >= static_cast<int>(recordTypes.size())) {
            add(name, itemKey(item, "Record"),
                "record type " + std::to_string(record) + " does not exist in " + fileType + " (it has " +
                    std::to_string(recordTypes.size()) + ", counted from 0)");
            continue;
        }
        const std::string& recordType = recordTypes[static_cast<size_t>(record)];
        const int fields = static_cast<int>(fieldLabelsOf(*viewer, fileType, recordType).size());
        const int field = number(name, itemKey(item, "Field"));
        // -1 is accepted here too. With four labelled fields the last valid number is 3.
        if (field != -1 && (field < 0 || field >= fields))
            add(name, itemKey(item, "Field"),
                "field " + std::to_string(field) + " does not exist in record type " + recordType + " (it has " +
                    std::to_string(fields) + " fields, counted from 0)");
    }
}

