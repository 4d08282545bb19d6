// "key." and the message files.
#include <gtest/gtest.h>

#include "knowledge_base/key_file.h"
#include "knowledge_base/message_files.h"
#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

using CountsTest = KbTest;

// Covers the one-line file of counts and the message files. Eight numbers are written in a spaced
// form and read back more loosely, so lines with other spacing, exponents or line ends load too,
// but a value outside its range makes the file damaged. Message texts come as two sets of fifteen
// values, addressed by fixed positions, so a short file is refused. The workstation texts have no
// such fixed number and are returned as a list.
Counts Example() {
  Counts c;
  c.DiseaseCount = 12;
  c.AttributeCount = 305;
  c.NextPredisposingRecord = 41;
  c.NextSimilarRecord = 17;
  c.NextComplicationRecord = 9;
  c.NextCommentRecord = 120;
  c.FixedDiseaseCount = 0;
  c.InferenceLimit = 2.5;
  return c;
}

TEST_F(CountsTest, WrittenInTheNumericPrintForm) {
  WriteCounts(kb_, Example());
  // Each number carries a blank on both sides, with a comma between them.
  EXPECT_EQ(GetProgram("key."), " 12 , 305 , 41 , 17 , 9 , 120 , 0 , 2.5 \r\n");
  const Counts back = ReadCounts(kb_);
  // Comparing the formatted lines covers all eight fields at once.
  EXPECT_EQ(CountsLine(back), CountsLine(Example()));
}

// Blanks around numbers are optional, and the line may end with nothing or with a line feed and a
// 1A byte. A count may miss a whole number slightly, so 40.99999 reads as 41.
TEST_F(CountsTest, ReadsLinesOfOtherWriters) {
  struct Case {
    const char* line;
    double limit;
    long nextComment;
  };
  const Case cases[] = {
      {"12,305,41,17,9,120,0,.5\r\n", 0.5, 120},
      {" 12 , 305 , 41 , 17 , 9 , 120 , 0 , 5E-04 \r\n", 0.0005, 120},
      {"12, 305, 41, 17, 9, 40.99999, 0, 2.5 ", 2.5, 41},
      {"12,305,41,17,9,120,0,2.5\n\x1A", 2.5, 120},
  };
  for (const Case& c : cases) {
    PutProgram("key.", c.line);
    const Counts counts = ReadCounts(kb_);
    EXPECT_EQ(counts.DiseaseCount, 12) << c.line;
    EXPECT_EQ(counts.AttributeCount, 305) << c.line;
    EXPECT_DOUBLE_EQ(counts.InferenceLimit, c.limit) << c.line;
    EXPECT_EQ(counts.NextCommentRecord, c.nextComment) << c.line;
  }
}

// Each line breaks one rule, such as 1201 attributes, a next record of 0 or fewer than eight
// values. 12.5 is too far from a whole number to be rounded as 40.99999 is.
TEST_F(CountsTest, OutOfRangeValuesAreDamage) {
  for (const char* line :
       {"1250,305,41,17,9,120,0,2.5", "12,1201,41,17,9,120,0,2.5", "-1,305,41,17,9,120,0,2.5",
        "12.5,305,41,17,9,120,0,2.5", "12,305,0,17,9,120,0,2.5", "12,305,41,17,9,120,1300,2.5",
        "12,305,41,17"}) {
    PutProgram("key.", line);
    EXPECT_DAMAGED(ReadCounts(kb_), "C:key.zel");
  }
}

using MessagesTest = KbTest;

std::string FifteenLines(const std::string& deleting, const std::string& adding,
                         const std::string& substituting) {
  std::string text;
  for (int i = 1; i <= 15; ++i) {
    std::string line = "Text " + std::to_string(i);
    if (i == 2) line = "\"<Enter>, or F10\"";
    if (i == 5) line = deleting;
    if (i == 6) line = adding;
    if (i == 7) line = substituting;
    text += line + "\r\n";
  }
  return text;
}

TEST_F(MessagesTest, FifteenValuesEachWithQuotes) {
  PutData("string1.", FifteenLines("DELETING", "ADDING", "SUBSTITUTING"));
  PutData("string2.", FifteenLines("e", "f", "g"));
  const MessageTexts texts = ReadMessageTexts(kb_);
  EXPECT_EQ(texts.set1[kMsgAcceptKey], "<Enter>, or F10");
  EXPECT_EQ(texts.set1[kMsgDeleting], "DELETING");
  EXPECT_EQ(texts.set1[kMsgListPrompt], "Text 15");
  EXPECT_EQ(texts.set2[kMsgLimitEnd], "Text 15");
}

TEST_F(MessagesTest, ShortFilesAndClashingMarkersAreRefused) {
  // "string2." is valid throughout, so the damage must be reported for "string1.".
  PutData("string2.", FifteenLines("e", "f", "g"));
  std::string fourteen = FifteenLines("D", "A", "S");
  // Cutting from the last text on leaves fourteen values.
  fourteen.erase(fourteen.rfind("Text 15"));
  PutData("string1.", fourteen);
  EXPECT_DAMAGED(ReadMessageTexts(kb_), "B:string1.zel");
  // The markers must be told apart: two equal ones, one that contains the others ("DA" with "D"
  // and "A") and an empty one are refused.
  for (const auto& markers :
       {std::array<const char*, 3>{"D", "D", "S"}, std::array<const char*, 3>{"D", "A", "DA"},
        std::array<const char*, 3>{"1", "A", "S"}, std::array<const char*, 3>{"D", "\"\"", "S"}}) {
    PutData("string1.", FifteenLines(markers[0], markers[1], markers[2]));
    EXPECT_DAMAGED(ReadMessageTexts(kb_), "B:string1.zel");
  }
}

// Commas and line ends both separate values, except for a comma inside quotes.
TEST_F(MessagesTest, WorkstationTextsAreEveryValue) {
  PutData("stringd.", "one,\"two, three\"\r\nfour\n");
  EXPECT_EQ(ReadWorkstationTexts(kb_), (std::vector<std::string>{"one", "two, three", "four"}));
}

}  // namespace
}  // namespace zel::knowledge_base
