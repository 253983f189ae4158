// tavrel with command-line values of arbitrary bytes: whatever the arguments, it answers with
// exit code 0, 1 or 2, and an exit code 2 comes with a message on standard error that ends in
// a line end. Nothing outside a temporary folder of its own is read or written: arguments lose
// every "/" and "\\", and every value that names a file (FILE, -o, --output, --config,
// --install, and whatever an unknown option is followed by) is taken inside that folder, where
// a sample data file "a.dsv" and a configuration folder "cfg" lie; the tool's own
// configuration folder is there too.
// Input: the arguments, separated by zero bytes (at most 16 of at most 256 bytes each); the
// first argument that is no option is the command.
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "TempFolder.h"
#include "cli/Command.h"
#include "cli/Dispatcher.h"

namespace {

const std::filesystem::path kInstall = TAVREL_INSTALL_DIR;
constexpr std::array<std::string_view, 4> kFileOptions = {"-o", "--output", "--config", "--install"};
constexpr std::array<std::string_view, 8> kPlainOptions = {"--template", "--file-type", "--type", "--theme",
                                                           "--lines",    "--depth",     "--color", "--name"};

bool prepare(const TempFolder& folder) {
    if (folder.path().empty()) return false;
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    ::setenv("HOME", folder.path().c_str(), 1);
    std::error_code ignored;
    std::filesystem::create_directory(folder.path() / "cfg", ignored);
    std::filesystem::copy_file(kInstall / "Samples" / "ApolloMissions-pipe.dsv", folder.path() / "a.dsv",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    return true;
}

bool among(std::string_view name, const auto& names) {
    for (std::string_view known : names) {
        if (name == known) return true;
    }
    return false;
}

class Arguments {
public:
    explicit Arguments(std::string folder) : folder_(std::move(folder) + "/") {}

    std::vector<std::string> of(std::string_view input) {
        std::vector<std::string> args = {"--install", kInstall.string()};
        for (std::string_view piece : FuzzInput::split(input, '\0')) {
            if (args.size() == 18) break;
            std::string arg;
            for (char c : piece.substr(0, 256)) {
                if (c != '/' && c != '\\') arg += c;
            }
            args.push_back(confined(std::move(arg)));
        }
        return args;
    }

private:
    enum class Next { Any, FileValue, PlainValue };

    std::string confined(std::string arg) {
        const Next next = next_;
        next_ = Next::Any;
        if (next == Next::FileValue) return folder_ + arg;
        if (next == Next::PlainValue) return arg;
        const std::size_t equals = arg.find('=');
        if (arg.starts_with("--") && equals != std::string::npos) {
            if (among(std::string_view(arg).substr(0, equals), kFileOptions)) arg.insert(equals + 1, folder_);
            return arg;
        }
        if (among(arg, kFileOptions)) next_ = Next::FileValue;
        if (among(arg, kPlainOptions)) next_ = Next::PlainValue;
        if (arg.starts_with("-")) return arg;  // an option, or "-" for standard input
        if (!commandSeen_) {
            commandSeen_ = true;
            return arg;
        }
        return folder_ + arg;
    }

    std::string folder_;
    Next next_ = Next::Any;
    bool commandSeen_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempFolder folder("tavrel-fuzz-args");
    static const bool prepared = prepare(folder);
    fuzzCheck(prepared, "a temporary folder to work in");
    const std::vector<std::string> args =
        Arguments(folder.path().string()).of(std::string_view(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    std::istringstream in("HDR|x\nMSN|y\n");
    const int code = cli::runTavrel(args, out, err, false, {}, &in);
    fuzzCheck(code == cli::kExitOk || code == cli::kExitNoMatch || code == cli::kExitError, "exit code 0, 1 or 2");
    if (code == cli::kExitError) {
        const std::string message = err.str();
        fuzzCheck(!message.empty() && message.back() == '\n', "an error is said on standard error, ended by a line end");
    }
    return 0;
}
