/*
 * Keeps the texts of the exchange dialog and the editors' file buttons in one constant table with
 * a row per kind, and hands out a reference to a row that lives as long as the program.
 */
#include "editors/ExchangeKind.h"

namespace {

// The rows stand in the numeric order of ExchangeKind, since exchangeTexts() uses the enumerator
// as the index; a new kind needs its row at the same position.
constexpr ExchangeTexts kTexts[] = {
    {L"File Type Metadata Editor", L"Extract File Type Metadata", L"Append File Type Metadata",
     L"File Type Metadata:", L"&Append File Type(s)", L"&Save as Primary Configuration",
     L"&Reload Primary Configuration", L"&Load Backup Configuration", L"&View Backup Folder",
     L"E&xtract Selected File Type Data", L"&Append New File Type Data", ConfigFile::Viewer, L"Viewer.ini", "FileTypes"},
    {L"Viewer Theme Editor", L"Extract Viewer Theme Data", L"Append Viewer Theme Data", L"Viewer Theme Data:",
     L"&Append Theme(s)", L"&Save as Primary Themes File", L"&Reload Primary Themes File",
     L"&Load Backup Themes File", L"&View Backup Folder", L"E&xtract Selected Theme Data",
     L"&Append New Theme Data", ConfigFile::Themes, L"Themes.ini", "Themes"},
    {L"Fold Structures Editor", L"Extract Fold Structure Data", L"Append Fold Structure Data",
     L"Fold Structure Data:", L"&Append Fold Struct(s)", L"&Save as Primary Fold Structs",
     L"&Reload Primary Fold Structs", L"&Load Backup Fold Structs", L"&View Backup Folder",
     L"E&xtract Selected Fold Structure", L"&Append New Fold Structure", ConfigFile::FoldStructs,
     L"FoldStructs.ini", "FoldStructCount"},
};

}  // namespace

// A value outside the table gets the first row: -1 becomes a huge unsigned number, so the single
// upper bound catches negative values too. Adding a row means raising that bound.
const ExchangeTexts& exchangeTexts(ExchangeKind kind) {
    const auto index = static_cast<unsigned>(kind);
    return kTexts[index < 3 ? index : 0];
}
