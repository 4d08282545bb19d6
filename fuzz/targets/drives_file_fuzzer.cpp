// "drives." as the programs read it at start: a pair of drive texts or nothing.
#include <cstdlib>

#include "foundation/configuration.h"
#include "fuzz/fuzz_support.h"
#include "platform/system_error.h"

namespace zf = zel::foundation;

// The directory and its drives are static, so they are made once per process, while the file is
// written anew for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = zel::fuzz::EmptyDirectory("drives");
  static const zel::platform::Drives drives(dir);
  zel::fuzz::PutFile(dir / "drives.zel", zel::fuzz::Bytes(data, size));
  try {
    const auto pair = zf::ReadDrivesFile(drives, "drives.zel");
    // An empty result is accepted as an ordinary outcome and ends the input.
    if (pair) {
      zf::Configuration config;
      config.ProgramDrive = pair->programDrive;
      config.DataBaseDrive = pair->dataBaseDrive;
      zf::ComputeDriveNumbers(config);
      // ComputeDriveNumbers above runs on whatever pair was read, but a data file name is built
      // just when IsDriveText accepts both texts.
      if (zf::IsDriveText(pair->programDrive) && zf::IsDriveText(pair->dataBaseDrive))
        (void)zf::DataFileName(config.DataBaseDrive, "disease.", "zel");
    }
  } catch (const zel::platform::SystemError&) {
  }
  return 0;
}
