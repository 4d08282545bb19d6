// The inverted disease lists: moves between sizes, slot freeing, limits and damage.
#include "knowledge_base/disease_lists.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

// Exercises the lists that give, for each attribute, the references of its diseases. A list lives
// in a record of 20, 80 or 400 references. The short record is found by the attribute number
// itself, while medium and long slots are found through a codes file whose line n names the owner
// of slot n. Adding beyond a capacity moves a list up, and removing down to the next smaller
// capacity moves it back; either move must update both the record and the codes file. When no slot
// is left, the caller gets a message and the list stays where it was.
constexpr int kAttributes = 400;
constexpr const char* kSuffix = " - call";

// The record bytes of a list: the references, then zeros up to the capacity.
std::string ListBytes(const std::vector<int16_t>& references, int capacity) {
  // A reference takes two bytes, so the capacities 20, 80 and 400 give records of 40, 160 and 800
  // bytes. The list must not be longer than the capacity, or the writes would pass the end of the
  // string.
  std::string bytes(2 * static_cast<size_t>(capacity), '\0');
  for (size_t i = 0; i < references.size(); ++i) platform::PutInt16(bytes, 2 * i, references[i]);
  return bytes;
}

// References of diseases first … first + n - 1 at sensitivity 1.
std::vector<int16_t> Refs(int first, int n) {
  std::vector<int16_t> refs;
  // A reference is ten times the disease number plus the sensitivity less 1: disease 99 at
  // sensitivity 4 is 993. The smallest is 10, which leaves 0 free to mark an empty slot.
  for (int d = first; d < first + n; ++d) refs.push_back(DiseaseReference(d, 1));
  return refs;
}

// Builds a codes file: the position of a line is the slot number and its text is the owner.
std::string Lines(const std::vector<int>& owners) {
  std::string text;
  for (const int owner : owners) text += std::to_string(owner) + "\r\n";
  return text;
}

class ListsTest : public KbTest {
 protected:
  // Every test starts with all five files present and empty, so a list exists only where the test
  // puts one.
  ListsTest() {
    PutData("ds.", "");
    PutData("dm.", "");
    PutData("dl.", "");
    PutData("dmcodes.", "");
    PutData("dlcodes.", "");
  }
  // The codes files are checked while the object is built, so a test must put its files in place
  // before it calls this.
  DiseaseLists Open() { return DiseaseLists(kb_, 1200, kAttributes, kSuffix); }
  // The record of a list file, `number` from 1.
  std::string Record(const char* baseName, int length, int number) {
    return GetData(baseName).substr(static_cast<size_t>((number - 1) * length), length);
  }
  // `count` medium slots owned by attributes 1 … count, each with an empty list.
  void FillMedium(int count) {
    std::vector<int> owners(static_cast<size_t>(count));
    std::iota(owners.begin(), owners.end(), 1);
    PutData("dmcodes.", Lines(owners));
    // One 160-byte record per code line is needed, because more slots than records counts as
    // damage.
    PutData("dm.", std::string(static_cast<size_t>(count) * 160, '\0'));
  }
};

// Positions count from 1, and 0 means not found. Searching for 0 yields the first free slot, but
// in a full list it yields the capacity, which is a slot in use. CountReferences must therefore
// tell a full list apart before anything is written there.
TEST(FindReference, SlotsAndTheFirstFree) {
  const ListSlots slots = {30, 41, 0, 0};
  EXPECT_EQ(FindReference(slots, 41), 2);
  EXPECT_EQ(FindReference(slots, 0), 3);
  EXPECT_EQ(FindReference(slots, 55), 0);
  EXPECT_EQ(FindReference({30, 41}, 0), 2);  // full: the capacity
  EXPECT_EQ(CountReferences(slots), 2);
  EXPECT_EQ(CountReferences({30, 41}), 2);
}

// Twenty references fill the short record, so the next one copies the list to a new medium slot.
// An empty result from AddReference means that no limit was met.
TEST_F(ListsTest, TwentyFirstReferenceMovesTheListToMedium) {
  DiseaseLists lists = Open();
  for (const int16_t r : Refs(1, 20)) EXPECT_FALSE(lists.AddReference(5, r));
  const std::string shortRecord = Record("ds.", 40, 5);
  EXPECT_EQ(shortRecord, ListBytes(Refs(1, 20), 20));
  EXPECT_EQ(lists.FindSizeClass(5).size, SizeClass::kShort);

  EXPECT_FALSE(lists.AddReference(5, DiseaseReference(99, 4)));
  EXPECT_EQ(lists.FindSizeClass(5).size, SizeClass::kMedium);
  EXPECT_EQ(GetData("dmcodes."), "5\r\n");
  std::vector<int16_t> expected = Refs(1, 20);
  expected.push_back(993);
  EXPECT_EQ(Record("dm.", 160, 1), ListBytes(expected, 80));
  // The old copy does no harm because an owner found in a codes file takes precedence over the
  // short record.
  EXPECT_EQ(Record("ds.", 40, 5), shortRecord);  // the stale short record stays
  EXPECT_EQ(lists.References(5), expected);
}

// Removing disease 3 from 21 references puts the last one, disease 21, in its place and leaves 20,
// which fit the short record again. That frees medium slot 1. Slots must stay without gaps, so
// attribute 6 is copied from slot 2 to slot 1, its code line moves up with it, and the old record
// is zeroed while the file keeps its length.
TEST_F(ListsTest, TwentyRemainingMoveBackAndTheLastSlotFillsTheHole) {
  DiseaseLists lists = Open();
  for (const int16_t r : Refs(1, 21)) lists.AddReference(5, r);
  for (const int16_t r : Refs(100, 21)) lists.AddReference(6, r);
  ASSERT_EQ(lists.MediumOwners(), (std::vector<int>{5, 6}));
  const std::string slotTwo = Record("dm.", 160, 2);

  EXPECT_FALSE(lists.RemoveReference(5, DiseaseReference(3, 1)));
  std::vector<int16_t> remaining = Refs(1, 20);
  remaining[2] = DiseaseReference(21, 1);  // the last reference takes the removed one's slot
  EXPECT_EQ(Record("ds.", 40, 5), ListBytes(remaining, 20));
  EXPECT_EQ(lists.FindSizeClass(5).size, SizeClass::kShort);
  EXPECT_EQ(GetData("dmcodes."), "6\r\n");
  EXPECT_EQ(Record("dm.", 160, 1), slotTwo);
  EXPECT_EQ(Record("dm.", 160, 2), std::string(160, '\0'));
  EXPECT_EQ(lists.References(6), Refs(100, 21));
}

// With a single slot there is nothing to move into the hole: the code line goes, and the record
// stays in the file as zeros.
TEST_F(ListsTest, FreeingTheOnlySlotEmptiesTheCodesFile) {
  DiseaseLists lists = Open();
  for (const int16_t r : Refs(1, 21)) lists.AddReference(5, r);
  lists.RemoveReference(5, DiseaseReference(21, 1));
  EXPECT_EQ(GetData("dmcodes."), "");
  EXPECT_EQ(lists.MediumSlotCount(), 0);
  EXPECT_EQ(Record("dm.", 160, 1), std::string(160, '\0'));
  EXPECT_EQ(lists.References(5), Refs(1, 20));
  EXPECT_FALSE(lists.RemoveReference(5, DiseaseReference(500, 1)));  // absent: nothing
  EXPECT_EQ(lists.References(5), Refs(1, 20));
}

// Attribute 7 gets 21 + 59 = 80 references in medium slot 1 and attribute 8 holds slot 2. The 81st
// reference moves 7 to the long file, and 8 drops into slot 1. On the way back 7 does not regain
// its old slot but takes the next free one, after 8.
TEST_F(ListsTest, EightyFirstMovesToLongAndEightyRemainingMoveBack) {
  DiseaseLists lists = Open();
  for (const int16_t r : Refs(1, 21)) lists.AddReference(7, r);
  for (const int16_t r : Refs(1, 21)) lists.AddReference(8, r);  // slot 2
  for (const int16_t r : Refs(22, 59)) lists.AddReference(7, r);
  ASSERT_EQ(lists.FindSizeClass(7).size, SizeClass::kMedium);
  EXPECT_FALSE(lists.AddReference(7, DiseaseReference(900, 1)));
  EXPECT_EQ(lists.FindSizeClass(7).size, SizeClass::kLong);
  EXPECT_EQ(GetData("dlcodes."), "7\r\n");
  EXPECT_EQ(GetData("dmcodes."), "8\r\n");  // 8 moved into the freed slot 1
  EXPECT_EQ(lists.References(8), Refs(1, 21));
  std::vector<int16_t> long81 = Refs(1, 80);
  long81.push_back(DiseaseReference(900, 1));
  EXPECT_EQ(Record("dl.", 800, 1), ListBytes(long81, 400));

  EXPECT_FALSE(lists.RemoveReference(7, DiseaseReference(900, 1)));
  EXPECT_EQ(lists.FindSizeClass(7).size, SizeClass::kMedium);
  EXPECT_EQ(GetData("dmcodes."), "8\r\n7\r\n");
  EXPECT_EQ(GetData("dlcodes."), "");
  EXPECT_EQ(lists.References(7), Refs(1, 80));
}

// Attributes 1 to 250 own every medium slot, and 260 has 81 references in the long file. Removing
// one leaves 80, which would fit a medium record, but there is no slot to move to. The removal
// still takes effect and the message reports the move that failed.
TEST_F(ListsTest, LongListStaysLongWhileEveryMediumSlotIsTaken) {
  FillMedium(kMaxMediumLists);
  PutData("dlcodes.", "260\r\n");
  PutData("dl.", ListBytes(Refs(1, 81), 400));
  DiseaseLists lists = Open();
  EXPECT_EQ(lists.RemoveReference(260, DiseaseReference(81, 1)),
            "dmcodes.zel max at 260" + std::string(kSuffix));
  EXPECT_EQ(lists.FindSizeClass(260).size, SizeClass::kLong);
  EXPECT_EQ(lists.References(260), Refs(1, 80));  // no reference lost

  lists.FreeSlotOf(1);  // a medium slot becomes free
  // The move is tried again at a later removal, so a list of 79 can still leave the long file once
  // a slot is free.
  EXPECT_FALSE(lists.RemoveReference(260, DiseaseReference(80, 1)));
  EXPECT_EQ(lists.FindSizeClass(260).size, SizeClass::kMedium);
  EXPECT_EQ(lists.References(260), Refs(1, 79));
  EXPECT_EQ(lists.LongSlotCount(), 0);
}

// Sets up three different limits at once. Attribute 350 has a full short list and no medium slot
// to go to; attribute 1 has a full medium list and no long slot; attribute 300 has 400 references,
// the largest capacity. The three groups of owners do not overlap, so the codes files themselves
// are valid.
TEST_F(ListsTest, LimitMessagesLeaveTheReferenceUnstored) {
  FillMedium(kMaxMediumLists);
  // Record 350 starts after 349 records of 40 bytes.
  PutData("ds.", std::string(40 * 349, '\0') + ListBytes(Refs(1, 20), 20));  // attribute 350
  std::vector<int> longOwners;
  std::string longRecords;
  for (int a = 251; a <= 300; ++a) {
    longOwners.push_back(a);
    longRecords += ListBytes(a == 300 ? Refs(1, 400) : Refs(1, 1), 400);
  }
  PutData("dlcodes.", Lines(longOwners));
  PutData("dl.", longRecords);
  // Attribute 1's medium list is full: no long slot is left.
  PutData("dm.", ListBytes(Refs(1, 80), 80) + std::string(249 * 160, '\0'));
  DiseaseLists lists = Open();
  EXPECT_EQ(lists.AddReference(350, 9990), "dmcodes.zel max at 350" + std::string(kSuffix));
  EXPECT_EQ(lists.References(350), Refs(1, 20));
  EXPECT_EQ(lists.AddReference(1, 9990), "dlcodes.zel max at 1" + std::string(kSuffix));
  EXPECT_EQ(lists.References(1), Refs(1, 80));
  // This message names the reference, whereas the two slot messages name the attribute.
  EXPECT_EQ(lists.AddReference(300, 11990), "dl.zel full at 11990" + std::string(kSuffix));
  EXPECT_EQ(lists.References(300), Refs(1, 400));
}

// An owner must be a plain number from 1 to the attribute count and may own one slot. The first
// case has two records for its two lines, so the repeated owner is the sole cause. Both ways of
// reading the lists must refuse the same files.
TEST_F(ListsTest, DamagedCodesAndListsAreRefused) {
  struct Case {
    const char* name;
    std::string dmcodes;
    std::string dm;
  };
  const Case cases[] = {
      {"duplicate", "5\r\n5\r\n", std::string(320, '\0')},
      {"zero", "0\r\n", std::string(160, '\0')},
      {"beyond the attributes", "401\r\n", std::string(160, '\0')},
      {"not digits", "5x\r\n", std::string(160, '\0')},
      {"more slots than records", "5\r\n6\r\n", std::string(160, '\0')},
  };
  for (const Case& c : cases) {
    PutData("dmcodes.", c.dmcodes);
    PutData("dm.", c.dm);
    EXPECT_DAMAGED(Open(), "B:dmcodes.zel");
    EXPECT_DAMAGED(ReadAllDiseaseLists(kb_, 1200, kAttributes), "B:dmcodes.zel");
  }
  PutData("dmcodes.", "");
  FillMedium(kMaxMediumLists);
  PutData("dmcodes.", GetData("dmcodes.") + "251\r\n");
  EXPECT_DAMAGED(Open(), "B:dmcodes.zel");  // 251 lines

  PutData("dmcodes.", "");
  PutData("dm.", "");
  // Disease 1201 gives reference 12010, one disease past the limit of 1200; -5 is below any
  // reference; and in 10, 0, 20 a reference follows a free slot, though the references must stand
  // together at the front.
  for (const auto& refs : {std::vector<int16_t>{DiseaseReference(1201, 1)},
                           std::vector<int16_t>{-5}, std::vector<int16_t>{10, 0, 20}}) {
    PutData("ds.", ListBytes(refs, 20));
    // Opening succeeds because it does not look into the lists. The damage shows when the list is
    // read, and an addition must notice it before writing.
    DiseaseLists lists = Open();
    EXPECT_DAMAGED(lists.References(1), "B:ds.zel");
    EXPECT_DAMAGED(lists.AddReference(1, 30), "B:ds.zel");
  }
}

// The lists of 90, 30 and 5 references cover the three sizes. Attributes 3 and 4 also have old
// short records with 20 references, so a bulk read that missed the codes files would return too
// few.
TEST_F(ListsTest, ReadingEveryListAtOnceMatchesSingleReads) {
  DiseaseLists lists = Open();
  for (const int16_t r : Refs(1, 90)) lists.AddReference(3, r);
  for (const int16_t r : Refs(1, 30)) lists.AddReference(4, r);
  for (const int16_t r : Refs(1, 5)) lists.AddReference(9, r);
  const auto all = ReadAllDiseaseLists(kb_, 1200, kAttributes);
  ASSERT_EQ(all.size(), static_cast<size_t>(kAttributes));
  for (int a = 1; a <= kAttributes; ++a) EXPECT_EQ(all[a - 1], lists.References(a)) << a;
  EXPECT_EQ(all[2].size(), 90u);
}

// Numbers of attributes are kept without gaps, so the highest one, 300, takes over the deleted
// number 2. The slot of 2 is freed first, as a codes file may name an owner once, and then the
// code line of 300 is rewritten to 2. The references themselves can stay in their slot.
TEST_F(ListsTest, DeletedAttributeTakesTheHighestNumbersList) {
  struct Case {
    int references;  // of attribute 300, the highest number
    const char* codesFile;
  };
  for (const Case& c : {Case{21, "dmcodes."}, Case{81, "dlcodes."}}) {
    for (const char* file : {"ds.", "dm.", "dl.", "dmcodes.", "dlcodes."}) PutData(file, "");
    DiseaseLists lists = Open();
    for (const int16_t r : Refs(1, c.references)) lists.AddReference(300, r);
    for (const int16_t r : Refs(1, 3)) lists.AddReference(2, r);
    lists.FreeSlotOf(2);  // short: nothing to free
    lists.RenumberAttribute(300, 2);
    EXPECT_EQ(GetData(c.codesFile), "2\r\n") << c.references;
    EXPECT_EQ(lists.References(2), Refs(1, c.references));
    if (c.references == 21) {
      EXPECT_EQ(Record("ds.", 40, 2), ListBytes(Refs(1, 20), 20));  // 300's stale short record
    }
    // Number 300 is free again: a new attribute there starts with an empty list.
    EXPECT_EQ(Record("ds.", 40, 300), std::string(40, '\0')) << c.references;
    EXPECT_TRUE(lists.References(300).empty()) << c.references;
  }
}

// The lengths 3, 21 and 81 put the list in the short, medium and long file in turn. Replacement
// changes one number in place, so neither the length nor the size class changes.
TEST_F(ListsTest, ReplacedReferenceKeepsItsSlotInEverySize) {
  for (const int n : {3, 21, 81}) {
    for (const char* file : {"ds.", "dm.", "dl.", "dmcodes.", "dlcodes."}) PutData(file, "");
    DiseaseLists lists = Open();
    for (const int16_t r : Refs(1, n)) lists.AddReference(7, r);
    // Disease 2 was deleted and disease 90 takes its number: 902 (sensitivity 3) becomes 22.
    std::vector<int16_t> expected = Refs(1, n);
    EXPECT_TRUE(lists.ReplaceReference(7, DiseaseReference(2, 1), DiseaseReference(90, 3)));
    expected[1] = DiseaseReference(90, 3);
    EXPECT_EQ(lists.References(7), expected) << n;
    // A reference the list lacks is skipped and nothing is written.
    const std::string before = GetData("ds.") + GetData("dm.") + GetData("dl.");
    EXPECT_FALSE(lists.ReplaceReference(7, DiseaseReference(500, 1), DiseaseReference(3, 1)));
    EXPECT_EQ(GetData("ds.") + GetData("dm.") + GetData("dl."), before) << n;
  }
}

}  // namespace
}  // namespace zel::knowledge_base
