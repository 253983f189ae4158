// The tavrel dispatcher: reads the options every command shares, picks the command by its
// name and runs it. Adding a command is one line in CommandList.h (see there).
//
//   tavrel [--config DIR] [--install DIR] COMMAND [ARGS...]
//   tavrel --help | tavrel COMMAND --help | tavrel --version
//
// The shared options may stand before or after the command name. Everything is written to the
// given streams, so tests run commands without a process.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/Command.h"

namespace cli {

// The table of all commands (CommandList.h order).
std::span<const Command> commands();
const Command* findCommand(std::string_view name);

// Runs tavrel with args (without the program name). Returns the exit code; never throws.
// in is standard input (for the FILE "-"); null: there is none.
int runTavrel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool outIsTerminal,
              const std::filesystem::path& executable = {}, std::istream* in = nullptr);

}  // namespace cli
