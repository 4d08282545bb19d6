/*
 * Runs ChooseByNumberOrLetters on scripted keys against a small source kept in a map, and checks
 * the number returned, the list drawn and the beeps. Keys are queued before the call. If they run
 * out while it still waits, ScriptExhausted ends it and the screen can be read as it stood at that
 * moment. TypedLetters, the test for letters as against numbers, is checked by itself.
 */
#include "foundation/chooser.h"

#include <map>

#include "console_fixture.h"

namespace zel::foundation::testing {
namespace {

class ChooserTest : public ConsoleTest {
 protected:
  ChooserTest() {
    source.noun = "disease";
    source.prompt = "<Esc>=BU   Enter=List    NUMBER or up to 3 LETTERS of the disease:";
    source.count = 4;
    source.alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    source.exists = [this](int d) { return names.contains(d); };
    source.name = [this](int d) { return names.at(d); };
    source.withLetters = [this](const std::string& letters) {
      std::vector<int> found;
      for (const auto& [d, name] : names) {
        if (name.starts_with(letters)) found.push_back(d);
      }
      return found;
    };
    source.inNameOrder = [] { return std::vector<int>{1, 4, 2}; };
  }
  // Number 3 has no entry although count is 4, so a number within the range can still be refused.
  std::map<int, std::string> names{{1, "ANEMIA"}, {2, "ASTHMA"}, {4, "BRONCHITIS"}};
  ChooserSource source;
};

TEST_F(ChooserTest, NumbersLettersAndTheWholeList) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // each typed and ended with Enter; "" is Enter alone
    std::optional<int> chosen;
    int beeps;
  } cases[] = {
      {"number", {"2"}, 2, 0},
      {"number without a record", {"3", "4"}, 4, 1},
      {"letters list the matches", {"AS", "2"}, 2, 0},
      {"number typed from the list must exist", {"A", "3", "1"}, 1, 1},
      {"whole list", {"", "4"}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter runs on through the cases, so each case compares the difference.
    const int beeps = headless.sound.beeps;
    for (const std::string& text : c.typed) {
      headless.keyboard.Text(text);
      headless.keyboard.Key("Enter");
    }
    EXPECT_EQ(ChooseByNumberOrLetters(console, source), c.chosen);
    EXPECT_EQ(headless.sound.beeps - beeps, c.beeps);
  }
}

TEST_F(ChooserTest, ListShowsNumbersAndNames) {
  headless.keyboard.Text("A");
  headless.keyboard.Key("Enter");
  EXPECT_THROW(ChooseByNumberOrLetters(console, source), platform::ScriptExhausted);
  EXPECT_EQ(headless.Region(4, 2, 12), "   1 ANEMIA");
  EXPECT_EQ(headless.Region(5, 2, 12), "   2 ASTHMA");
  EXPECT_FALSE(headless.ScreenContains("BRONCHITIS"));
}

TEST_F(ChooserTest, NoMatchShowsTheMessageAndEscLeaves) {
  headless.keyboard.Text("Z");
  headless.keyboard.Key("Enter");
  EXPECT_THROW(ChooseByNumberOrLetters(console, source), platform::ScriptExhausted);
  EXPECT_NE(Row(11).find("No disease found which starts with Z;"), std::string::npos);

  headless.keyboard.Keys({"Space", "Esc"});
  EXPECT_EQ(ChooseByNumberOrLetters(console, source), std::nullopt);
  // The count covers both calls, so the message for Z made no beep of its own.
  EXPECT_EQ(headless.sound.beeps, 1);  // the leading space
}

TEST_F(ChooserTest, LetterTest) {
  EXPECT_FALSE(TypedLetters("123", source.alphabet));
  // Digits stand in the alphabet too, yet digits without a letter do not pass; one letter among
  // the first three characters is enough, as 1A shows.
  EXPECT_FALSE(TypedLetters("12-", source.alphabet));
  EXPECT_TRUE(TypedLetters("1A", source.alphabet));
  EXPECT_TRUE(TypedLetters("abc", source.alphabet));
  EXPECT_FALSE(TypedLetters("123A", source.alphabet));  // only the first three count
}

}  // namespace
}  // namespace zel::foundation::testing
