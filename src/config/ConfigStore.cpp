#include "config/ConfigStore.h"
