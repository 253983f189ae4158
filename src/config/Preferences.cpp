#include "config/Preferences.h"
