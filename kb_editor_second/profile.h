#pragma once
// The second program of the knowledge-base editor, kbaux: what sets it apart inside the shared
// foundation.
#include "foundation/program_profile.h"

namespace zel::kb_editor_second {

const foundation::ProgramProfile& Profile();

}  // namespace zel::kb_editor_second
