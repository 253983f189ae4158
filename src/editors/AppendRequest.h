// AppendRequest: the window message 0x1001 with which the exchange dialog hands appended text
// to the editor that opened it (lParam: the full path of a file holding the text, wParam 0).
// The editor appends before the message returns; the dialog removes the file afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "config/ConfigFiles.h"
#include "config/IniSections.h"

class AppendRequest {
public:
    static constexpr unsigned kMessage = 0x1001;

    // Every section of the file in order, duplicates included. Nothing for an empty path
    // (which must never mean the editor's own file: its entries would be appended twice) or a
    // file that cannot be read.
    static std::optional<std::vector<IniSection>> sections(ConfigFiles& files, const std::filesystem::path& path) {
        std::string text;
        if (path.empty() || !files.read(path, text)) return std::nullopt;
        return IniSections::split(text);
    }
};
