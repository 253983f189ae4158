// Editor is header-only; this file keeps the portable core from being an empty library.
#include "shell/Editor.h"
