#pragma once
// Key storms: a program run headless over its own working directory on an endless stream of
// weighted random keys, started again whenever it ends or starts another program. A fixed
// seed gives the same keys; every key goes to a log first, so a failure replays from it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zel::storm {

enum class StormProgram {
  kInferSample,
  kInferSynth,
  kLauncher,
  kChart,
  kKbmgrSample,
  kKbmgrSynth,
  kEditr,
  kKbmgrEditr,
  kKbaux,
  kComms
};

// "infer", "infer-synth", "launcher", "chart", "kbmgr", "kbmgr-synth" (the knowledge-base
// editor on the synthetic data base one below its limits), "editr", "kbmgr-editr" (kbmgr
// continuing in the real editr for the comments and entered again from it), "kbaux", "comms"
// (the telecommunications program on a simulated modem).
const std::vector<std::string>& ProgramNames();
std::optional<StormProgram> ProgramByName(const std::string& name);

struct StormOptions {
  StormProgram program = StormProgram::kInferSample;
  uint64_t seed = 1;
  long keys = 100000;
  // A program that asks for no key for this long (wall time) hangs: the log is kept and the
  // process aborts.
  double hangSeconds = 60;
  // Keys replayed from a log written by an earlier storm instead of random ones.
  std::filesystem::path replay;
  // Keep the working directory (and its key log) even when the storm passes.
  bool keep = false;
  // Prints every n-th screen a key is asked on (0: none), to see where a storm goes.
  long showEvery = 0;
};

struct StormResult {
  long keys = 0;                    // keys the program took
  long starts = 0;                  // times the program was started
  size_t screens = 0;               // distinct screens shown when a key was asked for
  size_t titles = 0;                // distinct title lines among them
  std::string failure;              // empty when the storm passed
  std::filesystem::path directory;  // the working directory (kept on a failure)
  std::filesystem::path log;        // the key log in it
  // The editor's completed changes by kind ("disease deleted", "attribute created", ...;
  // "comments stored" when kbmgr stored what editr handed back).
  std::map<std::string, long> edits;
  // The longest time the program took for one key, until it waited for the next (a program
  // started anew after a key included).
  double slowestKeySeconds = 0;
  // comms: calls that came up on the simulated modem and the bytes received from it.
  long connects = 0;
  long bytesReceived = 0;
};

// The kinds of change an editor storm counts; each must happen in a storm of 100,000 keys.
const std::vector<std::string>& EditKinds();

// Prepares a fresh working directory, runs the storm, then compares every knowledge-base
// file with its state before. A failure (an exception escaping the program, a fatal start,
// a changed file) ends the storm. The editor changes the data base on purpose: instead of the
// comparison its data base is checked every 1,000 keys and at the end. When it continues in
// kbaux with H the storm hands a random attribute back for deletion, as kbaux does, and when
// it continues in editr the storm hands the comments back as the document editor does.
// kbaux is entered with the shared state kbmgr hands it (again after every start of another
// program), by turns at its menu and at each of its items, and is checked the same way.
// comms runs on the modem simulator as COM1: (one modem and one virtual clock for the whole
// storm); when it continues in editr the storm hands the text back unchanged, as the editor's
// Esc does. Its own files (port settings, directories, log-on sequences, captures and saved
// texts) must read back through comms' readers every 1,000 keys and at the end; the data base
// stays byte-identical unless comments were stored, and is then checked.
StormResult RunStorm(const StormOptions& options);

}  // namespace zel::storm
