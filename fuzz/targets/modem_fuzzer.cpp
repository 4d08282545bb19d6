// The modem simulator's two readers, chosen by the first byte: 0 a script (any text), 1 the
// bytes a program sends it, as commands and online data, with pauses between them (each
// chunk: a pause byte in 1/50 s, a length byte, the bytes; one in eight a DTR drop or a
// break). Time moves forward only, the output stays bounded and every event falls due.
#include <cstdlib>
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "tools/modemsim/modem.h"
#include "tools/modemsim/script.h"

namespace {

namespace modemsim = zel::modemsim;

void ScriptText(std::string_view text) {
  try {
    modemsim::ParseScript(std::string(text));
  } catch (const std::runtime_error&) {
  }
}

void ProgramBytes(std::string_view bytes) {
  // Every answer the dial can give, a short remote with each kind of step.
  static const modemsim::Script script = modemsim::ParseScript(
      "number 1 connect 2400\nnumber 2 busy\nnumber 3 no-answer\nnumber 4 no-dialtone\n"
      "number 5 no-carrier\ndefault connect 1200\ndial-delay 0.5\n"
      "send \"Login: \"\nexpect \"guest\\r\" 2\necho on\nflow honour\n"
      "stream random 300 2400 seed 3\nwait 0.2\ndrop\n");
  modemsim::Modem modem(script);
  double now = 0;
  size_t output = 0;
  for (size_t at = 0; at + 2 <= bytes.size();) {
    const auto pause = static_cast<unsigned char>(bytes[at]);
    const size_t length =
        std::min<size_t>(static_cast<unsigned char>(bytes[at + 1]) % 64, bytes.size() - at - 2);
    const std::string_view chunk = bytes.substr(at + 2, length);
    at += 2 + length;
    now += pause / 50.0;
    modem.Advance(now);
    if (pause % 8 == 7) {
      modem.SetProgramLines(false, std::nullopt, now);
      modem.SetProgramLines(true, std::nullopt, now + 0.01);
    } else if (pause % 8 == 6) {
      modem.Break(true, now);
      modem.Break(false, now + 0.1);
    } else {
      modem.FromProgram(chunk, now);
    }
    output += modem.TakeOutput(now, 4096).size();
    modem.TakeLog();
  }
  // What is left falls due in a bounded number of steps, never earlier than now.
  for (int step = 0; step < 1000; ++step) {
    const auto next = modem.NextEvent();
    if (!next) break;
    if (*next < now - 1e-9 && !modem.OutputPending()) std::abort();
    now = std::max(now, *next) + 0.02;
    modem.Advance(now);
    output += modem.TakeOutput(now, 4096).size();
    modem.TakeLog();
  }
  if (output > bytes.size() * 64 + 100000) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest = zel::fuzz::Bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    ScriptText(rest);
  } else {
    ProgramBytes(rest);
  }
  return 0;
}
