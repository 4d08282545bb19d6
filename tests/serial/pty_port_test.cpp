// The serial port on a real terminal device (a pseudo-terminal pair): the device's own
// settings back byte for byte on every way out, one program per port, modem lines through
// the seam, a vanished device, and the port kept across a program start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/serial/linux_serial_ports.h"
#include "platform/serial/port_lock.h"
#include "platform/serial/port_map.h"
#include "platform/serial/seam.h"
#include "platform/terminal/exec_starter.h"
#include "tests/common/temp_dir.h"
#include "tests/serial/pty_pair.h"

namespace zel::platform::serial {
namespace {

namespace fs = std::filesystem;
using zel::testing::PtyPair;

// A file that does not exist yet reads as empty, so this can be polled before the child has
// created it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits up to two seconds for `done`.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last try, as the condition may have come true during the final sleep.
  return done();
}

class PtyPort : public ::testing::Test {
 protected:
  // The map names the device that is opened for COM1:, so it is written before any test opens a
  // port. The ports object is replaced here because the directory is not known to its initialiser.
  void SetUp() override {
    fs::create_directories(dir_ / "locks");
    MapTo(pty_.slave());
    ports_ = LinuxSerialPorts(dir_, dir_ / "locks");
  }

  // Writes a comment line and then, for example, COM1=/dev/pts/5 seam=/tmp/x/seam. Tests call it
  // again to point the same ports object at another device, which works because an opening goes by
  // the map as it then stands.
  void MapTo(const std::string& device, const std::string& seam = "") {
    std::ofstream map(dir_ / kPortMapFile);
    map << "# the test's pseudo-terminal\nCOM1=" << device;
    if (!seam.empty()) map << " seam=" << seam;
    map << "\n";
  }
  std::unique_ptr<SerialPort> Open(const std::string& text = "COM1:9600,N,8,1,CS0,DS0") {
    return ports_.Open(ParseLineParameters(text));
  }
  fs::path LockFile() const { return dir_ / "locks" / UucpLockName(pty_.slave()); }

  // A child that opens the port, says so on a pipe and waits to be ended.
  pid_t HolderChild() {
    // The pipe is the starting signal: the parent blocks on it until the child has the port open,
    // so the lock and the raw settings are in place on return. The caller must end the child and
    // wait for it.
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      std::unique_ptr<SerialPort> port;
      try {
        port = Open();
        (void)!::write(ready[1], "o", 1);
      } catch (...) {
        (void)!::write(ready[1], "x", 1);
        ::_exit(3);
      }
      // The child must not return into the test runner, so it sleeps here until a signal ends it.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'o');
    ::close(ready[0]);
    return child;
  }

  PtyPair pty_;
  zel::testing::TempDir temp_{"zel-serial"};
  const fs::path dir_ = temp_.path();
  LinuxSerialPorts ports_{"/", "/"};  // set up in SetUp, where the directory is known
};

TEST_F(PtyPort, TheDevicesOwnSettingsComeBackOnEveryWayOut) {
  const std::string before = pty_.SttyG();
  // An empty reading would equal a later empty one and prove nothing, so the baseline must at
  // least look like the colon-separated fields stty prints.
  ASSERT_NE(before.find(':'), std::string::npos) << before;

  {  // normal close
    auto port = Open("COM1:2400,N,8,2,CS0,DS0");
    EXPECT_NE(pty_.SttyG(), before) << "raw mode on";
    port->Close();
    EXPECT_EQ(pty_.SttyG(), before);
    EXPECT_FALSE(fs::exists(LockFile()));
  }
  try {  // an exception unwinds past it
    // Nothing closes this port by name; its destructor has to restore the settings and remove the
    // lock during unwinding.
    auto port = Open();
    EXPECT_TRUE(fs::exists(LockFile()));
    throw std::runtime_error("failure");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(pty_.SttyG(), before);
  EXPECT_FALSE(fs::exists(LockFile()));

  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    const pid_t child = HolderChild();
    EXPECT_NE(pty_.SttyG(), before);
    EXPECT_EQ(UucpLockOwner(LockFile().string()), child);
    ::kill(child, signalNumber);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must die of the signal itself. A handler that restored the line and then exited
    // normally would fail here, and a parent could not tell why the program ended.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_EQ(pty_.SttyG(), before);
    EXPECT_FALSE(fs::exists(LockFile()));
  }
}

TEST_F(PtyPort, OneProgramAtATimeAndAKilledOwnersLockIsStale) {
  const pid_t child = HolderChild();
  char content[12] = {};
  // Ten characters and the LF make eleven; the twelfth byte stays zero and ends the string.
  std::ifstream(LockFile()).read(content, 11);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%10d\n", child);
  EXPECT_STREQ(content, expected) << "pid right-aligned in ten characters and LF";
  try {
    Open();
    ADD_FAILURE() << "a second open while the first lives";
  } catch (const SerialOpenError& e) {
    EXPECT_EQ(e.cause(), SerialOpenError::Cause::kInUse);
    // The message names the owner, so the user can find the program that holds the port.
    EXPECT_NE(std::string(e.what()).find("process " + std::to_string(child)), std::string::npos)
        << e.what();
  }
  // Without a writable lock directory the flock still refuses it.
  LinuxSerialPorts noLocks(dir_, dir_ / "missing");
  // No lock file can be found in this directory, so the refusal has to come from the lock on the
  // device itself.
  try {
    noLocks.Open(ParseLineParameters("COM1:9600"));
    ADD_FAILURE() << "flock did not hold";
  } catch (const SerialOpenError& e) {
    EXPECT_EQ(e.cause(), SerialOpenError::Cause::kInUse);
  }

  ::kill(child, SIGKILL);
  int status = 0;
  // The child must be reaped first: until then its process number still exists and its lock could
  // pass for a live one.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(fs::exists(LockFile())) << "nothing ran at kill -9";
  // Opening must notice that the owner is dead, replace its lock and write this process's number
  // into it.
  auto port = Open();
  EXPECT_EQ(UucpLockOwner(LockFile().string()), ::getpid());
  port->Close();
  EXPECT_FALSE(fs::exists(LockFile()));
}

TEST_F(PtyPort, BytesBothWaysAVanishedDeviceAndOpenFailures) {
  auto port = Open("COM1:9600,N,8,1,CS0,DS0,LF");
  EXPECT_EQ(port->Lines(), ModemLines{}) << "a pseudo-terminal without a seam is offline";
  pty_.Write(std::string("ab\x11\x13\r\n\xff", 7));
  // Waits for all seven bytes, since a read that came too early would return just a part of them.
  ASSERT_TRUE(Eventually([&] { return port->BytesWaiting() == 7; }));
  EXPECT_EQ(port->Receive(100), std::string("ab\x11\x13\r\n\xff", 7)) << "raw, XON/XOFF are data";
  port->Send("ATZ\r");
  char got[16] = {};
  ASSERT_TRUE(Eventually([&] { return ::read(pty_.master(), got, sizeof got) > 0; }));
  // The buffer started as zeros, so it is a terminated string; the LF option added the last byte.
  EXPECT_STREQ(got, "ATZ\r\n");

  // Closing the master hangs up the slave, which is how a pulled-out device looks to the port.
  pty_.CloseMaster();
  try {
    port->Receive(10);
    ADD_FAILURE() << "read from a vanished device";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.number(), kDeviceUnavailable);
  }
  EXPECT_EQ(port->PollDescriptor(), -1) << "a gone device is not polled again";
  port->Close();

  // Points COM1: at the device and returns why it was refused. The kBadSettings at the end stands
  // for an opening that succeeded, a value none of the callers expects.
  auto cause = [&](const std::string& device) {
    MapTo(device);
    try {
      Open();
    } catch (const SerialOpenError& e) {
      EXPECT_NE(std::string(e.what()).find(device), std::string::npos) << e.what();
      return e.cause();
    }
    return SerialOpenError::Cause::kBadSettings;
  };
  EXPECT_EQ(cause("/dev/null"), SerialOpenError::Cause::kNotTerminal);
  EXPECT_EQ(cause((dir_ / "no-such-tty").string()), SerialOpenError::Cause::kMissing);
  // The equals sign is missing, and the message must give the file and line.
  std::ofstream(dir_ / kPortMapFile) << "COM1 /dev/ttyS0\n";
  try {
    Open();
    ADD_FAILURE() << "a malformed map was taken";
  } catch (const SerialOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("zelport.map line 1"), std::string::npos) << e.what();
  }
}

TEST_F(PtyPort, ModemLinesAndTheBreakTravelThroughTheSeam) {
  const std::string seamPath = (dir_ / "seam").string();
  // The listener has to exist before the port is opened, because opening connects to it. The
  // connection then waits in the kernel's queue until it is accepted below.
  const int listener = ListenSeam(seamPath);
  ASSERT_GE(listener, 0);
  MapTo(pty_.slave(), seamPath);
  auto port = Open("COM1:9600,N,8,1,RS,CS500,DS500,CD0");
  const int modem = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(modem, 0);
  // Kept outside the reader, because one receive may end in the middle of a line and the rest must
  // join it in a later call.
  SeamLineBuffer fromPort;
  auto readSeam = [&](size_t lines) {
    std::vector<std::string> got;
    Eventually([&] {
      char buffer[256];
      const ssize_t n = ::recv(modem, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0) fromPort.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      for (auto& line : fromPort.TakeLines()) got.push_back(line);
      return got.size() >= lines;
    });
    return got;
  };
  // The lines are announced on opening, with RTS low because of the RS option.
  EXPECT_EQ(readSeam(1), std::vector<std::string>{"DTR=1 RTS=0"});

  try {
    port->Send("AT\r");
    ADD_FAILURE() << "sent without CTS";
  } catch (const SystemError& e) {
    // CTS has not been reported by the modem side, so the send gives up at its limit.
    EXPECT_EQ(e.number(), kDeviceTimeout);
  }
  ASSERT_TRUE(WriteSeam(modem, FormatSeamLine(InputLinesEvent(true, true, true, false))));
  // The event crosses a socket, so the port sees it a little later and is polled for it.
  ASSERT_TRUE(Eventually([&] { return port->CarrierDetect(); }));
  EXPECT_EQ(port->Lines(), (ModemLines{true, true, true, false}));
  port->Send("AT\r");
  port->SendBreak();
  EXPECT_EQ(readSeam(2), (std::vector<std::string>{"BREAK=1", "BREAK=0"}));
  port->SetDtr(false);
  EXPECT_EQ(readSeam(1), std::vector<std::string>{"DTR=0 RTS=0"});

  ::close(modem);  // the modem side goes: its lines with it
  // Lines last reported as high must not outlive the connection that reported them.
  EXPECT_TRUE(Eventually([&] { return !port->CarrierDetect(); }));
  ::close(listener);
}

TEST_F(PtyPort, ThePortIsKeptAcrossAProgramStartAndRestoredThereOnASignal) {
  const std::string before = pty_.SttyG();
  // The link puts the keeper program into the directory the drives are built on, under a name the
  // starter can find.
  fs::create_symlink(PORT_KEEPER, dir_ / "zelkeeper");
  const fs::path out = dir_ / "out.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    ::chdir(dir_.c_str());
    // The report goes to a file through standard output, which stays open across the exec, so the
    // parent can read what the started program prints.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    try {
      auto port = Open();
      pty_.Write("hello");
      // The bytes must have reached the port before the handover, so that they travel in its
      // state.
      Eventually([&] { return port->BytesWaiting() == 5; });
      Handover handover;
      handover.sharedState = "shared";
      handover.port = port->PrepareHandover();
      terminal::ExecProgramStarter starter([](const Handover&) { return std::string(); });
      // On success the process becomes the keeper and does not come back. The lines below run only
      // when the start failed.
      starter.Start(Drives(dir_), "zelkeeper", handover);
    } catch (const std::exception& e) {
      std::printf("failed %s\n", e.what());
      // Needed because _exit does not flush the output buffer.
      std::fflush(stdout);
    }
    ::_exit(2);
  }
  // "ready" is the last thing the keeper prints, so the whole report is there once it appears.
  ASSERT_TRUE(Eventually([&] { return ReadFile(out).find("ready") != std::string::npos; }))
      << ReadFile(out);
  const std::string report = ReadFile(out);
  EXPECT_NE(report.find("adopted=COM1: baud=9600"), std::string::npos) << report;
  EXPECT_NE(report.find("ring=hello"), std::string::npos) << "the unread bytes travel";
  char got[32] = {};
  ASSERT_TRUE(Eventually([&] { return ::read(pty_.master(), got, sizeof got) > 0; }));
  EXPECT_STREQ(got, "from keeper");
  // The exec kept the process number, so the lock file still names the right owner.
  EXPECT_EQ(UucpLockOwner(LockFile().string()), child) << "same process, lock kept";
  EXPECT_THROW(Open(), SerialOpenError) << "still locked in the started program";

  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  // The signal reached the keeper, not the program that opened the port, so the original settings
  // must have travelled in the handover.
  EXPECT_EQ(pty_.SttyG(), before);
  EXPECT_FALSE(fs::exists(LockFile()));
  // A new opening shows that neither the lock file nor the device lock was left behind.
  EXPECT_NO_THROW(Open()->Close());
}

}  // namespace
}  // namespace zel::platform::serial
