#pragma once
// The knowledge-base editor, kbmgr: what sets it apart inside the shared foundation.
#include "foundation/program_profile.h"

namespace zel::kb_editor {

const foundation::ProgramProfile& Profile();

}  // namespace zel::kb_editor
