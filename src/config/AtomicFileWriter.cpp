/*
 * Puts whole files in place in two steps: the bytes go to a temporary file in the destination
 * folder, and only a complete one gets its real name. Both public methods first clear old
 * leftovers, then call writeTemporary, whose empty result ends the save, and finish through
 * FileSystem, by replacing the target or by taking a name still free. Leftovers are recognised by
 * the same mark and extension that writeTemporary puts in its names.
 */
#include "config/AtomicFileWriter.h"

#include <cstdio>
#include <random>
#include <system_error>

#include "config/TextConvert.h"

namespace {

constexpr std::string_view kTemporaryMark = ".~";
constexpr std::string_view kTemporaryExtension = ".tmp";
// Names already taken are tried again with other random digits this many times.
constexpr int kNameAttempts = 16;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Sixteen random hexadecimal digits: the name is unique across processes without any shared
// counter; the exclusive creation catches the rare collision.
std::string randomDigits() {
    std::random_device source;
    const unsigned long long value = (static_cast<unsigned long long>(source()) << 32) ^ source();
    // Sixteen digits and the terminating zero; the format pads a small value with leading zeros.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", value);
    return digits;
}

// Whether name is one of the temporary names for a file named owner.
bool isTemporaryOf(const std::string& name, const std::string& owner) {
    // For the owner "Viewer.ini" head is 10 + 2 = 12, so in "Viewer.ini.~3f9a0c1d5e7b2a64.tmp"
    // characters 12 to 27 must be hexadecimal digits. A name without a single character between
    // mark and extension is refused by the size test.
    const std::size_t head = owner.size() + kTemporaryMark.size();
    if (name.size() <= head + kTemporaryExtension.size() || !name.starts_with(owner) ||
        name.compare(owner.size(), kTemporaryMark.size(), kTemporaryMark) != 0 || !name.ends_with(kTemporaryExtension))
        return false;
    for (std::size_t i = head; i < name.size() - kTemporaryExtension.size(); ++i) {
        if (!isHexDigit(name[i])) return false;
    }
    return true;
}

}  // namespace

void AtomicFileWriter::removeStaleTemporaries(const Path& folder, const Path& owner) {
    const std::string ownerName = pathToUtf8(owner.filename());
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? Path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        if (!isTemporaryOf(pathToUtf8(entry->path().filename()), ownerName)) continue;
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(entry->path(), timeError);
        // A file whose time cannot be read is kept, since it could belong to a save in progress.
        if (!timeError && now - written > kStaleAge) files_.remove(entry->path());
    }
}

AtomicFileWriter::Path AtomicFileWriter::writeTemporary(const Path& folder, const Path& owner,
                                                        std::string_view bytes,
                                                        std::optional<FileSystem::Mode> mode) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        Path temporary = folder / owner.filename();
        temporary += pathFromUtf8(std::string(kTemporaryMark) + randomDigits() + std::string(kTemporaryExtension));
        std::unique_ptr<NewFile> file = files_.createNew(temporary, mode);
        if (!file) {
            std::error_code error;
            // Only a taken name is worth another attempt; with another cause, such as a missing
            // folder, new digits would not help.
            if (std::filesystem::exists(temporary, error)) continue;  // taken: other digits
            return {};
        }
        const bool written = file->write(bytes) && file->flush();
        // close stands first in the condition so that it runs even after a failed write, and the
        // file is closed before it is removed.
        if (file->close() && written) return temporary;
        files_.remove(temporary);
        return {};
    }
    return {};
}

bool AtomicFileWriter::replace(const Path& file, std::string_view bytes) {
    if (file.empty()) return false;
    // Resolved first, since the folder, the mode and the rename must all be those of the link's
    // target.
    const Path target = files_.resolveLinks(file);
    const Path folder = target.parent_path();
    removeStaleTemporaries(folder, target);
    const Path temporary = writeTemporary(folder, target, bytes, files_.mode(target));
    if (temporary.empty()) return false;
    if (!files_.replace(temporary, target)) {
        files_.remove(temporary);
        return false;
    }
    // The rename is done; a folder that cannot be flushed (a file system without it) does not
    // undo the save.
    files_.flushFolder(folder);
    return true;
}

AtomicFileWriter::Path AtomicFileWriter::writeUnderFreeName(std::string_view bytes, const Path& owner, int count,
                                                            const std::function<Path(int)>& candidate) {
    if (count < 1) return {};
    const Path folder = candidate(1).parent_path();
    removeStaleTemporaries(folder, owner);
    const Path temporary = writeTemporary(folder, owner, bytes, std::nullopt);
    if (temporary.empty()) return {};
    for (int n = 1; n <= count; ++n) {
        const Path name = candidate(n);
        switch (files_.place(temporary, name)) {
            case FileSystem::Placed::Done:
                files_.flushFolder(folder);
                return name;
            case FileSystem::Placed::Taken:
                continue;
            case FileSystem::Placed::Failed:
                break;
        }
        // Reached only after Failed: the break above leaves just the switch, this one ends the
        // loop, and the temporary file is then removed.
        break;
    }
    files_.remove(temporary);
    return {};
}
