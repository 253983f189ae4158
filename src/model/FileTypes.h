// Reading and writing file types of Viewer.ini. Readers go to the active Viewer.ini unless a
// file is named, one key at a time through ConfigStore; nothing is held between calls.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/FileTypeConfig.h"

class IniDocument;

namespace FileTypes {

using Path = std::filesystem::path;

// The editor's placeholder entry of a record type's theme list; never written as a theme.
inline constexpr std::wstring_view kUseFileTypeTheme = L"[Use File Type - Color Theme]";

// [Base] FileTypes split at commas.
std::vector<std::string> fileTypeList(const Path& file = {});
std::wstring fileLabel(std::string_view fileType, const Path& file = {});
// Delimiter with its token ("<TAB>", "<US>", "<SOH>", "<0xNN>") translated to its byte.
std::string resolvedDelimiter(std::string_view fileType, const Path& file = {});
// Quote as stored (empty when missing).
std::string quoteText(std::string_view fileType, const Path& file = {});
// The quote character that fields of the file type may be enclosed in, 0 for none: the Quote
// value when it is exactly one byte other than a one-byte delimiter; anything else (missing,
// empty, longer, the delimiter itself) means none.
char effectiveQuote(std::string_view quote, std::string_view resolvedDelimiter);
char quoteCharacter(std::string_view fileType, const Path& file = {});
// QuoteMaxLines, 1 to 1,000,000 (default and anything else: 100).
int quoteMaxLines(std::string_view fileType, const Path& file = {});
// RecordEnd: text that ends a record (BAI2's "/"); a line ending in it is cut into fields
// without it, so it is no part of the last field's value. Empty (the default): none.
std::string recordEnd(std::string_view fileType, const Path& file = {});
std::string fileTheme(std::string_view fileType, const Path& file = {});
// Rule number 1 to 3 ("ADFT_Line_%02d", "ADFT_Regex_%02d").
AdftRule adftRule(std::string_view fileType, int number, const Path& file = {});
std::vector<std::string> recordTypeList(std::string_view fileType, const Path& file = {});
// Default: the record-type key itself.
std::wstring recordTypeLabel(std::string_view fileType, std::string_view recordType, const Path& file = {});
// Default ".".
std::string recordTypeMarker(std::string_view fileType, std::string_view recordType, const Path& file = {});
std::wstring recordTypeTheme(std::string_view fileType, std::string_view recordType, const Path& file = {});
// <key>_LastFieldToEnd: exactly "Y" makes the record type's last field run to the end of the
// line (the delimiters in it do not cut it); anything else, or no key, cuts it as usual.
bool recordTypeLastFieldToEnd(std::string_view fileType, std::string_view recordType, const Path& file = {});
// <key>_StrictFields: exactly "Y" makes every line of the record type need exactly its
// labelled number of fields (a validation error otherwise); anything else, or no key, does not.
bool recordTypeStrictFields(std::string_view fileType, std::string_view recordType, const Path& file = {});
// <key>_ContinuesPrevious: exactly "Y" makes a line of the record type go on with the record of
// the line above (BAI2's 88): its fields after the first (the record code) are that record's
// next fields. Anything else, or no key, makes it a record of its own.
bool recordTypeContinuesPrevious(std::string_view fileType, std::string_view recordType, const Path& file = {});
std::wstring recordTypeFieldLabelText(std::string_view fileType, std::string_view recordType,
                                      const Path& file = {});
// The field labels split at commas (empty items dropped, not trimmed).
std::vector<std::wstring> recordTypeFieldLabels(std::string_view fileType, std::string_view recordType,
                                                const Path& file = {});

// One file type as the editor loads it: delimiter untranslated, missing values empty (a
// record type without _Label or _Marker gets empty text here, as the editor does; the
// viewer's readers above apply the defaults), record-type keys as listed.
FileTypeConfig readFileType(std::string_view fileType, const Path& file = {});
// Every file type of the FileTypes list, in order.
std::vector<FileTypeConfig> readFileTypes(const Path& file = {});

// The same from a whole Viewer.ini already parsed (the editor's load and append), except that
// missing values read as the viewer reads them: a record type without _Label is labelled by
// its key, one without _Marker gets ".". A present but empty value stays empty.
FileTypeConfig readFileType(const IniDocument& viewer, std::string_view fileType);
std::vector<FileTypeConfig> readFileTypes(const IniDocument& viewer);

// Writer-side rules.
// "FT%03d_" + the label reduced to printable ASCII, \ ^ $ . , * + ? = ( ) [ ] { } | turned into
// spaces, trimmed, runs of spaces collapsed, spaces turned into "_", cut to 50 characters; the
// whole name upper-cased (ASCII).
std::string fileTypeSectionName(int position, std::wstring_view label);
// "." for empty text; otherwise "^" + the text with each character that means something to the
// regular-expression engine (^ $ \ . * + ? ( ) [ ] { } |) preceded by a backslash.
std::string markerFromStartsWith(std::string_view text);
// "REC%03d".
std::string recordTypeKey(int position);

// The section of the file type at 1-based position: its section name and text (every line
// ending CR LF, no empty line after the last), record types renumbered REC001..., at most 999
// of them. Labels, markers, regexes and field labels are written as held; callers check the
// regexes first (checkRegexMessage).
std::pair<std::string, std::string> fileTypeSectionText(const FileTypeConfig& fileType, int position);
// The whole Viewer.ini text: "[Base]", "FileTypes=" + names, an empty line, then every section
// text (at most 999) followed by CR LF.
std::string viewerFileText(const std::vector<FileTypeConfig>& fileTypes);

}  // namespace FileTypes
