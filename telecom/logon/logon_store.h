#pragma once
// Storing and reading the log-on sequences of comms: the names in "logonnam." and sequence
// n in "logon" + n + ".". Both hold passwords: owner-only, and rewritten whole through a
// temporary file, so a failed write leaves the old sequence.
#include <string>

#include "telecom/comms.h"

namespace zel::telecom {

// Stores `recorded` (ended by character 26) as sequence `sequence` (1-15) under `name`, or
// as a new sequence after the last one when `sequence` is 0; comms.LogonNames follows.
// Returns the sequence's number.
int StoreLogonSequence(Comms& comms, int sequence, const std::string& name,
                       const std::string& recorded);

// The recorded text of sequence n, up to and with its character 26.
std::string ReadLogonSequence(Comms& comms, int sequence);

// The sequence limit: with 15 stored, a new recording is refused.
inline constexpr int kLogonLimit = 15;

}  // namespace zel::telecom
