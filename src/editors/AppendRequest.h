// AppendRequest: the window message 0x1001 with which the exchange dialog hands appended text
// to the editor that opened it (lParam: the full path of a file holding the text, wParam 0).
// The editor appends before the message returns and answers kAppended when it took at least
// one item; any other answer (an editor that refused, one that is gone) leaves the exchange
// dialog open with its text. The dialog removes the file afterwards.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "config/IniSections.h"
#include "host/EditorServices.h"

class AppendRequest {
public:
    static constexpr unsigned kMessage = 0x1001;
    static constexpr long kAppended = 1;

    // Said by an editor whose append took nothing although the person did not refuse it: the
    // file could not be read, or no section of it is an item of the editor ("file type",
    // needing "FileLabel").
    static void reportNothingAppended(EditorServices& services, const std::wstring& caption,
                                      const std::wstring& item, const std::wstring& key) {
        services.message(caption,
                         L"Nothing was appended: the text holds no " + item + L" section (one with a " + key +
                             L" key). The text stays in the exchange dialog.",
                         MessageIcon::Error);
    }

    // Every section of the file in order, duplicates included. Nothing for an empty path
    // (which must never mean the editor's own file: its entries would be appended twice) or a
    // file that cannot be read.
    static std::optional<std::vector<IniSection>> sections(ConfigFiles& files, const std::filesystem::path& path) {
        std::string text;
        if (path.empty() || !files.read(path, text)) return std::nullopt;
        return IniSections::split(text);
    }
};
