#include "viewer/DocumentViewStates.h"
