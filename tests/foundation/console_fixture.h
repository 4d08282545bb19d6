#pragma once
// The machine fixture with a console of the data-base manager, configured for a data base
// "zel" on drive C: with the few message texts the foundation's routines show.
#include "foundation/console.h"
#include "foundation/screen.h"
#include "tests/common/machine_fixture.h"

namespace zel::foundation::testing {

class ConsoleTest : public test_support::MachineTest {
 protected:
  ConsoleTest()
      : MachineTest("zel-foundation"), headless(pc()), console(NewConsole(ProgramId::kKbmgr)) {
    console.config.DataBaseName = "zel";
    console.config.ProgramDrive = "C:";
    console.config.DataBaseDrive = "C:";
    console.config.ProgramDriveNumber = 3;
    console.config.DataBaseDriveNumber = 3;
    console.messages.set1[0] = "Choose:";
    console.messages.set1[8] = "<Esc>=BU";
    console.messages.set1[9] = "<Space>=More";
    console.messages.set2[7] = "<Space>=Next page   <Esc>=Leave help";
    console.failure.MainMenuReached = true;
    SetNormalColors(console);
  }

  // Uses drive B: as the data base diskette.
  void UseDisketteDataBaseDrive() {
    console.config.DataBaseDrive = "B:";
    console.config.DataBaseDriveNumber = 2;
    std::filesystem::create_directories(directory / "B");
  }

  const std::filesystem::path& directory = dir();
  platform::HeadlessMachine& headless;
  Console& console;
};

}  // namespace zel::foundation::testing
