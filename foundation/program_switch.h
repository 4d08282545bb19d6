#pragma once
// Handing control to another program of the family: starting it anew (nothing passed) or
// continuing in it with the shared state, and what a program does when it is entered.
#include <optional>
#include <string>

#include "foundation/console.h"
#include "foundation/shared_state.h"
#include "platform/program_start.h"

namespace zel::foundation {

// The file name a program starts `target` by: ProgramDrive + DataBaseName + name, or, in the
// launcher, DataBaseName + name in the current directory.
std::string StartName(const Console& console, ProgramId target);

// Ends this program and starts `target` with no shared state. Raises 53 when the program
// file is missing (the caller's error handling reports it).
void StartAnew(Console& console, ProgramId target);

// Ends this program and starts `target` with the shared state: the Console's parts are
// copied into `state` first. A writer passes on its data-base lock as `writerLock`.
void ContinueIn(Console& console, SharedState& state, ProgramId target,
                std::optional<int> writerLock = std::nullopt);

// The record a program was entered with: nothing when it was started anew or when the bytes
// are not a record (a crash's leftovers or foreign data never count as a hand-over).
std::optional<SharedState> ReceivedState(const std::optional<platform::Handover>& handover);

// kbaux and editr exist only as continuations: without a record they refuse with this
// message (FatalStartup) and end with a non-zero status, writing nothing.
SharedState RequireSharedState(const std::optional<platform::Handover>& handover,
                               const ProgramProfile& program);

// kbmgr: what to do on entry, decided after "spec" is read and before OwnProgramName is set.
enum class KbmgrEntry {
  kNormalStart,             // the start of a program started anew
  kContinueCreateComments,  // back from editr, EditMode "1"
  kContinueChangeComments,  // back from editr, EditMode "2"
  kCreateAttribute,         // from kbaux with "D"
  kDeleteAttribute,         // from kbaux with "H"
  kCreateDisease,           // from kbaux with "A"
  kChangeDisease,           // from kbaux with "B"
  kDeleteDisease,           // from kbaux with "C" (or EditMode MsgDeleting)
};
// `state` is the record received (nullptr when started anew); a record of another data
// base than "spec" names is not taken. Sets OwnProgramName to DataBaseName + "kbmgr" when
// the record is taken.
KbmgrEntry DecideKbmgrEntry(SharedState* state, const std::string& dataBaseName);

// kbaux: sets OwnProgramName; a menu key after "D" (E-R) is carried out at once, any other
// key shows the main menu. Returns the key to carry out, or nothing for the menu.
std::optional<char> DecideKbauxEntry(SharedState& state);

// comms: back from editr (ReturnFromEditor set, same data base) or a normal start.
enum class CommsEntry { kNormalStart, kReturnFromEditor };
CommsEntry DecideCommsEntry(SharedState* state, const std::string& dataBaseName);

// editr goes back only to kbmgr or comms of the same data base; nothing for any other
// CallerProgramName (the editor then refuses to start).
std::optional<ProgramId> EditrCaller(const SharedState& state);

}  // namespace zel::foundation
