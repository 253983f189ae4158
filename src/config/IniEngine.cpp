/*
 * Answers INI reads and edits from parsed documents cached under each file's path. Reads go
 * through load(), which reparses only when the file's stamp has changed, and copy their result out
 * before the lock is released. Edits run as a callback in edit() on a copy of the document, whose
 * whole text then replaces the file. The mutex is not recursive, so the private helpers rely on
 * their caller's lock.
 */
#include "config/IniEngine.h"

#include "config/AtomicFileWriter.h"
#include "config/FileStamp.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

constexpr std::size_t kMaxValue = IniEngine::kBufferSize - 1;

// Opening at the end makes tellg() give the size. If the file shrank meanwhile, gcount() trims the
// buffer to what arrived; such a short read still counts as success, and load() notices the size
// difference.
bool readBytes(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

}  // namespace

std::vector<std::string> IniEngine::cutNames(std::vector<std::string> names) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The extra byte is the separator. With 9-byte names each takes 10, so 3,276 names use
        // 32,760 bytes and the next would reach 32,770, over the limit of 32,766.
        used += names[i].size() + 1;
        if (used > kMaxValue) {
            names.resize(i);
            break;
        }
    }
    return names;
}

std::shared_ptr<const IniDocument> IniEngine::load(const std::filesystem::path& file) {
    // Taken before the bytes are read: if the file is rewritten in between, the older stamp is the
    // one cached, and it no longer matches at the next load.
    std::optional<FileStamp> stamp = fileStamp(file);
    if (!stamp) {
        cache_.erase(file.native());
        return nullptr;
    }
    auto found = cache_.find(file.native());
    if (found != cache_.end() && found->second.stamp == *stamp) return found->second.document;
    std::string bytes;
    if (!readBytes(file, bytes)) {
        cache_.erase(file.native());
        return nullptr;
    }
    ++parses_;
    auto document = std::make_shared<const IniDocument>(IniDocument::parse(bytes));
    // The file may have changed while it was read; then the next read parses it again.
    if (bytes.size() == stamp->size) {
        cache_[file.native()] = Cached{*stamp, document};
    } else {
        cache_.erase(file.native());
    }
    return document;
}

std::optional<std::string> IniEngine::read(const std::filesystem::path& file, std::string_view section,
                                           std::string_view key) {
    std::lock_guard lock(mutex_);
    auto document = load(file);
    if (!document) return std::nullopt;
    auto value = document->value(section, key);
    if (!value) return std::nullopt;
    // The view points into the document, so the text is copied while the document is still held.
    return std::string(value->substr(0, kMaxValue));
}

std::vector<std::string> IniEngine::sectionNames(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto document = load(file);
    return document ? cutNames(document->sectionNames()) : std::vector<std::string>{};
}

std::vector<std::string> IniEngine::keyNames(const std::filesystem::path& file, std::string_view section) {
    std::lock_guard lock(mutex_);
    auto document = load(file);
    return document ? cutNames(document->keyNames(section)) : std::vector<std::string>{};
}

// The callback runs under the mutex and must not call back into the engine. When it returns false,
// nothing is written and the cached copy stays.
template <typename Edit>
bool IniEngine::edit(const std::filesystem::path& file, Edit&& change) {
    std::lock_guard lock(mutex_);
    auto current = load(file);
    // A copy, because the cached document is shared and const; a missing file starts as an empty
    // document.
    IniDocument document = current ? *current : IniDocument{};
    std::error_code error;
    if (!current && std::filesystem::exists(file, error)) return false;  // exists but unreadable
    if (!change(document)) return false;
    // Dropped before the write, so the next read goes to the disk whether or not the replacement
    // succeeds.
    cache_.erase(file.native());
    return replaceLocked(file, document.text());
}

bool IniEngine::write(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value) {
    return edit(file, [&](IniDocument& document) { return document.setValue(section, key, value); });
}

bool IniEngine::removeKey(const std::filesystem::path& file, std::string_view section, std::string_view key) {
    return edit(file, [&](IniDocument& document) { return document.removeKey(section, key); });
}

bool IniEngine::removeSection(const std::filesystem::path& file, std::string_view section) {
    return edit(file, [&](IniDocument& document) { return document.removeSection(section); });
}

bool IniEngine::replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    cache_.erase(file.native());
    return replaceLocked(file, bytes);
}

bool IniEngine::replaceLocked(const std::filesystem::path& file, std::string_view bytes) {
    return AtomicFileWriter(files_).replace(file, bytes);
}

void IniEngine::flush() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

std::uint64_t IniEngine::parseCount() const {
    std::lock_guard lock(mutex_);
    return parses_;
}
