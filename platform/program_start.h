#pragma once
// Starting another program of the family by its file name on a drive. The current program
// ends: the started one takes over the same terminal and video memory.
#include <optional>
#include <string>

#include "platform/drives.h"
#include "platform/serial_port.h"
#include "platform/video_memory.h"

namespace zel::platform {

// What travels to the started program besides its name: the video memory always (the screen
// belongs to the machine), the shared-state record when the program is continued in, and
// then also the open serial port.
struct Handover {
  VideoMemory video;
  std::optional<std::string> sharedState;  // the record's bytes, owned by the foundation
  // A writer continuing in another writer passes on its data-base lock: the descriptor stays
  // open across the start (only with the shared state; a start anew closes it first).
  std::optional<int> writerLock = std::nullopt;
  std::optional<PortHandover> port = std::nullopt;
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts `pcName` (e.g. "C:zelinfer"); raises 53 when the program file is missing.
  // The real starter replaces the current process and does not return; the test starter
  // records the call and throws ProgramStarted.
  virtual void Start(const Drives& drives, const std::string& pcName, const Handover& handover) = 0;
};

// What the started program found waiting for it (nothing when started by the user). The
// first call takes it; later calls find nothing.
std::optional<Handover> TakeHandover();

// The host path of a program file ("C:zelinfer"): like Drives::Resolve (drive directory,
// case-insensitive match, no paths in the name: 64), except that the file may be a symlink
// to an executable anywhere, as installed program files are.
std::filesystem::path ProgramFilePath(const Drives& drives, const std::string& pcName);

// The executable a program file stands for: the file itself (also through a symlink), or the
// absolute path named by a first line "#!zel <path>". Raises 53 when the program file or its
// target is missing, 75 when it cannot be run.
std::filesystem::path ResolveProgramFile(const Drives& drives, const std::string& pcName);

// Thrown by the recording starter of the headless machine to end the running program.
struct ProgramStarted {
  std::string pcName;
  std::optional<std::string> sharedState;
  bool portKept = false;                         // the serial port travelled with it
  std::optional<int> writerLock = std::nullopt;  // the data-base lock's descriptor passed on
};

}  // namespace zel::platform
