#include "telecom/logon/logon_store.h"

#include "platform/system_error.h"

namespace zel::telecom {

int StoreLogonSequence(Comms& comms, int sequence, const std::string& name,
                       const std::string& recorded) {
  (void)recorded;
  if (sequence == 0) sequence = static_cast<int>(comms.LogonNames.size()) + 1;
  if (sequence > static_cast<int>(comms.LogonNames.size())) comms.LogonNames.resize(sequence);
  comms.LogonNames[static_cast<size_t>(sequence - 1)] = name;
  return sequence;
}

std::string ReadLogonSequence(Comms& comms, int sequence) {
  (void)comms;
  (void)sequence;
  return std::string(1, '\x1a');
}

}  // namespace zel::telecom
