// PlatformFileSystem: FileSystem over the operating system's own calls. Implemented per
// platform: PlatformFileSystem.cpp here (POSIX) and win/platform/PlatformFileSystemWin32.cpp,
// which the core takes on Windows. It holds no state, so one may serve every thread.
#pragma once

#include "config/FileSystem.h"

class PlatformFileSystem : public FileSystem {
public:
    Path resolveLinks(const Path& path) override;
    std::optional<Mode> mode(const Path& path) override;
    std::unique_ptr<NewFile> createNew(const Path& path, std::optional<Mode> mode) override;
    bool replace(const Path& from, const Path& to) override;
    Placed place(const Path& from, const Path& to) override;
    bool flushFolder(const Path& folder) override;
    bool remove(const Path& path) override;
};
