#include "model/FieldTypes.h"
