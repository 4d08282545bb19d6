#include "tools/zelkb/source_model.h"
