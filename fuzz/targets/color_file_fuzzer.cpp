// "color." as the programs and the knowledge-base tool read it (one reader): two colours 0-7
// or damage.
#include <cstdlib>

#include "foundation/configuration.h"
#include "fuzz/fuzz_support.h"
#include "platform/system_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("color");
  static const zel::platform::Drives drives(dir);
  zel::fuzz::PutFile(dir / "color.zel", zel::fuzz::Bytes(data, size));
  try {
    const auto [foreground, background] = zel::foundation::ReadColorFile(drives, "color.zel");
    if (foreground < 0 || foreground > 7 || background < 0 || background > 7) std::abort();
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}
