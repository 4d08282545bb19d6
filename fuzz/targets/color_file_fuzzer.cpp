// "color." as the programs and the knowledge-base tool read it: two colours 0-7 or damage.
#include <cstdlib>

#include "foundation/configuration.h"
#include "fuzz/fuzz_support.h"
#include "platform/system_error.h"
#include "tools/zelkb/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("color");
  static const zel::platform::Drives drives(dir);
  zel::fuzz::PutFile(dir / "color.zel", zel::fuzz::Bytes(data, size));
  try {
    const auto [foreground, background] = zel::foundation::ReadColorFile(drives, "color.zel");
    if (foreground < 0 || foreground > 7 || background < 0 || background > 7) std::abort();
  } catch (const zel::platform::SystemError&) {
  }
  try {
    int foreground = -1, background = -1;
    zel::zelkb::ReadColorFile(drives, "color.zel", foreground, background);
    if (foreground < 0 || foreground > 7 || background < 0 || background > 7) std::abort();
  } catch (const zel::platform::SystemError&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
