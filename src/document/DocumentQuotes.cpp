/*
 * Keeps one set of quote checkpoints for reuse: forDocument resets them when the path or the
 * syntax differs, while edited passes an edit on or marks them stale.
 */
#include "document/DocumentQuotes.h"

QuoteSyntax quoteSyntax(const LoadedFileType& table, std::string_view delimiter) {
    return {table.quote, std::string(delimiter), table.quoteMaxLines};
}

void DocumentQuotes::edited(const std::filesystem::path& path, Editor::Line line, Editor::Line linesAdded) {
    if (!valid_) return;
    if (path != path_) {
        valid_ = false;
        return;
    }
    checkpoints_.edited(line, linesAdded);
}

QuoteCheckpoints* DocumentQuotes::forDocument(const std::filesystem::path& path, const LoadedFileType& table,
                                              std::string_view delimiter) {
    const QuoteSyntax syntax = quoteSyntax(table, delimiter);
    // Returning here leaves the cache alone, so states kept for another document survive the call.
    if (!syntax.quotes()) return nullptr;
    if (!valid_ || path != path_ || !(checkpoints_.syntax() == syntax)) {
        checkpoints_.reset(syntax);
        path_ = path;
        valid_ = true;
    }
    return &checkpoints_;
}
