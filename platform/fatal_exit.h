#pragma once
// What must happen however a program ends by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT and
// the crash signals SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): the patient files cleared, a
// serial port's settings put back, locks released, the terminal restored. A signal handler
// can reach no object, so this keeps the one process-wide table of such actions; every
// program registers its actions here instead of installing handlers of its own.
namespace zel::platform {

// Order of the actions: data first (nothing of a patient may outlive the program, ports and
// locks), the terminal last, so that its restore is the last thing written to the screen.
enum class FatalExitStage { kData = 0, kTerminal = 1 };

// Runs inside a signal handler: only async-signal-safe calls (open, write, close, ftruncate,
// tcsetattr, flock, ...), no allocation, no locks, no exceptions.
using FatalExitAction = void (*)(void* context);

// Registers an action; within a stage the latest registered runs first. With `alsoAtExit` it
// runs when the process leaves through exit() too. Returns a handle (never 0). The handlers
// are installed with the first registration. At most 16 actions at a time; one more is a
// programming error and aborts.
int RegisterFatalExitAction(FatalExitStage stage, FatalExitAction action, void* context,
                            bool alsoAtExit = false);
// Removes an action; an unknown or 0 handle is ignored.
void UnregisterFatalExitAction(int handle);

// Runs every registered action that has not run yet, in the order a fatal signal would; each
// action runs at most once per registration. For tests and for ends that are not signals.
void RunFatalExitActions();

}  // namespace zel::platform
