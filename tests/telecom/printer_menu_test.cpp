// The printer menu of comms writes "print." as the diagnostic workstation reads it.
#include "comms_fixture.h"
#include "foundation/printer_settings.h"

namespace zel::telecom::testing {
namespace {

using PrinterMenuTest = CommsTest;

TEST_F(PrinterMenuTest, ChangesASettingAndRewritesTheSharedFile) {
  // After "abc" is refused the item has to be chosen again, hence the second 2 before the pitch
  // 12. Two apostrophes for item 6 set it to empty.
  Keys({"f", "2", "<Enter>", "abc", "<Enter>", "2", "<Enter>", "12", "<Enter>", "6", "<Enter>",
        "''", "<Enter>"});
  const int before = Beeps();
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Beeps() - before, 1) << "a pitch that is no number";
  EXPECT_TRUE(Shows("ZEL/T: Printer Configuration Menu")) << Screen();
  EXPECT_EQ(Region(16, 3, 53), "13)  Issue automatic form feed after each report ? ");
  EXPECT_EQ(Region(18, 7, 37), "1)  Pinfeed    2)  Single-sheet");

  std::vector<std::string> expected =
      foundation::ReadPrinterSettingsAtStart(pc().machine().drives(), "print.zel");
  EXPECT_EQ(expected, comms->PrinterSettings);
  // Items count from 1 and the settings from 0, so item 2 is at index 1 and item 6 at index 5.
  EXPECT_EQ(expected[1], "12");
  EXPECT_EQ(expected[5], "");
  // The file is a single line ended by \r\n, compared whole so that a leftover of the former
  // contents would show.
  EXPECT_EQ(Get("print.zel"), foundation::PrinterSettingsLine(expected) + "\r\n");
}

}  // namespace
}  // namespace zel::telecom::testing
