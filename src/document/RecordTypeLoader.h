// Loading the record types of a file type for classification and colouring.
#pragma once

#include <string_view>
#include <vector>

#include "document/DocumentViewStates.h"
#include "document/LoadedFileType.h"
#include "host/Host.h"

// Reads the record types of fileType from the active Viewer.ini, in RecordTypes order:
// label (default the key), marker (default "."; one that does not compile matches no line, and
// so does an entry with no key of its own in the section, a typo in the list),
// its compiled pattern, theme, field labels, and the field-type styles of one assignment run
// over all of them (style definitions sent to editor, which may be empty).
std::vector<RecordTypeInfo> readRecordTypes(std::string_view fileType, const Editor& editor);

// The whole table of fileType: its key, record types (readRecordTypes) and quote character.
LoadedFileType loadFileType(std::string_view fileType, const Editor& editor);

// Makes table match the current document and returns the number of record types: 0 when
// there is nothing to load (no file type, none defined) or loading is held back (vizSuspended
// while the panel is hidden), -1 without an editor. The table is read once per file type and
// kept while the document's file type stays the same; a load clears vizSuspended.
int loadRecordTypes(Host& host, DocumentViewStates& states, LoadedFileType& table);
