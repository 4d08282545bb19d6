// A process that set up a signal's disposition before its first fatal-exit action, then gets
// the signal: `handler` installs a SIGTERM handler of its own first (as a sanitizer or a
// fuzzer does), `ignored` starts with SIGINT ignored (as a program started in the background).
// It writes what ran to standard output.
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/fatal_exit.h"

namespace {

void Say(const char* text) {
  (void)!write(STDOUT_FILENO, text, std::strlen(text));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const bool handler = std::strcmp(argv[1], "handler") == 0;
  const int signalNumber = handler ? SIGTERM : SIGINT;
  if (handler) {
    ::signal(SIGTERM, [](int) {
      Say("earlier handler;");
      _exit(42);
    });
  } else {
    ::signal(SIGINT, SIG_IGN);
  }
  zel::platform::RegisterFatalExitAction(
      zel::platform::FatalExitStage::kData, [](void*) { Say("action;"); }, nullptr);
  ::raise(signalNumber);
  Say("went on;");
  return 0;
}
