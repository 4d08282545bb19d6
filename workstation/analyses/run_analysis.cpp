#include "workstation/analyses/run_analysis.h"

#include "foundation/errors.h"
#include "foundation/screen.h"

namespace zel::workstation {

void RunUnderErrorHandler(Workstation& ws, int statement,
                          const std::function<void()>& computation) {
  foundation::DisplayPromptCentered(ws.console, "Working...Please standby.");
  ws.console.machine.Present();  // shown before the computation, not after it
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(statement), computation);
}

}  // namespace zel::workstation
