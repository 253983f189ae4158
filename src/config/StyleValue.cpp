#include "config/StyleValue.h"
