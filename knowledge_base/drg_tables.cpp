#include "knowledge_base/drg_tables.h"

#include <cmath>

#include "knowledge_base/record_text.h"
#include "platform/files.h"
#include "platform/numeric_text.h"

namespace zel::knowledge_base {

std::string ReadLengthOfStay(const KnowledgeBase& kb, int drg) {
  return TrimField(OpenForReading(kb, files::kLengthOfStay).Read(drg));
}

void WriteLengthOfStay(const KnowledgeBase& kb, int drg, const std::string& text) {
  OpenForWriting(kb, files::kLengthOfStay).Write(drg, text);
}

std::string ReadWeight(const KnowledgeBase& kb, int drg) {
  return TrimField(OpenForReading(kb, files::kDrgWeight).Read(drg));
}

void WriteWeight(const KnowledgeBase& kb, int drg, const std::string& text) {
  OpenForWriting(kb, files::kDrgWeight).Write(drg, text);
}

std::string ReadStandardAmount(const KnowledgeBase& kb) {
  platform::TextInput in(kb.drives(), kb.FileName(files::kStandardAmount));
  return in.AtEnd() ? std::string() : in.ReadLine();
}

void WriteStandardAmount(const KnowledgeBase& kb, const std::string& text) {
  platform::WriteWholeFile(kb.drives(), kb.FileName(files::kStandardAmount), text + "\r\n");
}

long Reimbursement(std::string_view weightText, std::string_view amountText) {
  const double product = platform::NumericValue(weightText) * platform::NumericValue(amountText);
  return static_cast<long>(std::floor(product + 0.5));
}

std::string DrgForAgeGroup(std::string_view drgText, AgeGroup group) {
  const std::string_view text = drgText.substr(0, drgText.find(' '));
  if (text.size() <= 3) return std::string(text);
  switch (group) {
    case AgeGroup::kA:
      return std::string(text.substr(0, 3));
    case AgeGroup::kB:
      return std::string(text.substr(3, 3));
    case AgeGroup::kC:
      break;
  }
  return std::string(text.substr(text.size() - 3));
}

int DrgNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return 0;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= kDrgCount ? number : 0;
}

}  // namespace zel::knowledge_base
