#pragma once
// The six array images (1201 16-bit integers behind a 7-byte header), name keys, the name
// orders and the prevalence code.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

inline constexpr int kArrayElements = 1201;
inline constexpr int kArrayBytes = 2402;
using IndexArray = std::array<int16_t, kArrayElements>;

// Header offset field written with each image (readers ignore it).
uint16_t ArrayOffsetField(const FileKind& kind);

// Tag 0xFD, length 2402 and at least 2409 bytes, or a damaged-file error.
IndexArray ReadArrayImage(const KnowledgeBase& kb, const FileKind& kind);
void WriteArrayImage(const KnowledgeBase& kb, const FileKind& kind, const IndexArray& values);
std::string EncodeArrayImage(const FileKind& kind, const IndexArray& values);
IndexArray DecodeArrayImage(const std::string& bytes, const std::string& fileName);

// An order array: element 0 at most `count`, its elements 1 … element 0 distinct and in
// 1 … count; otherwise damage.
IndexArray ReadOrderArray(const KnowledgeBase& kb, const FileKind& kind, int count);
void CheckOrderArray(const IndexArray& order, int count, const std::string& fileName);

// Name keys over NameKeyAlphabet: 1369 c1 + 37 c2 + c3 (0 … 50652), unsigned.
int KeyCharCode(char c, std::string_view alphabet);
int NameKey(std::string_view text, std::string_view alphabet);  // first three characters
int SecondWordKey(std::string_view wording, std::string_view alphabet);
inline int16_t StoredKey(int key) {
  return static_cast<int16_t>(static_cast<uint16_t>(key));
}
inline int KeyValue(int16_t stored) {
  return static_cast<uint16_t>(stored);
}

// Byte order of names after dropping trailing blanks.
int CompareNames(std::string_view a, std::string_view b);

struct LookUpResult {
  bool found = false;
  int position = 0;  // where found, or where the text belongs
};
// Binary search over order elements 1 … element 0; `nameOf` gives the name of a record number.
LookUpResult LookUpName(const IndexArray& order, const std::function<std::string(int)>& nameOf,
                        std::string_view text);
void InsertInOrder(IndexArray& order, int position, int record);
void RemoveFromOrder(IndexArray& order, int record);

inline constexpr int kMaxMatches = 200;
// Records 1 … count (ascending) whose key k has 0 <= k - NameKey(typed) < 37^(3 - length).
std::vector<int> MatchByLetters(const IndexArray& keys, std::string_view typed, int count,
                                std::string_view alphabet);
// Attributes: "atindex1." then "atindex2.", numbers not found yet, at most 200.
std::vector<int> MatchAttributesByLetters(const IndexArray& firstKeys, const IndexArray& secondKeys,
                                          std::string_view typed, int count,
                                          std::string_view alphabet);

// Prevalence code from the typed decimal fraction, exactly: p x 62500 - 32768 rounded, halves
// away from zero, with p raised to 0.000016 when smaller. ".50004" gives -1516.
int PrevalenceCode(std::string_view typed);
double PrevalenceFromCode(int code);   // code x 0.000016 + 0.524288
std::string PrevalenceText(int code);  // six decimals: ".000496"
inline constexpr const char* kDefaultPrevalence = ".0005";

// The disease arrays and the attribute arrays, with the maintenance of each change.
struct DiseaseArrays {
  IndexArray prevalence{};
  IndexArray nameKeys{};
  IndexArray order{};
};
struct AttributeArrays {
  IndexArray firstKeys{};
  IndexArray secondKeys{};
  IndexArray order{};
};
DiseaseArrays ReadDiseaseArrays(const KnowledgeBase& kb, int diseaseCount);
void WriteDiseaseArrays(const KnowledgeBase& kb, const DiseaseArrays& arrays);
AttributeArrays ReadAttributeArrays(const KnowledgeBase& kb, int attributeCount);
void WriteAttributeArrays(const KnowledgeBase& kb, const AttributeArrays& arrays);

using NameReader = std::function<std::string(int)>;
void AddDiseaseToArrays(DiseaseArrays& arrays, int disease, const std::string& name,
                        int prevalenceCode, std::string_view alphabet, const NameReader& nameOf);
void RenameDiseaseInArrays(DiseaseArrays& arrays, int disease, const std::string& newName,
                           std::string_view alphabet, const NameReader& nameOf);
// `last` is the number of the last disease, which takes number `disease`.
void RemoveDiseaseFromArrays(DiseaseArrays& arrays, int disease, int last);
void AddAttributeToArrays(AttributeArrays& arrays, int attribute, const std::string& wording,
                          std::string_view alphabet, const NameReader& wordingOf);
void RenameAttributeInArrays(AttributeArrays& arrays, int attribute, const std::string& wording,
                             std::string_view alphabet, const NameReader& wordingOf);
void RemoveAttributeFromArrays(AttributeArrays& arrays, int attribute, int last);

}  // namespace zel::knowledge_base
