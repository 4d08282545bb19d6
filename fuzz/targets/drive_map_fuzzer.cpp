// "zeldrive.map" as every program reads it when it starts: any mapping, then names resolved
// on every drive. A resolved name never leaves its drive's directory.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/drives.h"
#include "platform/system_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("drivemap");
  zel::fuzz::PutFile(dir / "zeldrive.map", zel::fuzz::Bytes(data, size));
  try {
    const zel::platform::Drives drives(dir);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const auto home = drives.DriveDirectory(letter).lexically_normal();
      for (const char* name : {"disease.zel", "x", "..", "a/../../b"}) {
        try {
          const auto path = drives.Resolve(std::string(1, letter) + ":" + name).lexically_normal();
          const auto relative = path.lexically_relative(home);
          if (relative.empty() || *relative.begin() == "..") std::abort();
        } catch (const zel::platform::SystemError&) {
        }
      }
    }
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}
