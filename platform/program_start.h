#pragma once
// Starting another program of the family by its file name on a drive. The current program
// ends: the started one takes over the same terminal and video memory.
#include <optional>
#include <string>

#include "platform/drives.h"
#include "platform/video_memory.h"

namespace zel::platform {

// What travels to the started program besides its name: the video memory always (the screen
// belongs to the machine), the shared-state record when the program is continued in.
struct Handover {
  VideoMemory video;
  std::optional<std::string> sharedState;  // the record's bytes, owned by the foundation
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts `pcName` (e.g. "C:zelinfer"); raises 53 when the program file is missing.
  // The real starter replaces the current process and does not return; the test starter
  // records the call and throws ProgramStarted.
  virtual void Start(const Drives& drives, const std::string& pcName, const Handover& handover) = 0;
};

// What the started program found waiting for it (nothing when started by the user).
std::optional<Handover> TakeHandover();

// Thrown by the recording starter of the headless machine to end the running program.
struct ProgramStarted {
  std::string pcName;
  std::optional<std::string> sharedState;
};

}  // namespace zel::platform
