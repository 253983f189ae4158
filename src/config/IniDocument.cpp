#include "config/IniDocument.h"
