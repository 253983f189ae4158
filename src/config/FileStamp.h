// FileStamp: a file's size and last-write time, read in one system call, the time at the full
// resolution the platform keeps (nanoseconds on Linux, 100-nanosecond units on Windows, where
// the C runtime's stat and std::filesystem only give whole seconds). The INI cache compares
// stamps to tell an outside edit from an unchanged file.
//
// Implemented per platform: FileStamp.cpp here (POSIX stat) and
// win/platform/FileStampWin32.cpp (GetFileAttributesExW), which the core takes on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // in the platform's units; only compared for equality

    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file; nothing when the file is missing or no regular file.
std::optional<FileStamp> fileStamp(const std::filesystem::path& file);
