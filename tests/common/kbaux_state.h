#pragma once
// The shared state kbaux hands on when it continues in kbmgr: the data base "zel" with
// programs and data on drive C:, and the data base's message texts. Callers add the key and
// what is handed over.
#include "foundation/shared_state.h"
#include "knowledge_base/message_files.h"
#include "platform/drives.h"

namespace zel::test_support {

inline foundation::SharedState KbauxLeavingState(const platform::Drives& drives) {
  foundation::SharedState state;
  state.config.DataBaseName = "zel";
  state.config.ProgramDrive = state.config.DataBaseDrive = "C:";
  state.config.ProgramDriveNumber = state.config.DataBaseDriveNumber = 3;
  state.config.OwnProgramName = "zelkbaux";
  const auto texts =
      knowledge_base::ReadMessageTexts(knowledge_base::KnowledgeBase(drives, "C:", "C:", "zel"));
  state.messages.set1 = texts.set1;
  state.messages.set2 = texts.set2;
  return state;
}

}  // namespace zel::test_support
