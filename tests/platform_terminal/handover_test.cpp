// The handover between programs: encoding, and real starts through execv.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/system_error.h"
#include "platform/terminal/exec_starter.h"
#include "platform/terminal/handover_transport.h"
#include "tests/common/temp_dir.h"

namespace zel::platform::terminal {
namespace {

namespace fs = std::filesystem;

// Tests that a screen, a cursor and optional shared state survive the passage from one program to
// the next. The encoding test works in memory, while the start tests run a real exec in a forked
// child. There Start calls InChild, the starter replaces the child with the reader program, and
// the reader's report lands in a file that the parent reads once the child has ended. The sample
// built here uses a hidden cursor away from the corner and bytes outside ASCII, so that values
// left at a default would show.
Handover SampleHandover(std::optional<std::string> shared) {
  Handover handover;
  handover.video.Clear(0x1E);
  handover.video.Store(1, 1, "\xc9\xcd Title \x01", 0x4F);
  handover.video.cursorRow = 23;
  handover.video.cursorColumn = 74;
  handover.video.cursorVisible = false;
  handover.sharedState = std::move(shared);
  return handover;
}

TEST(HandoverEncoding, RoundTripAndRejection) {
  // The length is given because the text holds a zero byte; without it the string would end after
  // "with". The FF byte checks that the state is carried as raw bytes.
  std::string shared("with\0zero and \xff bytes", 21);
  const Handover sent = SampleHandover(shared);
  // The empty second note checks that notes are kept by count and not dropped when they have no
  // text.
  const std::vector<std::string> notes = {"lp: Error - The printer or class does not exist.", ""};
  // 4242 stands for the process the record is addressed to; decoding must name the same number.
  const std::string bytes = EncodeHandover(sent, "term", 4242, notes);
  std::optional<HandoverRecord> got = DecodeHandover(bytes, 4242);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->handover.video.bytes, sent.video.bytes);
  EXPECT_EQ(got->handover.video.cursorRow, 23);
  EXPECT_EQ(got->handover.video.cursorColumn, 74);
  EXPECT_FALSE(got->handover.video.cursorVisible);
  EXPECT_EQ(got->handover.sharedState, shared);
  EXPECT_EQ(got->terminalState, "term");
  EXPECT_EQ(got->notes, notes);

  EXPECT_FALSE(got->handover.writerLock.has_value());

  // A writer continuing passes its lock's descriptor; without the shared state it is not passed.
  Handover continuing = SampleHandover(shared);
  continuing.writerLock = 9;
  got = DecodeHandover(EncodeHandover(continuing, "", 7), 7);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->handover.writerLock, 9);
  Handover anew = SampleHandover(std::nullopt);
  anew.writerLock = 9;
  got = DecodeHandover(EncodeHandover(anew, "", 7), 7);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->handover.writerLock.has_value());

  // Started anew: no shared state at all, not an empty one.
  got = DecodeHandover(EncodeHandover(SampleHandover(std::nullopt), "", 7), 7);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->handover.sharedState.has_value());

  // The rejected records below are made from the one accepted above with one thing changed at a
  // time, so a refusal can be put down to that change.
  EXPECT_FALSE(DecodeHandover(bytes, 4243)) << "addressed to another process";
  EXPECT_FALSE(DecodeHandover(bytes.substr(0, bytes.size() - 1), 4242)) << "cut short";
  EXPECT_FALSE(DecodeHandover(bytes + "x", 4242)) << "trailing bytes";
  std::string damaged = bytes;
  damaged[0] = 'X';
  EXPECT_FALSE(DecodeHandover(damaged, 4242)) << "magic";
  EXPECT_FALSE(DecodeHandover("", 4242));
}

// Sets up a directory that serves as the drive, with one program file for each way a start can
// succeed or fail, and captures what the started program prints.
class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A symbolic link lets the test see from argv[0] that the program was started under the name
    // in this directory, not under the link's target.
    fs::create_symlink(HANDOVER_READER, dir_ / "zelreader");
    // The line ends in CR LF, so the starter has to drop the CR from the path before it can run
    // the target.
    std::ofstream(dir_ / "zelpointer") << "#!zel " << HANDOVER_READER << "\r\n";
    // A pointer must give an absolute path: this relative one raises 75, while the absolute path
    // to a missing file in zelgone raises 53.
    std::ofstream(dir_ / "zelbroken") << "#!zel relative/reader\n";
    std::ofstream(dir_ / "zelgone") << "#!zel /nonexistent/zel/reader\n";
    std::ofstream(dir_ / "zelplain") << "not a program\n";
  }

  // Runs `body` in a child whose standard output goes to a file; returns that output.
  std::string InChild(const std::function<void()>& body) {
    const fs::path out = dir_ / "out.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
      int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      // A successful exec never comes back here, so the child goes on past body only when the
      // start failed or body simply returned. The error number becomes the output the parent
      // compares.
      try {
        body();
      } catch (const SystemError& e) {
        std::printf("error %d\n", e.number());
        // _exit does not flush stdio, so without this the error line would be lost.
        std::fflush(stdout);
      }
      ::_exit(0);
    }
    // The file is complete only after the child, or the program that replaced it, has ended;
    // reading sooner could give part of the report.
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string Start(const std::string& pcName, std::optional<std::string> shared) {
    return InChild([&] {
      Drives drives(dir_);
      // The callback supplies the terminal state to send along; a fixed text is enough here, as
      // the reader does not print it.
      ExecProgramStarter starter([](const Handover&) { return std::string("terminal"); });
      starter.Start(drives, pcName, SampleHandover(shared));
    });
  }

  zel::testing::TempDir temp_{"zel-handover"};
  // Must stay below temp_, since members are initialized in the order of declaration and this one
  // reads temp_'s path.
  const fs::path dir_ = temp_.path();
};

TEST_F(ProgramStartTest, VideoAndSharedStateReachTheStartedProgramOnce) {
  const std::string out = Start("C:zelreader", std::string("kbmgr state"));
  EXPECT_NE(out.find("row1=\xc9\xcd Title \x01"), std::string::npos) << out;
  // 79 is the attribute 0x4F that the sample stored with its title, not the 0x1E used to clear the
  // screen.
  EXPECT_NE(out.find("attr=79"), std::string::npos) << out;
  EXPECT_NE(out.find("cursor=23,74,hidden"), std::string::npos) << out;
  EXPECT_NE(out.find("shared=kbmgr state|"), std::string::npos) << out;
  EXPECT_NE(out.find("second=none"), std::string::npos) << out;
  EXPECT_NE(out.find("argv0=" + (dir_ / "zelreader").string()), std::string::npos) << out;
}

TEST_F(ProgramStartTest, StartedAnewAndThroughAPointerFile) {
  const std::string out = Start("zelpointer", std::nullopt);
  EXPECT_NE(out.find("noshared"), std::string::npos) << out;
  EXPECT_NE(out.find("cursor=23,74"), std::string::npos) << out;
}

TEST_F(ProgramStartTest, MissingOrBrokenProgramFilesRaise) {
  // 53 means that the file, or the target a pointer names, does not exist; 75 means that the file
  // is there but its content cannot be used to start a program.
  EXPECT_EQ(Start("zelmissing", std::nullopt), "error 53\n");
  EXPECT_EQ(Start("zelgone", std::nullopt), "error 53\n");
  EXPECT_EQ(Start("zelbroken", std::nullopt), "error 75\n");
  EXPECT_EQ(Start("zelplain", std::nullopt), "error 75\n");
}

TEST_F(ProgramStartTest, NothingIsFoundWhenStartedFreshOrWithAStrayDescriptor) {
  auto runReader = [] {
    char* const argv[] = {const_cast<char*>(HANDOVER_READER), nullptr};
    ::execv(HANDOVER_READER, argv);
  };
  EXPECT_NE(InChild(runReader).find("none"), std::string::npos);

  // A handover meant for another process (left behind by a crash, say).
  EXPECT_NE(InChild([&] {
              // exec keeps the process number, so a record for getpid() would belong to the
              // reader; adding 1 makes it someone else's. The newline in the searched text keeps
              // the match away from the second=none line.
              PlaceHandover(EncodeHandover(SampleHandover("x"), "", ::getpid() + 1));
              runReader();
            }).find("\nnone"),
            std::string::npos);

  // An ordinary file with a valid record at the descriptor is not a handover either.
  const fs::path file = dir_ / "fake";
  EXPECT_NE(InChild([&] {
              std::ofstream(file, std::ios::binary)
                  << EncodeHandover(SampleHandover("x"), "", ::getpid());
              // The record is complete and addressed to this process, so the kind of file behind
              // the descriptor is what has to give it away. dup2 leaves close-on-exec off on the
              // new descriptor, so it is still open in the reader.
              int fd = ::open(file.c_str(), O_RDONLY);
              ::dup2(fd, kHandoverDescriptor);
              runReader();
            }).find("\nnone"),
            std::string::npos);
}

}  // namespace
}  // namespace zel::platform::terminal
