#pragma once
// Disease names for the lists, read from the disease name file under the error handler.
#include <string>

#include "workstation/workstation.h"

namespace zel::workstation {

// The name of disease d (record 1201 names the entry for all other diseases).
std::string DiseaseName(Workstation& ws, int disease);
// A disease of this data base: 1 ... DiseaseCount whose name record is neither empty nor "$".
bool DiseaseExists(Workstation& ws, int disease);

}  // namespace zel::workstation
