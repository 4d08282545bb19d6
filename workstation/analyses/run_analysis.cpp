#include "workstation/analyses/run_analysis.h"

#include "foundation/errors.h"
#include "foundation/screen.h"
#include "knowledge_base/data_base_lock.h"
#include "workstation/startup/entered_after_reload.h"
#include "workstation/startup/start_workstation.h"

namespace zel::workstation {

void RunUnderErrorHandler(Workstation& ws, int statement,
                          const std::function<void()>& computation) {
  foundation::DisplayPromptCentered(ws.console, "Working...Please standby.");
  ws.console.machine.Present();  // shown before the computation, not after it
  foundation::Guarded(ws.console, foundation::OrdinaryOperation(statement), [&] {
    // An editor applying a commit meanwhile is waited for: the ranking reads one state, the
    // one committed last.
    const knowledge_base::CommitReadLock reading(ws.Kb());
    ReloadWhenChanged(ws, reading);
    computation();
  });
  TellRemovedAttributes(ws);
}

}  // namespace zel::workstation
