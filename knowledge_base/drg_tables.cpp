/*
 * Reads and writes the DRG tables by DRG number, and computes a payment from a weight and the
 * standardized amount. Each table value read is checked and raises a damaged-file error when it
 * fails, while the writers store the text as given, so a bad value shows up at the next read.
 * DrgForAgeGroup picks the digits for an age group out of a disease's DRG text, and DrgNumber
 * turns such digits into a table number.
 */
#include "knowledge_base/drg_tables.h"

#include <cmath>

#include "knowledge_base/record_text.h"
#include "knowledge_base/value_checks.h"
#include "platform/files.h"
#include "platform/numeric_text.h"

namespace zel::knowledge_base {

namespace {
// A DRG table value outside its entry field is damage, never a number to lay out.
std::string Checked(const KnowledgeBase& kb, const FileKind& kind, int drg, std::string text,
                    std::string (*problemOf)(std::string_view)) {
  // The check returns an empty string for a good text, otherwise a phrase that completes the error
  // message.
  const std::string problem = problemOf(text);
  if (!problem.empty())
    ThrowDamaged(kb.FileName(kind),
                 "DRG " + std::to_string(drg) + " has the text \"" + text + "\", which " + problem);
  return text;
}
}  // namespace

std::string ReadLengthOfStay(const KnowledgeBase& kb, int drg) {
  return Checked(kb, files::kLengthOfStay, drg,
                 TrimField(OpenForReading(kb, files::kLengthOfStay).Read(drg)),
                 LengthOfStayProblem);
}

void WriteLengthOfStay(const KnowledgeBase& kb, int drg, const std::string& text) {
  OpenForWriting(kb, files::kLengthOfStay).Write(drg, text);
}

std::string ReadWeight(const KnowledgeBase& kb, int drg) {
  return Checked(kb, files::kDrgWeight, drg,
                 TrimField(OpenForReading(kb, files::kDrgWeight).Read(drg)), WeightProblem);
}

void WriteWeight(const KnowledgeBase& kb, int drg, const std::string& text) {
  OpenForWriting(kb, files::kDrgWeight).Write(drg, text);
}

std::string ReadStandardAmount(const KnowledgeBase& kb) {
  const std::string name = kb.FileName(files::kStandardAmount);
  platform::TextInput in(kb.drives(), name);
  // An empty file yields an empty amount, which then goes through the same check as any other
  // text.
  const std::string amount = in.AtEnd() ? std::string() : in.ReadLine();
  const std::string problem = StandardAmountProblem(amount);
  if (!problem.empty()) ThrowDamaged(name, "the amount \"" + amount + "\" " + problem);
  return amount;
}

void WriteStandardAmount(const KnowledgeBase& kb, const std::string& text) {
  platform::WriteWholeFile(kb.drives(), kb.FileName(files::kStandardAmount), text + "\r\n");
}

double Reimbursement(std::string_view weightText, std::string_view amountText) {
  // Kept as a double: a product beyond any integer type is shown whole, not wrapped.
  const double product = platform::NumericValue(weightText) * platform::NumericValue(amountText);
  // Halves go up: 1.25 x 3002 = 3752.5 gives 3753.
  return std::floor(product + 0.5);
}

// "138139140" gives 138 for A, 139 for B and 140 for C; "138139" gives 139 for both B and C.
std::string DrgForAgeGroup(std::string_view drgText, AgeGroup group) {
  const std::string_view text = drgText.substr(0, drgText.find(' '));
  // Also keeps the calls below in range: past this point the text has at least four characters, so
  // position 3 exists.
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

// "007" gives 7; "471", "12A" and an empty text give 0. The limit of three digits keeps the sum at
// 999 or less, so it cannot overflow.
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
