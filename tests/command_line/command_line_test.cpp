// Every executable's command line: --help on standard output with status 0, --version, and a
// wrong argument as a usage error on standard error with status 2. The programs start nothing
// and touch no terminal in any of these cases (the test runs them without one).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"

namespace {

// An empty expected text is a claim too: every output begins with "", so the test adds a check
// that such a stream is completely empty.
struct Case {
  const char* executable;  // below the build directory
  const char* arguments;
  const char* onStandardOutput;  // a line the output begins with, or ""
  const char* onStandardError;
  int status;
};

struct Outcome {
  std::string out, err;
  // Stays -1 when no status could be read, which matches no row of the table, so the case fails.
  int status = -1;
};

// Shell returns only what was printed, so the exit status is echoed as a last line behind the
// program's own output, and standard error goes through a file. That file must be read before the
// function returns, because `temp` removes its directory then.
Outcome RunCommand(const std::string& command) {
  namespace ts = zel::test_support;
  const zel::testing::TempDir temp("zel-cmdline");
  const std::string errFile = (temp / "err").string();
  Outcome outcome;
  // With kAsIs nothing is appended to the line; a redirect added at its end would apply to the
  // echo alone, not to the program.
  outcome.out = ts::Shell(command + " 2>" + errFile + " </dev/null; echo \"#status $?\"",
                          ts::StandardError::kAsIs);
  // The search runs from the end, so the same text within the program's own output is not taken
  // for the marker.
  const size_t mark = outcome.out.rfind("#status ");
  if (mark != std::string::npos) {
    // The marker is 8 characters long, so "#status 2" followed by a newline yields 2; stoi stops
    // at the newline. Erasing from the marker on leaves exactly what the program printed.
    outcome.status = std::stoi(outcome.out.substr(mark + 8));
    outcome.out.erase(mark);
  }
  outcome.err = ts::ReadFile(errFile);
  return outcome;
}

TEST(CommandLine, HelpVersionAndWrongArgumentsOfEveryExecutable) {
  // The paths are relative to the build directory. Rows with status 2 expect their message on
  // standard error and nothing on standard output.
  const Case cases[] = {
      {"launcher/launcher", "--help", "usage: launcher", "", 0},
      {"launcher/launcher", "--version", "launcher (zel) ", "", 0},
      {"launcher/launcher", "--colour", "", "launcher: takes no arguments", 2},
      {"workstation/infer", "--help", "usage: infer", "", 0},
      {"workstation/infer", "--version", "infer (zel) ", "", 0},
      {"workstation/infer", "patient.txt", "", "infer: takes no arguments", 2},
      {"workstation/infer", "--help --version", "", "infer: takes no arguments", 2},
      {"patient_filer/chart", "--help", "usage: chart", "", 0},
      {"patient_filer/chart", "--version", "chart (zel) ", "", 0},
      {"patient_filer/chart", "-x", "", "chart: takes no arguments", 2},
      {"document_editor/editr", "--help", "usage: editr", "", 0},
      {"document_editor/editr", "--version", "editr (zel) ", "", 0},
      {"document_editor/editr", "notes.txt", "", "editr: takes no arguments", 2},
      {"tools/zelkb/zelkb", "--help", "usage: zelkb build", "", 0},
      {"tools/zelkb/zelkb", "help", "usage: zelkb build", "", 0},
      {"tools/zelkb/zelkb", "--version", "zelkb (zel) ", "", 0},
      {"tools/zelkb/zelkb", "", "", "usage: zelkb build", 2},
      {"tools/zelkb/zelkb", "frobnicate x", "", "usage: zelkb build", 2},
      {"tools/zelkb/zelkb", "check", "", "usage: zelkb build", 2},
      {"tools/modemsim/zelmodemsim", "--help", "usage: zelmodemsim", "", 0},
      {"tools/modemsim/zelmodemsim", "--version", "zelmodemsim (zel) ", "", 0},
      {"tools/modemsim/zelmodemsim", "--bogus", "", "usage: zelmodemsim", 2},
      {"tools/casegen/casegen", "--help", "usage: casegen", "", 0},
      {"tools/casegen/casegen", "--version", "casegen (zel) ", "", 0},
      {"tools/casegen/casegen", "--bogus", "", "usage: casegen", 2},
  };
  for (const Case& c : cases) {
    // The arguments go in unquoted, so the shell splits them: "--help --version" arrives as two
    // arguments and "" as none.
    const std::string command =
        std::string(ZEL_BINARY_DIR) + "/" + c.executable + " " + c.arguments;
    SCOPED_TRACE(command);
    const Outcome outcome = RunCommand(command);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(outcome.out.starts_with(c.onStandardOutput)) << outcome.out;
    EXPECT_TRUE(outcome.err.starts_with(c.onStandardError)) << outcome.err;
    // What belongs on one stream never appears on the other.
    if (*c.onStandardOutput == 0) {
      EXPECT_EQ(outcome.out, "");
    }
    if (*c.onStandardError == 0) {
      EXPECT_EQ(outcome.err, "");
    }
    // Converted to std::string so that == compares the text and not two pointers.
    if (c.status == 0 && std::string(c.arguments) == "--version") {
      EXPECT_EQ(outcome.out.back(), '\n');
      // The first newline found is also the last character, so the output is exactly one line.
      EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one line";
    }
  }
}

}  // namespace
