#pragma once
// Starts another program by replacing this process (execv of the resolved file, no shell, no
// PATH search). The video memory and the shared state travel in the handover descriptor.
#include <functional>
#include <string>
#include <vector>

#include "platform/program_start.h"

namespace zel::platform::terminal {

class ExecProgramStarter : public ProgramStarter {
 public:
  // Called just before execv with the handover: shows the screen and returns the terminal
  // settings the next program keeps. When execv fails `afterFailure` runs.
  using BeforeExec = std::function<std::string(const Handover&)>;
  // `notes` gives the messages the started program is to write to standard error when it ends.
  using Notes = std::function<std::vector<std::string>()>;
  explicit ExecProgramStarter(BeforeExec beforeExec, std::function<void()> afterFailure = {},
                              Notes notes = {})
      : beforeExec_(std::move(beforeExec)),
        afterFailure_(std::move(afterFailure)),
        notes_(std::move(notes)) {}

  // Returns only by raising SystemError (53 missing, 75 not runnable, 57 otherwise).
  void Start(const Drives& drives, const std::string& pcName, const Handover& handover) override;

 private:
  BeforeExec beforeExec_;
  std::function<void()> afterFailure_;
  Notes notes_;
};

}  // namespace zel::platform::terminal
