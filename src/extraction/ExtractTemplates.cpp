#include "extraction/ExtractTemplates.h"

#include <algorithm>
#include <cstdio>

#include "config/ConfigFileIni.h"
#include "config/StoreConfigFiles.h"
#include "config/TextConvert.h"

namespace ExtractTemplates {

namespace {

// "%02d_" + name: the key of one item.
std::string itemKey(int item, const char* name) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d_%s", item, name);
    return text;
}

// One of the four keys is enough, in any ASCII case, so an item with only a Suffix key still
// counts.
bool itemExists(const std::vector<std::string>& keys, int item) {
    for (const char* name : {"Prefix", "Record", "Field", "Suffix"}) {
        const std::string key = itemKey(item, name);
        for (const std::string& present : keys) {
            if (equalsIgnoreAsciiCase(present, key)) return true;
        }
    }
    return false;
}

int number(const IniDocument& file, const std::string& section, const std::string& key, int fallback) {
    const auto value = ConfigFileIni::value(file, section, key);
    return value ? toInt(*value, 10) : fallback;
}

}  // namespace

std::vector<Entry> listExtractTemplates(ConfigFiles& files) {
    const IniDocument file = ConfigFileIni(files, ConfigFile::Extracts).read();
    std::vector<Entry> entries;
    for (const std::string& section : ConfigFileIni::sectionNames(file))
        entries.push_back({utf8ToWide(section), ConfigFileIni::text(file, section, "FileType")});
    return entries;
}

ExtractTemplate loadExtractTemplate(ConfigFiles& files, std::wstring_view name, const std::vector<int>& fieldCounts) {
    const IniDocument file = ConfigFileIni(files, ConfigFile::Extracts).read();
    const std::string section = wideToUtf8(name);
    ExtractTemplate result;
    result.name = std::wstring(name);
    result.trimSpaces = ConfigFileIni::text(file, section, "TrimSpaces", "N") == "Y";
    result.unquote = ConfigFileIni::text(file, section, "Unquote", "Y") != "N";
    const int count = std::min(number(file, section, "LineItemCount", 0), kMaxLineItems);
    // A count beyond the items the section holds reads no made-up "record 0, field 0" items:
    // reading stops at the first item none of whose four keys exists.
    const std::vector<std::string> keys = ConfigFileIni::keyNames(file, section);
    for (int k = 0; k < count && itemExists(keys, k); ++k) {
        LineItem item;
        item.prefix = utf8ToWide(ConfigFileIni::text(file, section, itemKey(k, "Prefix")));
        item.suffix = utf8ToWide(ConfigFileIni::text(file, section, itemKey(k, "Suffix")));
        int recordType = number(file, section, itemKey(k, "Record"), 0);
        item.recordType =
            recordType >= 0 && recordType < static_cast<int>(fieldCounts.size()) ? recordType : -1;
        if (item.recordType >= 0) {
            int field = number(file, section, itemKey(k, "Field"), 0);
            item.field = field >= 0 && field < fieldCounts[static_cast<size_t>(item.recordType)] ? field : -1;
        }
        result.lineItems.push_back(std::move(item));
    }
    return result;
}

bool saveExtractTemplate(ConfigFiles& files, const ExtractTemplate& extractTemplate) {
    const std::string section = wideToUtf8(extractTemplate.name);
    if (section.size() < 3 || section.find_first_of("[]") != std::string::npos) return false;
    std::vector<const LineItem*> items;
    for (const LineItem& item : extractTemplate.lineItems) {
        if (!item.empty()) items.push_back(&item);
    }
    ConfigFileIni(files, ConfigFile::Extracts).edit([&](IniDocument& file) {
        file.removeSection(section);
        // Each key as a write of its own would set it: one that cannot be written is left out.
        auto write = [&](const std::string& key, const std::string& value) { file.setValue(section, key, value); };
        write("FileType", extractTemplate.fileType);
        write("FileLabel", wideToUtf8(extractTemplate.fileLabel));
        write("LineItemCount", std::to_string(items.size()));
        write("TrimSpaces", extractTemplate.trimSpaces ? "Y" : "N");
        if (!extractTemplate.unquote) write("Unquote", "N");
        for (size_t k = 0; k < items.size(); ++k) {
            const int n = static_cast<int>(k);
            write(itemKey(n, "Prefix"), wideToUtf8(items[k]->prefix));
            write(itemKey(n, "Record"), std::to_string(items[k]->recordType));
            write(itemKey(n, "Field"), std::to_string(items[k]->field));
            write(itemKey(n, "Suffix"), wideToUtf8(items[k]->suffix));
        }
        return true;
    });
    return true;
}

void deleteExtractTemplate(ConfigFiles& files, std::wstring_view name) {
    const std::string section = wideToUtf8(name);
    ConfigFileIni(files, ConfigFile::Extracts).edit([&](IniDocument& file) { return file.removeSection(section); });
}

std::vector<Entry> listExtractTemplates() {
    StoreConfigFiles files;
    return listExtractTemplates(files);
}

ExtractTemplate loadExtractTemplate(std::wstring_view name, const std::vector<int>& fieldCounts) {
    StoreConfigFiles files;
    return loadExtractTemplate(files, name, fieldCounts);
}

bool saveExtractTemplate(const ExtractTemplate& extractTemplate) {
    StoreConfigFiles files;
    return saveExtractTemplate(files, extractTemplate);
}

void deleteExtractTemplate(std::wstring_view name) {
    StoreConfigFiles files;
    deleteExtractTemplate(files, name);
}

}  // namespace ExtractTemplates
