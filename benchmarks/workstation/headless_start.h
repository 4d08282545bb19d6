#pragma once
// One start of infer to its main menu on a machine without a terminal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/read_observer.h"
#include "workstation/startup/start_workstation.h"

namespace zel::benchmarks {

struct StartedToMenu {
  int diseases = 0;    // loaded
  double seconds = 0;  // from the start until the main menu waits for its first key
};

// Starts infer in `directory` and shows its main menu; with `observer`, every open and read
// of the start is noted there. The clock stops when the menu asks for its first key: what
// the headless machine does then (the script's end is an exception) and taking it all down
// again are no part of a start.
inline StartedToMenu StartToMainMenu(const std::filesystem::path& directory,
                                     platform::ReadObserver* observer = nullptr) {
  using Clock = std::chrono::steady_clock;
  struct FirstKeyStopsTheClock : platform::ScriptedKeyboard {
    std::optional<Clock::time_point> asked;
    platform::PcKey WaitKey() override {
      if (!asked) asked = Clock::now();
      return ScriptedKeyboard::WaitKey();
    }
  };
  const Clock::time_point start = Clock::now();
  platform::NullDisplay display;
  FirstKeyStopsTheClock keyboard;
  platform::VirtualClock clock;
  platform::RecordingSound sound{clock};
  platform::RecordingStarter starter;
  platform::RecordingPrinter printer;
  platform::NoSerialPorts serial;
  platform::Machine machine(display, keyboard, clock, sound, platform::Drives(directory), starter,
                            printer, serial);
  machine.drives().ObserveReads(observer);
  workstation::Workstation ws(machine);
  try {
    workstation::StartWorkstation(ws);
    workstation::RunScreens(ws, workstation::Next::kMainMenu);
  } catch (const platform::ScriptExhausted&) {
    // The main menu waits for its first key.
  }
  machine.drives().ObserveReads(nullptr);
  benchmark::DoNotOptimize(ws.analysis.PrevalenceTable.data());
  StartedToMenu started;
  started.diseases = ws.data.DiseaseCount;
  if (keyboard.asked)
    started.seconds = std::chrono::duration<double>(*keyboard.asked - start).count();
  return started;
}

}  // namespace zel::benchmarks
