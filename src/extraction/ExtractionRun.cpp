#include "extraction/ExtractionRun.h"

#include "extraction/ExtractionEngine.h"
#include "viewer/RecordClassification.h"

std::string extractionText(const Editor& editor, const LoadedFileType& loaded,
                           const std::vector<LineItem>& lineItems, bool trimSpaces,
                           std::string_view delimiter) {
    ExtractionRecordTypes recordTypes;
    for (const RecordTypeInfo& type : loaded.recordTypes)
        recordTypes.fieldCounts.push_back(static_cast<int>(type.fieldLabels.size()));
    recordTypes.classify = [&loaded](std::string_view text) { return classifyLine(loaded, text); };
    return extractText(editor, extractionItems(lineItems), trimSpaces, delimiter, recordTypes);
}

ExtractionOutcome runExtraction(Host& host, const DocumentViewStates& documents, const LoadedFileType& loaded,
                                const std::vector<LineItem>& lineItems, bool trimSpaces,
                                std::string_view fileType, const ExtractionErrorSink& showError) {
    if (lineItems.empty()) return ExtractionOutcome::NoItems;
    const int view = host.currentView();
    Editor editor = host.viewEditor(view);
    if (!editor) return ExtractionOutcome::NoEditor;
    const std::string documentType = documents.documentFileType();
    if (documentType.empty() || documentType != fileType) {
        if (showError) showError(std::wstring(kExtractionCaption), std::wstring(kOtherFileTypeMessage));
        return ExtractionOutcome::OtherFileType;
    }
    const std::string delimiter = documents.documentDelimiter();
    if (delimiter.empty()) return ExtractionOutcome::NoDelimiter;
    const std::string output = extractionText(editor, loaded, lineItems, trimSpaces, delimiter);
    host.newDocument();
    if (Editor target = host.viewEditor(view)) target.setText(output.c_str());
    return ExtractionOutcome::Done;
}
