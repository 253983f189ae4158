// The POSIX file system; Windows has its own in PlatformFileSystemWin32.cpp.
#ifndef _WIN32

#include "config/PlatformFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// A link chain longer than this is taken for a loop (the kernel's own limit is 40).
constexpr int kMaxLinks = 40;

class PosixNewFile : public NewFile {
public:
    explicit PosixNewFile(int descriptor) : descriptor_(descriptor) {}
    PosixNewFile(const PosixNewFile&) = delete;  // owns the descriptor
    PosixNewFile& operator=(const PosixNewFile&) = delete;
    ~PosixNewFile() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    bool write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    bool flush() override { return ::fsync(descriptor_) == 0; }
    bool close() override {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

}  // namespace

PlatformFileSystem::Path PlatformFileSystem::resolveLinks(const Path& path) {
    Path current = path;
    std::error_code error;
    for (int hop = 0; hop < kMaxLinks && std::filesystem::is_symlink(current, error); ++hop) {
        Path target = std::filesystem::read_symlink(current, error);
        if (error) break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

std::optional<FileSystem::Mode> PlatformFileSystem::mode(const Path& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<Mode>(info.st_mode & 07777);
}

std::unique_ptr<NewFile> PlatformFileSystem::createNew(const Path& path, std::optional<Mode> mode) {
    // Without a mode to keep, the process's default (0666 less the umask), as for any new file.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
    if (descriptor < 0) return nullptr;
    auto file = std::make_unique<PosixNewFile>(descriptor);
    // The umask does not apply to fchmod: the replacement gets exactly the old file's bits.
    if (mode && ::fchmod(descriptor, static_cast<mode_t>(*mode)) != 0) {
        file.reset();
        ::unlink(path.c_str());
        return nullptr;
    }
    return file;
}

bool PlatformFileSystem::replace(const Path& from, const Path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

FileSystem::Placed PlatformFileSystem::place(const Path& from, const Path& to) {
    // A hard link is made only when the name is free, in one step; the temporary name goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return Placed::Done;
    }
    if (errno == EEXIST) return Placed::Taken;
    // A file system without hard links (FAT, some network shares): check, then rename.
    std::error_code error;
    if (std::filesystem::exists(to, error)) return Placed::Taken;
    return ::rename(from.c_str(), to.c_str()) == 0 ? Placed::Done : Placed::Failed;
}

bool PlatformFileSystem::flushFolder(const Path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool flushed = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}

bool PlatformFileSystem::remove(const Path& path) { return ::unlink(path.c_str()) == 0; }

#endif
