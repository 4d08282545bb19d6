#pragma once
// The launcher: what sets it apart inside the shared foundation.
#include "foundation/program_profile.h"

namespace zel::launcher {

const foundation::ProgramProfile& Profile();

}  // namespace zel::launcher
