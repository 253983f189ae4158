// SaveCheck: before an editor writes a configuration file, that file as the save would leave
// it (read with the other files as they are) goes through ConfigChecker, the checker of tavrel
// check, and is compared with the file as it is. A problem of the written file that the save would add refuses the save with a
// message listing it; problems that were there before (a hand-edited file) are named and do
// not block. Problems that the save causes in other files (a reference to an entry the save
// deletes) are the save's own follow-up work and are left to it.
//
// An editor keeps one SaveCheck: its checker remembers what it parsed and compiled, so a save
// after a save checks only what changed in between.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigFiles.h"
#include "editors/ConfigChecker.h"
#include "host/EditorServices.h"

class SaveCheck {
public:
    struct Result {
        std::vector<ConfigProblem> added;  // the save would make them
        std::vector<ConfigProblem> kept;   // in the file already
        bool allowed() const { return added.empty(); }
    };

    // The files as they are and as they would be with file's text replaced. source: the path
    // the editor loaded from (a backup, the default copy), whose problems count as there
    // before too; empty for the primary file.
    Result run(ConfigFiles& files, ConfigFile file, std::string_view text,
                      const std::filesystem::path& source = {});

    // The message for the result: the refusal listing the added problems, or the note naming
    // the kept ones (none when the files check clean). True when the save may go on.
    static bool allows(EditorServices& services, const std::wstring& caption, const Result& result);

    // run() and allows() in one; the first added problem, if any, in fault, for the editor
    // to select the entry at fault.
    bool check(EditorServices& services, ConfigFiles& files, const std::wstring& caption, ConfigFile file,
                      std::string_view text, const std::filesystem::path& source,
                      std::optional<ConfigProblem>& fault);

private:
    ConfigChecker checker_;
};
