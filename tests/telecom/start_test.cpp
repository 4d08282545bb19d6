// The start of comms: the port opened from "com." and the modem initialized, or the
// parameters menu after the message when the port does not open.
#include <array>

#include "comms_fixture.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/failures.h"

namespace zel::telecom::testing {
namespace {

using StartTest = CommsTest;

TEST_F(StartTest, InitializesTheModemFromTheSettingsAndDiscardsItsAnswers) {
  struct Case {
    const char* what;
    std::array<std::string, 10> com;
    const char* sent;
  };
  const Case cases[] = {
      {"sample",
       {"COM1:", "1200", "N", "8", "1", ",RS,CS0,DS0,CD0", "ATE1V1Q0", "1", "1", "+"},
       "ATE1V1Q0\rATF1\r"},
      {"half duplex, no init", {"COM1:", "2400", "E", "7", "1", "", "", "2", "2", "+"}, "ATF\r"},
      {"blanks inside the init",
       {"COM1:", "300", "N", "8", "2", ",CS0", "AT E1 V1", "1", "1", ""},
       "AT E1 V1\rATF1\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewMachine(true);
    model.com = c.com;
    Line().Arrive(1, "OK\r\n");
    Line().Arrive(3, "OK\r\n");
    const double before = pc().clock.Monotonic();
    ASSERT_EQ(Start(), Ended::kKeysUsedUp);
    EXPECT_EQ(Line().sent, c.sent);
    EXPECT_GE(pc().clock.Monotonic() - before, 4.0);
    ASSERT_NE(pc().machine().port(), nullptr);
    EXPECT_EQ(pc().machine().port()->BytesWaiting(), 0u) << "the modem's answers are discarded";
    EXPECT_TRUE(Shows("ZEL/T: Main Menu")) << Screen();
    EXPECT_EQ(comms->CommSettings.modemInit, c.com[6]);
  }
}

TEST_F(StartTest, APortThatDoesNotOpenLeadsToTheParametersMenuAfterTheMessage) {
  struct Case {
    const char* what;
    bool withPort;
    const char* baud;
    const char* dataBits;
  };
  for (const Case& c :
       {Case{"no such device", false, "1200", "8"}, Case{"unknown rate", true, "1234", "8"},
        Case{"4 data bits", true, "1200", "4"}}) {
    SCOPED_TRACE(c.what);
    NewMachine(true);
    model.com = {"COM1:", c.baud, "N", c.dataBits, "1", "", "ATZ", "1", "1", "+"};
    ASSERT_EQ(Start(c.withPort), Ended::kKeysUsedUp);
    EXPECT_TRUE(Shows(kInvalidParameters)) << Screen();
    EXPECT_EQ(pc().machine().port(), nullptr);
    Keys({"<Enter>"});
    ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  }
}

}  // namespace
}  // namespace zel::telecom::testing
