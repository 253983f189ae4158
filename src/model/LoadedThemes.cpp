#include "model/LoadedThemes.h"
