// The tavrel executable: hands its arguments to the dispatcher.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Dispatcher.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "config/TextConvert.h"

// Takes the wide arguments, since narrow ones would pass through the system code page and could
// lose characters, and hands them on as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(wideToUtf8(argv[i]));
    bool terminal = _isatty(_fileno(stdout)) != 0;
    _setmode(_fileno(stdin), _O_BINARY);  // a data file on standard input keeps its bytes
    std::filesystem::path executable = argc > 0 ? std::filesystem::path(argv[0]) : std::filesystem::path();
    return cli::runTavrel(args, std::cout, std::cerr, terminal, executable, &std::cin);
}
#else
#include <unistd.h>

int main(int argc, char** argv) {
    // Has to come before any stream input or output to take dependable effect.
    std::ios::sync_with_stdio(false);
    // With argc 0 both ends are argv, giving an empty list instead of a range that starts past its
    // end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    bool terminal = isatty(STDOUT_FILENO) != 0;
    std::error_code error;
    // The link exists on Linux; where reading it fails, argv[0] serves instead.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argc > 0) executable = argv[0];
    return cli::runTavrel(args, std::cout, std::cerr, terminal, executable, &std::cin);
}
#endif
