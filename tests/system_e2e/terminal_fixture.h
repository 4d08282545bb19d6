#pragma once
// The whole system on a real terminal: a private tmux server with one 80 x 25 pane, started in a
// working directory prepared as a user's installation is (the sample knowledge base built by the
// knowledge-base tool, "spec", the drives file and the program files linked to the built
// programs). Every byte the programs write is also logged, so a beep can be counted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "tests/common/shell.h"
#include "tests/common/temp_dir.h"
#include "tests/common/tmux_session.h"

namespace zel::system_e2e {

using test_support::Quote;
using test_support::ReadFile;
using test_support::Shell;
using test_support::TmuxSession;

class SystemOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    const std::string build = Quote(std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb") +
                              " build " +
                              Quote(std::string(ZEL_SOURCE_DIR) + "/data/sample.kbsrc") + " " +
                              Quote(work_.string()) + " > /dev/null";
    ASSERT_EQ(std::system(build.c_str()), 0) << build;
    Write("spec", "zel\r\n");
    Write("drives.zel", "C:,C:\r\n");
    for (const auto& [program, built] :
         std::map<std::string, std::string>{{"infer", "workstation/infer"},
                                            {"chart", "patient_filer/chart"},
                                            {"kbmgr", "kb_editor/kbmgr"},
                                            {"kbaux", "kb_editor_second/kbaux"},
                                            {"comms", "telecom/comms"},
                                            {"editr", "document_editor/editr"}}) {
      const auto target = std::filesystem::path(ZEL_BINARY_DIR) / built;
      if (std::filesystem::exists(target))
        std::filesystem::create_symlink(target, work_ / ("zel" + program));
    }
  }
  void TearDown() override {
    if (HasFailure()) root_.Keep();
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(work_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) { return ReadFile(work_ / name); }

  std::string Tmux(const std::string& arguments) { return tmux_.Tmux(arguments); }
  std::string Pane() { return tmux_.Pane(); }
  std::string Row(int row) { return tmux_.Row(row); }
  std::string PaneFormat(const std::string& format) {
    std::string value = Tmux("display-message -p -t zel " + Quote(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  void Send(const std::string& keys) { tmux_.Send(keys); }
  void SendEsc() { tmux_.SendEsc(); }
  void Type(const std::string& text) { tmux_.Type(text); }
  bool WaitUntil(const std::function<bool()>& done, const std::string& what) {
    return tmux_.WaitUntil(done, what);
  }
  bool WaitFor(const std::string& text) { return tmux_.WaitFor(text); }

  // Runs `program` from a shell, as a user does; the shell then shows its exit status.
  void Start(const std::string& program) {
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    // Every byte the program writes is logged from its start.
    ASSERT_TRUE(tmux_.Start(work_, "sh -c " + Quote(TmuxSession::ShowingExitStatus(Quote(program))),
                            "-e TERM=xterm-256color -e LANG=C.UTF-8",
                            "set-option -g extended-keys on \\; pipe-pane -o -t zel " +
                                Quote("cat >> " + Quote(BytesLog().string()))));
    grid_ = 0;
  }
  void StartLauncher() { Start(std::string(ZEL_BINARY_DIR) + "/launcher/launcher"); }
  // The exit status the shell showed, once the program has ended.
  std::string WaitForEnd() { return tmux_.WaitForExitStatus(); }

  std::filesystem::path BytesLog() const { return root_ / "pane.bytes"; }
  // Beeps are the terminal bell; the programs write no other BEL.
  long Beeps() {
    const std::string bytes = ReadFile(BytesLog());
    return std::count(bytes.begin(), bytes.end(), '\a');
  }

  // Highlights grid cell `cell` (0-19) from the cell highlighted now and presses Enter. The
  // highlighted cell is kept between screens, so the fixture follows it.
  void Grid(int cell) {
    std::string keys;
    if (cell / 10 != grid_ / 10) keys += " Down";
    for (int right = (cell % 10 - grid_ % 10 + 10) % 10; right > 0; --right) keys += " Right";
    grid_ = cell;
    Send(keys + " Enter");
  }

  zel::testing::TempDir root_{"zel-system"};
  const std::filesystem::path work_ = root_ / "work";
  TmuxSession tmux_{"system"};
  int grid_ = 0;
};

// What the knowledge-base tool printed for `arguments` (its errors too), its exit status in
// `status` as the shell reports it.
inline std::string Zelkb(const std::string& arguments, int* status) {
  const std::string command =
      Quote(std::string(ZEL_BINARY_DIR) + "/tools/zelkb/zelkb") + " " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  *status = ::pclose(pipe);
  return output;
}

// The number the pane shows in front of `name` in a numbered list ("  12  Cough" gives 12), or
// 0 when the name is not shown.
inline int NumberInFront(const std::string& pane, const std::string& name) {
  size_t at = pane.find(" " + name);
  // The whole name, not the start of a longer one.
  while (at != std::string::npos && at + 1 + name.size() < pane.size() &&
         pane[at + 1 + name.size()] != ' ' && pane[at + 1 + name.size()] != '\n')
    at = pane.find(" " + name, at + 1);
  if (at == std::string::npos) return 0;
  size_t end = at;
  while (end > 0 && pane[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(pane[begin - 1]))) --begin;
  return begin == end ? 0 : std::stoi(pane.substr(begin, end - begin));
}

}  // namespace zel::system_e2e
