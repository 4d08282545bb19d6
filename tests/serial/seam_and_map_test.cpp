// The seam's line format, the port map and the lock file's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/drives.h"
#include "platform/serial/port_lock.h"
#include "platform/serial/port_map.h"
#include "platform/serial/seam.h"
#include "platform/serial_port.h"
#include "tests/common/temp_dir.h"

namespace zel::platform::serial {
namespace {

namespace fs = std::filesystem;

// Formatting ends a line with a newline and writes only the signals its event carries; parsing
// takes a line without the newline and gives an empty optional when any token is wrong.
TEST(Seam, LinesReadBackAndMalformedOnesAreIgnored) {
  const SeamLine modem = InputLinesEvent(true, false, true, false);
  EXPECT_EQ(FormatSeamLine(modem), "DCD=1 DSR=0 CTS=1 RI=0\n");
  EXPECT_EQ(ParseSeamLine("DCD=1 DSR=0 CTS=1 RI=0"), modem);
  EXPECT_EQ(FormatSeamLine(OutputLinesEvent(false, true)), "DTR=0 RTS=1\n");
  EXPECT_EQ(FormatSeamLine(BreakEvent(true)), "BREAK=1\n");
  // Leading blanks and the carriage return are skipped. DCD isn't named, so it stays unset, which
  // differs from a reported 0.
  const std::optional<SeamLine> subset = ParseSeamLine("  CTS=0\r");
  ASSERT_TRUE(subset);
  EXPECT_EQ(subset->cts, false);
  EXPECT_FALSE(subset->dcd.has_value());
  for (const char* bad : {"", "   ", "DCD", "DCD=2", "DCD=1x", "dcd=1", "FOO=1", "DCD=1 junk"}) {
    EXPECT_FALSE(ParseSeamLine(bad)) << '"' << bad << '"';
  }
  // "DS" waits in the buffer until "R=1" completes it. Dropping the 300 characters must not cost
  // the CTS line behind them.
  SeamLineBuffer buffer;
  buffer.Feed("DCD=1\nDS");
  buffer.Feed("R=1\n" + std::string(300, 'x') + "\nCTS=1\n");
  EXPECT_EQ(buffer.TakeLines(), (std::vector<std::string>{"DCD=1", "DSR=1", "CTS=1"}))
      << "an overlong line is dropped whole";
}

TEST(PortMap, DefaultsTheMapFileAndTheDriveMapStaysAsItWas) {
  const zel::testing::TempDir temp("zel-portmap");
  const fs::path dir = temp.path();
  EXPECT_EQ(MapPort(dir, "COM1:").device, "/dev/ttyS0");
  EXPECT_EQ(MapPort(dir, "COM4:").device, "/dev/ttyS3");
  // Port names match in either case, and relative paths are taken from the map's directory. The
  // temporary stream closes at the semicolon, so MapPort reads a complete file.
  std::ofstream(dir / kPortMapFile) << "# ports\r\n\r\ncom2 = sim/tty  seam=sim/seam\r\n"
                                    << "COM1=/dev/ttyUSB0\n";
  EXPECT_EQ(MapPort(dir, "COM1:").device, "/dev/ttyUSB0");
  EXPECT_TRUE(MapPort(dir, "COM1:").seam.empty());
  EXPECT_EQ(MapPort(dir, "COM2:").device, dir / "sim/tty");
  EXPECT_EQ(MapPort(dir, "COM2:").seam, dir / "sim/seam");
  EXPECT_EQ(MapPort(dir, "COM3:").device, "/dev/ttyS2");
  // The whole map is checked whichever port is asked for: a bad COM5 entry stops a lookup of COM1.
  for (const char* bad : {"COM5=/dev/ttyS4\n", "COM1\n", "COM1=\n", "COM1=/dev/x seam=\n"}) {
    std::ofstream(dir / kPortMapFile) << "# fine\n" << bad;
    try {
      MapPort(dir, "COM1:");
      ADD_FAILURE() << bad;
    } catch (const SerialOpenError& e) {
      EXPECT_NE(std::string(e.what()).find("zelport.map line 2"), std::string::npos) << e.what();
    }
  }
  // The drive map refuses port lines as before.
  std::ofstream(dir / "zeldrive.map") << "COM1=/dev/ttyUSB0\n";
  try {
    Drives drives(dir);
    ADD_FAILURE() << "the drive map took a port";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kBadFileName);
  }

  // A lock name must be one path component, so /dev/ goes and the remaining slash becomes an
  // underscore.
  EXPECT_EQ(UucpLockName("/dev/ttyS0"), "LCK..ttyS0");
  EXPECT_EQ(UucpLockName("/dev/pts/7"), "LCK..pts_7");
}

}  // namespace
}  // namespace zel::platform::serial
