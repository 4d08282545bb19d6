#pragma once
// The rule of every typed value a writer stores and the data-base check reads back. Each check
// returns the problem as a clause to follow the value ("names no DRG 1-470"), or an empty
// string when the value is sound; readers that find a problem treat the file as damaged, and
// the editors refuse what the check would report.
#include <cstddef>
#include <string>
#include <string_view>

namespace zel::knowledge_base {

// Entry fields of the stored numbers.
inline constexpr double kMaxCost = 9999.99;
inline constexpr double kMaxLengthOfStay = 99.9;
inline constexpr double kMaxWeight = 9.9999;
inline constexpr size_t kLengthOfStayWidth = 4;
inline constexpr size_t kWeightWidth = 6;
inline constexpr size_t kStandardAmountWidth = 9;
inline constexpr size_t kNameWidth = 30;  // disease names and attribute wordings

// A decimal number as typed: digits with at most one point, nothing else (no sign, blank or
// exponent).
bool IsPlainNumber(std::string_view text);

// A "drg." text: one DRG 1-470 of one to three digits, or two or three DRGs of three digits
// each, for the age groups A, B and C.
std::string DrgTextProblem(std::string_view text);
// "los." and "drgwght." texts: empty (the DRG carries no values) or a plain number in its
// field.
std::string LengthOfStayProblem(std::string_view text);
std::string WeightProblem(std::string_view text);
// "standard.": a plain number of at most 9 characters.
std::string StandardAmountProblem(std::string_view text);
// "attrcost.": a finite number 0-9999.99.
std::string CostProblem(double cost);
// Disease names and attribute wordings: not empty, at most 30 characters, no trailing blank,
// no "$" (the mark of a deleted record) and no control character.
std::string NameProblem(std::string_view name);
// A name or wording as the editors take it from the keyboard: also ASCII only, so that every
// terminal shows what was stored (trailing blanks are dropped before the check).
std::string TypedNameProblem(std::string_view name);
// Classification names as stored: also at most 20 characters and only characters a file name
// can hold (the class file is named from the first eight).
std::string ClassificationNameProblem(std::string_view name);

}  // namespace zel::knowledge_base
