// "logonnam." as the log-on directory reads it: at most 15 names, none marking the end of
// the list, none holding the double blank it is cut at; written back, the names read back.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "knowledge_base/telecom_files.h"
#include "platform/system_error.h"

namespace kb = zel::knowledge_base;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("logonnam");
  static const zel::platform::Drives drives(dir);
  static const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  zel::fuzz::PutFile(dir / "logonnam.zel", zel::fuzz::Bytes(data, size));
  std::vector<std::string> names;
  try {
    names = kb::ReadLogonNames(base);
  } catch (const zel::platform::SystemError&) {
    return 0;
  }
  if (names.size() > kb::kLogonRecords) std::abort();
  for (const std::string& name : names) {
    if (name.size() > 30 || name.find("  ") != std::string::npos) std::abort();
    if (!name.empty() && name[0] == '-') std::abort();
  }
  kb::WriteLogonNames(base, names);
  if (kb::ReadLogonNames(base) != names) std::abort();
  return 0;
}
