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

namespace zel::system_e2e {

using test_support::Quote;
using test_support::ReadFile;
using test_support::Shell;

class SystemOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    socket_ = "zel-system-" + std::to_string(::getpid());
    // ctest runs each case in a process of its own: each gets its own directory.
    root_ = std::filesystem::path(ZEL_BINARY_DIR) / "system-e2e" / std::to_string(::getpid());
    work_ = root_ / "work";
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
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
    if (!socket_.empty()) Tmux("kill-server");
    if (!HasFailure()) std::filesystem::remove_all(root_);
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(work_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) { return ReadFile(work_ / name); }

  std::string Tmux(const std::string& arguments) {
    return Shell("tmux -L " + socket_ + " -f /dev/null " + arguments);
  }
  std::string Pane() { return Tmux("capture-pane -p -t zel"); }
  // One line of the pane, 1-based as the programs count rows.
  std::string Row(int row) {
    std::istringstream lines(Pane());
    std::string line;
    for (int i = 1; i <= row && std::getline(lines, line); ++i) {
    }
    return line;
  }
  std::string PaneFormat(const std::string& format) {
    std::string value = Tmux("display-message -p -t zel " + Quote(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  // Keys by tmux's names; Esc always goes in a send-keys of its own, so that it cannot be
  // taken for the start of a key sequence.
  void Send(const std::string& keys) { Tmux("send-keys -t zel " + keys); }
  void SendEsc() { Tmux("send-keys -t zel Escape"); }
  void Type(const std::string& text) { Tmux("send-keys -t zel -l " + Quote(text)); }

  // Polls until `done` holds or the deadline passes; dumps the pane on failure.
  bool WaitUntil(const std::function<bool()>& done, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(30);  // generous: CI runs many at once
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "timed out waiting for " << what << "; the pane shows:\n" << Pane();
    return false;
  }
  bool WaitFor(const std::string& text) {
    return WaitUntil([&] { return Pane().find(text) != std::string::npos; }, "\"" + text + "\"");
  }

  // Runs `program` from a shell, as a user does; the shell then shows its exit status.
  void Start(const std::string& program) {
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::string script = Quote(program) + "; echo \"exit status $?\"; exec sleep 600";
    Tmux("new-session -d -s zel -x 80 -y 25 -c " + Quote(work_.string()) +
         " -e TERM=xterm-256color -e LANG=C.UTF-8 " + Quote("sh -c " + Quote(script)) +
         " \\; set-option -g escape-time 0 \\; set-option -g extended-keys on \\; pipe-pane -o " +
         "-t zel " + Quote("cat >> " + Quote(BytesLog().string())));
    grid_ = 0;
  }
  void StartLauncher() { Start(std::string(ZEL_BINARY_DIR) + "/launcher/launcher"); }
  // The exit status the shell showed, once the program has ended.
  std::string WaitForEnd() {
    std::string status;
    WaitUntil(
        [&] {
          const std::string pane = Pane();
          const size_t at = pane.find("exit status ");
          if (at == std::string::npos) return false;
          status = pane.substr(at + 12, pane.find('\n', at) - at - 12);
          return true;
        },
        "the program to end");
    return status;
  }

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

  std::string socket_;
  std::filesystem::path root_;
  std::filesystem::path work_;
  int grid_ = 0;
};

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
