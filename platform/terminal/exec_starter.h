#pragma once
// Starts another program by replacing this process (execv of the resolved file, no shell, no
// PATH search). The video memory and the shared state travel in the handover descriptor.
#include <functional>
#include <string>

#include "platform/program_start.h"

namespace zel::platform::terminal {

class ExecProgramStarter : public ProgramStarter {
 public:
  // Called just before execv with the handover: shows the screen and returns the terminal
  // settings the next program keeps. When execv fails `afterFailure` runs.
  using BeforeExec = std::function<std::string(const Handover&)>;
  explicit ExecProgramStarter(BeforeExec beforeExec, std::function<void()> afterFailure = {})
      : beforeExec_(std::move(beforeExec)), afterFailure_(std::move(afterFailure)) {}

  // Returns only by raising SystemError (53 missing, 75 not runnable, 57 otherwise).
  void Start(const Drives& drives, const std::string& pcName, const Handover& handover) override;

 private:
  BeforeExec beforeExec_;
  std::function<void()> afterFailure_;
};

}  // namespace zel::platform::terminal
