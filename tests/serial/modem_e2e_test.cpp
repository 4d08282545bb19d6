// The serial port against the modem simulator program on a pseudo-terminal: a call with
// its lines through the seam, the break and DTR in the simulator's log, and a modem that
// vanishes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/serial/linux_serial_ports.h"
#include "tests/common/temp_dir.h"
#include "tests/serial/sim_process.h"

namespace zel::platform::serial {
namespace {

namespace fs = std::filesystem;
using zel::testing::SimulatorProcess;

// These tests run in real time against another process, so they poll with a limit instead of
// checking at fixed moments.
class ModemCall : public ::testing::Test {
 protected:
  // The lock directory has to exist before a port is opened, or no lock file could be written
  // there.
  void SetUp() override { fs::create_directories(dir_ / "locks"); }

  // Reads until `text` has come (two seconds at most); everything read.
  static std::string ReadUntil(SerialPort& port, const std::string& text) {
    std::string got;
    // 400 rounds of 5 ms make the two seconds. On running out it returns what came, and the
    // caller's own search then fails.
    for (int i = 0; i < 400 && got.find(text) == std::string::npos; ++i) {
      // Sleeps just when nothing is waiting, so a steady stream is read without pauses.
      if (port.BytesWaiting() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      got += port.Receive(4096);
    }
    return got;
  }
  static bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks once more, because the condition may have come true during the last sleep.
    return done();
  }

  zel::testing::TempDir temp_{"zel-serial"};
  const fs::path dir_ = temp_.path();
};

TEST_F(ModemCall, DialLogOnBreakAndHangUpByDtr) {
  // The simulator is the far end of the line and has to run before the port is opened.
  SimulatorProcess sim(dir_,
                       "number 5551234 connect 2400\n"
                       "dial-delay 0.2\n"
                       "send \"Welcome\\r\\nLogin: \"\n"
                       "expect \"guest\\r\"\n"
                       "send \"Hello, guest\\r\\n\"\n");
  LinuxSerialPorts ports(dir_, dir_ / "locks");
  // Sends may wait up to a second each for CTS and DSR. Carrier is not waited for, because the
  // dial command has to go out before there is any.
  auto port = ports.Open(ParseLineParameters("COM1:9600,N,8,1,CS1000,DS1000,CD0"));
  ASSERT_TRUE(Eventually([&] { return port->Lines().dsr; })) << "DSR through the seam";
  EXPECT_FALSE(port->CarrierDetect());
  // Turns the command echo off, so that later replies are not mixed with what was typed.
  port->Send("ATE0\r");
  EXPECT_NE(ReadUntil(*port, "OK\r\n").find("\r\nOK\r\n"), std::string::npos);
  port->Send("ATDT5551234\r");
  EXPECT_NE(ReadUntil(*port, "Login: ").find("\r\nCONNECT 2400\r\nWelcome\r\nLogin: "),
            std::string::npos);
  EXPECT_TRUE(Eventually([&] { return port->CarrierDetect(); }));
  port->Send("guest\r");
  EXPECT_NE(ReadUntil(*port, "guest\r\n").find("Hello, guest"), std::string::npos);
  port->SendBreak();
  // Dropping DTR makes the modem hang up, which brings the NO CARRIER read next.
  port->SetDtr(false);
  EXPECT_NE(ReadUntil(*port, "NO CARRIER").find("NO CARRIER"), std::string::npos);
  EXPECT_TRUE(Eventually([&] { return !port->CarrierDetect(); }));
  port->Close();
  // The log is read after the port is closed and the simulator has stopped, so nothing can be
  // added to it any more.
  sim.Stop();
  const std::string log = sim.Log();
  // Each entry must be present somewhere; their order is not checked here.
  for (const char* entry :
       {"rx \"ATE0\\r\"", "result \"OK\"", "rx \"ATDT5551234\\r\"", "carrier 1", "rx \"guest\\r\"",
        "break 1", "break 0", "DTR=0 RTS=1", "carrier 0", "result \"NO CARRIER\""}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
  }
}

TEST_F(ModemCall, AModemThatVanishesIs68) {
  SimulatorProcess sim(dir_,
                       "default connect 1200\n"
                       "dial-delay 0.1\n"
                       "send \"bye\\r\\n\"\n"
                       "wait 0.3\n"
                       "vanish\n");
  LinuxSerialPorts ports(dir_, dir_ / "locks");
  auto port = ports.Open(ParseLineParameters("COM1:1200,N,8,1,CS0,DS0"));
  port->Send("ATDT1\r");
  std::string got;
  int number = 0;
  // Reads on until an error gives its number or the rounds run out. A throwing Receive leaves
  // `got` untouched, so it holds exactly what came before the failure.
  for (int i = 0; i < 400 && number == 0; ++i) {
    try {
      got += port->Receive(100);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } catch (const SystemError& e) {
      number = e.number();
    }
  }
  // The last words of the remote must arrive before the error does, although the modem vanished
  // right after them.
  EXPECT_NE(got.find("CONNECT 1200\r\nbye\r\n"), std::string::npos) << "read to the end first";
  EXPECT_EQ(number, kDeviceUnavailable);
  EXPECT_FALSE(port->CarrierDetect()) << "its lines went with it";
}

}  // namespace
}  // namespace zel::platform::serial
