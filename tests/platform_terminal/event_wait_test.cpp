// The machine's event wait on a real terminal keyboard and a real serial port (two
// pseudo-terminals): a key, bytes at the port or the deadline ends it, whichever comes
// first; the keyboard still reads a byte at a time; pauses fill the port's ring.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless.h"
#include "platform/serial/linux_serial_ports.h"
#include "platform/terminal/real_clock.h"
#include "platform/terminal/screen_adapter.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_keyboard.h"
#include "tests/common/temp_dir.h"
#include "tests/serial/pty_pair.h"

namespace zel::platform::terminal {
namespace {

namespace fs = std::filesystem;
using zel::testing::PtyPair;

class EventWait : public ::testing::Test {
 protected:
  EventWait()
      : keysTty_(::open(keys_.slave().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)),
        renderer_(adapter_, true),
        keyboard_(
            keysTty_, KeyDecoder::Options{}, renderer_, [] { return std::make_pair(80, 25); },
            bell_),
        sound_(bell_, clock_),
        ports_(dir_, dir_),
        machine_(renderer_, keyboard_, clock_, sound_, Drives(fs::temp_directory_path()), starter_,
                 printer_, ports_) {
    termios raw{};  // as the terminal session sets it
    ::tcgetattr(keysTty_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(keysTty_, TCSANOW, &raw);
    std::ofstream(dir_ / "zelport.map") << "COM1=" << line_.slave() << "\n";
  }
  ~EventWait() override {
    machine_.ClosePort();
    ::close(keysTty_);
  }

  zel::testing::TempDir temp_{"zel-wait"};
  const fs::path dir_ = temp_.path();
  PtyPair keys_, line_;
  int keysTty_;
  NullScreenAdapter adapter_;
  ScreenRenderer renderer_;
  StringSink bell_;
  TerminalKeyboard keyboard_;
  RealClock clock_;
  BellSound sound_;
  RecordingStarter starter_;
  RecordingPrinter printer_;
  serial::LinuxSerialPorts ports_;
  Machine machine_;
};

TEST_F(EventWait, KeyPortOrDeadlineWhicheverComesFirst) {
  SerialPort& port = machine_.OpenPort("COM1:9600,N,8,1,CS0,DS0");
  double start = machine_.Monotonic();
  EXPECT_EQ(machine_.WaitEvent(start + 0.3), WakeReason::kDeadline);
  EXPECT_GE(machine_.Monotonic() - start, 0.3);
  EXPECT_LT(machine_.Monotonic() - start, 1.0);

  line_.Write("RING\r\n");
  start = machine_.Monotonic();
  EXPECT_EQ(machine_.WaitEvent(start + 5), WakeReason::kPort);
  EXPECT_LT(machine_.Monotonic() - start, 1.0);
  EXPECT_EQ(port.Receive(100), "RING\r\n");

  keys_.Write("ab");
  start = machine_.Monotonic();
  EXPECT_EQ(machine_.WaitEvent(start + 5), WakeReason::kKey);
  EXPECT_LT(machine_.Monotonic() - start, 1.0);
  int unread = 0;
  ASSERT_EQ(::ioctl(keysTty_, FIONREAD, &unread), 0);
  EXPECT_EQ(unread, 1) << "a byte at a time: typed-ahead keys stay in the terminal";
  EXPECT_EQ(machine_.WaitKey().code, 'a');
  EXPECT_EQ(machine_.WaitKey().code, 'b');

  keys_.Write("\x1b");  // a lone Esc is a key once its time-out has passed
  EXPECT_EQ(machine_.WaitEvent(machine_.Monotonic() + 5), WakeReason::kKey);
  EXPECT_EQ(machine_.WaitKey().code, 27);
}

// After the program took all a streaming port held, the wait leaves the port alone for a few
// characters' time (QuietSeconds): what comes meanwhile is reported at the end of it, whole,
// and keys still end the wait.
TEST_F(EventWait, AStreamingPortIsLookedAtAgainAfterItsQuietTime) {
  SerialPort& port = machine_.OpenPort("COM1:9600,N,8,1,CS0,DS0");
  line_.Write("first");
  ASSERT_EQ(machine_.WaitEvent(machine_.Monotonic() + 5), WakeReason::kPort);
  ASSERT_EQ(port.Receive(100), "first");
  line_.Write("second");
  double start = machine_.Monotonic();
  EXPECT_EQ(machine_.WaitEvent(start + 5), WakeReason::kPort);
  EXPECT_LT(machine_.Monotonic() - start, 0.5);
  EXPECT_EQ(port.Receive(100), "second");

  keys_.Write("k");
  start = machine_.Monotonic();
  EXPECT_EQ(machine_.WaitEvent(start + 5), WakeReason::kKey);
  EXPECT_LT(machine_.Monotonic() - start, 0.5);
  EXPECT_EQ(machine_.WaitKey().code, 'k');
}

TEST_F(EventWait, PausesAndKeyWaitsFillThePortsRing) {
  SerialPort& port = machine_.OpenPort("COM1:9600,N,8,1,CS0,DS0,RB128");
  line_.Write(std::string(100, 'x'));
  machine_.PauseTicks(2);
  EXPECT_EQ(port.ReceiveBufferSpace(), 28u);
  line_.Write(std::string(100, 'y'));
  keys_.Write("k");
  machine_.PauseTicks(2);
  EXPECT_EQ(machine_.WaitKey().code, 'k');
  EXPECT_EQ(port.ReceiveBufferSpace(), 0u);
  EXPECT_THROW(port.Receive(1000), SystemError) << "the full ring overflowed: 69";
  EXPECT_EQ(port.Receive(1000), std::string(100, 'x') + std::string(100, 'y')) << "none lost";
}

}  // namespace
}  // namespace zel::platform::terminal
