#include "platform/fatal_exit.h"

#include <signal.h>

#include <cstdlib>
#include <initializer_list>

namespace zel::platform {

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];
constexpr int kSlots = 16;

struct Slot {
  volatile sig_atomic_t used = 0;
  volatile sig_atomic_t ran = 0;
  FatalExitStage stage = FatalExitStage::kData;
  FatalExitAction action = nullptr;
  void* context = nullptr;
  bool alsoAtExit = false;
  int handle = 0;  // registration order: a later handle runs first within its stage
};

// Process-wide by necessity: see the header.
Slot slots[kSlots];
int lastHandle = 0;
bool installed = false;
// What each signal did before: a handler installed earlier (a sanitizer's, a fuzzer's that
// saves the input of a crash) still gets the signal once the actions have run.
struct sigaction previous[kSignalCount];

// Runs the actions not yet run, stage by stage, latest registration first. Async-signal-safe.
void RunActions(bool atExitOnly) {
  for (FatalExitStage stage : {FatalExitStage::kData, FatalExitStage::kTerminal}) {
    for (;;) {
      Slot* next = nullptr;
      for (Slot& slot : slots) {
        if (!slot.used || slot.ran || slot.stage != stage) continue;
        if (atExitOnly && !slot.alsoAtExit) continue;
        if (next == nullptr || slot.handle > next->handle) next = &slot;
      }
      if (next == nullptr) break;
      next->ran = 1;
      next->action(next->context);
    }
  }
}

void OnFatalSignal(int signalNumber) {
  RunActions(false);
  // The signal's earlier disposition back (the default unless somebody installed a handler
  // before us); raising again ends the process as the signal would have, or hands it to that
  // handler. A crash signal repeats anyway when its instruction runs again.
  for (int i = 0; i < kSignalCount; ++i)
    if (kFatalSignals[i] == signalNumber) ::sigaction(signalNumber, &previous[i], nullptr);
  ::raise(signalNumber);
}

void OnExit() {
  RunActions(true);
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kFatalSignals) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < kSignalCount; ++i) {
    ::sigaction(kFatalSignals[i], &action, &previous[i]);
    // An ignored signal (SIGINT of a program started in the background) still ends the
    // program once its actions have run: it cannot go on without them.
    if (previous[i].sa_handler == SIG_IGN && !(previous[i].sa_flags & SA_SIGINFO))
      previous[i].sa_handler = SIG_DFL;
  }
  std::atexit(OnExit);
  installed = true;
}

}  // namespace

int RegisterFatalExitAction(FatalExitStage stage, FatalExitAction action, void* context,
                            bool alsoAtExit) {
  if (!installed) InstallHandlers();
  for (Slot& slot : slots) {
    if (slot.used) continue;
    slot.ran = 0;
    slot.stage = stage;
    slot.action = action;
    slot.context = context;
    slot.alsoAtExit = alsoAtExit;
    slot.handle = ++lastHandle;
    slot.used = 1;  // last: a signal arriving meanwhile never sees half a slot
    return slot.handle;
  }
  std::abort();
}

void UnregisterFatalExitAction(int handle) {
  if (handle == 0) return;
  for (Slot& slot : slots) {
    if (slot.used && slot.handle == handle) slot.used = 0;
  }
}

void RunFatalExitActions() {
  RunActions(false);
}

}  // namespace zel::platform
