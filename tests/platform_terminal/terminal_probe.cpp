// A tiny program on the real terminal for the end-to-end tests: draws a box and colours,
// shows every key it gets. q quits, x starts itself again with a shared state ("probe" in
// the working directory), e fails with an exception.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/program_start.h"
#include "platform/terminal/terminal_machine.h"

namespace {
using zel::platform::Machine;

int Probe(Machine& m) {
  std::ofstream("probe.pid") << ::getpid() << "\n";
  std::optional<zel::platform::Handover> handover = zel::platform::TakeHandover();
  if (handover && handover->sharedState) {
    m.video.Store(20, 2, "HANDOVER shared=" + *handover->sharedState, 0x07);
  } else {
    m.video.Clear(0x07);
    m.video.Store(1, 1, "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb", 0x07);
    m.video.Store(2, 1, "\xba PROBE \xba", 0x07);
    m.video.Store(3, 1, "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc", 0x07);
    m.video.Store(5, 2, "BLUE", 0x1E);
    m.video.Store(5, 8, "RED", 0x4F);
    m.video.Store(5, 13, "BLINK", 0x8A);
    m.video.Store(5, 20, "\x01\x07\x1b\x7f", 0x07);  // control bytes shown as glyphs
  }
  m.video.cursorRow = 24;
  m.video.cursorColumn = 1;
  for (int count = 1;; ++count) {
    const zel::platform::PcKey key = m.WaitKey();
    char line[80];
    std::snprintf(line, sizeof line, "KEY#%d code=%d scan=%d flags=%02X  ", count, key.code,
                  key.scan, m.KeyboardFlags());
    m.video.Store(10, 2, std::string(60, ' '), 0x07);
    m.video.Store(10, 2, line, 0x07);
    if (key.code >= 0x80) m.video.Store(10, 60, std::string(1, static_cast<char>(key.code)), 0x07);
    if (key.code == 'q') return 0;
    if (key.code == 'x') m.StartProgram("probe", std::string("hello"));
    if (key.code == 'e') throw std::runtime_error("probe failure");
  }
}
}  // namespace

int main() {
  return zel::platform::terminal::RunOnTerminal(Probe);
}
