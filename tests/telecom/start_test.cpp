// The start of comms: the port opened from "com." and the modem initialized, or the
// parameters menu after the message when the port does not open.
#include <array>

#include "comms_fixture.h"
#include "foundation/shared_state.h"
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
  // The second case has an empty init: no lone \r is sent for it, and a duplex setting of 2 gives
  // "ATF" where 1 gives "ATF1".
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
    // Two answers arrive at different moments, 1 and 3, both inside the wait of at least 4 checked
    // below. An early discard would leave the second one in the port's buffer.
    Line().Arrive(1, "OK\r\n");
    Line().Arrive(3, "OK\r\n");
    const double before = pc().clock.Monotonic();
    ASSERT_EQ(Start(), Ended::kKeysUsedUp);
    EXPECT_EQ(Line().sent, c.sent);
    EXPECT_GE(pc().clock.Monotonic() - before, 4.0);
    ASSERT_NE(pc().machine().port(), nullptr);
    EXPECT_EQ(pc().machine().port()->BytesWaiting(), 0u) << "the modem's answers are discarded";
    EXPECT_TRUE(Shows("ZEL/T: Main Menu")) << Screen();
    // Index 6 of the model's settings is the modem init.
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
  // A missing device, an unknown rate and an impossible number of data bits are three different
  // causes, yet they lead to the same message and leave no port open.
  for (const Case& c :
       {Case{"no such device", false, "1200", "8"}, Case{"unknown rate", true, "1234", "8"},
        Case{"4 data bits", true, "1200", "4"}}) {
    SCOPED_TRACE(c.what);
    NewMachine(true);
    model.com = {"COM1:", c.baud, "N", c.dataBits, "1", "", "ATZ", "1", "1", "+"};
    ASSERT_EQ(Start(c.withPort), Ended::kKeysUsedUp);
    EXPECT_TRUE(Shows(kInvalidParameters)) << Screen();
    EXPECT_EQ(pc().machine().port(), nullptr);
    // One Enter answers the message, so the next case begins on a new machine with no keys left
    // over.
    Keys({"<Enter>"});
    ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  }
}

TEST_F(StartTest, ADamagedSettingsFileIsReportedAndTheMenuShowsWithoutAPort) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"empty file", "", "Error 100 in line"},
      {"foreign bytes", std::string(73, '\x01'), kInvalidParameters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewMachine(true);
    Line();
    // The steps of a start are taken one by one here, because the damaged file has to replace the
    // good one after the data base is written and before comms runs.
    WriteDataBase();
    Put("com.zel", c.bytes);
    NewComms();
    // No handover is passed, which makes this an ordinary start and not a return from another
    // program.
    EXPECT_EQ(Guard([&] { RunComms(*comms, std::nullopt); }), Ended::kKeysUsedUp);
    EXPECT_TRUE(Shows(c.shown)) << Screen();
    EXPECT_EQ(pc().machine().port(), nullptr);
    EXPECT_EQ(Get("com.zel"), c.bytes) << "nothing written";
  }
}

TEST_F(StartTest, BackFromTheEditorTheSettingsAreReadAgainButTheModemIsLeftAlone) {
  WriteDataBase();
  Line();
  // The state the editor would hand back: it names the data base and its drives, and
  // ReturnFromEditor marks the run as a way back. It travels in serialized form, as the handover
  // carries it.
  foundation::SharedState state;
  state.config.DataBaseName = "zel";
  state.config.ProgramDrive = state.config.DataBaseDrive = "C:";
  state.config.OwnProgramName = "zeleditr";
  state.handover.ReturnFromEditor = true;
  state.handover.EditorAborted = true;
  NewComms();
  platform::Handover handover;
  handover.sharedState = foundation::Serialize(state);
  EXPECT_EQ(Guard([&] { RunComms(*comms, handover); }), Ended::kKeysUsedUp);
  // Settings and names are compared with a fresh reading of the files, since a return must fill
  // them in just as a first start does.
  EXPECT_EQ(comms->CommSettings, knowledge_base::ReadCommSettings(comms->Kb()));
  EXPECT_EQ(comms->LogonNames, knowledge_base::ReadLogonNames(comms->Kb()));
  EXPECT_EQ(comms->PrinterSettings.size(), 13u);
  EXPECT_EQ(Line().sent, "") << "no initialization on the way back";
}

}  // namespace
}  // namespace zel::telecom::testing
