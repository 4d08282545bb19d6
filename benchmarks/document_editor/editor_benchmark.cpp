// The document editor on a terminal renderer that counts the bytes it sends: one character
// typed on the open line (target: at most 64 bytes and 20 microseconds), an insertion at the
// top of a 498-line paragraph (target: 1 ms, and only the rows that changed are written), and
// entering and leaving with 499 lines (target: 20 ms each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document_editor/editor.h"
#include "foundation/shared_state.h"
#include "platform/headless.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_screen.h"
#include "tests/common/temp_dir.h"

namespace zel::document_editor {
namespace {

class CountingSink : public platform::terminal::ByteSink {
 public:
  void Send(std::string_view bytes) override { sent += bytes.size(); }
  size_t sent = 0;
};

// A machine whose display is the terminal renderer.
struct Bench {
  Bench()
      : screen(sink, platform::terminal::TerminalProfile{}, [] { return std::make_pair(80, 25); }),
        renderer(screen, true),
        machine(renderer, keyboard, clock, sound, platform::Drives(dir.path()), starter, printer,
                serial) {
    dir.Put("zelkbmgr", "program file");
  }
  zel::testing::TempDir dir{"zel-editr-bench"};
  CountingSink sink;
  platform::terminal::TerminalScreen screen;
  platform::terminal::ScreenRenderer renderer;
  platform::ScriptedKeyboard keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine;
};

foundation::SharedState Handed(std::vector<std::string> lines, std::string open = "") {
  foundation::SharedState s;
  s.config.DataBaseName = "zel";
  s.config.ProgramDrive = "C:";
  s.config.DataBaseDrive = "C:";
  s.config.ProgramDriveNumber = 3;
  s.config.DataBaseDriveNumber = 3;
  s.config.OwnProgramName = "zelkbmgr";
  s.failure.FreeBytes = 1e7;
  s.editing.CommentLines = std::move(lines);
  s.editing.OpenLine = std::move(open);
  s.editing.CurrentLine = static_cast<int>(s.editing.CommentLines.size()) + 1;
  s.editing.TopLine = std::max(1, static_cast<int>(s.editing.CommentLines.size()) - 15);
  return s;
}

// Runs the keys pushed before until the editor waits for one more.
void Keys(Editor& editor) {
  try {
    RunEditor(editor);
  } catch (const platform::ScriptExhausted&) {
  }
}

void BM_TypedCharacterOnTheOpenLine(benchmark::State& state) {
  Bench bench;
  std::vector<std::string> lines(20, "A line of the comment\xFF");
  Editor editor(bench.machine, Handed(lines, "Typed so far"), foundation::ProgramId::kKbmgr);
  editor.text.column = static_cast<int>(editor.text.open.size());
  Keys(editor);  // the first drawing
  size_t bytes = 0;
  for (auto _ : state) {
    bench.keyboard.Text("x");
    bench.sink.sent = 0;
    Keys(editor);
    bytes = bench.sink.sent;
    state.PauseTiming();
    bench.keyboard.Key("Backspace");
    Keys(editor);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TypedCharacterOnTheOpenLine)->Unit(benchmark::kMicrosecond);

// 498 full lines of one paragraph: an insertion at its top carries a word down every line.
std::vector<std::string> OneParagraph() {
  std::vector<std::string> lines(498, "wwwww wwwww wwwww wwwww wwwww wwww ");
  lines.back() = "end\xFF";
  return lines;
}

void BM_InsertionAtTheTopOfALongParagraph(benchmark::State& state) {
  Bench bench;
  foundation::SharedState handed = Handed(OneParagraph());
  handed.editing.CurrentLine = 1;
  handed.editing.TopLine = 1;
  Editor editor(bench.machine, handed, foundation::ProgramId::kKbmgr);
  editor.text.column = 0;
  editor.text.insert = true;
  Keys(editor);
  long rows = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    bench.keyboard.Text("x");
    const long before = editor.rowsWritten;
    bench.sink.sent = 0;
    Keys(editor);
    rows = editor.rowsWritten - before;
    bytes = bench.sink.sent;
    state.PauseTiming();
    // Left leaves insert mode, Del takes the character back and pulls the words up again.
    bench.keyboard.Keys({"Left", "Del", "Ins"});
    Keys(editor);
    state.ResumeTiming();
  }
  // Every one of the 17 rows shows a line whose words moved.
  state.counters["rows_written"] = static_cast<double>(rows);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["lines"] = static_cast<double>(editor.text.Count());
}
BENCHMARK(BM_InsertionAtTheTopOfALongParagraph)->Unit(benchmark::kMicrosecond);

std::vector<std::string> FullText() {
  std::vector<std::string> lines;
  for (int i = 0; i < kMaxLines; ++i) {
    lines.push_back("Line " + std::to_string(i) + " of a long comment, nearly fu\xFF");
  }
  return lines;
}

void BM_Entering(benchmark::State& state) {
  Bench bench;
  const std::string record = foundation::Serialize(Handed(FullText()));
  for (auto _ : state) {
    auto received = foundation::Deserialize(record);
    Editor editor(bench.machine, std::move(*received), foundation::ProgramId::kKbmgr);
    // The loop draws the window and waits for the first key (here the space message).
    Keys(editor);
    benchmark::DoNotOptimize(editor.rowsWritten);
  }
}
BENCHMARK(BM_Entering)->Unit(benchmark::kMillisecond);

void BM_Leaving(benchmark::State& state) {
  Bench bench;
  const foundation::SharedState handed = Handed(FullText());
  for (auto _ : state) {
    state.PauseTiming();
    Editor editor(bench.machine, handed, foundation::ProgramId::kKbmgr);
    bench.keyboard.Keys({"Enter", "Esc"});  // the space message, then Esc
    state.ResumeTiming();
    try {
      RunEditor(editor);
    } catch (const platform::ProgramStarted& started) {
      benchmark::DoNotOptimize(started.sharedState->size());
    }
  }
}
BENCHMARK(BM_Leaving)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zel::document_editor

BENCHMARK_MAIN();
