/*
 * Builds the data base locations from the configuration, then opens the analyses' files from them.
 */
#include "workstation/workstation.h"

#include "workstation/profile.h"

namespace zel::workstation {

Workstation::Workstation(platform::Machine& machine) : console(machine, Profile()) {}

const std::string& Workstation::Text(int line) const {
  // Static, since callers receive a reference that must outlive this call.
  static const std::string kEmpty;
  if (line < 1 || line > static_cast<int>(data.WorkstationText.size())) return kEmpty;
  return data.WorkstationText[line - 1];
}

void Workstation::BindKnowledgeBase() {
  const auto& config = console.config;
  kb_.emplace(console.machine.drives(), config.ProgramDrive, config.DataBaseDrive,
              config.DataBaseName);
  ReopenKnowledgeFiles();
}

void Workstation::ReopenKnowledgeFiles() {
  // The new object is built before the old one is destroyed, so a throw keeps the earlier files;
  // references from Files() go stale on success.
  files_ = std::make_unique<engine::KnowledgeFiles>(*kb_, engine::LoadStepByStep{});
}

}  // namespace zel::workstation
