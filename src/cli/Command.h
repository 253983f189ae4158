// Command: one sub-command of the tavrel tool (view, detect, ...). Each command lives in its
// own file (ViewCommand.cpp ...) as a function that returns its Command; the dispatcher
// (Dispatcher.h) finds it through the list in CommandList.h.
//
// A command's run function gets its own arguments (the options the dispatcher handles for every
// command, --config, --install and --help, already taken out) and the streams to write to. It
// writes its result to out and one-line errors ("tavrel view: cannot read x.dsv") to err, and
// returns the process exit code. Every command that reads a data file reads standard input
// for the FILE "-" and takes its file type as --file-type (or --type). It never throws: the dispatcher turns an escaped exception
// into a one-line error, but commands report their own failures.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit codes shared by all commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoMatch = 1;  // ran correctly, found nothing (no file type detected ...)
inline constexpr int kExitError = 2;    // bad arguments, unreadable file, missing configuration

struct CommandContext {
    std::vector<std::string> args;        // the command's own arguments, in order
    std::filesystem::path configFolder;   // --config DIR; empty: the tool's own folder
    std::filesystem::path installFolder;  // --install DIR; empty: found beside the executable
    std::filesystem::path executable;     // the running program (for finding the installation)
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;  // standard output is a terminal (colour by default)
    std::istream* in = nullptr;  // standard input, read for the FILE "-"; null: none
    std::string_view command;    // the command's name ("view"), for its messages
};

struct Command {
    std::string_view name;     // as typed: "view"
    std::string_view summary;  // one line for "tavrel --help"
    std::string_view usage;    // the whole text of "tavrel NAME --help"
    int (*run)(CommandContext& context) = nullptr;
};

}  // namespace cli
