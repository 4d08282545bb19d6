#include "knowledge_base/file_set/source_model.h"
