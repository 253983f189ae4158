// Extracts.ini: listing, loading, saving and deleting extraction templates. Always the
// primary file, read afresh by every call and changed as a whole, through ConfigFiles (the
// overloads without one use the ConfigStore's files).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigFiles.h"
#include "extraction/ExtractTemplate.h"

namespace ExtractTemplates {

struct Entry {
    std::wstring name;     // the section name
    std::string fileType;  // its FileType value
};

// Every template section in file order.
std::vector<Entry> listExtractTemplates(ConfigFiles& files);
std::vector<Entry> listExtractTemplates();

// The template's trim option and its first min(LineItemCount, 30) items, as far as they exist
// (an item exists when at least one of its four keys does). fieldCounts holds,
// for each record type of the current file type, the number of its field labels: a record
// type outside the list, or a field outside its record type's labels, loads as none (-1).
// fileType and fileLabel are left empty (the caller works with the document's file type).
ExtractTemplate loadExtractTemplate(ConfigFiles& files, std::wstring_view name, const std::vector<int>& fieldCounts);
ExtractTemplate loadExtractTemplate(std::wstring_view name, const std::vector<int>& fieldCounts);

// Replaces the section of the template's name: the old section is removed first, then the
// header keys and the non-empty items, renumbered from 00 without gaps. A name shorter than
// 3 bytes in UTF-8, or one holding a square bracket (it would not read back as one section),
// is not saved. Returns whether it was saved.
bool saveExtractTemplate(ConfigFiles& files, const ExtractTemplate& extractTemplate);
bool saveExtractTemplate(const ExtractTemplate& extractTemplate);

void deleteExtractTemplate(ConfigFiles& files, std::wstring_view name);
void deleteExtractTemplate(std::wstring_view name);

}  // namespace ExtractTemplates
