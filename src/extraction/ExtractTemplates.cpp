#include "extraction/ExtractTemplates.h"

#include <algorithm>
#include <cstdio>

#include "config/ConfigStore.h"
#include "config/TextConvert.h"

namespace ExtractTemplates {

namespace {

ConfigStore::Path file() { return ConfigStore::primaryPath(ConfigFile::Extracts); }

// "%02d_" + name: the key of one item.
std::string itemKey(int item, const char* name) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d_%s", item, name);
    return text;
}

bool itemExists(const std::vector<std::string>& keys, int item) {
    for (const char* name : {"Prefix", "Record", "Field", "Suffix"}) {
        const std::string key = itemKey(item, name);
        for (const std::string& present : keys) {
            if (equalsIgnoreAsciiCase(present, key)) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Entry> listExtractTemplates() {
    const ConfigStore::Path path = file();
    std::vector<Entry> entries;
    for (const std::string& section : ConfigStore::sectionList(path))
        entries.push_back({utf8ToWide(section), ConfigStore::readString(section, "FileType", {}, path)});
    return entries;
}

ExtractTemplate loadExtractTemplate(std::wstring_view name, const std::vector<int>& fieldCounts) {
    const ConfigStore::Path path = file();
    const std::string section = wideToUtf8(name);
    ExtractTemplate result;
    result.name = std::wstring(name);
    result.trimSpaces = ConfigStore::readString(section, "TrimSpaces", "N", path) == "Y";
    result.unquote = ConfigStore::readString(section, "Unquote", "Y", path) != "N";
    const int count = std::min(ConfigStore::readInt(section, "LineItemCount", 0, path), kMaxLineItems);
    // A count beyond the items the section holds reads no made-up "record 0, field 0" items:
    // reading stops at the first item none of whose four keys exists.
    const std::vector<std::string> keys = ConfigStore::keyListUtf8(section, path);
    for (int k = 0; k < count && itemExists(keys, k); ++k) {
        LineItem item;
        item.prefix = ConfigStore::readWString(section, itemKey(k, "Prefix"), {}, path);
        item.suffix = ConfigStore::readWString(section, itemKey(k, "Suffix"), {}, path);
        int recordType = ConfigStore::readInt(section, itemKey(k, "Record"), 0, path);
        item.recordType =
            recordType >= 0 && recordType < static_cast<int>(fieldCounts.size()) ? recordType : -1;
        if (item.recordType >= 0) {
            int field = ConfigStore::readInt(section, itemKey(k, "Field"), 0, path);
            item.field = field >= 0 && field < fieldCounts[static_cast<size_t>(item.recordType)] ? field : -1;
        }
        result.lineItems.push_back(std::move(item));
    }
    return result;
}

bool saveExtractTemplate(const ExtractTemplate& extractTemplate) {
    const std::string section = wideToUtf8(extractTemplate.name);
    if (section.size() < 3 || section.find_first_of("[]") != std::string::npos) return false;
    const ConfigStore::Path path = file();
    ConfigStore::deleteSection(section, path);
    std::vector<const LineItem*> items;
    for (const LineItem& item : extractTemplate.lineItems) {
        if (!item.empty()) items.push_back(&item);
    }
    ConfigStore::writeString(section, "FileType", extractTemplate.fileType, path);
    ConfigStore::writeString(section, "FileLabel", std::wstring_view(extractTemplate.fileLabel), path);
    ConfigStore::writeString(section, "LineItemCount", std::to_string(items.size()), path);
    ConfigStore::writeString(section, "TrimSpaces", extractTemplate.trimSpaces ? "Y" : "N", path);
    if (!extractTemplate.unquote) ConfigStore::writeString(section, "Unquote", "N", path);
    for (size_t k = 0; k < items.size(); ++k) {
        const int n = static_cast<int>(k);
        ConfigStore::writeString(section, itemKey(n, "Prefix"), std::wstring_view(items[k]->prefix), path);
        ConfigStore::writeString(section, itemKey(n, "Record"), std::to_string(items[k]->recordType), path);
        ConfigStore::writeString(section, itemKey(n, "Field"), std::to_string(items[k]->field), path);
        ConfigStore::writeString(section, itemKey(n, "Suffix"), std::wstring_view(items[k]->suffix), path);
    }
    return true;
}

void deleteExtractTemplate(std::wstring_view name) { ConfigStore::deleteSection(wideToUtf8(name), file()); }

}  // namespace ExtractTemplates
