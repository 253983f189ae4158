// FoldStructs.ini: finding, reading and writing fold structures, and re-attaching them to
// file types whose sections were renumbered. Everything is read afresh through ConfigStore at
// each call; nothing is cached.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "folding/FoldStruct.h"
#include "model/FileTypeConfig.h"

class IniDocument;

namespace FoldStructs {

using Path = std::filesystem::path;

// "FS%03d" of a 1-based structure number. The readers take FoldStructCount as at most 999,
// the last number with a section name of three digits.
std::string sectionName(int number);

// The number of a record type key: the decimal digits that follow its first three characters
// (REC007 gives 7). A key without such digits, or shorter than four characters, gives 0,
// which names no record type.
int recordTypeNumber(std::string_view key);

// The first section (lowest number) of the active FoldStructs.ini whose FileType equals
// fileType byte for byte; empty for an empty file type or when there is none.
std::string findFoldStructForFileType(std::string_view fileType);

// The headers of a section of the active FoldStructs.ini in HeaderRecords order.
std::vector<AppliedFoldBlock> loadFoldBlocks(std::string_view section);

// Every structure FS001 ... FS<FoldStructCount> of sourceFile (empty: the active
// FoldStructs.ini), labels taken from the active Viewer.ini.
std::vector<FoldStruct> loadFoldStructs(const Path& sourceFile = {});
FoldStruct loadFoldStructSection(const Path& sourceFile, std::string_view section);
// The same from a parsed FoldStructs.ini, labels taken from the given file types (as
// FileTypes::readFileTypes reads them from a parsed Viewer.ini).
std::vector<FoldStruct> readFoldStructs(const IniDocument& fold, const std::vector<FileTypeConfig>& fileTypes);
FoldStruct readFoldStructSection(const IniDocument& fold, std::string_view section,
                                 const std::vector<FileTypeConfig>& fileTypes);

// The text of one section (index 0-based, named "FS%03d" of index + 1), CR LF line ends.
std::wstring formatFoldStructSection(int index, const FoldStruct& foldStruct);
// The whole file: the Base section with the count, a blank line, each section and a blank line.
std::wstring formatFoldStructsText(const std::vector<FoldStruct>& foldStructs);

// After Viewer.ini was saved with renumbered file-type sections: every structure whose
// FileType is no longer listed but whose key suffix (after "FTnnn_") is, is given the listed
// name. Works on the primary Viewer.ini and FoldStructs.ini, whichever set is active; one
// backup of the primary FoldStructs.ini is made before the first write. A FileType shorter than six
// characters has no suffix and is left as it is. Returns the number of sections rewritten.
int relinkFoldStructFileTypes();

}  // namespace FoldStructs
