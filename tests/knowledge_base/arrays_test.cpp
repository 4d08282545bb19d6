// Array images, name keys, the name orders, letter matches and prevalence codes.
#include "knowledge_base/arrays.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/knowledge_base/kb_fixture.h"

namespace zel::knowledge_base {
namespace {

using zel::testing::ToHex;

// Pins the stored form and the arithmetic of the index arrays. An array of 1201 numbers keeps
// element 0 for a count and elements 1 to 1200 for diseases or attributes, and it goes to disk as
// an image with a 7-byte header. Name keys pack three characters into one 16-bit number, so a
// letter search becomes a range of numbers. The order array lists disease numbers by name, and the
// add and remove helpers must change it together with the keys and the prevalence codes, because a
// deleted number is refilled by the highest one.
const std::string kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

using ArraysTest = KbTest;

// The image is 7 header bytes plus 1201 numbers of 2 bytes, low byte first: 7 + 2402 = 2409. Bytes
// 5 and 6 hold that length, 62 09 = 0x0962 = 2402. Element i starts at 7 + 2i, so element 1200 is
// at 2407.
TEST_F(ArraysTest, ImageBytesAndDamage) {
  IndexArray values{};
  values[0] = 2;
  values[1] = -1;
  values[1200] = 0x1234;
  WriteArrayImage(kb_, files::kDiseaseKeys, values);
  WriteArrayImage(kb_, files::kPrevalence, values);
  const std::string image = GetData("disindex.");
  ASSERT_EQ(image.size(), 2409u);
  EXPECT_EQ(ToHex(image.substr(0, 11)), "FD 00 00 40 0C 62 09 02 00 FF FF");
  EXPECT_EQ(ToHex(image.substr(2407)), "34 12");
  EXPECT_EQ(ToHex(GetData("prev.").substr(0, 7)), "FD 00 00 A2 15 62 09");
  EXPECT_EQ(ReadArrayImage(kb_, files::kDiseaseKeys), values);
  PutData("disindex.", image + "\x1A");  // a trailing byte is allowed
  EXPECT_EQ(ReadArrayImage(kb_, files::kDiseaseKeys), values);

  // Each variant breaks one rule: another first byte, a length of 0x0960 = 2400 instead of 2402,
  // or a last element that is cut in half.
  std::string badTag = image, badLength = image;
  badTag[0] = '\xFE';
  badLength[5] = '\x60';
  for (const std::string& bad : {badTag, badLength, image.substr(0, 2408)}) {
    PutData("disindex.", bad);
    EXPECT_DAMAGED(ReadArrayImage(kb_, files::kDiseaseKeys), "B:disindex.zel");
  }
}

// Element 0 is the number of entries in use and may be below the limit passed in, but not above
// it. The entries in use must be distinct numbers from 1 up; here they are 2, 3, 1, and a repeated
// 2 or a 0 is damage, as is a negative count.
TEST_F(ArraysTest, OrderArraysAreChecked) {
  IndexArray order{};
  order[0] = 3;
  order[1] = 2;
  order[2] = 3;
  order[3] = 1;
  EXPECT_NO_THROW(CheckOrderArray(order, 3, "B:disorder.zel"));
  EXPECT_NO_THROW(CheckOrderArray(order, 4, "B:disorder.zel"));
  EXPECT_DAMAGED(CheckOrderArray(order, 2, "B:disorder.zel"), "B:disorder.zel");
  order[3] = 2;
  EXPECT_DAMAGED(CheckOrderArray(order, 3, "B:disorder.zel"), "B:disorder.zel");
  order[3] = 0;
  EXPECT_DAMAGED(CheckOrderArray(order, 3, "B:disorder.zel"), "B:disorder.zel");
  order[0] = -1;
  EXPECT_DAMAGED(CheckOrderArray(order, 3, "B:disorder.zel"), "B:disorder.zel");
}

// A key is a three-digit number in base 37: a character counts as its place in the alphabet plus 1
// ('0' is 1, 'A' is 11, 'Z' is 36), and a missing or other character counts as 0. "A1-" gives 11 *
// 1369 + 2 * 37 = 15133. Keys above 32767 are stored less 65536, so 50652 becomes -14884, and
// KeyValue undoes that.
TEST(NameKeys, KeysOfNamesAndSecondWords) {
  EXPECT_EQ(NameKey("ZZZ", kAlphabet), 36 * 1369 + 36 * 37 + 36);
  EXPECT_EQ(StoredKey(NameKey("ZZZ", kAlphabet)), 36 * 1369 + 36 * 37 + 36 - 65536);
  EXPECT_EQ(KeyValue(StoredKey(NameKey("ZZZ", kAlphabet))), 50652);
  EXPECT_EQ(NameKey("zzz", kAlphabet), NameKey("ZZZ", kAlphabet));  // lower case folds
  EXPECT_EQ(NameKey("A", kAlphabet), 11 * 1369);
  EXPECT_EQ(NameKey("A1-", kAlphabet), 11 * 1369 + 2 * 37);
  EXPECT_EQ(NameKey("Abdominal", kAlphabet), NameKey("ABD", kAlphabet));
  struct Case {
    const char* wording;
    const char* key;  // "" for no key
  };
  // The key comes from the first word after the opening one that has at least three characters. In
  // "Rash on legs" the word "on" is too short, and in "Pain, ch-est" the hyphen ends "ch", so
  // "est" is taken.
  const Case cases[] = {
      {"Fever", ""},
      {"Pain, chest", "che"},
      {"Pain chest", "che"},
      {"Pain, ch", ""},
      {"Rash on legs", "leg"},
      {"X-ray: abnormal", "ray"},
      {"Pain, ch-est", "est"},
      {"A", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondWordKey(c.wording, kAlphabet), *c.key ? NameKey(c.key, kAlphabet) : 0)
        << c.wording;
  }
}

// A prefix matches a run of keys. "ZA" is 36 * 1369 + 11 * 37 = 49691 and "ZAZ" is 49727, so the
// run has 37 keys. "Z9Z" at 49690 lies directly below it and "ZB0" at 49729 just above. These keys
// are stored as negative numbers, so the comparison has to use their KeyValue.
TEST(NameKeys, MatchingByLetters) {
  IndexArray keys{};
  // Keys of "ZA0" … "ZAZ": every third character under "ZA", plus neighbours.
  int count = 0;
  for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    keys[static_cast<size_t>(++count)] = StoredKey(NameKey(std::string("ZA") + c, kAlphabet));
  }
  keys[static_cast<size_t>(++count)] = StoredKey(NameKey("ZA", kAlphabet));
  keys[static_cast<size_t>(++count)] = StoredKey(NameKey("ZB0", kAlphabet));
  keys[static_cast<size_t>(++count)] = StoredKey(NameKey("Z9Z", kAlphabet));
  keys[static_cast<size_t>(++count)] = 0;
  const std::vector<int> two = MatchByLetters(keys, "za", count, kAlphabet);
  ASSERT_EQ(two.size(), 37u);  // 36 third characters and the two-letter name
  EXPECT_EQ(two.front(), 1);
  EXPECT_EQ(two.back(), 37);
  // 'Q' is the 27th character of the loop, so its key sits in element 27.
  EXPECT_EQ(MatchByLetters(keys, "ZAQ", count, kAlphabet), (std::vector<int>{27}));
  EXPECT_EQ(MatchByLetters(keys, "Z", count, kAlphabet).size(), 39u);  // all but the 0 key

  IndexArray first{}, second{};
  first[1] = StoredKey(NameKey("Pai", kAlphabet));
  second[1] = StoredKey(NameKey("che", kAlphabet));
  first[2] = StoredKey(NameKey("Che", kAlphabet));
  first[3] = StoredKey(NameKey("Fev", kAlphabet));
  // Matches on the first word come before matches on the second, so attribute 2 ("Che") precedes
  // attribute 1, whose second word is "che".
  EXPECT_EQ(MatchAttributesByLetters(first, second, "ch", 3, kAlphabet), (std::vector<int>{2, 1}));
}

// A lookup returns the place of the name or, if it is absent, the place where it belongs, which
// can be passed straight to InsertInOrder. "Bursitis" belongs between "Anemia" and "Gout", so 5
// goes to position 2 and the later entries move up one. Trailing blanks do not count in the
// comparison.
TEST(NameOrder, LookUpInsertAndRemove) {
  const std::map<int, std::string> names = {
      {1, "Gout"}, {2, "Anemia"}, {3, "Sepsis"}, {4, "Zoster"}, {5, "Bursitis"}};
  const auto nameOf = [&](int d) { return names.at(d); };
  IndexArray order{};
  order[0] = 3;
  order[1] = 2;
  order[2] = 1;
  order[3] = 3;
  EXPECT_EQ(LookUpName(order, nameOf, "Gout   ").position, 2);
  EXPECT_TRUE(LookUpName(order, nameOf, "Sepsis").found);
  EXPECT_FALSE(LookUpName(order, nameOf, "gout").found);  // no case folding
  const LookUpResult last = LookUpName(order, nameOf, "Zoster");
  EXPECT_FALSE(last.found);
  EXPECT_EQ(last.position, 4);  // after all others: n + 1
  InsertInOrder(order, last.position, 4);
  InsertInOrder(order, LookUpName(order, nameOf, "Bursitis").position, 5);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 7),
            (std::vector<int>{5, 2, 5, 1, 3, 4, 0}));
  // The argument is a disease number, not a position: position 2 holds disease 5, yet disease 2 at
  // position 1 goes. The rest close up, the freed end becomes 0 and the count drops to 4. An
  // unlisted number such as 99 changes nothing.
  RemoveFromOrder(order, 2);
  RemoveFromOrder(order, 99);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 7),
            (std::vector<int>{4, 5, 1, 3, 4, 0, 0}));
}

// Numbers stay without gaps. After disease 1 is removed, the entry for 3 in the order is rewritten
// as 1, and the key and prevalence code of 3 are copied to element 1 and then zeroed at 3. The
// code shows the move: -32737 + 3 = -32734.
TEST(NameOrder, DeletingADiseaseMovesTheLastIntoItsNumber) {
  const std::map<int, std::string> names = {{1, "Gout"}, {2, "Anemia"}, {3, "Sepsis"}};
  const auto nameOf = [&](int d) { return names.at(d); };
  DiseaseArrays arrays;
  for (const auto& [d, name] : names) {
    AddDiseaseToArrays(arrays, d, name, -32737 + d, kAlphabet, nameOf);
  }
  EXPECT_EQ(std::vector<int>(arrays.order.begin(), arrays.order.begin() + 4),
            (std::vector<int>{3, 2, 1, 3}));
  RemoveDiseaseFromArrays(arrays, 1, 3);  // Sepsis becomes disease 1
  EXPECT_EQ(std::vector<int>(arrays.order.begin(), arrays.order.begin() + 4),
            (std::vector<int>{2, 2, 1, 0}));
  EXPECT_EQ(arrays.nameKeys[1], StoredKey(NameKey("Sep", kAlphabet)));
  EXPECT_EQ(arrays.prevalence[1], -32734);
  EXPECT_EQ(arrays.nameKeys[3], 0);
  EXPECT_EQ(arrays.prevalence[3], 0);
}

// A code is the decimal times 62500, cut to a whole number, less 32768. ".0005" gives 31.25, so 31
// and -32737; "0.000024" gives 1.5, which is cut to 1. Results below 1, from zero or negative
// input too, are raised to 1, hence -32767 as the lowest code.
TEST(Prevalence, CodesFromTheTypedDecimal) {
  struct Case {
    const char* typed;
    int code;
  };
  const Case cases[] = {
      {"0", -32767},     {".00001", -32767}, {".000016", -32767}, {"1", 62500 - 32768},
      {".0005", -32737}, {".50004", -1516},  {".5", -1518},       {"0.000024", -32767},
      {"-.3", -32767},   {"5E-04", -32737},  {"1.0", 29732},
  };
  for (const Case& c : cases) EXPECT_EQ(PrevalenceCode(c.typed), c.code) << c.typed;
  EXPECT_EQ(PrevalenceText(-32767), ".000016");
  // One step is 1 / 62500 = .000016, so the text shows what was stored, not what was typed: 31
  // steps are .000496.
  EXPECT_EQ(PrevalenceText(PrevalenceCode(".0005")), ".000496");
  EXPECT_EQ(PrevalenceText(PrevalenceCode("1")), "1.000000");
}

}  // namespace
}  // namespace zel::knowledge_base
