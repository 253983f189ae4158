// The Windows file system: CreateFileW with CREATE_NEW for the exclusive temporary file,
// FlushFileBuffers before the rename, MoveFileExW with write-through for the rename (so the
// folder needs no flush of its own), GetFinalPathNameByHandleW to follow a symbolic link.
// A file marked read-only is not replaced (Windows refuses it; Wine would allow it).
#include <windows.h>

#include <string>

#include "config/PlatformFileSystem.h"

namespace {

// What a replacement keeps of the old file. Read-only is not among them: such a file cannot
// be replaced, and the save fails.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class Win32NewFile : public NewFile {
public:
    explicit Win32NewFile(HANDLE handle) : handle_(handle) {}
    Win32NewFile(const Win32NewFile&) = delete;  // owns the handle
    Win32NewFile& operator=(const Win32NewFile&) = delete;
    ~Win32NewFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }

    bool write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
            bytes.remove_prefix(written);
        }
        return true;
    }
    bool flush() override { return FlushFileBuffers(handle_) != 0; }
    bool close() override {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

// "\\?\C:\x" gives "C:\x" and "\\?\UNC\server\x" gives "\\server\x": the form the other calls
// and the person know.
std::wstring withoutLongPrefix(std::wstring path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() >= 6 && path[5] == L':') return path.substr(4);
    return path;
}

}  // namespace

PlatformFileSystem::Path PlatformFileSystem::resolveLinks(const Path& path) {
    // The final path of the opened file, also when the link is not marked as a reparse point
    // (Wine's links to Unix files).
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return path;
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;  // a link to nothing: written as it is
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= target.size()) return path;
    target.resize(length);
    return Path(withoutLongPrefix(target));
}

std::optional<FileSystem::Mode> PlatformFileSystem::mode(const Path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return static_cast<Mode>(attributes & kKeptAttributes);
}

std::unique_ptr<NewFile> PlatformFileSystem::createNew(const Path& path, std::optional<Mode> mode) {
    const DWORD attributes = mode && (*mode & kKeptAttributes) ? (*mode & kKeptAttributes) : FILE_ATTRIBUTE_NORMAL;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32NewFile>(handle);
}

bool PlatformFileSystem::replace(const Path& from, const Path& to) {
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

FileSystem::Placed PlatformFileSystem::place(const Path& from, const Path& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return Placed::Done;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Placed::Taken : Placed::Failed;
}

bool PlatformFileSystem::flushFolder(const Path&) { return true; }

bool PlatformFileSystem::remove(const Path& path) { return DeleteFileW(path.c_str()) != 0; }
