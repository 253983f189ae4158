// TempFolder: a folder of its own under the temporary folder (TMPDIR) for the life of one
// fuzzing process, removed with everything in it when the process ends normally. libFuzzer
// ends on a finding or a time limit without destructors, so scripts/fuzz points TMPDIR into
// build/fuzz/tmp and removes that.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const char* stem) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;  // one owner removes the folder
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
