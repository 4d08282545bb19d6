#pragma once
// The document editor, editr: what sets it apart inside the shared foundation.
#include "foundation/program_profile.h"

namespace zel::document_editor {

const foundation::ProgramProfile& Profile();

}  // namespace zel::document_editor
