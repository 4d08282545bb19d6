// "com." as comms reads it at start: the ten port settings, then the device text the port is
// opened from. What decodes encodes back to a record that decodes to the same settings.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "knowledge_base/telecom_files.h"
#include "platform/serial_port.h"
#include "platform/system_error.h"

namespace kb = zel::knowledge_base;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("com");
  static const zel::platform::Drives drives(dir);
  static const kb::KnowledgeBase base(drives, "C:", "C:", "zel");
  zel::fuzz::PutFile(dir / "com.zel", zel::fuzz::Bytes(data, size));
  kb::CommSettings settings;
  try {
    settings = kb::ReadCommSettings(base);
  } catch (const zel::platform::SystemError&) {
    return 0;
  }
  const std::string record = kb::EncodeCommSettings(settings);
  if (record.size() != 73) std::abort();
  if (!(kb::DecodeCommSettings(record) == settings)) std::abort();
  try {
    (void)zel::platform::ParseLineParameters(kb::PortDeviceText(settings));
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}
