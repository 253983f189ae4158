#include "document/RecordTypeLoader.h"

#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "model/FieldTypeStyleTable.h"
#include "model/FieldTypes.h"
#include "model/FileTypes.h"

namespace {

// A marker no line matches: the marker of a RecordTypes entry that has no keys at all.
constexpr std::string_view kNoLineMarker = "(?!)";

// The RecordTypes entry has at least one key of its own in the section; an entry without
// any (a typo such as REC04 for REC004) is no record type the user defined.
bool hasOwnKeys(const std::vector<std::string>& sectionKeys, const std::string& recordType) {
    for (const char* suffix : {"_Label", "_Marker", "_FieldLabels", "_Theme", "_StrictFields"}) {
        const std::string name = recordType + suffix;
        for (const std::string& key : sectionKeys) {
            if (equalsIgnoreAsciiCase(key, name)) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<RecordTypeInfo> readRecordTypes(std::string_view fileType, const Editor& editor) {
    std::vector<RecordTypeInfo> recordTypes;
    const std::vector<std::string> sectionKeys = ConfigStore::keyListUtf8(fileType);
    for (const std::string& key : FileTypes::recordTypeList(fileType)) {
        RecordTypeInfo info;
        info.key = key;
        info.label = FileTypes::recordTypeLabel(fileType, key);
        // An entry without keys keeps its place (fold structures and templates count record
        // types by position) but matches no line. A marker that does not compile matches no
        // line either (reported by markerProblems).
        const bool defined = hasOwnKeys(sectionKeys, key);
        info.pattern = MarkerPattern::compile(defined ? FileTypes::recordTypeMarker(fileType, key)
                                                      : std::string(kNoLineMarker));
        info.marker = info.pattern.marker();
        info.theme = FileTypes::recordTypeTheme(fileType, key);
        info.fieldLabels = FileTypes::recordTypeFieldLabels(fileType, key);
        info.lastFieldToEnd = FileTypes::recordTypeLastFieldToEnd(fileType, key);
        info.strictFields = FileTypes::recordTypeStrictFields(fileType, key);
        info.continuesPrevious = FileTypes::recordTypeContinuesPrevious(fileType, key);
        recordTypes.push_back(std::move(info));
    }
    assignFieldTypeStyles(recordTypes, editor);
    return recordTypes;
}

LoadedFileType loadFileType(std::string_view fileType, const Editor& editor) {
    LoadedFileType table;
    table.key = fileType;
    table.recordTypes = readRecordTypes(fileType, editor);
    table.quote = FileTypes::quoteCharacter(fileType);
    table.quoteMaxLines = FileTypes::quoteMaxLines(fileType);
    table.recordEnd = FileTypes::recordEnd(fileType);
    return table;
}

int loadRecordTypes(Host& host, DocumentViewStates& states, LoadedFileType& table) {
    if (states.vizSuspended && !states.panelVisible) return 0;
    Editor editor = host.currentEditor();
    if (!editor) return -1;
    const std::string fileType = states.documentFileType();
    if (fileType.empty()) {
        table.clear();
        return 0;
    }
    if (fileType != table.key) table.clear();
    if (!table.recordTypes.empty()) return static_cast<int>(table.recordTypes.size());
    table = loadFileType(fileType, editor);
    states.vizSuspended = false;
    return static_cast<int>(table.recordTypes.size());
}
