/*
 * Turns the index files of the knowledge base into arrays and back, searches them by name or first
 * letters, and keeps them in step when a record is added, renamed or removed. Records are numbered
 * from 1: key and prevalence arrays are indexed by record number, while an order array holds its
 * length in element 0 and then the record numbers sorted by name. The add, rename and remove
 * functions change memory only, so a caller reads a set of arrays, alters it and then writes the
 * set back. Prevalences are held as 16-bit codes, converted here from and to decimal text.
 */
#include "knowledge_base/arrays.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/system_error.h"

namespace zel::knowledge_base {
namespace {

constexpr uint8_t kImageTag = 0xFD;
// The tag byte, then three 16-bit fields at offsets 1, 3 and 5: segment, offset and length.
constexpr size_t kHeaderBytes = 7;

// Only trailing spaces go; leading ones still count in comparisons.
std::string_view TrimmedName(std::string_view name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  return name.substr(0, end);
}

}  // namespace

// The value goes into the image header alone; DecodeArrayImage does not look at it. Kinds are told
// apart by the text of their base name.
uint16_t ArrayOffsetField(const FileKind& kind) {
  const std::string_view base = kind.baseName;
  return base == files::kDiseaseKeys.baseName || base == files::kFirstWordKeys.baseName ? 0x0C40
                                                                                        : 0x15A2;
}

std::string EncodeArrayImage(const FileKind& kind, const IndexArray& values) {
  std::string bytes(kHeaderBytes + kArrayBytes, '\0');
  bytes[0] = static_cast<char>(kImageTag);
  platform::PutInt16(bytes, 1, 0);  // segment: not used by readers
  platform::PutInt16(bytes, 3, static_cast<int16_t>(ArrayOffsetField(kind)));
  platform::PutInt16(bytes, 5, static_cast<int16_t>(kArrayBytes));
  // Element i lies at byte 7 + 2i, so element 1 starts at byte 9.
  for (size_t i = 0; i < values.size(); ++i) {
    platform::PutInt16(bytes, kHeaderBytes + 2 * i, values[i]);
  }
  return bytes;
}

// The size is tested first, so that the tag and length can be read at all. A file longer than the
// image is accepted and its extra bytes ignored; a shorter one, or one with another tag or length,
// is reported as damaged under fileName.
IndexArray DecodeArrayImage(const std::string& bytes, const std::string& fileName) {
  if (bytes.size() < kHeaderBytes + kArrayBytes || static_cast<uint8_t>(bytes[0]) != kImageTag ||
      static_cast<uint16_t>(platform::ReadInt16(bytes, 5)) != kArrayBytes) {
    ThrowDamaged(fileName, "it is not an array image of 2402 bytes");
  }
  IndexArray values{};
  // Both branches give the same values; the copy merely avoids converting element by element where
  // the byte order already fits.
  if constexpr (std::endian::native == std::endian::little) {
    // The image is the array's memory on the PC, little-endian as this machine's.
    static_assert(sizeof values == static_cast<size_t>(kArrayBytes));
    std::memcpy(values.data(), bytes.data() + kHeaderBytes, kArrayBytes);
  } else {
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] = platform::ReadInt16(bytes, kHeaderBytes + 2 * i);
    }
  }
  return values;
}

IndexArray ReadArrayImage(const KnowledgeBase& kb, const FileKind& kind) {
  const std::string name = kb.FileName(kind);
  return DecodeArrayImage(platform::ReadWholeFile(kb.drives(), name), name);
}

void WriteArrayImage(const KnowledgeBase& kb, const FileKind& kind, const IndexArray& values) {
  platform::WriteWholeFile(kb.drives(), kb.FileName(kind), EncodeArrayImage(kind, values));
}

// Accepts an order whose length is 0 to count and whose entries are distinct record numbers from 1
// to count. Fewer entries than count pass, and elements after the last entry are not examined.
// With count 3, {3, 2, 1, 2} fails at element 3 because 2 was seen before.
void CheckOrderArray(const IndexArray& order, int count, const std::string& fileName) {
  const int n = order[0];
  if (n < 0 || n > count) {
    ThrowDamaged(fileName,
                 "it counts " + std::to_string(n) + " entries of " + std::to_string(count));
  }
  std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
  for (int i = 1; i <= n; ++i) {
    const int element = order[static_cast<size_t>(i)];
    // The range tests stand before the look into seen, which has no place for numbers outside 0 to
    // count.
    if (element < 1 || element > count || seen[static_cast<size_t>(element)]) {
      ThrowDamaged(fileName, "its element " + std::to_string(i) + " (" + std::to_string(element) +
                                 ") is not a distinct number from 1 to " + std::to_string(count));
    }
    seen[static_cast<size_t>(element)] = true;
  }
}

IndexArray ReadOrderArray(const KnowledgeBase& kb, const FileKind& kind, int count) {
  IndexArray order = ReadArrayImage(kb, kind);
  CheckOrderArray(order, count, kb.FileName(kind));
  return order;
}

// Gives 0 for a character outside the alphabet, otherwise its place counted from 1. Codes above 36
// fall back by 26, so the 37th character shares code 11 with the 11th. With an alphabet of up to
// 62 characters the code stays within 0 to 36, one digit in base 37.
int KeyCharCode(char c, std::string_view alphabet) {
  const size_t position = alphabet.find(c);
  if (position == std::string_view::npos) return 0;
  const int code = static_cast<int>(position) + 1;
  return code > 36 ? code - 26 : code;
}

// Packs the first three characters as a base-37 number; codes 1, 2, 3 give 1369 + 74 + 3 = 1446.
// Missing characters count as 0. The largest key, 50652, exceeds a signed 16-bit element, which is
// why keys are stored through StoredKey and read back through KeyValue.
int NameKey(std::string_view text, std::string_view alphabet) {
  int key = 0;
  const int weights[3] = {1369, 37, 1};
  for (size_t i = 0; i < 3 && i < text.size(); ++i) {
    key += weights[i] * KeyCharCode(text[i], alphabet);
  }
  return key;
}

// Finds the first later word that starts with three alphabet characters and returns its NameKey,
// or 0 if there is none. If letters are in the alphabet and the blank is not, "PAIN IN CHEST"
// stops at the blank at 5, rejects "IN " at 6, and takes "CHE" at 9.
int SecondWordKey(std::string_view wording, std::string_view alphabet) {
  const long length = static_cast<long>(wording.size());
  auto code = [&](long position) {  // 1-based; 0 outside the text
    return position >= 1 && position <= length
               ? KeyCharCode(wording[static_cast<size_t>(position - 1)], alphabet)
               : 0;
  };
  long p = 2;
  for (;;) {
    while (code(p) > 0 && p + 2 < length) ++p;
    ++p;
    if (p + 2 > length) return 0;
    if (code(p) > 0 && code(p + 1) > 0 && code(p + 2) > 0) {
      return NameKey(wording.substr(static_cast<size_t>(p - 1), 3), alphabet);
    }
  }
}

int CompareNames(std::string_view a, std::string_view b) {
  const int result = TrimmedName(a).compare(TrimmedName(b));
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Binary search in an order sorted by CompareNames; nameOf is asked only for the entries probed.
// Without a match, position is where the text belongs: between the second and third of three names
// it probes 2, then 3, and returns 3. An empty order gives 1, and a text after all the names gives
// the length plus 1.
LookUpResult LookUpName(const IndexArray& order, const std::function<std::string(int)>& nameOf,
                        std::string_view text) {
  int lo = 1;
  int hi = std::clamp<int>(order[0], 0, kArrayElements - 1);
  while (lo <= hi) {
    const int mid = (lo + hi + 1) / 2;
    const int comparison = CompareNames(text, nameOf(order[static_cast<size_t>(mid)]));
    if (comparison == 0) return {true, mid};
    if (comparison < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return {false, lo};
}

// The position may be one past the last entry, which appends. Both limits are tested before
// anything changes, so the order is untouched when this throws.
void InsertInOrder(IndexArray& order, int position, int record) {
  const int n = order[0] + 1;
  if (n >= kArrayElements || position < 1 || position > n) {
    throw platform::SystemError(platform::kFieldOverflow, "The name order is full");
  }
  order[0] = static_cast<int16_t>(n);
  // Shifts from the top down so that no entry is overwritten before it has moved: record 7 put at
  // position 2 of {3, 5, 2, 9} gives {4, 5, 7, 2, 9}.
  for (int i = n; i > position; --i) {
    order[static_cast<size_t>(i)] = order[static_cast<size_t>(i - 1)];
  }
  order[static_cast<size_t>(position)] = static_cast<int16_t>(record);
}

// Searches by record number, not by name, so it works whatever the record is called now. The gap
// is closed and the freed last element cleared; a record not in the order changes nothing.
void RemoveFromOrder(IndexArray& order, int record) {
  const int n = std::clamp<int>(order[0], 0, kArrayElements - 1);
  for (int position = 1; position <= n; ++position) {
    if (order[static_cast<size_t>(position)] != record) continue;
    for (int i = position; i < n; ++i) {
      order[static_cast<size_t>(i)] = order[static_cast<size_t>(i + 1)];
    }
    order[static_cast<size_t>(n)] = 0;
    order[0] = static_cast<int16_t>(n - 1);
    return;
  }
}

std::vector<int> MatchByLetters(const IndexArray& keys, std::string_view typed, int count,
                                std::string_view alphabet) {
  const std::string_view letters = typed.substr(0, 3);
  const int base = NameKey(letters, alphabet);
  // The keys sharing the typed letters form one run from base: 37 * 37 keys after one letter, 37
  // after two, a single key after three. One letter of code 11 covers 15059 to 16427.
  int span = 1;
  for (size_t i = letters.size(); i < 3; ++i) span *= 37;
  std::vector<int> matches;
  const int last = std::min(count, kArrayElements - 1);
  for (int i = 1; i <= last && static_cast<int>(matches.size()) < kMaxMatches; ++i) {
    const int key = KeyValue(keys[static_cast<size_t>(i)]);
    // Key 0 means no usable letters, or a cleared record, and is not offered as a match.
    if (key != 0 && key - base >= 0 && key - base < span) matches.push_back(i);
  }
  return matches;
}

std::vector<int> MatchAttributesByLetters(const IndexArray& firstKeys, const IndexArray& secondKeys,
                                          std::string_view typed, int count,
                                          std::string_view alphabet) {
  std::vector<int> matches = MatchByLetters(firstKeys, typed, count, alphabet);
  // A record found by both keys is listed once. Second-word matches only fill the room that the
  // first-word matches leave under kMaxMatches.
  for (const int i : MatchByLetters(secondKeys, typed, count, alphabet)) {
    if (static_cast<int>(matches.size()) >= kMaxMatches) break;
    if (std::find(matches.begin(), matches.end(), i) == matches.end()) matches.push_back(i);
  }
  return matches;
}

// Returns p * 62500 - 32768, rounded, for the typed p: ".5" becomes mantissa 5 and scale 1, then
// (312500 - 327680) / 10 = -1518. Reading stops at the first character that does not fit. Text
// without a number counts as 0 and so gets the lowest code, -32767.
int PrevalenceCode(std::string_view typed) {
  // The typed decimal as mantissa x 10^-scale, kept exact.
  size_t i = 0;
  while (i < typed.size() && typed[i] == ' ') ++i;
  bool negative = false;
  if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) negative = typed[i++] == '-';
  __int128 mantissa = 0;
  int scale = 0;
  int significant = 0;
  bool point = false;
  for (; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Leading zeros do not use up the 19 digits, though those after the point still raise the
      // scale. Digits beyond the 19 are dropped.
      if (significant < 19) {
        mantissa = mantissa * 10 + (c - '0');
        if (mantissa != 0) ++significant;
        if (point) ++scale;
      } else if (!point) {
        --scale;  // a digit beyond the kept ones still counts in the integer part
      }
    } else {
      break;
    }
  }
  if (i < typed.size() &&
      (typed[i] == 'E' || typed[i] == 'e' || typed[i] == 'D' || typed[i] == 'd')) {
    ++i;
    bool expNegative = false;
    if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) expNegative = typed[i++] == '-';
    int exponent = 0;
    for (; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i) {
      // Held at 99 so that a long run of exponent digits cannot overflow.
      exponent = std::min(exponent * 10 + (typed[i] - '0'), 99);
    }
    scale += expNegative ? exponent : -exponent;
  }
  // Works a positive exponent into the mantissa. The stop near 2^100 here, and the limit of 30
  // decimals below, keep the later products within __int128.
  while (scale < 0 && mantissa < (__int128{1} << 100)) {
    mantissa *= 10;
    ++scale;
  }
  if (scale < 0) return 32767;
  while (scale > 30) {
    mantissa /= 10;
    --scale;
  }
  __int128 power = 1;
  for (int k = 0; k < scale; ++k) power *= 10;
  // p below 0.000016 (16 / 10^6) is raised to it.
  if (negative || mantissa * 1000000 < __int128{16} * power) {
    mantissa = 16;
    power = 1000000;
  }
  const __int128 numerator = mantissa * 62500 - __int128{32768} * power;
  const __int128 magnitude = numerator < 0 ? -numerator : numerator;
  // Division truncates, so the magnitude is rounded and the sign put back afterwards. For .000024
  // the exact result -32766.5 becomes -32767.
  __int128 rounded = (2 * magnitude + power) / (2 * power);  // halves away from zero
  if (rounded > 32767) rounded = 32767;
  return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

// The inverse of PrevalenceCode up to rounding, in steps of 0.000016: -1518 gives 0.5 again.
double PrevalenceFromCode(int code) {
  return code * 0.000016 + 0.524288;
}

std::string PrevalenceText(int code) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", PrevalenceFromCode(code));
  std::string shown = text;
  // Drops the zero before the point, so 0.5 shows as ".500000"; values from 1 up keep their digit.
  if (shown.rfind("0.", 0) == 0) shown.erase(0, 1);
  return shown;
}

// Only the order is checked against the record count; the other two arrays are checked for their
// image form alone.
DiseaseArrays ReadDiseaseArrays(const KnowledgeBase& kb, int diseaseCount) {
  DiseaseArrays arrays;
  arrays.prevalence = ReadArrayImage(kb, files::kPrevalence);
  arrays.nameKeys = ReadArrayImage(kb, files::kDiseaseKeys);
  arrays.order = ReadOrderArray(kb, files::kDiseaseOrder, diseaseCount);
  return arrays;
}

void WriteDiseaseArrays(const KnowledgeBase& kb, const DiseaseArrays& arrays) {
  WriteArrayImage(kb, files::kDiseaseKeys, arrays.nameKeys);
  WriteArrayImage(kb, files::kDiseaseOrder, arrays.order);
  WriteArrayImage(kb, files::kPrevalence, arrays.prevalence);
}

AttributeArrays ReadAttributeArrays(const KnowledgeBase& kb, int attributeCount) {
  AttributeArrays arrays;
  arrays.firstKeys = ReadArrayImage(kb, files::kFirstWordKeys);
  arrays.secondKeys = ReadArrayImage(kb, files::kSecondWordKeys);
  arrays.order = ReadOrderArray(kb, files::kAttributeOrder, attributeCount);
  return arrays;
}

void WriteAttributeArrays(const KnowledgeBase& kb, const AttributeArrays& arrays) {
  WriteArrayImage(kb, files::kFirstWordKeys, arrays.firstKeys);
  WriteArrayImage(kb, files::kSecondWordKeys, arrays.secondKeys);
  WriteArrayImage(kb, files::kAttributeOrder, arrays.order);
}

// The place is looked up among the records already in the order, so nameOf is not asked for the
// new one. A name equal to an existing one goes in front of the entry found.
void AddDiseaseToArrays(DiseaseArrays& arrays, int disease, const std::string& name,
                        int prevalenceCode, std::string_view alphabet, const NameReader& nameOf) {
  const auto d = static_cast<size_t>(disease);
  arrays.nameKeys[d] = StoredKey(NameKey(name, alphabet));
  InsertInOrder(arrays.order, LookUpName(arrays.order, nameOf, name).position, disease);
  arrays.prevalence[d] = static_cast<int16_t>(prevalenceCode);
}

void RenameDiseaseInArrays(DiseaseArrays& arrays, int disease, const std::string& newName,
                           std::string_view alphabet, const NameReader& nameOf) {
  // Taken out first, so that the search neither asks nameOf for this disease nor meets its old
  // place, which may no longer fit the sorting.
  RemoveFromOrder(arrays.order, disease);
  InsertInOrder(arrays.order, LookUpName(arrays.order, nameOf, newName).position, disease);
  arrays.nameKeys[static_cast<size_t>(disease)] = StoredKey(NameKey(newName, alphabet));
}

namespace {
// Takes `removed` out of the order; the highest number `last` moves into its place.
void RemoveAndRenumber(IndexArray& order, int removed, int last) {
  // With records 3, 1, 4, 2 in the order, removing 2 when last is 4 leaves 3, 1, 4 and then 3, 1,
  // 2. The moved record keeps its place because its name has not changed.
  RemoveFromOrder(order, removed);
  if (last == removed) return;
  for (int i = 1; i <= order[0]; ++i) {
    if (order[static_cast<size_t>(i)] == last)
      order[static_cast<size_t>(i)] = static_cast<int16_t>(removed);
  }
}
}  // namespace

// Keeps the numbers gapless: last, which must be the highest number in use, takes over the freed
// one. Its values are copied before its own elements are cleared, so removing the last record
// itself just clears it.
void RemoveDiseaseFromArrays(DiseaseArrays& arrays, int disease, int last) {
  RemoveAndRenumber(arrays.order, disease, last);
  const auto d = static_cast<size_t>(disease);
  const auto m = static_cast<size_t>(last);
  arrays.nameKeys[d] = arrays.nameKeys[m];
  arrays.prevalence[d] = arrays.prevalence[m];
  arrays.nameKeys[m] = 0;
  arrays.prevalence[m] = 0;
}

void AddAttributeToArrays(AttributeArrays& arrays, int attribute, const std::string& wording,
                          std::string_view alphabet, const NameReader& wordingOf) {
  const auto a = static_cast<size_t>(attribute);
  arrays.firstKeys[a] = StoredKey(NameKey(wording, alphabet));
  // Stays 0 for a wording without a suitable later word, which the letter search then passes over.
  arrays.secondKeys[a] = StoredKey(SecondWordKey(wording, alphabet));
  InsertInOrder(arrays.order, LookUpName(arrays.order, wordingOf, wording).position, attribute);
}

void RenameAttributeInArrays(AttributeArrays& arrays, int attribute, const std::string& wording,
                             std::string_view alphabet, const NameReader& wordingOf) {
  // Without this the attribute would stand in the order twice, which CheckOrderArray rejects at
  // the next read. Adding it again then overwrites both keys.
  RemoveFromOrder(arrays.order, attribute);
  AddAttributeToArrays(arrays, attribute, wording, alphabet, wordingOf);
}

// Renumbers as RemoveDiseaseFromArrays does, moving both keys of last to the freed number.
void RemoveAttributeFromArrays(AttributeArrays& arrays, int attribute, int last) {
  RemoveAndRenumber(arrays.order, attribute, last);
  const auto a = static_cast<size_t>(attribute);
  const auto m = static_cast<size_t>(last);
  arrays.firstKeys[a] = arrays.firstKeys[m];
  arrays.secondKeys[a] = arrays.secondKeys[m];
  arrays.firstKeys[m] = 0;
  arrays.secondKeys[m] = 0;
}

}  // namespace zel::knowledge_base
