// ConfigFileIni: one primary configuration file read and changed through ConfigFiles as
// IniEngine reads and changes a file on disk: a value cut at the read buffer, of a list of
// names only the whole names that fit, and every change made to the file as it is at that
// moment and written whole. A file that is there but cannot be read is never replaced.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigFile.h"
#include "config/ConfigFiles.h"
#include "config/IniDocument.h"

class ConfigFileIni {
public:
    ConfigFileIni(ConfigFiles& files, ConfigFile file) : files_(files), file_(file) {}

    // The file as it is now; empty when it is missing or cannot be read.
    IniDocument read() const;

    static std::optional<std::string> value(const IniDocument& document, std::string_view section,
                                            std::string_view key);
    static std::string text(const IniDocument& document, std::string_view section, std::string_view key,
                            std::string_view fallback = {});
    static std::vector<std::string> sectionNames(const IniDocument& document);
    static std::vector<std::string> keyNames(const IniDocument& document, std::string_view section);

    // change applied to the file as it is now (a missing file starts empty), which is written
    // when change returns true. False when change returned false or nothing was written.
    bool edit(const std::function<bool(IniDocument&)>& change);

private:
    ConfigFiles& files_;
    ConfigFile file_;
};
