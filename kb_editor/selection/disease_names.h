#pragma once
// Whether a disease of a given name is in the data base already (names compared as the
// name-order array orders them).
#include <string>

#include "kb_editor/kb_editor.h"

namespace zel::kb_editor {

// `statement` is where a file fault is reported from.
bool DiseaseNameTaken(KbEditor& ed, const std::string& name, int statement);

}  // namespace zel::kb_editor
