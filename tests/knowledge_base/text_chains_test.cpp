// Chained text lines: record bytes, reading, the five storing rules and damaged chains.
#include "knowledge_base/text_chains.h"

#include <gtest/gtest.h>

#include "knowledge_base/key_file.h"
#include "platform/mbf.h"
#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

using zel::testing::Hex;
using zel::testing::ToHex;

// Gives each test two named diseases whose four chain starts are 0, meaning no chain. counts_ is
// the in-memory copy of the counts that WriteCounts stores; StoreChain receives it and moves its
// next-record numbers on, so a test can compare it with a fresh ReadCounts.
class ChainsTest : public KbTest {
 protected:
  ChainsTest() {
    counts_.DiseaseCount = 2;
    WriteCounts(kb_, counts_);
    WriteDiseaseName(kb_, 1, "Gout");
    WriteDiseaseName(kb_, 2, "Sepsis");
    WriteChainStarts(kb_, 1, {0, 0, 0, 0});
    WriteChainStarts(kb_, 2, {0, 0, 0, 0});
  }
  // Goes by disease number through the stored chain starts, whereas ReadChain takes the first
  // record and the next free number directly.
  std::vector<std::string> Read(int disease, Chain chain) {
    return ReadDiseaseChain(kb_, counts_, disease, chain);
  }
  // The next-record numbers of records 1 … n of a chain file.
  std::vector<long> Links(Chain chain) {
    // Walks the file in record order without following any link, so records that no chain reaches
    // any longer still show up with their old numbers.
    const std::string bytes = GetData(ChainFile(chain).baseName);
    const size_t length = static_cast<size_t>(ChainFile(chain).recordLength);
    std::vector<long> links;
    // The bound admits whole records only; a shorter tail would be ignored rather than read past
    // the end of the string.
    for (size_t offset = 0; offset + length <= bytes.size(); offset += length) {
      // The link is the four-byte MBF number at the start of the record; the text follows it.
      const auto* mbf = reinterpret_cast<const uint8_t*>(bytes.data() + offset);
      links.push_back(platform::RecordNumberFromReal(platform::FromMbf(mbf)));
    }
    return links;
  }
  Counts counts_;
};

TEST_F(ChainsTest, RecordBytes) {
  // In MBF the bytes 00 00 00 82 are 0.5 times 2 to the power 0x82 - 0x80, which is 2. The 7
  // letters and 23 blanks make up a 30-character text field.
  EXPECT_EQ(ToHex(EncodeChainRecord(Chain::kPredisposing, 2, "Obesity")),
            "00 00 00 82 " + ToHex("Obesity" + std::string(23, ' ')));
  const std::string comment = EncodeChainRecord(Chain::kComment, 0, "Uric acid\xFF");
  // Comments are padded with 127 instead of blanks: 10 characters and 26 padding bytes fill the
  // 36. Link 0, the end of a chain, is four zero bytes.
  EXPECT_EQ(comment, std::string(4, '\0') + "Uric acid\xFF" + std::string(26, '\x7F'));
}

TEST_F(ChainsTest, ReadingCutsAssociationsAtADoubleBlankAndCommentsAtThePadding) {
  PutData("predis.", EncodeChainRecord(Chain::kPredisposing, 2, "Alcohol  abuse") +
                         EncodeChainRecord(Chain::kPredisposing, 0, std::string(30, 'x')));
  const std::string full36 = std::string(35, 'c') + "\x7F";  // 36 characters ending in 127
  // Record 1 has text after its first 127 to show that reading stops there and drops "cd". The
  // literal is split because "\x7Fcd" would be taken as one long hex escape.
  PutData("cmts.", std::string(4, '\0') +
                       "ab\x7F"
                       "cd" +
                       std::string(31, '\x7F') + std::string(4, '\0') + full36);
  counts_.NextPredisposingRecord = 3;
  counts_.NextCommentRecord = 3;
  EXPECT_EQ(ReadChain(kb_, Chain::kPredisposing, 1, 3).lines,
            (std::vector<std::string>{"Alcohol", std::string(30, 'x')}));
  EXPECT_EQ(ReadChain(kb_, Chain::kComment, 1, 3).lines, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(ReadChain(kb_, Chain::kComment, 2, 3).lines,
            (std::vector<std::string>{std::string(35, 'c')}));
  // With no 127 in the field there is nothing to cut at, so all 36 characters form the line.
  const std::string unpadded(36, 'd');
  PutData("cmts.", std::string(4, '\0') + unpadded);
  EXPECT_EQ(ReadChain(kb_, Chain::kComment, 1, 3).lines, (std::vector<std::string>{unpadded}));
}

TEST_F(ChainsTest, NewChainThenShorteningInPlace) {
  StoreChain(kb_, counts_, 1, Chain::kPredisposing, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(ReadChainStarts(kb_, 1)[0], 1);
  EXPECT_EQ(counts_.NextPredisposingRecord, 6);
  EXPECT_EQ(ReadCounts(kb_).NextPredisposingRecord, 6);
  // Five lines on an empty file take records 1 to 5, each linked to its successor, and the next
  // free number becomes 6.
  EXPECT_EQ(Links(Chain::kPredisposing), (std::vector<long>{2, 3, 4, 5, 0}));

  const std::string keyBefore = GetProgram("key.");
  // Two lines fit into the five records held, so they are rewritten where they stand. Record 2
  // gets link 0, while records 3 to 5 keep their old links but are out of reach. Their space is
  // not given back: the next free number stays 6 and "key." does not change.
  StoreChain(kb_, counts_, 1, Chain::kPredisposing, {"A", "B"});
  EXPECT_EQ(Read(1, Chain::kPredisposing), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(counts_.NextPredisposingRecord, 6);
  EXPECT_EQ(GetProgram("key."), keyBefore);
  EXPECT_EQ(Links(Chain::kPredisposing), (std::vector<long>{2, 0, 4, 5, 0}));
}

TEST_F(ChainsTest, LengtheningRewritesTheRunAndAppends) {
  StoreChain(kb_, counts_, 1, Chain::kSimilar, {"a", "b", "c"});
  StoreChain(kb_, counts_, 2, Chain::kSimilar, {"x"});  // record 4
  StoreChain(kb_, counts_, 1, Chain::kSimilar, {"1", "2", "3", "4", "5"});
  EXPECT_EQ(Links(Chain::kSimilar), (std::vector<long>{2, 3, 5, 0, 6, 0}));
  EXPECT_EQ(counts_.NextSimilarRecord, 7);
  EXPECT_EQ(ReadCounts(kb_).NextSimilarRecord, 7);
  EXPECT_EQ(Read(1, Chain::kSimilar), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Read(2, Chain::kSimilar), (std::vector<std::string>{"x"}));
  const ChainContents contents = ReadChain(kb_, Chain::kSimilar, 1, 7);
  // The chain runs 1, 2, 3, 5, 6; contiguous counts the records before the first jump, which are
  // those that storing may rewrite in place.
  EXPECT_EQ(contents.contiguous, 3);

  // Lengthened once more: the run is 3 records again, so lines 4 … 6 go to the end.
  StoreChain(kb_, counts_, 1, Chain::kSimilar, {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(Links(Chain::kSimilar), (std::vector<long>{2, 3, 7, 0, 6, 0, 8, 9, 0}));
  EXPECT_EQ(Read(2, Chain::kSimilar), (std::vector<std::string>{"x"}));

  // Storing no lines sets the disease's start to 0, which reads back as an empty chain.
  StoreChain(kb_, counts_, 1, Chain::kSimilar, {});
  EXPECT_EQ(ReadChainStarts(kb_, 1)[1], 0);
  EXPECT_TRUE(Read(1, Chain::kSimilar).empty());
}

TEST_F(ChainsTest, StaleNextFreeNumberNeverOverwritesAnotherDisease) {
  StoreChain(kb_, counts_, 2, Chain::kComplication, {"x", "y"});
  // Records 1 and 2 are in use, so trusting the number 1 would destroy disease 2's text. The new
  // line has to land behind the file's last record, at 3, and the next free number is corrected to
  // 4.
  counts_.NextComplicationRecord = 1;  // a "key." older than the chain file
  WriteCounts(kb_, counts_);
  StoreChain(kb_, counts_, 1, Chain::kComplication, {"new"});
  EXPECT_EQ(ReadChainStarts(kb_, 1)[2], 3);
  EXPECT_EQ(counts_.NextComplicationRecord, 4);
  EXPECT_EQ(Read(2, Chain::kComplication), (std::vector<std::string>{"x", "y"}));
}

TEST_F(ChainsTest, CommentsDropStrayMarksAndRefuseLongLines) {
  // A mark 255 at the end of a line is kept, even when it is the whole line; 127 and 255 inside a
  // line are removed. The 127 must go before the record is written, since reading would otherwise
  // stop at it and return "a" instead of "abc".
  StoreChain(kb_, counts_, 1, Chain::kComment,
             {"para\xFF",
              "a\x7F"
              "b\xFF"
              "c",
              "\xFF"});
  EXPECT_EQ(Read(1, Chain::kComment), (std::vector<std::string>{"para\xFF", "abc", "\xFF"}));
  const std::string before = GetData("cmts.");
  const Failure failure = FailureOf([&] {
    // The first line fits and the second is one character too long. The lengths therefore have to
    // be checked for the whole chain before the first record is written, or "ok" would already
    // have replaced the old text.
    StoreChain(kb_, counts_, 1, Chain::kComment, {"ok", std::string(37, 'x')});
  });
  EXPECT_EQ(failure.number, platform::kFieldOverflow);
  EXPECT_EQ(GetData("cmts."), before);  // nothing written
  EXPECT_EQ(FailureOf([&] {
              StoreChain(kb_, counts_, 1, Chain::kPredisposing, {std::string(31, 'x')});
            }).number,
            platform::kFieldOverflow);
  // These are 37 characters as passed, but the 127 is dropped before the length counts, so 36
  // remain and fill the field exactly.
  StoreChain(kb_, counts_, 2, Chain::kComment, {std::string(36, 'x') + "\x7F"});
  EXPECT_EQ(Read(2, Chain::kComment), (std::vector<std::string>{std::string(36, 'x')}));
}

TEST_F(ChainsTest, DamagedChainsStopWithAClearError) {
  const std::string a = EncodeChainRecord(Chain::kPredisposing, 2, "a");
  // first and nextFree go straight to ReadChain, so each case can pair a file with limits that do
  // or do not match its size.
  struct Case {
    const char* name;
    std::string bytes;
    long first;
    long nextFree;
  };
  std::string selfLink = a;
  // Exponent byte 81 with a zero mantissa is 0.5 times 2, so record 1 names itself.
  selfLink.replace(0, 4, Hex("00 00 00 81"));  // 1: back to itself
  std::string fraction = a;
  // The 20 adds to the implied leading bit: 0.625 times 4 is 2.5, which is no record number.
  fraction.replace(0, 4, Hex("00 00 20 82"));  // 2.5
  // A link has to be a whole number, lie below the next free number, exist in the file and not
  // lead back to a record already visited. "past the end" has link 2 below the limit 3 but only
  // one record in the file; "at next free" has record 2 in the file but the limit is 2.
  const Case cases[] = {
      {"loop", a + EncodeChainRecord(Chain::kPredisposing, 1, "b"), 1, 3},
      {"past the end", a, 1, 3},
      {"at next free", a + EncodeChainRecord(Chain::kPredisposing, 0, "b"), 1, 2},
      {"start past the end", a, 5, 9},
      {"self link", selfLink, 1, 3},
      {"not whole", fraction, 1, 9},
  };
  for (const Case& c : cases) {
    PutData("predis.", c.bytes);
    EXPECT_DAMAGED(ReadChain(kb_, Chain::kPredisposing, c.first, c.nextFree), "B:predis.zel");
  }
  // Storing over a damaged chain writes a fresh one instead.
  PutData("predis.", a + EncodeChainRecord(Chain::kPredisposing, 1, "b"));
  WriteChainStarts(kb_, 1, {1, 0, 0, 0});
  counts_.NextPredisposingRecord = 3;
  // The old chain goes 1, 2, 1, so its records cannot be counted for reuse. They are left alone,
  // the line goes to record 3 and the start is moved there.
  StoreChain(kb_, counts_, 1, Chain::kPredisposing, {"fresh"});
  EXPECT_EQ(ReadChainStarts(kb_, 1)[0], 3);
  EXPECT_EQ(Read(1, Chain::kPredisposing), (std::vector<std::string>{"fresh"}));
}

}  // namespace
}  // namespace zel::knowledge_base
