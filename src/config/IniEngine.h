// IniEngine: reads and writes INI files through IniDocument, with a parsed copy of each file
// read so far. The copy is checked against the file's size and last-write time (FileStamp: one
// system call, the time at full resolution) on every read, and dropped by every write through
// the engine and by flush(), so a read never returns a stale value while repeated reads of an
// unchanged file parse it once.
//
// Every write reads the file afresh, changes it and replaces it atomically (AtomicFileWriter: a
// temporary file of its own beside the target, flushed to the disk, renamed over the target,
// the mode kept, a symbolic link written through). A failed write leaves the old file as it
// was and is not reported beyond the bool result.
//
// One mutex guards the cache and the writes: any thread may call any operation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/FileStamp.h"
#include "config/FileSystem.h"
#include "config/IniDocument.h"
#include "config/PlatformFileSystem.h"

class IniEngine {
public:
    // The size of the platform's read buffers, terminating zero included: a value or a list
    // of names is at most 32,766 bytes.
    static constexpr std::size_t kBufferSize = 32767;
    // A value and a list of names as the platform's buffers return them: a value cut at
    // 32,766 bytes, of a list only the whole names that fit (each with one separator byte).
    static std::string_view cutValue(std::string_view value) { return value.substr(0, kBufferSize - 1); }
    static std::vector<std::string> cutNames(std::vector<std::string> names);

    // Files are written through the operating system, or through files (tests record or fail
    // its steps), which must outlive the engine.
    IniEngine() : files_(platform_) {}
    explicit IniEngine(FileSystem& files) : files_(files) {}
    IniEngine(const IniEngine&) = delete;  // the cache and its mutex belong to one engine
    IniEngine& operator=(const IniEngine&) = delete;

    // The value cut to 32,766 bytes; nothing when the file, section or key is missing.
    std::optional<std::string> read(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key);
    // Names in file order; the list holds only the whole names that fit, with one separator
    // byte each, into 32,766 bytes.
    std::vector<std::string> sectionNames(const std::filesystem::path& file);
    std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section);

    // Writes a value (the file is created when missing); false when the value or a name holds
    // CR or LF, or the file cannot be written.
    bool write(const std::filesystem::path& file, std::string_view section, std::string_view key,
               std::string_view value);
    bool removeKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
    bool removeSection(const std::filesystem::path& file, std::string_view section);

    // Writes bytes over a file atomically (temporary file + rename) and drops its cached copy.
    bool replaceFile(const std::filesystem::path& file, std::string_view bytes);

    // The file system the engine writes through (backups are written through it too).
    FileSystem& fileSystem() { return files_; }

    // Drops every cached copy.
    void flush();

    // How many times a file was parsed since construction (for tests and benchmarks of the
    // cache).
    std::uint64_t parseCount() const;

private:
    struct Cached {
        FileStamp stamp;  // size and last-write time at full resolution
        std::shared_ptr<const IniDocument> document;
    };

    // The parsed file, from the cache when size and time still match; null when the file
    // cannot be read. Caller holds mutex_.
    std::shared_ptr<const IniDocument> load(const std::filesystem::path& file);
    // Replaces file with bytes through AtomicFileWriter. Caller holds mutex_.
    bool replaceLocked(const std::filesystem::path& file, std::string_view bytes);
    template <typename Edit>
    bool edit(const std::filesystem::path& file, Edit&& change);

    PlatformFileSystem platform_;
    FileSystem& files_;
    mutable std::mutex mutex_;
    std::map<std::filesystem::path::string_type, Cached> cache_;
    std::uint64_t parses_ = 0;
};
