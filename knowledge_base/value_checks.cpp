/*
 * Judges stored or typed values and returns an empty string or a clause naming the first rule
 * broken. The number checks test the form before the size. The stricter name checks add their
 * limits to those of NameProblem. No state is kept, so the checks can run in any order.
 */
#include "knowledge_base/value_checks.h"

#include <cmath>

#include "knowledge_base/classifications.h"
#include "knowledge_base/drg_tables.h"
#include "platform/numeric_text.h"

namespace zel::knowledge_base {
namespace {
// Form and width come before the value, so NumericValue is given only digits with at most one
// point. Both limits count: with width 4 and maximum 99.9, "12.34" fails for its five characters
// and "100" for its value.
std::string NumberProblem(std::string_view text, size_t width, double max,
                          const std::string& range) {
  if (!IsPlainNumber(text) || text.size() > width)
    return "is not a plain number of at most " + std::to_string(width) + " characters";
  if (platform::NumericValue(text) > max) return "lies outside " + range;
  return "";
}
}  // namespace

bool IsPlainNumber(std::string_view text) {
  // A lone point has no digit and is refused, while "5." and ".5" pass.
  if (text.empty() || text == ".") return false;
  int points = 0;
  for (const char c : text) {
    if (c == '.')
      ++points;
    else if (c < '0' || c > '9')
      return false;
  }
  return points <= 1;
}

std::string DrgTextProblem(std::string_view text) {
  const std::string problem = "names no DRG 1-470";
  if (text.size() <= 3) return DrgNumber(text) != 0 ? "" : problem;
  if (text.size() != 6 && text.size() != 9) return problem;
  for (size_t at = 0; at < text.size(); at += 3)
    if (DrgNumber(text.substr(at, 3)) == 0) return problem;
  return "";
}

std::string LengthOfStayProblem(std::string_view text) {
  return text.empty() ? "" : NumberProblem(text, kLengthOfStayWidth, kMaxLengthOfStay, "0-99.9");
}

std::string WeightProblem(std::string_view text) {
  return text.empty() ? "" : NumberProblem(text, kWeightWidth, kMaxWeight, "0-9.9999");
}

std::string StandardAmountProblem(std::string_view text) {
  if (!IsPlainNumber(text) || text.size() > kStandardAmountWidth)
    return "is not a plain number of at most 9 characters";
  return "";
}

// Compares whole cents: 9999.990234 becomes 999999, equals the limit and passes; 10000 becomes
// 1000000 and fails. The finite test is needed because NaN would slip through both comparisons.
std::string CostProblem(double cost) {
  // Costs are kept to the cent in single precision: 9999.99 is stored as 9999.990234.
  if (!std::isfinite(cost) || cost < 0 || std::round(cost * 100) > std::round(kMaxCost * 100))
    return "lies outside 0-9999.99";
  return "";
}

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > kNameWidth) return "is longer than 30 characters";
  if (name.back() == ' ') return "ends with a blank";
  if (name.find('$') != std::string_view::npos) return "holds a \"$\"";
  // Read as unsigned so that bytes from 0x80 up pass here; as negative values they would count as
  // below 0x20.
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return "holds a control character";
  return "";
}

std::string TypedNameProblem(std::string_view name) {
  std::string problem = NameProblem(name);
  if (!problem.empty()) return problem;
  for (const unsigned char c : name)
    if (c >= 0x80) return "holds a character outside ASCII";
  return "";
}

std::string ClassificationNameProblem(std::string_view name) {
  // Tested before NameProblem so that a name of 35 characters is reported against the limit of 20,
  // not 30.
  if (name.size() > kClassificationWidth) return "is longer than 20 characters";
  std::string problem = NameProblem(name);
  if (!problem.empty()) return problem;
  for (const unsigned char c : name)
    if (c == ' ' || c >= 0x80 ||
        std::string_view("\"*+,./:;<=>?[\\]|").find(static_cast<char>(c)) != std::string_view::npos)
      return "holds a character a file name cannot hold";
  return "";
}

}  // namespace zel::knowledge_base
