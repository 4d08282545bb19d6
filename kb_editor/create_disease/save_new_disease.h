#pragma once
// The save of a new disease, with the classifications and attributes created for it, as one
// change of the data base under the central failure handling.
#include <string>
#include <vector>

#include "kb_editor/kb_editor.h"
#include "knowledge_base/disease_creation.h"

namespace zel::kb_editor {

// Writes the disease and the pending items inside one edit; each refused reference's limit
// message is shown once the change is written. A failure leaves the files as they were; false
// when the save was given up at its message (nothing written).
bool SaveDisease(KbEditor& ed, const knowledge_base::NewDisease& disease);

// The limit messages of a completed change, one message box each.
void ShowLimitMessages(KbEditor& ed, const std::vector<std::string>& messages);

}  // namespace zel::kb_editor
