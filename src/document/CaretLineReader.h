// Reading the caret line's record type and field bounds afresh from the editor, the way a
// visualization pass records them, without styling anything. The field commands use it so
// that they act on the caret's field at the moment of the command, whether or not a pass
// (or the panel) has seen the caret where it is now.
#pragma once

#include <string_view>

#include "document/CaretLineFields.h"
#include "document/LoadedFileType.h"
#include "document/QuoteCheckpoints.h"
#include "host/Editor.h"

// The caret line's fields for the editor's caret: recordType -1 (and bounds 0) when the line
// is empty, longer than maxLineLength with its end of line, or matches no record type.
// delimiter is at least one byte. With quotes (null for none) fields are cut as quoted, and a
// line that continues a record takes the record's type and open field.
CaretLineFields readCaretLine(const Editor& editor, const LoadedFileType& table, std::string_view delimiter,
                              Editor::Position maxLineLength, QuoteCheckpoints* quotes = nullptr);
