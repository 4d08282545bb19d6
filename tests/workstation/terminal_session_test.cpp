// infer on a real terminal (a private tmux server): a data base built from the sample source
// with the tool, three attributes, the General analysis with the grid, backing up through
// the history, and the other analysis keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"

namespace {

std::string Output(const std::string& command) {
  return zel::test_support::Shell(command, zel::test_support::StandardError::kAsIs);
}

class TerminalSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!zel::test_support::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    tmux.emplace("infer");
    const std::string build = std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb build " +
                              ZEL_SOURCE_DIR + "/data/sample.kbsrc " +
                              (directory / "run").string() + " --spec";
    ASSERT_EQ(std::system(build.c_str()), 0);
  }
  // `redirect` follows infer's command line in the pane's shell ("2> file").
  void Launch(const std::string& redirect = "") {
    ASSERT_TRUE(tmux->Start(directory / "run", std::string(ZEL_BINARY_DIR) + "/workstation/infer " +
                                                   redirect + "; echo infer-ended-$?; sleep 30"));
  }

  std::string Pane() const { return tmux->Pane(); }
  void Send(const std::string& keys) { tmux->Send(keys); }
  bool WaitFor(const std::string& text) { return tmux->WaitFor(text); }

  void WriteRunFile(const std::string& name, const std::string& bytes) {
    std::ofstream(directory / "run" / name, std::ios::binary) << bytes;
  }
  std::string ReadRunFile(const std::string& name) {
    std::ifstream in(directory / "run" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  zel::testing::TempDir temp{"zel-infer-tmux"};
  const std::filesystem::path directory = temp.path();
  std::optional<zel::test_support::TmuxSession> tmux;
};

// An end by signal, a crash signal included, leaves no patient in the hand-over files and
// still restores the terminal (the shell's line after infer shows).
TEST_F(TerminalSessionTest, EndBySignalResetsThePatientFiles) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGBUS}) {
    SCOPED_TRACE("signal " + std::to_string(signalNumber));
    // A server of its own for each run: the last one may still be shutting down.
    tmux.reset();
    tmux.emplace("infer-" + std::to_string(signalNumber));
    WriteRunFile("pf.zel", "+00012Handed over\r\n");
    WriteRunFile("pfdata.zel", "A patient's name\r\n");
    WriteRunFile("pfdata.sav", "Template\r\n");
    Launch();
    ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
    Send("B");
    ASSERT_TRUE(WaitFor("Handed over"));
    // The pane's shell runs infer as its only child: end that process by its id.
    const std::string shell = tmux->Tmux("list-panes -F '#{pane_pid}'");
    const std::string child = Output("pgrep -P " + shell.substr(0, shell.find('\n')));
    const int pid = std::atoi(child.c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signalNumber), 0);
    int status = 128 + signalNumber;
#ifdef ZEL_SANITIZED_BUILD
    // The sanitizers' own handler gets a crash signal after the program's actions, reports it
    // and ends the process with status 1.
    if (signalNumber == SIGSEGV || signalNumber == SIGBUS) status = 1;
#endif
    ASSERT_TRUE(WaitFor("infer-ended-" + std::to_string(status)));
    EXPECT_EQ(ReadRunFile("pf.zel"), "");
    EXPECT_EQ(ReadRunFile("pfdata.zel"), "Template\r\n");
  }
}

// A data-base name that cannot be used ends infer with its fatal line where the user can read
// it, status 1, and on standard error the file concerned.
TEST_F(TerminalSessionTest, FatalStartLineAndTheFileConcerned) {
  WriteRunFile("spec", "1abc\r\n");
  Launch("2> err.txt");
  ASSERT_TRUE(WaitFor("infer-ended-1"));
  EXPECT_NE(Pane().find("Error 64  in line 3 ."), std::string::npos) << Pane();
  EXPECT_EQ(ReadRunFile("err.txt"),
            "infer: the data-base name file \"spec\" names no valid data base\n");
}

// Quit on a disk that refuses the patient files (folders hold their names): the message
// names them, Esc ends anyway with the terminal restored, status 1 and the reason on
// standard error.
TEST_F(TerminalSessionTest, EscEndsAQuitWhoseDiskRefusesThePatientFiles) {
  WriteRunFile("pf.zel", "+00012Handed over\r\n");
  Launch("2> " + (directory / "stderr").string());
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  for (const char* name : {"pf.zel", "pfdata.zel"}) {
    std::filesystem::remove(directory / "run" / name);
    std::filesystem::create_directories(directory / "run" / name / "kept");
  }
  Send("L");
  ASSERT_TRUE(WaitFor("could not be cleared; please correct and"));
  Send("Escape");
  ASSERT_TRUE(WaitFor("infer-ended-1"));
  std::ifstream in(directory / "stderr");
  std::stringstream errors;
  errors << in.rdbuf();
  EXPECT_EQ(errors.str().rfind("infer: the patient files ", 0), 0u) << errors.str();
  EXPECT_NE(errors.str().find("pfdata.zel were not cleared"), std::string::npos) << errors.str();
}

TEST_F(TerminalSessionTest, GeneralAnalysisGridHistoryAndTheOtherAnalyses) {
  Launch();
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("A");
  ASSERT_TRUE(WaitFor("Classifications Menu"));
  Send("N Enter");
  ASSERT_TRUE(WaitFor("Number to add:"));
  for (const char* attribute : {"12", "30", "45"}) {
    Send(std::string(attribute) + " Enter");
  }
  ASSERT_TRUE(WaitFor("   3  "));
  Send("Escape");
  ASSERT_TRUE(WaitFor("Enter desired number:"));
  Send("Escape");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));

  Send("C");
  ASSERT_TRUE(WaitFor("Number of attributes entered for analysis: 3"));
  Send("Enter");
  ASSERT_TRUE(WaitFor("Possible diagnosis"));
  EXPECT_TRUE(WaitFor("Supp%"));
  EXPECT_TRUE(WaitFor("to highlight selection"));
  // Weighted from the grid, then back through the history.
  Send("Right Right Right Enter");
  ASSERT_TRUE(WaitFor("Weight "));
  Send("Escape");
  ASSERT_TRUE(WaitFor("Supp%"));
  Send("Escape");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));

  Send("D");
  ASSERT_TRUE(WaitFor("Possible paired diagnoses"));
  Send("Escape");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("E");
  ASSERT_TRUE(WaitFor("Weight"));
  Send("Escape");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("F");
  ASSERT_TRUE(WaitFor("Number of diagnoses to use (1-10):"));
  Send("Escape");
  ASSERT_TRUE(WaitFor("ZEL/D: Main Menu"));
  Send("L");
  EXPECT_TRUE(WaitFor("infer-ended-0"));
}

}  // namespace
