#pragma once
// How the handover travels to the started program: an anonymous memory file (memfd) left
// open at a fixed descriptor across execv. Nothing is written to disk, so a handover can
// only reach the process that was started with it; a header with a magic word and the
// process id (which execv keeps) rejects any stray descriptor that happens to be open there.
// A serial port handed over travels as a second inherited descriptor (kPortDescriptor); its
// state is part of the record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_start.h"

namespace zel::platform::terminal {

constexpr int kHandoverDescriptor = 237;

struct HandoverRecord {
  Handover handover;
  std::string terminalState;  // the terminal session's settings to keep (terminal_session.h)
  // Messages for standard error once the terminal is given back (the spooler's refusals),
  // kept until a program of the family ends.
  std::vector<std::string> notes{};
};

std::string EncodeHandover(const Handover& handover, const std::string& terminalState,
                           uint32_t processId, const std::vector<std::string>& notes = {});
// Nothing for bytes that are not a handover addressed to `processId`.
std::optional<HandoverRecord> DecodeHandover(std::string_view bytes, uint32_t processId);

// Reads the handover this process was started with, leaving it in place.
std::optional<HandoverRecord> PeekHandover();
// Closes the handover descriptor (if it is ours).
void DiscardHandover();
// Puts `bytes` into a new memory file at the handover descriptor for the next execv;
// raises SystemError when it cannot.
void PlaceHandover(const std::string& bytes);

}  // namespace zel::platform::terminal
