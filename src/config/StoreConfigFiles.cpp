#include "config/StoreConfigFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "config/ConfigStore.h"

StoreConfigFiles::Path StoreConfigFiles::primaryPath(ConfigFile file) {
    return ConfigStore::primaryPath(file);
}

StoreConfigFiles::Path StoreConfigFiles::activePath(ConfigFile file) { return ConfigStore::activePath(file); }

StoreConfigFiles::Path StoreConfigFiles::backupFolder() { return ConfigStore::backupFolder(); }

bool StoreConfigFiles::defaultSetActive() { return ConfigStore::defaultSetActive(); }

void StoreConfigFiles::usePrimarySet() { ConfigStore::usePrimarySet(); }

bool StoreConfigFiles::read(const Path& path, std::string& text) {
    text.clear();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool StoreConfigFiles::write(ConfigFile file, std::string_view text) {
    return ConfigStore::writeWholeFile(text, ConfigStore::primaryPath(file));
}

StoreConfigFiles::Path StoreConfigFiles::backup(ConfigFile file) {
    return ConfigStore::backupFile(ConfigStore::primaryPath(file));
}

bool StoreConfigFiles::normalizeEncoding(ConfigFile file) {
    return ConfigStore::normalizeEncoding(ConfigStore::primaryPath(file));
}
