#include "model/FileTypes.h"
