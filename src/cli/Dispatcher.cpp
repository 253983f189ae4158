/*
 * Turns the argument list into one command call: a single pass takes out the shared options, the
 * first remaining word picks the command from a table, and what follows is handed to its run
 * function in a CommandContext. The table and the declarations it needs both come from including
 * CommandList.h under two macro definitions. Help is only noted during the pass and answered after
 * it, in place of running the command. The public entry point wraps all this so that an escaped
 * exception becomes an error line and exit code 2.
 */
#include "cli/Dispatcher.h"

#include <exception>
#include <new>
#include <ostream>

namespace cli {

// First expansion: each list entry becomes a declaration. It stands outside the unnamed namespace
// because the functions are defined in other source files and need external linkage.
#define TAVREL_COMMAND(function) Command function();
#include "cli/CommandList.h"
#undef TAVREL_COMMAND

namespace {

// Second expansion: each list entry becomes a call whose Command is stored. The vector is built on
// first use and never changes afterwards, so the span and the pointers handed out from it stay
// valid while the program runs.
const std::vector<Command>& table() {
    static const std::vector<Command> all = {
#define TAVREL_COMMAND(function) function(),
#include "cli/CommandList.h"
#undef TAVREL_COMMAND
    };
    return all;
}

constexpr std::string_view kVersion = "tavrel 1.1.0.1";

void printOverview(std::ostream& out) {
    out << "Usage: tavrel [--config DIR] [--install DIR] COMMAND [ARGS...]\n"
           "\n"
           "Shows delimiter-separated data files the way the Tavrel Viewer plug-in for\n"
           "Notepad++ shows them, from the same configuration files.\n"
           "\n"
           "Commands:\n";
    for (const Command& command : table()) {
        // Pads names to ten columns: "view" gets 6 spaces. A name of ten or more characters gets
        // one space, which also keeps the unsigned subtraction from wrapping.
        out << "  " << command.name
            << std::string(command.name.size() < 10 ? 10 - command.name.size() : 1, ' ') << command.summary
            << "\n";
    }
    out << "\n"
           "Options for every command:\n"
           "  --config DIR   configuration folder (Viewer.ini, Themes.ini, ...). Default: the\n"
           "                 tool's own folder, Tavrel under $XDG_CONFIG_HOME or ~/.config\n"
           "                 (%APPDATA% on Windows). Only guess --add writes there (seeding it\n"
           "                 first); the others only read: a file missing there is read from\n"
           "                 its installed default copy (said on standard error).\n"
           "  --install DIR  installation folder holding the default_*.ini copies and Samples/.\n"
           "                 Default: Tavrel beside the executable, the executable's own folder,\n"
           "                 or the install/ folder of the source tree it was built in.\n"
           "  -h, --help     this text; 'tavrel COMMAND --help' explains one command.\n"
           "  --version      the version.\n"
           "\n"
           "Exit codes: 0 success, 1 nothing found (no file type detected, no fold structure or\n"
           "fold header) or, for check, a problem found, 2 error.\n";
}

// Takes the value of an option written "--name VALUE" or "--name=VALUE". Returns false when
// arg is not this option; sets error when the value is missing.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
               std::string& value, std::string& error) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            // Still returns true: the option was recognised, and the caller tells the failure by
            // the non-empty error.
            error = "option " + std::string(name) + " needs a value";
            return true;
        }
        // Advances the caller's index too, so that its loop does not read the value again as a
        // command or an argument.
        value = args[++i];
        return true;
    }
    // The character after the name must be "=", so "--configure" is not taken for "--config". The
    // length test comes first to keep that index inside the string.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        // Cuts at the first "=" only: "--config=a=b" gives "a=b".
        value = arg.substr(name.size() + 1);
        if (value.empty()) error = "option " + std::string(name) + " needs a value";
        return true;
    }
    return false;
}

int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool outIsTerminal,
             const std::filesystem::path& executable, std::istream* in) {
    CommandContext context{{}, {}, {}, executable, out, err, outIsTerminal, in, {}};
    const Command* command = nullptr;
    bool help = false;
    bool passThrough = false;  // after "--" every argument belongs to the command
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        std::string error;
        if (passThrough) {
            context.args.push_back(arg);
        } else if (takeValue(args, i, "--config", value, error)) {
            // The comma operator writes the message and then yields the exit code as the returned
            // value.
            if (!error.empty()) return err << "tavrel: " << error << "\n", kExitError;
            context.configFolder = std::filesystem::path(value);
        } else if (takeValue(args, i, "--install", value, error)) {
            if (!error.empty()) return err << "tavrel: " << error << "\n", kExitError;
            context.installFolder = std::filesystem::path(value);
        } else if (arg == "--help" || arg == "-h") {
            // Only noted, so "--help view" and "view --help" give the same text, and an unknown
            // command after it is still reported.
            help = true;
        } else if (arg == "--version" && command == nullptr) {
            // Answered at once, without looking at later arguments. After a command name,
            // "--version" is passed on as that command's own argument.
            out << kVersion << "\n";
            return kExitOk;
        } else if (command == nullptr) {
            // Counts as a request for help only before a command is chosen, so "help view"
            // explains view while "view help" passes "help" on as an argument.
            if (arg == "help") {
                help = true;
                continue;
            }
            if (!arg.empty() && arg[0] == '-') {
                err << "tavrel: unknown option '" << arg << "' (see tavrel --help)\n";
                return kExitError;
            }
            command = findCommand(arg);
            if (command == nullptr) {
                err << "tavrel: unknown command '" << arg << "' (see tavrel --help)\n";
                return kExitError;
            }
        } else {
            // The "--" itself is passed on as well, so the command also sees where its options
            // end. From here on even "--config" reaches the command untouched.
            if (arg == "--") passThrough = true;
            context.args.push_back(arg);
        }
    }
    // The same text serves both cases: requested help goes to out with code 0, a call naming no
    // command gets it on err with code 2.
    if (command == nullptr) {
        if (help) {
            printOverview(out);
            return kExitOk;
        }
        printOverview(err);
        return kExitError;
    }
    // Checked before running, so the command's other arguments are not examined when help is asked
    // for.
    if (help) {
        out << command->usage;
        return kExitOk;
    }
    context.command = command->name;
    return command->run(context);
}

}  // namespace

std::span<const Command> commands() { return table(); }

// Matches the whole name exactly, case included; null when no command has it.
const Command* findCommand(std::string_view name) {
    for (const Command& command : table()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int runTavrel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool outIsTerminal,
              const std::filesystem::path& executable, std::istream* in) {
    // bad_alloc derives from std::exception, so its handler has to come first to be reached. Each
    // handler falls through to the error code at the end.
    try {
        return dispatch(args, out, err, outIsTerminal, executable, in);
    } catch (const std::bad_alloc&) {
        err << "tavrel: out of memory\n";
    } catch (const std::exception& e) {
        err << "tavrel: " << e.what() << "\n";
    } catch (...) {
        err << "tavrel: unexpected failure\n";
    }
    return kExitError;
}

}  // namespace cli
