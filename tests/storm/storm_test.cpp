// Every program under a storm of random keys: it never lets a failure escape, never hangs,
// leaves every knowledge-base file as it was (kbaux, an editor: leaves a sound data base,
// checked every 1,000 keys) and reaches more than a handful of screens.
#include "tests/storm/storm.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zel::storm {
namespace {

struct StormCase {
  const char* program;
  uint64_t seed;
  // Distinct screens and titled screens a storm must reach, so that one stuck at its first
  // menu fails (the launcher has one screen and its diskette prompt, neither titled).
  size_t screenFloor;
  size_t titleFloor;
  // A program that asks for no key for this long hangs (the editor answers every key at once).
  double hangSeconds = 60;
};

void PrintTo(const StormCase& c, std::ostream* out) {
  *out << c.program << " seed " << c.seed;
}

class KeyStorm : public ::testing::TestWithParam<StormCase> {};

// Under the sanitizers, where a key costs ten times as much, these storms take a quarter of the
// keys and their screen floors a quarter alike; the editors' storms below, which must complete
// every kind of edit, take every key in every build.
#ifdef ZEL_SANITIZED_BUILD
constexpr long kKeyStormKeys = ZEL_STORM_KEYS / 4;
#else
constexpr long kKeyStormKeys = ZEL_STORM_KEYS;
#endif

TEST_P(KeyStorm, LeavesTheDataBaseAsItWasAndReachesItsScreens) {
  StormOptions options;
  options.program = *ProgramByName(GetParam().program);
  options.seed = GetParam().seed;
  options.keys = kKeyStormKeys;
  options.hangSeconds = GetParam().hangSeconds;
  const StormResult result = RunStorm(options);
  std::printf("storm %s seed %llu: %ld keys, %ld starts, %zu distinct screens, %zu titles\n",
              GetParam().program, static_cast<unsigned long long>(options.seed), result.keys,
              result.starts, result.screens, result.titles);
  EXPECT_EQ(result.failure, "") << "kept " << result.directory << "; replay: storm "
                                << GetParam().program << " --replay " << result.log;
  EXPECT_EQ(result.keys, options.keys);
  EXPECT_GE(result.screens, GetParam().screenFloor * kKeyStormKeys / ZEL_STORM_KEYS);
  EXPECT_GE(result.titles, GetParam().titleFloor);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, KeyStorm,
    ::testing::Values(StormCase{"infer", 1, 10000, 20}, StormCase{"infer-synth", 2, 10000, 20},
                      StormCase{"launcher", 3, 2, 0}, StormCase{"chart", 4, 8000, 4},
                      StormCase{"editr", 5, 5000, 0, 1}, StormCase{"kbaux", 5, 5000, 10}),
    [](const auto& info) {
      std::string name = info.param.program;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// The editor changes the data base on purpose: it stays sound (checked every 1,000 keys and
// at the end), and every kind of change it offers was completed at least once.
class EditorStorm : public ::testing::TestWithParam<StormCase> {};

TEST_P(EditorStorm, KeepsTheDataBaseSoundAndCompletesEveryKindOfEdit) {
  StormOptions options;
  options.program = *ProgramByName(GetParam().program);
  options.seed = GetParam().seed;
  options.keys = ZEL_STORM_KEYS;
  const StormResult result = RunStorm(options);
  std::printf("storm %s seed %llu: %ld keys, %ld starts, %zu distinct screens, %zu titles\n",
              GetParam().program, static_cast<unsigned long long>(options.seed), result.keys,
              result.starts, result.screens, result.titles);
  for (const auto& [kind, count] : result.edits) std::printf("  %s: %ld\n", kind.c_str(), count);
  std::printf("  slowest key: %.3f s\n", result.slowestKeySeconds);
  EXPECT_EQ(result.failure, "") << "kept " << result.directory << "; replay: storm "
                                << GetParam().program << " --replay " << result.log;
  EXPECT_EQ(result.keys, options.keys);
  EXPECT_GE(result.screens, GetParam().screenFloor);
  EXPECT_GE(result.titles, GetParam().titleFloor);
  for (const std::string& kind : EditKinds()) {
    const auto found = result.edits.find(kind);
    EXPECT_TRUE(found != result.edits.end() && found->second > 0) << kind << " never happened";
  }
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorStorm,
                         ::testing::Values(StormCase{"kbmgr", 5, 2000, 5},
                                           StormCase{"kbmgr-synth", 6, 2000, 5}),
                         [](const auto& info) {
                           std::string name = info.param.program;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// kbmgr continuing in the real editr from a disease's comments and entered again from it: the
// storm follows each switch; after every Esc the stored chain holds the lines editr showed and
// the data base is sound (checked when kbmgr asks for its next key).
TEST(CommentsStorm, KbmgrAndTheRealEditorKeepEveryStoredTextAsShown) {
  StormOptions options;
  options.program = StormProgram::kKbmgrEditr;
  options.seed = 7;
  options.keys = ZEL_STORM_KEYS;
  const StormResult result = RunStorm(options);
  std::printf("storm kbmgr-editr seed 7: %ld keys, %ld starts, %zu distinct screens\n", result.keys,
              result.starts, result.screens);
  for (const auto& [kind, count] : result.edits) std::printf("  %s: %ld\n", kind.c_str(), count);
  EXPECT_EQ(result.failure, "") << "kept " << result.directory
                                << "; replay: storm kbmgr-editr --replay " << result.log;
  EXPECT_EQ(result.keys, options.keys);
  const auto stored = result.edits.find("comments stored");
  EXPECT_TRUE(stored != result.edits.end() && stored->second > 0) << "no comments were stored";
}

// comms on the modem simulator: calls come up and bytes arrive, captures and saved texts and
// comms' own files read back, stored comments leave a sound data base, everything else stays
// byte-identical; no wait on the modem takes wall time (a hang aborts after 10 s).
TEST(CommsStorm, StaysSoundOnlineAndOfflineAndReachesItsScreens) {
  StormOptions options;
  options.program = StormProgram::kComms;
  options.seed = 8;
  options.keys = ZEL_STORM_KEYS;
  options.hangSeconds = 10;
  const StormResult result = RunStorm(options);
  std::printf(
      "storm comms seed 8: %ld keys, %ld starts, %zu distinct screens, %zu titles, %ld "
      "calls, %ld bytes received\n",
      result.keys, result.starts, result.screens, result.titles, result.connects,
      result.bytesReceived);
  for (const auto& [kind, count] : result.edits) std::printf("  %s: %ld\n", kind.c_str(), count);
  EXPECT_EQ(result.failure, "") << "kept " << result.directory
                                << "; replay: storm comms --seed 8 --replay " << result.log;
  EXPECT_EQ(result.keys, options.keys);
  EXPECT_GE(result.screens, 10000u);
  EXPECT_GE(result.titles, 10u);
  EXPECT_GT(result.connects, 0) << "no call came up on the simulated modem";
  EXPECT_GT(result.bytesReceived, 1000);
}

}  // namespace
}  // namespace zel::storm
