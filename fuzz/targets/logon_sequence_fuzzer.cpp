// A recorded log-on sequence ("logon" + n + ".") as a replay reads it, against a remote that
// sends the input's own bytes as prompts (the first input byte is the escape code): the replay
// sends no more parts than the text before the end character holds and no more bytes than
// it (an escape part: its three escape characters), and while not done it never asks to be
// looked at again in the past.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "knowledge_base/telecom_files.h"
#include "platform/system_error.h"
#include "telecom/command_mode/logon_sequence.h"

namespace kb = zel::knowledge_base;
namespace telecom = zel::telecom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("logon");
  static const zel::platform::Drives drives(dir);
  static const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  if (size == 0) return 0;
  const char escape = static_cast<char>(data[0]);
  zel::fuzz::PutFile(dir / "logon1.zel", zel::fuzz::Bytes(data + 1, size - 1));
  std::string sequence;
  try {
    sequence = kb::ReadLogonSequence(base, 1);
  } catch (const zel::platform::SystemError&) {
    return 0;
  }
  const std::string stored = sequence.substr(0, sequence.find(telecom::kSequenceEnd));
  telecom::LogonReplay replay(sequence, escape);
  double now = 0;
  size_t sent = 0, steps = 0;
  // Every byte of the stored text in turn as what arrived last, so every prompt comes.
  for (size_t round = 0; round < 4 * stored.size() + 8 && !replay.Done(); ++round) {
    const std::string arrived(1, stored.empty() ? '\r' : stored[round % stored.size()]);
    replay.Received(arrived, "");
    now += 0.5;
    const std::optional<telecom::ReplayStep> step = replay.Next(now);
    if (replay.DueAt() < now - 1e-9 && !replay.Done()) std::abort();
    if (!step) continue;
    ++steps;
    sent += step->text.size();
    if (step->kind == telecom::ReplayStep::Kind::kEscape && step->text.size() > 3) std::abort();
  }
  // An escape step sends three escape characters for the three the file holds.
  if (steps > stored.size() + 1 || sent > stored.size() + 3 * steps) std::abort();
  return 0;
}
