// FileSystem: the file operations a save is made of, one call each, so that the order of
// creating, writing, flushing and renaming is the writer's (AtomicFileWriter) and a test can
// record it or make one step fail. PlatformFileSystem is the real one: POSIX here, the
// Windows calls in win/platform/PlatformFileSystemWin32.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "config/NewFile.h"

class FileSystem {
public:
    using Path = std::filesystem::path;
    // What a replacement keeps of the file it replaces: the permission bits on POSIX, the
    // attributes (hidden, system ...) on Windows.
    using Mode = std::uint32_t;

    enum class Placed { Done, Taken, Failed };

    virtual ~FileSystem() = default;

    // The file that path leads to when it is a symbolic link (followed to the end); path itself
    // otherwise, also when it does not exist.
    virtual Path resolveLinks(const Path& path) = 0;
    // The mode of an existing file; nothing when it does not exist.
    virtual std::optional<Mode> mode(const Path& path) = 0;
    // Creates path, only when nothing exists there (exclusively), with mode or the process's
    // default; null when it exists or cannot be created.
    virtual std::unique_ptr<NewFile> createNew(const Path& path, std::optional<Mode> mode) = 0;
    // Renames from over to, replacing what is there in one step (write-through on Windows).
    virtual bool replace(const Path& from, const Path& to) = 0;
    // Renames from to to only when nothing exists at to, in one step: Taken when something does.
    virtual Placed place(const Path& from, const Path& to) = 0;
    // Puts the folder's entries (a rename into it) on the disk; POSIX only, Windows renames
    // write through.
    virtual bool flushFolder(const Path& folder) = 0;
    virtual bool remove(const Path& path) = 0;
};
