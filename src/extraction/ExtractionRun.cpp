#include "extraction/ExtractionRun.h"

#include "document/DocumentQuotes.h"
#include "document/RecordClassification.h"
#include "extraction/ExtractionEngine.h"

std::string extractionText(const Editor& editor, const LoadedFileType& loaded,
                           const std::vector<LineItem>& lineItems, bool trimSpaces,
                           std::string_view delimiter, bool unquote) {
    ExtractionRecordTypes recordTypes;
    for (const RecordTypeInfo& type : loaded.recordTypes) {
        recordTypes.fieldCounts.push_back(static_cast<int>(type.fieldLabels.size()));
        recordTypes.lastFieldToEnd.push_back(type.lastFieldToEnd);
        recordTypes.continuesPrevious.push_back(type.continuesPrevious);
    }
    recordTypes.classify = [&loaded](std::string_view text) { return classifyLine(loaded, text); };
    recordTypes.recordEnd = loaded.recordEnd;
    beginClassificationPass(loaded);
    recordTypes.quoting = quoteSyntax(loaded, delimiter);
    recordTypes.unquote = unquote;
    return extractText(editor, extractionItems(lineItems), trimSpaces, delimiter, recordTypes);
}

PreparedExtraction prepareExtraction(Host& host, const DocumentViewStates& documents,
                                     const LoadedFileType& loaded, const std::vector<LineItem>& lineItems,
                                     bool trimSpaces, std::string_view fileType,
                                     const ExtractionErrorSink& showError, bool unquote) {
    PreparedExtraction result;
    if (lineItems.empty()) return result;
    result.view = host.currentView();
    Editor editor = host.viewEditor(result.view);
    if (!editor) {
        result.outcome = ExtractionOutcome::NoEditor;
        return result;
    }
    const std::string documentType = documents.documentFileType();
    if (documentType.empty() || documentType != fileType) {
        if (showError) showError(std::wstring(kExtractionCaption), std::wstring(kOtherFileTypeMessage));
        result.outcome = ExtractionOutcome::OtherFileType;
        return result;
    }
    const std::string delimiter = documents.documentDelimiter();
    if (delimiter.empty()) {
        result.outcome = ExtractionOutcome::NoDelimiter;
        return result;
    }
    result.text = extractionText(editor, loaded, lineItems, trimSpaces, delimiter, unquote);
    result.outcome = ExtractionOutcome::Done;
    return result;
}

ExtractionOutcome runExtraction(Host& host, const DocumentViewStates& documents, const LoadedFileType& loaded,
                                const std::vector<LineItem>& lineItems, bool trimSpaces,
                                std::string_view fileType, const ExtractionErrorSink& showError,
                                bool unquote) {
    const PreparedExtraction prepared =
        prepareExtraction(host, documents, loaded, lineItems, trimSpaces, fileType, showError, unquote);
    if (prepared.outcome != ExtractionOutcome::Done) return prepared.outcome;
    host.newDocument();
    if (Editor target = host.viewEditor(prepared.view)) target.setText(prepared.text);
    return prepared.outcome;
}
