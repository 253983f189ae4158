#include "document/RecordTypeLoader.h"

#include "model/FieldTypeStyleTable.h"
#include "model/FieldTypes.h"
#include "model/FileTypes.h"

std::vector<RecordTypeInfo> readRecordTypes(std::string_view fileType, const Editor& editor) {
    std::vector<RecordTypeInfo> recordTypes;
    for (const std::string& key : FileTypes::recordTypeList(fileType)) {
        RecordTypeInfo info;
        info.key = key;
        info.label = FileTypes::recordTypeLabel(fileType, key);
        // A marker that does not compile matches no line (reported by markerProblems).
        info.pattern = MarkerPattern::compile(FileTypes::recordTypeMarker(fileType, key));
        info.marker = info.pattern.marker();
        info.theme = FileTypes::recordTypeTheme(fileType, key);
        info.fieldLabels = FileTypes::recordTypeFieldLabels(fileType, key);
        recordTypes.push_back(std::move(info));
    }
    assignFieldTypeStyles(recordTypes, editor);
    return recordTypes;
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
    table.recordTypes = readRecordTypes(fileType, editor);
    table.key = fileType;
    states.vizSuspended = false;
    return static_cast<int>(table.recordTypes.size());
}
