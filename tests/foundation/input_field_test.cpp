/*
 * Checks how InputField edits, draws and reports a one-line answer, and how ReadKey and
 * WaitEnterOrEsc treat single keys. Keys are queued on the scripted keyboard, the field is run,
 * and its outcome is read in three places: the returned FieldResult, console.key for the closing
 * key, and console.field for the record kept of the request and answer. A script without a closing
 * key ends in ScriptExhausted, which freezes a half-edited field for inspection. Fixture, console
 * and keyboard are shared by the cases of a table, so a case must use up its own keys.
 */
#include "foundation/input_field.h"

#include <tuple>

#include "console_fixture.h"
#include "foundation/keyboard_input.h"

namespace zel::foundation::testing {
namespace {

using InputFieldTest = ConsoleTest;
const char kFill = static_cast<char>(glyph::kFill);

// One scripted run of a field and the outcome expected from it.
struct FieldCase {
  const char* name;
  std::vector<std::string> keys;  // key names; "text:..." types characters
  int length;
  // 0 sets no limit: the control code case accepts 5 with it.
  double upperBound;
  std::string defaultText;
  std::string text;
  // The number read from the start of the text: "12AB" gives 12, "1E2" gives 100 and "xy" gives 0.
  // An empty answer, a leading space and Esc give 1, even when Esc follows typed text.
  double value;
  // The key that closed the field: 13 for Enter, 27 for Esc, 32 for a leading Space.
  int keyCode;
  int beeps;
  bool escaped = false;
  bool empty = false;
};

// The prefix "text:" is five characters long, hence substr(5). Its remainder is typed character by
// character, while other entries are passed on as key names such as "Ctrl-A".
void Script(platform::ScriptedKeyboard& keyboard, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.starts_with("text:")) {
      keyboard.Text(key.substr(5));
    } else {
      keyboard.Key(key);
    }
  }
}

TEST_F(InputFieldTest, EditingRules) {
  // A character that breaks a limit beeps, clears the field and is itself dropped. With length 4,
  // "abcde" beeps at "e" and the following "xy" is the whole answer. With bound 40, "4" is
  // accepted, "45" beeps and clears, and "3" starts afresh. Refused keys such as separators,
  // control codes and arrows beep but leave the text alone. An empty answer returns "" and sets
  // FieldEmpty even when a default is shown; a leading space also returns "" but leaves FieldEmpty
  // false.
  const FieldCase cases[] = {
      {"fifth character starts over", {"text:abcde", "text:xy", "Enter"}, 4, 0, "", "xy", 0, 13, 1},
      {"above the upper bound", {"text:8", "text:7", "Enter"}, 1, 7, "", "7", 7, 13, 1},
      {"value above the bound as it grows",
       {"text:45", "text:3", "Enter"},
       2,
       40,
       "",
       "3",
       3,
       13,
       1},
      {"backspace drops the last",
       {"text:ab", "Backspace", "text:c", "Enter"},
       4,
       0,
       "",
       "ac",
       0,
       13,
       0},
      {"backspace on one character",
       {"text:n", "Backspace", "Enter"},
       1,
       0,
       "y",
       "",
       1,
       13,
       0,
       false,
       true},
      {"separators and quote beep", {"text:a;b,c\"d", "Enter"}, 8, 0, "", "abcd", 0, 13, 3},
      {"control codes beep",
       {"Tab", "Ctrl-A", "Ctrl-L", "text:5", "Enter"},
       3,
       0,
       "",
       "5",
       5,
       13,
       3},
      {"extended keys beep", {"Left", "F10", "text:1", "Enter"}, 3, 0, "", "1", 1, 13, 2},
      {"old numeric reading", {"text:12AB", "Enter"}, 5, 0, "", "12AB", 12, 13, 0},
      {"exponent", {"text:1E2", "Enter"}, 5, 0, "", "1E2", 100, 13, 0},
      {"empty enter", {"Enter"}, 3, 0, "", "", 1, 13, 0, false, true},
      {"leading space", {"Space"}, 3, 0, "", "", 1, 32, 0},
      {"escape", {"text:ab", "Esc"}, 3, 0, "", "ab", 1, 27, 0, true},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The beep counter runs on through all cases, so only the difference belongs to this one.
    const int beepsBefore = headless.sound.beeps;
    Script(headless.keyboard, c.keys);
    const FieldResult field = InputField(console, 10, 20, c.length, c.upperBound, c.defaultText);
    EXPECT_EQ(field.FieldText, c.text);
    EXPECT_DOUBLE_EQ(field.FieldValue, c.value);
    EXPECT_EQ(field.KeyCode, c.keyCode);
    EXPECT_EQ(console.key.KeyCode, c.keyCode);
    EXPECT_EQ(headless.sound.beeps - beepsBefore, c.beeps);
    EXPECT_EQ(field.FieldEscaped, c.escaped);
    EXPECT_EQ(field.FieldEmpty, c.empty);
    // A leftover key would be read by the next case and make that one fail instead.
    EXPECT_EQ(headless.keyboard.Remaining(), 0u);
  }
}

TEST_F(InputFieldTest, FieldDrawing) {
  // A fifth character clears the field, leaving one blank after it.
  headless.keyboard.Text("abcde");
  EXPECT_THROW(InputField(console, 10, 20, 4), platform::ScriptExhausted);
  // Five columns are read for a field of four, to include the cell after it, where the refused
  // character must not remain.
  EXPECT_EQ(headless.Region(10, 20, 24), std::string(4, kFill) + " ");
  EXPECT_EQ(console.field.FieldText, "");  // as recorded when the field was abandoned

  // Backspace on the only character shows the default again.
  headless.keyboard.Keys({"n", "Backspace"});
  EXPECT_THROW(InputField(console, 10, 20, 3, 0, "y"), platform::ScriptExhausted);
  EXPECT_EQ(headless.Region(10, 20, 22), "y" + std::string(2, kFill));

  // The first character replaces the default; Enter blanks the rest.
  headless.keyboard.Text("n");
  EXPECT_THROW(InputField(console, 10, 20, 3, 0, "yes"), platform::ScriptExhausted);
  // While the field is open, the rest of the old default gives way to fill characters, not to
  // "es".
  EXPECT_EQ(headless.Region(10, 20, 22), "n" + std::string(2, kFill));
  // The run above was abandoned, so the same key is typed again, now with Enter, to see the closed
  // field.
  headless.keyboard.Text("n");
  headless.keyboard.Key("Enter");
  InputField(console, 10, 20, 3, 0, "yes");
  EXPECT_EQ(headless.Region(10, 20, 22), "n  ");

  // Empty Enter shows the default padded with blanks.
  headless.keyboard.Key("Enter");
  InputField(console, 10, 20, 3, 0, "y");
  EXPECT_EQ(headless.Region(10, 20, 22), "y  ");
}

// Ctrl-D, code 4, closes the field only because the request asks for it.
TEST_F(InputFieldTest, DirectoryKeyReturnsWhenAsked) {
  headless.keyboard.Text("ab");
  headless.keyboard.Key("Ctrl-D");
  const FieldResult field = InputField(
      console,
      FieldRequest{.FieldRow = 5, .FieldColumn = 5, .FieldLength = 4, .DirectoryKeyReturns = true});
  EXPECT_EQ(console.key.KeyCode, 4);
  EXPECT_EQ(field.KeyCode, 4);
  EXPECT_EQ(field.FieldText, "ab");  // the text typed so far stays with the answer
  // The text is not converted for this key: the record table in the next test expects 0 even for a
  // typed "4".
  EXPECT_DOUBLE_EQ(field.FieldValue, 0);
  // No flag marks this way out, so a caller has to look at KeyCode.
  EXPECT_FALSE(field.FieldEscaped || field.FieldEmpty || field.LeadingSpace());
}

// The state handed to the next program carries the last field's request and answer. A field
// that was answered leaves DirectoryKeyReturns cleared; one abandoned keeps it as asked.
TEST_F(InputFieldTest, TheLastFieldIsRecordedForTheNextProgram) {
  struct RecordCase {
    const char* name;
    std::vector<std::string> keys;
    bool directoryKeyReturns;
    bool answered;
    // The values follow the order of the std::tie lists below: the request first, then the text,
    // the value and the two flags.
    FieldInput record;
  };
  // The abandoned case records "12" with value 0: the text is kept up to date while typing, but
  // the number is worked out only when the field is answered.
  const RecordCase cases[] = {
      {"escape", {"text:ab", "Esc"}, false, true, {7, 9, 3, 50, "d", false, "ab", 1, true, false}},
      {"empty enter", {"Enter"}, true, true, {7, 9, 3, 50, "d", false, "", 1, false, true}},
      {"ctrl-d returns",
       {"text:4", "Ctrl-D"},
       true,
       true,
       {7, 9, 3, 50, "d", false, "4", 0, false, false}},
      {"abandoned", {"text:12"}, true, false, {7, 9, 3, 50, "d", true, "12", 0, false, false}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that a value left by the previous case cannot pass for one recorded by this case.
    console.field = {};
    Script(headless.keyboard, c.keys);
    const FieldRequest request{.FieldRow = 7,
                               .FieldColumn = 9,
                               .FieldLength = 3,
                               .FieldUpperBound = 50,
                               .FieldDefault = "d",
                               .DirectoryKeyReturns = c.directoryKeyReturns};
    if (c.answered) {
      InputField(console, request);
    } else {
      EXPECT_THROW(InputField(console, request), platform::ScriptExhausted);
    }
    const FieldInput& f = console.field;
    const FieldInput& g = c.record;
    // Tying the ten members compares them in one step; a member added to FieldInput is not checked
    // until it is added to both lists.
    EXPECT_EQ(
        std::tie(f.FieldRow, f.FieldColumn, f.FieldLength, f.FieldUpperBound, f.FieldDefault,
                 f.DirectoryKeyReturns, f.FieldText, f.FieldValue, f.FieldEscaped, f.FieldEmpty),
        std::tie(g.FieldRow, g.FieldColumn, g.FieldLength, g.FieldUpperBound, g.FieldDefault,
                 g.DirectoryKeyReturns, g.FieldText, g.FieldValue, g.FieldEscaped, g.FieldEmpty));
  }
}

// Both ends of the range are accepted, and 32768 is refused although an int could hold it. The
// range has to be tested on the double, since converting 1e30 to int is undefined. A fraction is
// no reason to refuse: 12.4 gives 12.
TEST_F(InputFieldTest, SixteenBitValuesAreRefusedOutsideTheirRange) {
  const std::pair<double, std::optional<int>> cases[] = {
      {32767, 32767},         {-32768, -32768}, {32768, std::nullopt}, {99999, std::nullopt},
      {-40000, std::nullopt}, {12.4, 12},       {1e30, std::nullopt}};
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(FieldResult{.FieldValue = value}.Integer(), expected) << value;
  }
}

// ReadKey turns "a" into "A", unlike InputField, which keeps letters as typed. An extended key has
// no character, so KeyCode is 0 and ScanCode tells which key it was.
TEST_F(InputFieldTest, ReadKeyConvertsLettersAndWaitsForEnterOrEsc) {
  headless.keyboard.Keys({"a", "F2", "x", "Esc"});
  ReadKey(console);
  EXPECT_EQ(console.key.KeyText, "A");
  EXPECT_EQ(console.key.KeyCode, 'A');
  ReadKey(console);
  EXPECT_TRUE(console.key.ExtendedKey);
  EXPECT_EQ(console.key.ScanCode, platform::scan::kF2);
  EXPECT_EQ(console.key.KeyCode, 0);
  // Passes over the queued "x" and stops at Esc.
  WaitEnterOrEsc(console);
  EXPECT_EQ(console.key.KeyCode, 27);
  headless.keyboard.Text("7");
  ReadKey(console);
  EXPECT_DOUBLE_EQ(console.key.KeyValue, 7);
}

}  // namespace
}  // namespace zel::foundation::testing
