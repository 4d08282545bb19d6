/*
 * Builds the console with comms' own profile; BindKnowledgeBase needs the configuration read and
 * must run before Kb().
 */
#include "telecom/comms.h"

#include "telecom/profile.h"

namespace zel::telecom {

Comms::Comms(platform::Machine& machine) : console(machine, Profile()) {}

void Comms::BindKnowledgeBase() {
  const auto& config = console.config;
  kb_.emplace(console.machine.drives(), config.ProgramDrive, config.DataBaseDrive,
              config.DataBaseName);
}

}  // namespace zel::telecom
