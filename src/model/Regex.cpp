#include "model/Regex.h"
