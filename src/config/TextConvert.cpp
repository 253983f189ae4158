#include "config/TextConvert.h"
