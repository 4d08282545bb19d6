/*
 * Passes control between programs and works out, on the receiving side, why a program was entered.
 * A sender captures its console into the shared state and serializes it; the receiver deserializes
 * it and reads OwnProgramName, the hand-over items and the last key. The Decide functions use up
 * what they read by overwriting those fields, so each is to be asked once per entry, before
 * anything else changes them.
 */
#include "foundation/program_switch.h"

#include <cctype>

#include "foundation/configuration.h"

namespace zel::foundation {

std::string StartName(const Console& console, ProgramId target) {
  if (console.profile->startsFromWorkingDirectory) {
    return ProgramBaseName(console.config.DataBaseName, target);
  }
  return ProgramFileName(console.config, target);
}

void StartAnew(Console& console, ProgramId target) {
  console.machine.StartProgram(StartName(console, target), std::nullopt);
}

void ContinueIn(Console& console, SharedState& state, ProgramId target,
                std::optional<int> writerLock) {
  // Has to come before Serialize, or the bytes would carry the console's parts as an earlier
  // capture left them.
  CaptureConsole(console, state);
  console.machine.StartProgram(StartName(console, target), Serialize(state), writerLock);
}

std::optional<SharedState> ReceivedState(const std::optional<platform::Handover>& handover) {
  if (!handover || !handover->sharedState) return std::nullopt;
  return Deserialize(*handover->sharedState);
}

SharedState RequireSharedState(const std::optional<platform::Handover>& handover,
                               const ProgramProfile& program) {
  auto state = ReceivedState(handover);
  if (!state) {
    throw FatalStartup{program.name + " is entered from " + program.enteredFrom +
                       " only; please start the system with its launcher."};
  }
  return *state;
}

KbmgrEntry DecideKbmgrEntry(SharedState* state, const std::string& dataBaseName) {
  if (state == nullptr || state->config.DataBaseName != dataBaseName) {
    return KbmgrEntry::kNormalStart;
  }
  HandoverItems& handover = state->handover;
  if (handover.ReturnFromEditor && (handover.EditMode == "1" || handover.EditMode == "2")) {
    // Read before EditMode is cleared, since the return value still depends on it. Clearing both
    // items keeps a later look at this state from taking it for another return from the editor.
    const bool creating = handover.EditMode == "1";
    handover.ReturnFromEditor = false;
    handover.EditMode.clear();
    state->config.OwnProgramName = dataBaseName + "kbmgr";
    return creating ? KbmgrEntry::kContinueCreateComments : KbmgrEntry::kContinueChangeComments;
  }
  // The name still tells who handed over; it is replaced only after this test.
  if (state->config.OwnProgramName != dataBaseName + "kbaux") return KbmgrEntry::kNormalStart;
  state->config.OwnProgramName = dataBaseName + "kbmgr";
  switch (std::toupper(state->key.KeyCode)) {
    case 'A':
      return KbmgrEntry::kCreateDisease;
    case 'B':
      return KbmgrEntry::kChangeDisease;
    case 'C':
      return KbmgrEntry::kDeleteDisease;
    case 'D':
      return KbmgrEntry::kCreateAttribute;
    case 'H':
      return KbmgrEntry::kDeleteAttribute;
    default:
      // Two empty strings would compare equal, so the second test keeps an empty EditMode from
      // choosing deletion; it leads to kChangeDisease.
      return handover.EditMode == state->messages.set1[4] && !handover.EditMode.empty()
                 ? KbmgrEntry::kDeleteDisease
                 : KbmgrEntry::kChangeDisease;
  }
}

std::optional<char> DecideKbauxEntry(SharedState& state) {
  state.config.OwnProgramName = state.config.DataBaseName + "kbaux";
  const int key = std::toupper(state.key.KeyCode);
  // Lower case counts as well: "h" gives 'H', while "d" becomes 'D' and falls to the menu.
  if (key > 'D' && key <= 'R') return static_cast<char>(key);
  return std::nullopt;
}

CommsEntry DecideCommsEntry(SharedState* state, const std::string& dataBaseName) {
  // The null test comes first because the other two read through the pointer.
  if (state == nullptr || state->config.DataBaseName != dataBaseName ||
      !state->handover.ReturnFromEditor) {
    return CommsEntry::kNormalStart;
  }
  state->handover.ReturnFromEditor = false;
  state->handover.EditMode.clear();
  state->config.OwnProgramName = dataBaseName + "comms";
  return CommsEntry::kReturnFromEditor;
}

std::optional<ProgramId> EditrCaller(const SharedState& state) {
  const std::string& name = state.config.DataBaseName;
  // The answer rests on OwnProgramName still holding the caller's name, so ask before that field
  // is set anew.
  if (!IsValidDataBaseName(name)) return std::nullopt;
  if (state.config.OwnProgramName == name + "kbmgr") return ProgramId::kKbmgr;
  if (state.config.OwnProgramName == name + "comms") return ProgramId::kComms;
  return std::nullopt;
}

}  // namespace zel::foundation
