/*
 * Turns the eight numbers of "key." into a Counts and back, telling them apart by position alone.
 * On reading, a value's text must look like a number before it is converted; the counts and
 * next-free numbers are then checked against their ranges, and a failure raises the damaged-file
 * error with the file's name. Writing checks nothing and replaces the whole file, so the Counts
 * passed in must have all its values filled, not just the changed one.
 */
#include "knowledge_base/key_file.h"

#include <cmath>
#include <string_view>

#include "platform/files.h"
#include "platform/numeric_text.h"

namespace zel::knowledge_base {
namespace {

// A count read from "key.": a whole number within 0 … limit.
int CountValue(double value, int limit, const std::string& fileName, const char* what) {
  // The negated range also refuses a NaN, for which both comparisons are false. With a limit of
  // 1200, 0 and 1200 pass; 1201 and 12.5 do not.
  if (!(value >= 0 && value <= limit) || value != std::floor(value)) {
    ThrowDamaged(fileName, std::string("its ") + what + " is not a whole number from 0 to " +
                               std::to_string(limit));
  }
  return static_cast<int>(value);
}

// A next-free record number: the integer part of value + 0.1, at least 1.
long NextFreeValue(double value, const std::string& fileName, const char* what) {
  // Whole numbers below 2 to the power 24 are exact in a float, the type the sum below is computed
  // in.
  if (!(value >= 1 && value < 16777216)) {
    ThrowDamaged(fileName, std::string("its ") + what + " is not a record number");
  }
  // The 0.1 lifts a value stored slightly too low: 12.95 becomes 13.05 and gives 13, while 12.5
  // becomes 12.6 and gives 12.
  return static_cast<long>(std::floor(static_cast<float>(value) + 0.1f));
}

// A value as BASIC programs write numbers: digits with a sign, a point and an exponent.
bool LooksNumeric(const std::string& text) {
  // An empty value or a lone "-" has no digit and is refused; "1.5E3" passes, "12A" does not.
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (std::string_view("+-.EeDd ").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

}  // namespace

Counts ReadCounts(const KnowledgeBase& kb) {
  const std::string name = kb.FileName(files::kKey);
  platform::TextInput in(kb.drives(), name);
  double values[8];
  for (double& value : values) {
    if (in.AtEnd()) ThrowDamaged(name, "it holds fewer than eight values");
    const std::string text = in.ReadValue();
    if (!LooksNumeric(text)) ThrowDamaged(name, "the value \"" + text + "\" is not a number");
    value = platform::NumericValue(text);
  }
  Counts counts;
  counts.DiseaseCount = CountValue(values[0], kMaxDiseases, name, "disease count");
  counts.AttributeCount = CountValue(values[1], kMaxAttributes, name, "attribute count");
  counts.NextPredisposingRecord = NextFreeValue(values[2], name, "next predisposing record");
  counts.NextSimilarRecord = NextFreeValue(values[3], name, "next similar record");
  counts.NextComplicationRecord = NextFreeValue(values[4], name, "next complication record");
  counts.NextCommentRecord = NextFreeValue(values[5], name, "next comment record");
  counts.FixedDiseaseCount = CountValue(values[6], kMaxDiseases, name, "fixed disease count");
  // Taken as it stands, without a range or whole-number check.
  counts.InferenceLimit = values[7];
  return counts;
}

std::string CountsLine(const Counts& counts) {
  // This order must stay the one ReadCounts assigns from.
  const double values[8] = {static_cast<double>(counts.DiseaseCount),
                            static_cast<double>(counts.AttributeCount),
                            static_cast<double>(counts.NextPredisposingRecord),
                            static_cast<double>(counts.NextSimilarRecord),
                            static_cast<double>(counts.NextComplicationRecord),
                            static_cast<double>(counts.NextCommentRecord),
                            static_cast<double>(counts.FixedDiseaseCount),
                            counts.InferenceLimit};
  std::string line;
  for (int i = 0; i < 8; ++i) {
    if (i > 0) line += ",";
    line += platform::NumericPrintForm(values[i]);
  }
  return line + "\r\n";
}

void WriteCounts(const KnowledgeBase& kb, const Counts& counts) {
  platform::WriteWholeFile(kb.drives(), kb.FileName(files::kKey), CountsLine(counts));
}

}  // namespace zel::knowledge_base
