// Compiled here once the command exists (it is registered in cli/CommandList.h).
#if __has_include("cli/ExtractCommand.cpp")
#include "cli/ExtractCommand.cpp"
#endif
