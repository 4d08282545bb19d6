#pragma once
// Puts the terminal back when the process dies of a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT
// and the crash signals) or leaves through exit(). A signal handler can reach no object,
// so this keeps the one process-wide copy of what to restore; nothing else uses it.
#include <termios.h>

#include <string>

namespace zel::platform::terminal {

// Arms the guard: on a fatal signal write `restoreSequence` to `fd` and set `original`.
void ArmTerminalGuard(int fd, const termios& original, const std::string& restoreSequence);
// Disarms it (the terminal was restored the ordinary way, or is handed to the next program).
void DisarmTerminalGuard();

}  // namespace zel::platform::terminal
