#pragma once
// The machine fixture with a configured data base laid out on request.
#include <string>

#include "tests/common/machine_fixture.h"

namespace zel::startup_test {

class StartupTest : public test_support::MachineTest {
 protected:
  StartupTest() : MachineTest("zel-startup") {}

  // A configured hard-disk data base "zel" (program and data on C:).
  void LayOutDataBase(const std::string& name = "zel") {
    Put("spec", name + "\r\n");
    Put("drives." + name, "C:,C:\r\n");
    Put("color." + name, " 7 , 0 \r\n");
    Put("class." + name, "Symptoms\r\n");
  }
};

}  // namespace zel::startup_test
