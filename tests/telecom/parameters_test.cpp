// The parameters menu: the checks of each setting, "com." written byte for byte with the port
// reopened on Enter, the values kept in memory only on Esc.
#include "comms_fixture.h"
#include "knowledge_base/telecom_files.h"
#include "telecom/failures.h"
#include "telecom/parameters/parameters_menu.h"

namespace zel::telecom::testing {
namespace {

using ParametersTest = CommsTest;

// Two commands, each ended by its own \r: the modem init of the settings, then the ATF1 that comms
// adds.
constexpr char kSampleInit[] = "ATE1V1Q0\rATF1\r";

TEST(ComRecord, FieldsLoseOnlyTheirTrailingBlanks) {
  // Fixed widths add up to the record's 73 bytes: port 5, rate 4, parity, data bits and stop bits
  // 1 each, line options 29, modem init 29, and three single characters, the last being the escape
  // code.
  const std::string record =
      "COM2:300 E71,CS0,DS0" + std::string(21, ' ') + "AT &C1 E0 " + std::string(19, ' ') + "21 ";
  ASSERT_EQ(record.size(), 73u);
  const knowledge_base::CommSettings settings = knowledge_base::DecodeCommSettings(record);
  EXPECT_EQ(settings.port, "COM2:");
  EXPECT_EQ(settings.baud, "300");
  EXPECT_EQ(settings.lineOptions, ",CS0,DS0");
  // The blanks inside the init survive; the 19 that fill up its field, and the one before them,
  // go.
  EXPECT_EQ(settings.modemInit, "AT &C1 E0");
  EXPECT_EQ(settings.escapeCode, "") << "a blank escape code is none";
  // Commas are put between rate, parity, data bits and stop bits, while the line options bring
  // their own leading comma.
  EXPECT_EQ(knowledge_base::PortDeviceText(settings), "COM2:300,E,7,1,CS0,DS0");
  EXPECT_EQ(knowledge_base::EncodeCommSettings(settings), record);
}

TEST_F(ParametersTest, EnterAtOnceRewritesTheRecordUnchangedAndReopensThePort) {
  Keys({"e"});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  const std::string before = Get("com.zel");
  ASSERT_EQ(before.size(), 73u);
  EXPECT_TRUE(Shows("ZEL/T: Communications' Parameters Reconfiguration Menu")) << Screen();
  EXPECT_EQ(Region(7, 10, 39), "1)  Communications port: COM1:");
  EXPECT_EQ(Region(12, 35, 49), ",RS,CS0,DS0,CD0");
  EXPECT_EQ(Region(9, 51, 67),
            "\xB3\xDF\xB3\xDF\xB3\xDC\xB3\xDC\xB3\xDC\xB3\xDF\xB3\xDF\xB3\xDC\xB3");
  EXPECT_TRUE(pc().machine().KeyboardFlags() & 0x40) << "Caps Lock on";
  Keys({"<Enter>"});
  ASSERT_EQ(Run(CommsScreen::kParameters), Ended::kKeysUsedUp);
  EXPECT_EQ(Get("com.zel"), before);
  // The init went out twice: once when comms started and once when Enter reopened the port.
  EXPECT_EQ(Line().sent, std::string(kSampleInit) + kSampleInit);
  EXPECT_TRUE(Shows("ZEL/T: Main Menu"));
}

TEST_F(ParametersTest, RefusedValuesBeepAndAreAskedAgain) {
  struct Case {
    int item;
    const char* refused;
    const char* accepted;
  };
  // Partial values such as "96" and small letters such as "e" are refused, while an empty answer
  // is accepted for item 5.
  const Case cases[] = {{2, "1234", "2400"}, {2, "96", "9600"}, {3, "X", "E"}, {3, "e", "S"},
                        {4, "9", "4"},       {4, "3", "7"},     {5, "3", "2"}, {5, "0", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + c.refused);
    EXPECT_FALSE(IsAcceptableParameter(c.item, c.refused));
    EXPECT_TRUE(IsAcceptableParameter(c.item, c.accepted));
  }
  Keys({"e", "2", "<Enter>", "1234", "<Enter>", "<Space>", "1800", "<Enter>", "4", "<Enter>", "9",
        "<Enter>", "<Enter>", "<Esc>"});
  const int before = Beeps();
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_EQ(Beeps() - before, 3);
  EXPECT_EQ(comms->CommSettings.baud, "1800");
  // After 9 is refused, the Enter on the empty field is accepted and leaves the data bits blank.
  EXPECT_EQ(comms->CommSettings.dataBits, "");
}

TEST_F(ParametersTest, EnterWritesEveryFieldPaddedAndEscKeepsTheValuesInMemoryOnly) {
  Line();
  // The second half of the test moves to COM2:, so that line is attached beforehand with its
  // signals raised.
  pc().serial.Attach("COM2:").ChangeLines(0, {.dsr = true, .cts = true});
  // The init typed in small letters is kept in capitals, and item 10, the escape code, is emptied.
  // Esc then leaves the menu without writing.
  Keys({"e", "7", "<Enter>", "at&f e0", "<Enter>", "10", "<Enter>", "<Enter>", "<Esc>"});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  const std::string unchanged = Get("com.zel");
  EXPECT_EQ(comms->CommSettings.modemInit, "AT&F E0");
  EXPECT_EQ(comms->CommSettings.escapeCode, "");
  EXPECT_TRUE(Shows("ZEL/T: Main Menu"));

  // Just the port is typed here; the init and the empty escape code come from memory, where Esc
  // left them, and Enter now writes all of them.
  Keys({"e", "1", "<Enter>", "COM2:", "<Enter>", "<Enter>"});
  ASSERT_EQ(Run(CommsScreen::kMainMenu), Ended::kKeysUsedUp);
  // The padding fills both long fields to 29: 15 + 14 for the line options, 7 + 22 for the init.
  // The final blank is the empty escape code.
  const std::string expected = "COM2:1200N81" + std::string(",RS,CS0,DS0,CD0") +
                               std::string(14, ' ') + "AT&F E0" + std::string(22, ' ') + "11 ";
  EXPECT_EQ(Get("com.zel"), expected);
  EXPECT_NE(Get("com.zel"), unchanged);
  EXPECT_EQ(comms->LineControlPort, 0x2FB);
  EXPECT_EQ(pc().serial.Line("COM2:")->sent, "AT&F E0\rATF1\r");
  EXPECT_EQ(knowledge_base::DecodeCommSettings(expected), comms->CommSettings);
}

TEST_F(ParametersTest, APortThatDoesNotOpenShowsTheMessageAndTheMenuAgain) {
  // The last Enter answers the message about the port, after which the menu is shown again.
  Keys({"e", "1", "<Enter>", "COM3:", "<Enter>", "<Enter>", "<Enter>"});
  ASSERT_EQ(Start(), Ended::kKeysUsedUp);
  EXPECT_TRUE(Shows("Communications' Parameters Reconfiguration Menu")) << Screen();
  EXPECT_EQ(comms->LineControlPort, 0x2FB);
  // The record is written before the port is opened, so the file names COM3: although opening
  // failed.
  EXPECT_EQ(Get("com.zel").substr(0, 5), "COM3:");
  EXPECT_EQ(pc().machine().port(), nullptr);
}

}  // namespace
}  // namespace zel::telecom::testing
