// The command-line tool is an executable, not a library: this test program compiles its
// sources (all but main.cpp) one file each. See README in this folder.
#include "cli/AnsiRenderer.cpp"
