#pragma once
// The save of a new disease (and of the classifications and attributes created with it) as
// one change of the data base, under the central failure handling.
#include <functional>
#include <string>
#include <vector>

#include "kb_editor/kb_editor.h"
#include "knowledge_base/disease_creation.h"

namespace zel::kb_editor {

// Writes the disease inside one Edit; each refused reference's limit message is shown once
// the change is written. A failure leaves the files as they were; after the user's answer the
// save is tried again or given up for the main menu (ReturnToMainMenu).
void SaveDisease(KbEditor& ed, const knowledge_base::NewDisease& disease,
                 const knowledge_base::PendingItems& pending);

// What a change's body reports: the messages to show once it is over, and whether it is to be
// written (a refused change is abandoned and leaves every file as it was).
struct ChangeOutcome {
  ChangeOutcome(std::vector<std::string> shown = {}, bool write = true)
      : messages(std::move(shown)), commit(write) {}
  std::vector<std::string> messages;
  bool commit = true;
};

// Runs `body` as one change of the data base: an Edit around it, the counts and lists
// following a rollback, the counts taken over once committed. The messages are shown after.
void RunChange(KbEditor& ed, int statement,
               const std::function<ChangeOutcome(knowledge_base::Counts&)>& body);

}  // namespace zel::kb_editor
