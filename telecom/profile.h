#pragma once
// The telecommunications program, comms: what sets it apart inside the shared foundation.
#include "foundation/program_profile.h"

namespace zel::telecom {

const foundation::ProgramProfile& Profile();

}  // namespace zel::telecom
