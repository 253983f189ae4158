// RecordTypeColumn: the record type of each line as `tavrel view --record-types` prints it in
// front of the line: the record type's label as the panel names it ("<Unknown Record Type>"
// and "<Blank Line>" for the others, and for lines longer than the viewer reads), padded to
// the widest of them, then two spaces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "document/LoadedFileType.h"
#include "document/QuoteCheckpoints.h"
#include "host/Editor.h"

namespace cli {

class RecordTypeColumn {
public:
    explicit RecordTypeColumn(const LoadedFileType& table);

    // The column's text for the editor's line. With quotes, a line that continues a record
    // shows the record's type, found from its first line.
    std::string of(const Editor& editor, Editor::Line line) const;
    // The column's text for a line longer than the viewer reads.
    std::string ofLongLine() const { return padded(unknown_); }
    void setQuotes(QuoteCheckpoints* quotes) { quotes_ = quotes; }

private:
    std::string padded(const std::string& label) const;

    const LoadedFileType& table_;
    std::vector<std::string> labels_;  // by record-type index, UTF-8
    std::string blank_;
    std::string unknown_;
    std::size_t width_ = 0;  // in characters
    QuoteCheckpoints* quotes_ = nullptr;
};

}  // namespace cli
