// A long session moves between screens without the call stack growing: every screen returns
// to the run loop, which shows the next.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "workstation/engine/entered_attributes.h"
#include "workstation_fixture.h"

namespace zel::workstation::testing {
namespace {

class ScreenChangesTest : public WorkstationTest {
 protected:
  // Where the stack stands while the program waits for the next key: the frame of a check,
  // which the keyboard calls from inside the key wait.
  static std::uintptr_t StackAtKeyWait() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  }
};

// Reference -> Comments (cell 6) -> Reference (cell 5) -> Comments (cell 6) -> back up (Esc)
// to Reference: four screen changes a round, the history growing to its limit of 20 and
// dropping its oldest titles. The rounds are scripted as they run, so the script stays short.
TEST_F(ScreenChangesTest, HundredThousandChangesKeepTheStackDepth) {
  constexpr int kRounds = 25'000;  // 100,000 screen changes
  zelkb::DiseaseDef anemia;
  anemia.name = "Anemia";
  anemia.findings = {{1, 5, false}, {2, 7, true}};
  anemia.chains[3] = {"Comment line 1", "Comment line 2"};
  model.diseases.push_back(anemia);
  Start();
  ws->analysis.AddEnteredAttribute(engine::FormatEnteredAttribute('+', 1, "Attribute"));

  // The General result list, then cell 5 with diagnosis 1: the Reference screen.
  Keys({"C", "<Enter>", "<Right>", "<Right>", "<Right>", "<Right>", "<Right>", "<Enter>", "1",
        "<Enter>", "<Right>"});
  // The script's checks refer to these; they outlive the run. Each of a round's four key
  // waits is reached the same way every round: its stack depth in the first round is the
  // one every later round must show.
  int round = 0, comments = 0;
  size_t history = 0;
  std::array<std::uintptr_t, 4> firstRound{};
  std::uintptr_t deepest = UINTPTR_MAX;
  int changedDepth = 0;
  const auto measure = [&](int wait) {
    const std::uintptr_t here = StackAtKeyWait();
    if (round == 1) firstRound[wait] = here;
    changedDepth += here != firstRound[wait];
    deepest = std::min(deepest, here);
  };
  std::function<void()> nextRound;
  nextRound = [&] {
    // On the Reference screen (backed up to) with cell 6 highlighted.
    if (round > 0) measure(0);
    EXPECT_EQ(ws->CurrentScreen, ScreenId::kReference);
    if (++round > kRounds) return;
    auto& keyboard = headless->keyboard;
    keyboard.Key("Enter");  // Comments
    keyboard.Check([&] {
      measure(1);
      comments += ws->CurrentScreen == ScreenId::kComments && Shows("Comment line 2");
    });
    keyboard.Key("Left");
    keyboard.Key("Enter");  // Reference
    keyboard.Check([&] { measure(2); });
    keyboard.Key("Right");
    keyboard.Key("Enter");  // Comments
    keyboard.Check([&] {
      measure(3);
      history = std::max(history, ws->ScreenHistory.size());
    });
    keyboard.Key("Esc");  // back up: Reference
    keyboard.Check(nextRound);
  };
  Then(nextRound);
  Run();

  EXPECT_EQ(round, kRounds + 1);
  EXPECT_EQ(comments, kRounds);
  EXPECT_EQ(history, static_cast<size_t>(kHistoryLimit));
  // A nested call per change would put each key wait about 600 bytes a change deeper than
  // in the first round (and overflow the stack long before the end).
  EXPECT_EQ(changedDepth, 0);
  const std::uintptr_t shallowest = *std::max_element(firstRound.begin(), firstRound.end());
  EXPECT_LT(shallowest - deepest, 4096u)
      << "the deepest key wait lies " << shallowest - deepest << " bytes below the shallowest";
}

}  // namespace
}  // namespace zel::workstation::testing
