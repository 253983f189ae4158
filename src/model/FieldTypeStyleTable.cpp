#include "model/FieldTypeStyleTable.h"
