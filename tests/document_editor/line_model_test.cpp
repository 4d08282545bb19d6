// The line model without a screen: the keys' effects on the lines, as tables of cases, and
// properties over random texts and key sequences.
#include "document_editor/line_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/comment_document.h"
#include "tests/document_editor/mark_notation.h"

namespace zel::document_editor {
namespace {

using testing::M;
using testing::Ms;

// Drives EditorText directly through typed characters, editing keys, block operations and
// searches, then compares the lines, the open line and the cursor with what is expected. The table
// tests set up a text and a cursor, and scripts of keys are played by Press; the property tests
// build random texts and check them against a second way of getting the same lines, or against the
// bounds in ExpectSound. Shown turns a text into one string for such comparisons, so that a
// failure can be read: the line "ab" with its mark and the open line "c" give "ab#|open:c".
std::string Shown(const std::vector<std::string>& lines, const std::string& open) {
  std::string out;
  for (const auto& line : lines) {
    for (char c : line) out += c == kParagraphMark ? '#' : c;
    out += '|';
  }
  return out + "open:" + open;
}

// Keys as a script: plain characters are typed; <Name> is an editing key.
void Press(EditorText& text, const std::string& script) {
  static const std::vector<std::pair<std::string, EditKey>> names = {
      {"Home", EditKey::kHome},       {"End", EditKey::kEnd},      {"PgUp", EditKey::kPgUp},
      {"PgDn", EditKey::kPgDn},       {"Up", EditKey::kUp},        {"Down", EditKey::kDown},
      {"Left", EditKey::kLeft},       {"Right", EditKey::kRight},  {"Ins", EditKey::kIns},
      {"Del", EditKey::kDel},         {"BS", EditKey::kBackspace}, {"Enter", EditKey::kEnter},
      {"CtrlY", EditKey::kDeleteLine}};
  for (size_t i = 0; i < script.size(); ++i) {
    // A '<' opens a key name, so a script cannot type that character itself.
    if (script[i] == '<') {
      const size_t end = script.find('>', i);
      const std::string name = script.substr(i + 1, end - i - 1);
      bool known = false;
      for (const auto& [n, key] : names) {
        if (n == name) {
          ApplyKey(text, key);
          known = true;
        }
      }
      // A failed assertion leaves only this function; the calling test goes on and compares the
      // text as far as the script got.
      ASSERT_TRUE(known) << name;
      // The loop's own increment then steps over the '>'.
      i = end;
    } else {
      TypeCharacter(text, script[i]);
    }
  }
}

struct KeyCase {
  const char* what;
  std::vector<std::string> lines;
  std::string open;
  int line, column;
  bool insert;
  std::string keys;
  std::vector<std::string> wantLines;
  std::string wantOpen;
  int wantLine, wantColumn;
};

const std::string A35 = "aaaa bbbb cccc dddd eeee ffff gggg ";  // 35 characters, soft end
// Longer than the 35 characters a line takes, and without a blank to break at, so it has to be cut
// inside the word.
const std::string Word40 = std::string(40, 'w');

// The wanted lines follow from the 35-character limit. In the insertion case "XX " and six words
// of five characters make 33, "gggg " would make 38 and moves down, and there it fills the next
// line to exactly 35, which pushes "nnn" on to a line of its own. The mark behind it stops the
// flow, so "zzzz#" is untouched.
TEST(LineModel, KeysChangeTheLinesAsTheTableSays) {
  const std::vector<KeyCase> cases = {
      {"a 40-character word is cut at column 35",
       {},
       "",
       1,
       0,
       false,
       Word40,
       {std::string(35, 'w')},
       "wwwww",
       2,
       5},
      {"a blank at column 35 stays on the line",
       {},
       "",
       1,
       0,
       false,
       std::string(34, 'x') + " yz",
       {std::string(34, 'x') + " "},
       "yz",
       2,
       2},
      {"an insertion early in a paragraph carries words down, never across the mark",
       {A35, "hhhh iiii jjjj kkkk llll mmmm nnn#", "zzzz#"},
       "",
       1,
       0,
       true,
       "XX ",
       {"XX aaaa bbbb cccc dddd eeee ffff ", "gggg hhhh iiii jjjj kkkk llll mmmm ", "nnn#",
        "zzzz#"},
       "",
       1,
       3},
      {"Enter in insert mode splits a committed line",
       {"abcdef#"},
       "",
       1,
       3,
       true,
       "<Enter>",
       {"abc#", "def#"},
       "",
       2,
       0},
      {"Enter in overwrite mode moves to the next line",
       {"abcdef#", "gh#"},
       "",
       1,
       3,
       false,
       "<Enter>",
       {"abcdef#", "gh#"},
       "",
       2,
       0},
      {"Enter in insert mode on the open line commits the part before the cursor",
       {},
       "abcdef",
       1,
       2,
       true,
       "<Enter>",
       {"ab#"},
       "cdef",
       2,
       0},
      {"Enter in overwrite mode on the open line commits all of it",
       {},
       "abcdef",
       1,
       2,
       false,
       "<Enter>",
       {"abcdef#"},
       "",
       2,
       0},
      {"Backspace at the start of an empty line deletes it",
       {"ab#", "", "cd#"},
       "",
       2,
       0,
       false,
       "<BS>",
       {"ab#", "cd#"},
       "",
       1,
       2},
      {"Backspace at the start of a mark-only line deletes it",
       {"ab#", "#", "cd#"},
       "",
       2,
       0,
       false,
       "<BS>",
       {"ab#", "cd#"},
       "",
       1,
       2},
      {"Backspace at the start of a line joins it to the previous one",
       {"ab#", "cd ef#"},
       "",
       2,
       0,
       false,
       "<BS>",
       {"abcd ef#"},
       "",
       1,
       2},
      {"Backspace at the start of the open line joins it to the last line",
       {"ab#"},
       "cd",
       2,
       0,
       false,
       "<BS>",
       {},
       "abcd",
       1,
       2},
      {"Backspace at the start of the open line with no line beeps",
       {},
       "cd",
       1,
       0,
       false,
       "<BS>",
       {},
       "cd",
       1,
       0},
      {"Backspace at the start of line 1 stays",
       {"ab#"},
       "",
       1,
       0,
       false,
       "<BS>",
       {"ab#"},
       "",
       1,
       0},
      {"Del pulls words up through three lines",
       {"aaaa bbbb cccc dddd eeee ffff gggg ", "hhhh iiii jjjj kkkk llll mmmm nnnn ",
        "oooo pppp qqqq rrrr ssss tttt uuuu ", "vv#"},
       "",
       1,
       0,
       false,
       "<Del><Del><Del><Del><Del>",
       {"bbbb cccc dddd eeee ffff gggg hhhh ", "iiii jjjj kkkk llll mmmm nnnn oooo ",
        "pppp qqqq rrrr ssss tttt uuuu vv#"},
       "",
       1,
       0},
      {"Del at the mark joins the next paragraph",
       {"ab#", "cd#"},
       "",
       1,
       2,
       false,
       "<Del>",
       {"abcd#"},
       "",
       1,
       2},
      {"Ctrl-Y on the open line empties it",
       {"ab#"},
       "cd",
       2,
       1,
       false,
       "<CtrlY>",
       {"ab#"},
       "",
       2,
       0},
      {"Ctrl-Y on a committed line deletes it",
       {"ab#", "cdef#", "g#"},
       "",
       2,
       3,
       false,
       "<CtrlY>",
       {"ab#", "g#"},
       "",
       2,
       1},
      {"Up keeps the column within the shorter line",
       {"ab#", "cdefgh#"},
       "",
       2,
       5,
       false,
       "<Up>",
       {"ab#", "cdefgh#"},
       "",
       1,
       2},
      {"Down keeps the column within the shorter line",
       {"abcdef#", "g#"},
       "",
       1,
       4,
       false,
       "<Down>",
       {"abcdef#", "g#"},
       "",
       2,
       1},
      {"Left at a line's start goes to the end of the line above",
       {"abc#", "def#"},
       "",
       2,
       0,
       false,
       "<Left>",
       {"abc#", "def#"},
       "",
       1,
       3},
      {"Left on line 1 stays", {"abc#"}, "", 1, 0, false, "<Left>", {"abc#"}, "", 1, 0},
      {"Right at a line's end goes to the start of the next",
       {"abc#", "def#"},
       "",
       1,
       3,
       false,
       "<Right>",
       {"abc#", "def#"},
       "",
       2,
       0},
      {"End with no lines goes to the open line", {}, "abc", 1, 0, false, "<End>", {}, "abc", 1, 3},
      {"overwrite replaces, and typing past a full line's end reflows",
       {"aaaa bbbb cccc dddd eeee ffff ggg#"},
       "",
       1,
       33,
       false,
       "gXY",
       {"aaaa bbbb cccc dddd eeee ffff ", "ggggXY#"},
       "",
       2,
       6},
      {"typing on at the end of the open line goes on in the open line",
       {},
       std::string(34, 'q'),
       1,
       34,
       false,
       " r",
       {std::string(34, 'q') + " "},
       "r",
       2,
       1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh text for each case, so no mode or cursor carries over; the first shown line and the
    // width keep their initial values.
    EditorText text;
    text.lines = Ms(c.lines);
    text.open = c.open;
    text.currentLine = c.line;
    text.column = c.column;
    text.insert = c.insert;
    Press(text, c.keys);
    // One comparison covers the committed lines and the open line, so text that moved wrongly
    // between the two shows up in a single message.
    EXPECT_EQ(Shown(text.lines, text.open), Shown(Ms(c.wantLines), c.wantOpen));
    EXPECT_EQ(text.currentLine, c.wantLine);
    EXPECT_EQ(text.column, c.wantColumn);
  }
}

// These lines do not go through Ms, so their '#' is a plain character and not a paragraph mark.
// That is enough for tests of positions and counts; a test of reflow or of paragraph ends needs
// Ms.
EditorText Numbered(int count) {
  EditorText text;
  for (int i = 1; i <= count; ++i) text.lines.push_back(std::to_string(i) + "#");
  return text;
}

TEST(LineModel, PagesAndTheWindowStayWithinTheText) {
  struct Case {
    const char* what;
    int count, top, line;
    EditKey key;
    int wantTop, wantLine;
  } cases[] = {
      {"PgUp on the first page keeps line 1 at the top", 40, 1, 5, EditKey::kPgUp, 1, 1},
      {"PgDn past the end stops at the last page", 40, 17, 17, EditKey::kPgDn, 25, 25},
      {"PgDn in a short text stays on line 1", 10, 1, 4, EditKey::kPgDn, 1, 1},
      {"Down at the last row scrolls by one line", 40, 1, 17, EditKey::kDown, 2, 18},
      {"Up at the first row scrolls by one line", 40, 10, 10, EditKey::kUp, 9, 9},
      {"End shows the end of the text", 40, 1, 1, EditKey::kEnd, 25, 40},
      {"Home goes to line 1", 40, 20, 30, EditKey::kHome, 1, 1},
  };
  // The column is neither set nor checked here; the key table above covers it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorText text = Numbered(c.count);
    text.topLine = c.top;
    text.currentLine = c.line;
    ApplyKey(text, c.key);
    EXPECT_EQ(text.topLine, c.wantTop);
    EXPECT_EQ(text.currentLine, c.wantLine);
  }
  // The range of the first line is never empty: below 16 lines it is line 1 alone.
  EditorText few = Numbered(3);
  few.topLine = 7;
  few.currentLine = 2;
  KeepInRange(few);
  EXPECT_EQ(few.topLine, 1);
}

TEST(LineModel, CursorAndDelKeysLeaveInsertMode) {
  EditorText text;
  text.lines = Ms({"abc#"});
  text.insert = true;
  // Left has to end insert mode; Ins then turns it on again, so that the Enter below starts from a
  // set flag.
  ApplyKey(text, EditKey::kLeft);
  EXPECT_FALSE(text.insert);
  ApplyKey(text, EditKey::kIns);
  EXPECT_TRUE(text.insert);
  ApplyKey(text, EditKey::kEnter);  // Enter keeps the mode
  EXPECT_TRUE(text.insert);
}

TEST(LineModel, ControlCharactersAndTheMarkAreNotTyped) {
  EditorText text;
  // The values sit at the edges of what is refused: 1 and 31 at the two ends of the control
  // characters, 9 for the tab, 127, and the mark 255, which would otherwise end a paragraph in the
  // middle of a line.
  for (char c : std::string("\x01\x09\x1F\x7F") + kParagraphMark) {
    EXPECT_FALSE(TypeCharacter(text, c)) << static_cast<int>(static_cast<unsigned char>(c));
  }
  // The return value alone would not show a character that was refused and stored all the same.
  EXPECT_EQ(text.open, "");
}

TEST(LineModel, SpaceNeededCountsAssociationsAndLines) {
  // The fixed 1000 is needed even for an empty text; the second case adds 102 and 400 to it, 1502
  // in all.
  EXPECT_EQ(SpaceNeeded(0, 0), 1000);
  EXPECT_EQ(SpaceNeeded(3, 10), 34 * 3 + 40 * 10 + 1000);
}

TEST(LineModel, BlocksMoveWithBothSeamsReflowed) {
  EditorText text;
  text.lines = Ms({"one two three four five six seven ", "eight nine ten#", "#",
                   "alpha beta gamma delta epsilon ", "zeta eta#"});
  // Cut "eight nine ten#" from the first paragraph's middle ...
  const LineRange cut{1, 1};
  const auto block = CopyLines(text, cut);
  CutLines(text, cut);
  // ... the line above now ends its paragraph at the mark that followed the block.
  EXPECT_EQ(Shown(text.lines, text.open),
            Shown(Ms({"one two three four five six seven #", "alpha beta gamma delta epsilon ",
                      "zeta eta#"}),
                  ""));
  // Pasted before "zeta eta#": the block joins the soft paragraph above it.
  text.currentLine = 3;
  // "alpha beta gamma delta epsilon " has 31 characters, so "eight " would make 37 and cannot move
  // up: the joined paragraph keeps its line breaks.
  ASSERT_TRUE(PasteLines(text, block));
  EXPECT_EQ(Shown(text.lines, text.open),
            Shown(Ms({"one two three four five six seven #", "alpha beta gamma delta epsilon ",
                      "eight nine ten#", "zeta eta#"}),
                  ""));
  // The cursor stays with the line it stood on, "zeta eta#", which the one pasted line moved from
  // 3 to 4. The next paste therefore goes in before that same line.
  EXPECT_EQ(text.currentLine, 4);
  // A block without its mark flows into the line after it.
  ASSERT_TRUE(PasteLines(text, Ms({"x y "})));
  EXPECT_EQ(text.lines[3], M("x y zeta eta#"));
  // The size includes the mark, which is why the bound is 36 and not 35.
  for (const auto& line : text.lines) EXPECT_LE(line.size(), 36u);
}

TEST(LineModel, PasteBeyondTheLimitChangesNothing) {
  EditorText text = Numbered(498);
  const EditorText before = text;
  // Two more lines would make 500 and are refused as a whole, not pasted up to the limit; one more
  // makes 499 and is accepted.
  EXPECT_FALSE(PasteLines(text, Ms({"a#", "b#"})));
  EXPECT_EQ(text.lines, before.lines);
  EXPECT_TRUE(PasteLines(text, Ms({"a#"})));
  EXPECT_EQ(text.Count(), 499);
}

TEST(LineModel, FindJoinsSoftEndsButNotParagraphs) {
  EditorText text;
  text.lines = Ms({"the quick brown fox jumps over the ", "lazy dog#", "Lazy#"});
  text.open = "dog days";
  // Across the soft end of line 1, ignoring case.
  ASSERT_TRUE(Find(text, "THE LAZY"));
  EXPECT_EQ(text.currentLine, 1);
  EXPECT_EQ(text.column, 31);
  // From the character after the cursor: the next one is line 3's, never across its mark.
  ASSERT_TRUE(Find(text, "lazy"));
  EXPECT_EQ(text.currentLine, 2);
  ASSERT_TRUE(Find(text, "lazy"));
  EXPECT_EQ(text.currentLine, 3);
  EXPECT_FALSE(Find(text, "lazy dog days"));
  // Wraps once to line 1.
  ASSERT_TRUE(Find(text, "quick"));
  EXPECT_EQ(text.currentLine, 1);
  EXPECT_EQ(text.column, 4);
  ASSERT_TRUE(Find(text, "days"));
  // The open line is searched too, after the committed ones.
  EXPECT_TRUE(text.OnOpenLine());
  EXPECT_FALSE(Find(text, "cat"));
}

// Properties over random texts.

std::string RandomWord(std::mt19937& rng) {
  // The first draw exceeds 38 in 4 of 42 cases, so about one word in ten has 30 to 45 letters.
  // Some of these are longer than a line and must be cut; the others have at most 9 letters and
  // wrap at blanks.
  const int length = std::uniform_int_distribution<int>(1, 42)(rng) > 38
                         ? std::uniform_int_distribution<int>(30, 45)(rng)
                         : std::uniform_int_distribution<int>(1, 9)(rng);
  std::string word;
  for (int i = 0; i < length; ++i) word.push_back(static_cast<char>('a' + rng() % 26));
  return word;
}

std::vector<std::string> RandomDocument(std::mt19937& rng) {
  std::vector<std::string> document;
  const int count = std::uniform_int_distribution<int>(0, 30)(rng);
  for (int i = 0; i < count; ++i) {
    std::string line;
    // Zero words give an empty line, which ends a paragraph when the document is taken over.
    const int words = std::uniform_int_distribution<int>(0, 9)(rng);
    for (int w = 0; w < words; ++w) {
      // One gap in eight is two blanks wide, so that breaks also fall next to repeated blanks.
      if (w > 0) line += rng() % 8 == 0 ? "  " : " ";
      line += RandomWord(rng);
    }
    // A blank at the end matters to the typing test, which adds one only where the line has none.
    if (!line.empty() && rng() % 5 == 0) line += ' ';
    document.push_back(line);
  }
  return document;
}

TEST(LineModelProperty, TypingATextGivesTheLinesTakenFromADocument) {
  // The fixed seed repeats the same documents on each run with one standard library; the
  // distributions may draw differently with another. The generator runs on from round to round, so
  // the rounds get different documents.
  std::mt19937 rng(20261231);
  for (int round = 0; round < 300; ++round) {
    const auto document = RandomDocument(rng);
    foundation::EditingState taken;
    foundation::TakeDocumentIntoComments(taken, document, 0, 1e9);

    EditorText typed;
    for (const std::string& line : document) {
      if (line.empty()) {
        // An empty line needs two Enters when text is open: after "abc" the first commits "abc#"
        // and the second adds a line with the mark alone. With nothing open, one Enter gives that
        // line.
        if (!typed.open.empty()) ApplyKey(typed, EditKey::kEnter);
        ApplyKey(typed, EditKey::kEnter);
        continue;
      }
      for (char c : line) TypeCharacter(typed, c);
      // Successive lines of a paragraph are joined by a blank: "ab" and "cd" are typed as "ab cd
      // ", and the lines taken from the document must show the same blank at the end.
      if (line.back() != ' ') TypeCharacter(typed, ' ');
    }
    ASSERT_EQ(Shown(typed.lines, typed.open), Shown(taken.CommentLines, taken.OpenLine))
        << "round " << round;
  }
}

// States what has to hold after any operation: line lengths, allowed characters, and the ranges of
// window and cursor. `after` names the step for the message. A failed assertion returns from this
// function only, so the caller has to check for it.
void ExpectSound(const EditorText& text, const std::string& after) {
  for (int i = 0; i < text.Count(); ++i) {
    const std::string& line = text.lines[static_cast<size_t>(i)];
    ASSERT_LE(static_cast<int>(line.size()), text.width) << after << " line " << i + 1;
    for (size_t k = 0; k < line.size(); ++k) {
      const auto code = static_cast<unsigned char>(line[k]);
      ASSERT_TRUE(code >= 32 && code != 127) << after;
      // The mark may stand only as the last character of a line, where it ends the paragraph;
      // anywhere else it would split the line's text.
      if (code == 255) {
        ASSERT_EQ(k + 1, line.size()) << after << ": a mark inside a line";
      }
    }
  }
  // The open line stays shorter than a full line: with a width of 36 it holds at most 34
  // characters. A blank typed after 34 letters fills the line, which is then committed and leaves
  // an empty open line.
  ASSERT_LT(static_cast<int>(text.open.size()), text.width - 1) << after;
  for (char c : text.open) ASSERT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127) << after;
  ASSERT_GE(text.topLine, 1) << after;
  ASSERT_LE(text.topLine, MaxTopLine(text)) << after;
  ASSERT_GE(text.currentLine, text.topLine) << after;
  ASSERT_LE(text.currentLine, std::min(text.Count() + 1, text.topLine + kWindowRows - 1)) << after;
  ASSERT_GE(text.column, 0) << after;
  // The column may equal the text's length, the place behind the last character: "ab#" allows 0 to
  // 2, with 2 on the mark.
  ASSERT_LE(text.column, static_cast<int>(TextOf(text.Current()).size())) << after;
}

TEST(LineModelProperty, EveryKeyKeepsTheLinesSound) {
  std::mt19937 rng(7);
  const EditKey keys[] = {EditKey::kHome,      EditKey::kEnd,  EditKey::kPgUp,      EditKey::kPgDn,
                          EditKey::kUp,        EditKey::kDown, EditKey::kLeft,      EditKey::kRight,
                          EditKey::kIns,       EditKey::kDel,  EditKey::kBackspace, EditKey::kEnter,
                          EditKey::kDeleteLine};
  for (int round = 0; round < 60; ++round) {
    EditorText text;
    foundation::EditingState start;
    foundation::TakeDocumentIntoComments(start, RandomDocument(rng), 0, 1e9);
    // The random document is first broken into lines by the take-over; its raw lines can be wider
    // than the window and would fail the check before any key had acted.
    text.lines = start.CommentLines;
    text.open = start.OpenLine;
    for (int step = 0; step < 600; ++step) {
      // Of ten draws, four press a key, one works on a block and five type a character, so the
      // text tends to grow while the other operations rearrange it.
      const unsigned pick = rng() % 10;
      std::string what;
      if (pick < 4) {
        const EditKey key = keys[rng() % std::size(keys)];
        what = "key " + std::to_string(static_cast<int>(key));
        ApplyKey(text, key);
      } else if (pick < 5) {
        // The added 1 keeps the divisor from being zero on an empty text. It also lets the draw
        // land just past the last line, and the condition below skips that step.
        const LineRange range{rng() % (text.lines.size() + 1), 0};
        if (!text.lines.empty() && range.first < text.lines.size()) {
          // The end lies up to three lines after the start and is not held to the text: with 5
          // lines, a start at index 4 can come with an end at 7, so copying and cutting also meet
          // ranges that run past the last line.
          LineRange r{range.first, range.first + rng() % 4};
          const auto block = CopyLines(text, r);
          what = "block";
          // Half the steps move the block and half duplicate it. The result of the paste is
          // ignored, because a refusal at the line limit must leave a sound text as well.
          if (rng() % 2) CutLines(text, r);
          PasteLines(text, block);
        }
      } else {
        // One character in twelve is any byte, control characters and the mark included, which
        // must not get into the text. The rest are letters with a blank about one time in six, so
        // that words form and wrap.
        const char c = rng() % 12 == 0 ? static_cast<char>(rng() % 256)
                                       : static_cast<char>(rng() % 6 == 0 ? ' ' : 'a' + rng() % 26);
        what = "char " + std::to_string(static_cast<unsigned char>(c));
        TypeCharacter(text, c, rng() % 7 == 0);
      }
      ExpectSound(text,
                  "round " + std::to_string(round) + " step " + std::to_string(step) + " " + what);
      // Stops at the first broken state, since later steps would only repeat the failure; the
      // message already names the round, the step and the operation.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zel::document_editor
