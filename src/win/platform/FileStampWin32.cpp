// The Windows stamp: GetFileAttributesExW gives attributes, size and the last-write time in
// 100-nanosecond units in one call (the C runtime's _wstat64 rounds the time to whole seconds,
// so an edit of the same size within one second would look unchanged).
#include <windows.h>

#include "config/FileStamp.h"

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    stamp.modified = static_cast<std::int64_t>(static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                                               data.ftLastWriteTime.dwLowDateTime);
    return stamp;
}
