/*
 * Supplies a shared list of values, each with the exact problem text its check must return.
 * ValueCases hands out the list; a caller walks it, chooses the check by the row's kind and
 * compares the answer with the row's problem, as ProblemOf and its test do in
 * value_checks_test.cpp. Since the texts are compared word for word, a change to a limit or a
 * message in a check has to be made here as well.
 */
#pragma once
// The typed values of the knowledge base, sound and unsound, with the problem each check
// names. One table for the library's checks, the data-base check and the editors' entry
// fields, so that what one refuses the others refuse too.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zel::knowledge_base::testing {

enum class ValueKind {
  // One number of up to three digits, or a run of three-digit groups, with every number from 1 to
  // 470. "089090" is 89 and 90; "0891" does not divide into groups of three, and "000470" fails on
  // its first group, 0.
  kDrg,
  // May be empty. Form and range are separate steps: "12.55" lies in range but has five
  // characters, while "100" is well formed and too large.
  kLengthOfStay,
  // Works like the length of stay with six characters: "18.562" fits the field yet exceeds 9.9999.
  kWeight,
  // Must not be empty, and its size is bounded by its length alone: "123456.78" has nine
  // characters, "1234567.89" has ten.
  kStandardAmount,
  // The float nearest 9999.99 is 9999.990234375 as a double, and it has to pass, so the upper
  // limit needs room for single-precision rounding. NaN must be refused as well, although both
  // "below 0" and "above the limit" are false for it.
  kCost,
  kName,
  // Becomes part of a file name, so blanks, dots and wildcards are refused while "_" and "-"
  // stand. A "$" gets its own message.
  kClassification
};

// The rows below fill these members by position, so text kinds carry a 0 in the cost's place.
struct ValueCase {
  ValueKind kind;
  std::string text;     // the value as typed or stored (costs: unused)
  double cost = 0;      // kCost only
  std::string problem;  // empty: sound
};

inline const std::vector<ValueCase>& ValueCases() {
  const double inf = std::numeric_limits<double>::infinity();
  // Built on the first call and shared by all later ones; as the function is inline, each source
  // file that includes it gets the same object.
  static const std::vector<ValueCase> cases = {
      {ValueKind::kDrg, "470", 0, ""},
      {ValueKind::kDrg, "89", 0, ""},
      {ValueKind::kDrg, "1", 0, ""},
      {ValueKind::kDrg, "089090", 0, ""},
      {ValueKind::kDrg, "089090091", 0, ""},
      {ValueKind::kDrg, "999", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "471", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "0", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "000470", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "0891", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "08909009", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "47a", 0, "names no DRG 1-470"},
      {ValueKind::kDrg, "470 12", 0, "names no DRG 1-470"},
      {ValueKind::kLengthOfStay, "", 0, ""},
      {ValueKind::kLengthOfStay, "12.5", 0, ""},
      {ValueKind::kLengthOfStay, "99.9", 0, ""},
      {ValueKind::kLengthOfStay, "0", 0, ""},
      {ValueKind::kLengthOfStay, "100", 0, "lies outside 0-99.9"},
      {ValueKind::kLengthOfStay, "1E18", 0, "is not a plain number of at most 4 characters"},
      {ValueKind::kLengthOfStay, "-1", 0, "is not a plain number of at most 4 characters"},
      {ValueKind::kLengthOfStay, "12.55", 0, "is not a plain number of at most 4 characters"},
      {ValueKind::kWeight, "1.2345", 0, ""},
      {ValueKind::kWeight, "9.9999", 0, ""},
      {ValueKind::kWeight, "", 0, ""},
      {ValueKind::kWeight, "10", 0, "lies outside 0-9.9999"},
      {ValueKind::kWeight, "18.562", 0, "lies outside 0-9.9999"},
      {ValueKind::kWeight, "1.2.3", 0, "is not a plain number of at most 6 characters"},
      {ValueKind::kWeight, "1.23456", 0, "is not a plain number of at most 6 characters"},
      {ValueKind::kStandardAmount, "4500.00", 0, ""},
      {ValueKind::kStandardAmount, "0", 0, ""},
      {ValueKind::kStandardAmount, "123456.78", 0, ""},
      {ValueKind::kStandardAmount, "abc", 0, "is not a plain number of at most 9 characters"},
      {ValueKind::kStandardAmount, "", 0, "is not a plain number of at most 9 characters"},
      {ValueKind::kStandardAmount, "1234567.89", 0,
       "is not a plain number of at most 9 characters"},
      {ValueKind::kStandardAmount, "$975.50", 0, "is not a plain number of at most 9 characters"},
      {ValueKind::kStandardAmount, " 975", 0, "is not a plain number of at most 9 characters"},
      {ValueKind::kCost, "", 0, ""},
      {ValueKind::kCost, "", 12.5, ""},
      {ValueKind::kCost, "", 9999.99f, ""},
      {ValueKind::kCost, "", 10000, "lies outside 0-9999.99"},
      {ValueKind::kCost, "", -0.01, "lies outside 0-9999.99"},
      {ValueKind::kCost, "", 1.3e38, "lies outside 0-9999.99"},
      {ValueKind::kCost, "", inf, "lies outside 0-9999.99"},
      {ValueKind::kCost, "", std::nan(""), "lies outside 0-9999.99"},
      {ValueKind::kName, "Sound name of a disease", 0, ""},
      {ValueKind::kName, "Chest X-ray, infiltrate (2)", 0, ""},
      {ValueKind::kName, std::string(30, 'x'), 0, ""},
      {ValueKind::kName, "", 0, "is empty"},
      {ValueKind::kName, std::string(31, 'x'), 0, "is longer than 30 characters"},
      {ValueKind::kName, "Pneumonia ", 0, "ends with a blank"},
      {ValueKind::kName, "Cost $5", 0, "holds a \"$\""},
      {ValueKind::kName, "Tab\there", 0, "holds a control character"},
      {ValueKind::kName, "Del\x7f", 0, "holds a control character"},
      {ValueKind::kClassification, "Risk_factors", 0, ""},
      {ValueKind::kClassification, "Ear-nose-throat", 0, ""},
      {ValueKind::kClassification, std::string(21, 'x'), 0, "is longer than 20 characters"},
      {ValueKind::kClassification, "Risk factors", 0, "holds a character a file name cannot hold"},
      {ValueKind::kClassification, "A*B", 0, "holds a character a file name cannot hold"},
      {ValueKind::kClassification, "Eyes.old", 0, "holds a character a file name cannot hold"},
      {ValueKind::kClassification, "Caf\xe9", 0, "holds a character a file name cannot hold"},
      {ValueKind::kClassification, "$Signs", 0, "holds a \"$\""},
  };
  return cases;
}

}  // namespace zel::knowledge_base::testing
