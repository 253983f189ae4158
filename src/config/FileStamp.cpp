// The POSIX stamp; Windows has its own in FileStampWin32.cpp.
#ifndef _WIN32

#include "config/FileStamp.h"

#include <sys/stat.h>
#include <sys/types.h>

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
    struct stat info;
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    // Widened to 64 bits before multiplying, so that a narrower time type cannot overflow; 2 s and
    // 5 ns give 2,000,000,005. stat follows links, so the target is stamped.
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

#endif
