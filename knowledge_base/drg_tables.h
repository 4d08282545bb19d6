#pragma once
// DRG tables: length of stay ("los."), relative weight ("drgwght."), the standardized amount
// ("standard."), and the DRG of a disease per age group.
#include <string>
#include <string_view>

#include "knowledge_base/location.h"

namespace zel::knowledge_base {

inline constexpr int kDrgCount = 470;

// The texts with trailing blanks dropped; a text that breaks its value check is damage.
std::string ReadLengthOfStay(const KnowledgeBase& kb, int drg);
void WriteLengthOfStay(const KnowledgeBase& kb, int drg, const std::string& text);
std::string ReadWeight(const KnowledgeBase& kb, int drg);
void WriteWeight(const KnowledgeBase& kb, int drg, const std::string& text);
std::string ReadStandardAmount(const KnowledgeBase& kb);
void WriteStandardAmount(const KnowledgeBase& kb, const std::string& text);

// Numeric value of the weight times that of the amount, rounded to whole dollars.
double Reimbursement(std::string_view weightText, std::string_view amountText);

enum class AgeGroup { kA, kB, kC };
// The DRG digits of an age group from a "drg." text: the text up to its first blank; longer
// than three characters: A = 1-3, B = 4-6, C = the last three; otherwise the whole text.
std::string DrgForAgeGroup(std::string_view drgText, AgeGroup group);
// The DRG number 1 … 470 of that text, or 0 when it is not one.
int DrgNumber(std::string_view digits);

}  // namespace zel::knowledge_base
