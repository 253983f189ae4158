#include "config/IniEngine.h"
