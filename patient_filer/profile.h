#pragma once
// The patient filer: what sets it apart inside the shared foundation.
#include "foundation/program_profile.h"

namespace zel::chart {

const foundation::ProgramProfile& Profile();

}  // namespace zel::chart
