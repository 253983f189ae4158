/*
 * Builds the extraction engine's input from a loaded file type, runs the pass and puts its text
 * into a new document. Control goes down a chain: runExtraction calls prepareExtraction, which
 * calls checkExtraction, and any outcome but Done ends the run at once. The view number found by
 * the checks travels in PreparedExtraction, so that the text is later written to that same view.
 * extractionText stands apart from the chain's checks and can be called without a Host.
 */
#include "extraction/ExtractionRun.h"

#include "document/DocumentQuotes.h"
#include "document/RecordClassification.h"
#include "document/RecordClassifier.h"
#include "extraction/ExtractionEngine.h"

std::string extractionText(const Editor& editor, const LoadedFileType& loaded,
                           const std::vector<LineItem>& lineItems, bool trimSpaces,
                           std::string_view delimiter, bool unquote, const ExtractionSink& sink) {
    ExtractionRecordTypes recordTypes;
    // The three lists are filled in step, so one record-type index, the one classify returns, fits
    // them all.
    for (const RecordTypeInfo& type : loaded.recordTypes) {
        recordTypes.fieldCounts.push_back(static_cast<int>(type.fieldLabels.size()));
        recordTypes.lastFieldToEnd.push_back(type.lastFieldToEnd);
        recordTypes.continuesPrevious.push_back(type.continuesPrevious);
    }
    // The table is not changed during the pass: its classifier is looked up once.
    recordTypes.classify = [&classifier = loaded.classifier()](std::string_view text) {
        return classifier.classify(text);
    };
    recordTypes.recordEnd = loaded.recordEnd;
    beginClassificationPass(loaded);
    recordTypes.quoting = quoteSyntax(loaded, delimiter);
    recordTypes.unquote = unquote;
    return extractText(editor, extractionItems(lineItems), trimSpaces, delimiter, recordTypes, sink);
}

PreparedExtraction checkExtraction(Host& host, const DocumentViewStates& documents,
                                   const std::vector<LineItem>& lineItems, std::string_view fileType,
                                   const ExtractionErrorSink& showError) {
    PreparedExtraction result;
    // The default outcome, NoItems, is returned before the host is asked for anything, so view
    // stays 0.
    if (lineItems.empty()) return result;
    result.view = host.currentView();
    if (!host.viewEditor(result.view)) {
        result.outcome = ExtractionOutcome::NoEditor;
        return result;
    }
    const std::string documentType = documents.documentFileType();
    // An empty type is refused even when fileType is empty too, so two empty names do not count as
    // a match.
    if (documentType.empty() || documentType != fileType) {
        if (showError) showError(std::wstring(kExtractionCaption), std::wstring(kOtherFileTypeMessage));
        result.outcome = ExtractionOutcome::OtherFileType;
        return result;
    }
    // extractText too would give an empty text for an empty delimiter, but here the caller learns
    // the reason.
    if (documents.documentDelimiter().empty()) {
        result.outcome = ExtractionOutcome::NoDelimiter;
        return result;
    }
    result.outcome = ExtractionOutcome::Done;
    return result;
}

PreparedExtraction prepareExtraction(Host& host, const DocumentViewStates& documents,
                                     const LoadedFileType& loaded, const std::vector<LineItem>& lineItems,
                                     bool trimSpaces, std::string_view fileType,
                                     const ExtractionErrorSink& showError, bool unquote) {
    PreparedExtraction result = checkExtraction(host, documents, lineItems, fileType, showError);
    if (result.outcome != ExtractionOutcome::Done) return result;
    result.text = extractionText(host.viewEditor(result.view), loaded, lineItems, trimSpaces,
                                 documents.documentDelimiter(), unquote);
    return result;
}

ExtractionOutcome runExtraction(Host& host, const DocumentViewStates& documents, const LoadedFileType& loaded,
                                const std::vector<LineItem>& lineItems, bool trimSpaces,
                                std::string_view fileType, const ExtractionErrorSink& showError,
                                bool unquote) {
    // The pass must finish before newDocument: it reads the document that is current now, and a
    // failed check must leave no new document behind.
    const PreparedExtraction prepared =
        prepareExtraction(host, documents, loaded, lineItems, trimSpaces, fileType, showError, unquote);
    if (prepared.outcome != ExtractionOutcome::Done) return prepared.outcome;
    host.newDocument();
    if (Editor target = host.viewEditor(prepared.view)) target.setText(prepared.text);
    return prepared.outcome;
}
