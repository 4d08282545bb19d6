#pragma once
// The diagnostic workstation: what sets it apart inside the shared foundation.
#include "foundation/program_profile.h"

namespace zel::workstation {

const foundation::ProgramProfile& Profile();

}  // namespace zel::workstation
