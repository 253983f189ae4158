// AtomicFileWriter: writes configuration files so that a crash, a power cut, a full disk or a
// second writer never leaves half a file under a real name.
//
// replace: the bytes go to a temporary file beside the target, created exclusively under a
// name of its own ("Viewer.ini.~3f9a0c1d5e7b2a64.tmp", so two processes never share one), with
// the target's mode; the file is flushed to the disk, then renamed over the target, and the
// folder is flushed (POSIX). A symbolic link is written through: its target is replaced and
// the link stays. Temporary files of the same target older than kStaleAge (left by a save that
// was killed) are removed first.
//
// writeUnderFreeName: the same for a new file (a backup), placed under the first free name of a
// sequence without ever replacing a file, so that two writers racing for one name each get a
// name of their own.
//
// Every failure removes the temporary file and leaves the target as it was.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/FileSystem.h"

class AtomicFileWriter {
public:
    using Path = std::filesystem::path;

    // A temporary file this old is no save in progress any more.
    static constexpr std::chrono::minutes kStaleAge{10};

    explicit AtomicFileWriter(FileSystem& files) : files_(files) {}

    bool replace(const Path& file, std::string_view bytes);
    // candidate(1), candidate(2), ... candidate(count): the names to try, in order. The
    // temporary file is named after owner (the file the new one is made from) in the first
    // candidate's folder. Returns the name taken, empty when none.
    Path writeUnderFreeName(std::string_view bytes, const Path& owner, int count,
                            const std::function<Path(int)>& candidate);

private:
    // Removes the temporary files of owner in folder older than kStaleAge.
    void removeStaleTemporaries(const Path& folder, const Path& owner);
    // A new temporary file beside owner in folder holding bytes, flushed and closed; empty on
    // failure (nothing left behind).
    Path writeTemporary(const Path& folder, const Path& owner, std::string_view bytes,
                        std::optional<FileSystem::Mode> mode);

    FileSystem& files_;
};
