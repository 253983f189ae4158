// Compiled here once the command exists (it is registered in cli/CommandList.h).
#if __has_include("cli/FoldCommand.cpp")
#include "cli/FoldCommand.cpp"
#endif
