#pragma once
// The numbers the analyses are built on: record slots, the two list codes and the rounding
// every analysis uses.
#include <cmath>
#include <cstdint>

namespace zel::workstation::engine {

inline constexpr int kRecordSlots = 1201;    // attribute number = code modulo 1201
inline constexpr int kOtherDiseases = 1201;  // the Bayesian entry standing for all other diseases
inline constexpr int kTableSize = 1202;      // tables indexed by disease number 0 ... 1201
inline constexpr int kEssentialOffset = 12010;
inline constexpr int16_t kListSentinel = 8224;  // two blanks read as a 16-bit integer
inline constexpr int kDiseaseAttributeCapacity = 50;
inline constexpr int kMaxEnteredAttributes = 100;
inline constexpr int kMaxExcludedDiseases = 200;
inline constexpr int kMaxDiseaseNumber = 1200;

// An attribute code of a disease's list: 1201 x (sensitivity - 1) + attribute, + 12010 when
// essential for the disease.
inline int AttributeOfCode(int code) {
  return code % kRecordSlots;
}
inline int SensitivityOfCode(int code) {
  return ((code % kEssentialOffset) / kRecordSlots + 1) * 10;
}
inline bool IsEssentialCode(int code) {
  return code > kEssentialOffset;
}

// A reference of an attribute's disease list: 10 x disease + sensitivity - 1.
inline int DiseaseOfReference(int reference) {
  return reference / 10;
}
inline int SensitivityOfReference(int reference) {
  return (reference % 10 + 1) * 10;
}

// "Rounded": a half goes away from zero.
inline long RoundHalfAway(double value) {
  return std::lround(value);
}
inline long RoundHalfAway(float value) {
  return std::lround(value);
}

// part / whole x 100 rounded, from the integers exactly (1 of 8 is 13).
inline int PercentOf(int part, int whole) {
  if (whole <= 0) return 0;
  const long numerator = 200L * part;
  const long denominator = 2L * whole;
  const long magnitude = ((numerator < 0 ? -numerator : numerator) + whole) / denominator;
  return static_cast<int>(numerator < 0 ? -magnitude : magnitude);
}

// 100 / n^0.33 rounded: the weight of an attribute listed for n diseases (n > 0).
inline int WeightTerm(int listLength) {
  return static_cast<int>(RoundHalfAway(100.0f / std::pow(static_cast<float>(listLength), 0.33f)));
}

}  // namespace zel::workstation::engine
