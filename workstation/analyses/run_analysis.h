#pragma once
// Running a computation of the engine under the error handler, with the standby prompt.
#include <functional>

#include "workstation/workstation.h"

namespace zel::workstation {

void RunUnderErrorHandler(Workstation& ws, int statement, const std::function<void()>& computation);

}  // namespace zel::workstation
