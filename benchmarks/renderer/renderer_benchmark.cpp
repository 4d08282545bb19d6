// Bytes sent and CPU time of the terminal renderer: a full repaint, one character typed
// into a field, and a message box over a full screen. Target for the typed character:
// under 64 bytes and under 20 microseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_screen.h"

namespace zel::platform::terminal {
namespace {

// Counts the bytes instead of keeping them.
class CountingSink : public ByteSink {
 public:
  void Send(std::string_view bytes) override { sent += bytes.size(); }
  size_t sent = 0;
};

struct Bench {
  Bench()
      : screen(sink, TerminalProfile{}, [] { return std::make_pair(80, 25); }),
        renderer(screen, true) {}
  CountingSink sink;
  TerminalScreen screen;
  ScreenRenderer renderer;
};

// A busy menu screen: frame, title, a two-column list in two colours.
VideoMemory MenuScreen() {
  VideoMemory video;
  video.Clear(0x1F);
  video.Store(1, 1, "\xc9" + std::string(78, '\xcd') + "\xbb", 0x1F);
  for (int row = 2; row <= 23; ++row) {
    video.Store(row, 1, "\xba", 0x1F);
    video.Store(row, 80, "\xba", 0x1F);
  }
  video.Store(24, 1, "\xc8" + std::string(78, '\xcd') + "\xbc", 0x1F);
  video.Store(2, 30, "ZEL/D : Main Menu", 0x1E);
  for (int row = 4; row <= 21; ++row) {
    video.Store(row, 3, std::to_string(row) + ". Attribute name number " + std::to_string(row),
                row % 2 ? 0x1F : 0x17);
    video.Store(row, 42, std::to_string(row + 18) + ". Another attribute", 0x1F);
  }
  video.Store(23, 3, "Enter the NUMBER: \xb0\xb0\xb0\xb0", 0x1F);
  return video;
}

void BM_FullRepaint(benchmark::State& state) {
  Bench bench;
  VideoMemory video = MenuScreen();
  size_t bytes = 0;
  for (auto _ : state) {
    bench.renderer.Repaint();  // draws everything again
    bench.sink.sent = 0;
    bench.renderer.Repaint();
    bytes = bench.sink.sent;
  }
  (void)video;
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TypedCharacter(benchmark::State& state) {
  Bench bench;
  VideoMemory video = MenuScreen();
  video.cursorRow = 23;
  video.cursorColumn = 21;
  bench.renderer.Present(video);
  size_t bytes = 0;
  int column = 21;
  for (auto _ : state) {
    // Type a digit at the cursor, then take it back (Backspace), as a field does; the time
    // covers both.
    video.Store(23, column, "7", 0x1F);
    video.cursorColumn = column + 1;
    bench.sink.sent = 0;
    bench.renderer.Present(video);
    bytes = bench.sink.sent;
    video.Store(23, column, "\xb0", 0x1F);
    video.cursorColumn = column;
    bench.renderer.Present(video);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The worst case of a typed character: the terminal's cursor and rendition were left
// elsewhere by other output, so a move, a rendition and the cursor's return are sent too.
void BM_TypedCharacterAfterOtherOutput(benchmark::State& state) {
  Bench bench;
  VideoMemory video = MenuScreen();
  video.cursorRow = 23;
  video.cursorColumn = 21;
  bench.renderer.Present(video);
  size_t bytes = 0;
  int tick = 0;
  for (auto _ : state) {
    video.Store(2, 70, std::to_string(tick++ % 10), 0x4E);  // other output elsewhere
    video.Store(23, 21, "\xb0", 0x1F);
    bench.renderer.Present(video);
    video.Store(23, 21, "7", 0x70);
    video.cursorColumn = 22;
    bench.sink.sent = 0;
    bench.renderer.Present(video);
    bytes = bench.sink.sent;
    video.cursorColumn = 21;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_MessageBoxOverFullScreen(benchmark::State& state) {
  Bench bench;
  const VideoMemory menu = MenuScreen();
  VideoMemory box = menu;
  box.Store(10, 15, "\xc9" + std::string(48, '\xcd') + "\xbb", 0x4F);
  box.Store(11, 15, "\xba  Disk is full. Press <Enter> or <Esc>.         \xba", 0x4F);
  box.Store(12, 15, "\xc8" + std::string(48, '\xcd') + "\xbc", 0x4F);
  bench.renderer.Present(menu);
  size_t bytes = 0;
  for (auto _ : state) {
    bench.sink.sent = 0;
    bench.renderer.Present(box);
    bytes = bench.sink.sent;
    bench.renderer.Present(menu);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_FullRepaint);
BENCHMARK(BM_TypedCharacter);
BENCHMARK(BM_TypedCharacterAfterOtherOutput);
BENCHMARK(BM_MessageBoxOverFullScreen);

}  // namespace
}  // namespace zel::platform::terminal

BENCHMARK_MAIN();
