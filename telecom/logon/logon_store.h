#pragma once
// Storing and reading the log-on sequences of comms: the names in "logonnam." and sequence
// n in "logon" + n + ".". Both hold passwords: owner-only, and rewritten whole through a
// temporary file, so a failed write leaves the old sequence as it was.
#include <string>

#include "telecom/comms.h"

namespace zel::telecom {

// The sequence limit: with 15 stored, a new recording is refused.
inline constexpr int kLogonLimit = 15;

// A name the log-on directory can hold: not beginning with "-" (which ends the list).
bool IsAcceptableLogonName(const std::string& name);

// Stores `recorded` (ended by character 26) as sequence `sequence` (1 to LogonCount) under
// `name`, or as a new sequence after the last one when `sequence` is 0 (there must be fewer
// than 15); comms.LogonNames follows. The name is cut at its first double blank, as the
// directory reads it back. Failures go to the handler of comms; returns the sequence's
// number, or 0 when the write was given up (nothing changed then).
int StoreLogonSequence(Comms& comms, int sequence, const std::string& name,
                       const std::string& recorded);

// The recorded text of sequence n, up to and with its character 26 (the handler of comms
// reports a missing or unreadable file; nothing when given up).
std::optional<std::string> ReadLogonSequence(Comms& comms, int sequence);

// The sequence as the directory previews it: the characters the user typed as "*", the
// prompt characters (the first of each part) as they came; control characters stay, for
// the screen to mark.
std::string MaskedLogon(const std::string& recorded);

}  // namespace zel::telecom
