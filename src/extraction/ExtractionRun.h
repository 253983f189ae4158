// runExtraction: the whole data extraction of the current document into a new document, as
// the Data Extraction dialog's "Extract Data" button and the command line start it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentViewStates.h"
#include "document/LoadedFileType.h"
#include "extraction/ExtractTemplate.h"
#include "extraction/ExtractionOutput.h"
#include "host/Host.h"

inline constexpr std::wstring_view kExtractionCaption = L"Tavrel Data Extraction";
inline constexpr std::wstring_view kOtherFileTypeMessage =
    L"The currently active document is of a different File Type.\r\n\r\nUnable to proceed with data "
    L"extraction.";

enum class ExtractionOutcome {
    NoItems,        // silent
    NoEditor,       // silent
    OtherFileType,  // the message was shown, no document created
    NoDelimiter,    // silent
    Done,           // a new document holds the output (possibly empty)
};

// Shows an error message box owned by the dialog: caption, text.
using ExtractionErrorSink = std::function<void(const std::wstring& caption, const std::wstring& text)>;

// What a run gives before any document is opened: its outcome and, when Done, the text of
// the new document and the view that was current at the start (the new document opens there).
struct PreparedExtraction {
    ExtractionOutcome outcome = ExtractionOutcome::NoItems;
    std::string text;
    int view = 0;
};

// The checks of runExtraction (with the message for a document of another file type), without
// the pass: Done, with an empty text, when the pass may run over the current document.
PreparedExtraction checkExtraction(Host& host, const DocumentViewStates& documents,
                                   const std::vector<LineItem>& lineItems, std::string_view fileType,
                                   const ExtractionErrorSink& showError);

// Every step of runExtraction but opening the new document: the checks (with the message
// for a document of another file type) and the pass over the current document.
PreparedExtraction prepareExtraction(Host& host, const DocumentViewStates& documents,
                                     const LoadedFileType& loaded, const std::vector<LineItem>& lineItems,
                                     bool trimSpaces, std::string_view fileType,
                                     const ExtractionErrorSink& showError, bool unquote = true);

// lineItems are run items (lineItemsForRun). fileType is the file type the caller was opened
// for; the current document must have exactly that file type. The document's delimiter comes
// from its record; loaded holds the record types of its file type. The new document is opened
// in the view that was current at the start and filled with every byte of the text (zero bytes included).
ExtractionOutcome runExtraction(Host& host, const DocumentViewStates& documents, const LoadedFileType& loaded,
                                const std::vector<LineItem>& lineItems, bool trimSpaces,
                                std::string_view fileType, const ExtractionErrorSink& showError,
                                bool unquote = true);

// The text the pass gives for editor's document with the given delimiter and record types
// (and loaded's quoting; unquote false keeps quoted values as they stand). With sink, the text
// goes to sink in pieces as it is made and the result is empty.
std::string extractionText(const Editor& editor, const LoadedFileType& loaded,
                           const std::vector<LineItem>& lineItems, bool trimSpaces,
                           std::string_view delimiter, bool unquote = true, const ExtractionSink& sink = {});
