// DocumentQuotes: the quote states of the one document a view works on, kept while that
// document and its quoting stay the same and started afresh when either changes.
#pragma once

#include <filesystem>
#include <string_view>

#include "document/LoadedFileType.h"
#include "document/QuoteCheckpoints.h"

class DocumentQuotes {
public:
    // The states for the document at path cut with table's quote and delimiter, or null when
    // its file type quotes nothing.
    QuoteCheckpoints* forDocument(const std::filesystem::path& path, const LoadedFileType& table,
                                  std::string_view delimiter);
    // An edit of the document at path (line as the document is now); the states of another
    // document are dropped.
    void edited(const std::filesystem::path& path, Editor::Line line, Editor::Line linesAdded);
    // The states no longer describe the document (an edit in a document that may be another).
    void forget() { valid_ = false; }
    // The document at path was closed: its states go, those of another document stay.
    void closed(const std::filesystem::path& path) {
        if (path == path_) valid_ = false;
    }

private:
    QuoteCheckpoints checkpoints_;
    std::filesystem::path path_;
    bool valid_ = false;
};

// The syntax the states of a document of table's file type are computed with.
QuoteSyntax quoteSyntax(const LoadedFileType& table, std::string_view delimiter);
