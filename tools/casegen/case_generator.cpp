/*
 * Turns a parsed JSON table of finding frequencies into the CSV text of synthetic patients, in
 * integers throughout. ReadFrequencyTable checks the document's shape and passes each number's
 * text through PartsPerBillion; GenerateCases then compares those integers with random draws, one
 * row per patient. The table's two lists run in parallel, so an index means the same condition in
 * both. One generator, seeded once per GenerateCases call, serves all conditions, so changing the
 * order of conditions, codes or draws changes the rows that follow.
 */
#include "tools/casegen/case_generator.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace zel::casegen {
namespace {

// Quotes only a field holding a comma, a quote or a line end, and doubles the quotes inside: a "b"
// becomes "a ""b""".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

// Moves the decimal point in the text itself: "0.025" gives the digits 0025 and exponent -3, so
// the shift is 6; stripped to 25, that makes 25000000. A leading sign ends the first loop without
// digits and is refused.
std::optional<uint32_t> PartsPerBillion(std::string_view number) {
  // Digits of the mantissa and the power of ten they are scaled by.
  std::string digits;
  int exponent = 0;
  size_t i = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (point) --exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  if (i < number.size()) {
    if (number[i] != 'e' && number[i] != 'E') return std::nullopt;
    ++i;
    bool negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    // At most three exponent digits, so e stays within 999 and cannot overflow.
    if (i == number.size() || number.size() - i > 3) return std::nullopt;
    int e = 0;
    for (; i < number.size(); ++i) {
      if (number[i] < '0' || number[i] > '9') return std::nullopt;
      e = e * 10 + (number[i] - '0');
    }
    exponent += negative ? -e : e;
  }
  // value = digits x 10^exponent; parts per billion = digits x 10^(exponent + 9).
  const int shift = exponent + 9;
  while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
  uint64_t whole = 0;
  const long kept = static_cast<long>(digits.size()) + shift;  // digits left of the point
  // The value 1 has exactly 10 places here. The limit also bounds the loop below and keeps whole
  // far inside 64 bits.
  if (kept > 10) return std::nullopt;                          // above 1
  for (long k = 0; k < kept; ++k)
    whole = whole * 10 + (k < static_cast<long>(digits.size()) ? digits[k] - '0' : 0);
  // Looks at the first dropped digit. With kept at 0, "5e-10" still rounds up to 1; with kept
  // negative the value is below a tenth of a part and stays 0.
  if (kept >= 0 && kept < static_cast<long>(digits.size()) && digits[kept] >= '5') ++whole;
  // Ten places can still be too many: "1.5" gives 1500000000 and is refused, while "0.9999999999"
  // rounds up to exactly kBillion and passes.
  if (whole > kBillion) return std::nullopt;
  return static_cast<uint32_t>(whole);
}

FrequencyTable ReadFrequencyTable(const JsonValue& document) {
  const JsonValue* conditions = document.Find("conditions");
  const JsonValue* probabilities = document.Find("probabilities");
  if (!conditions || conditions->kind != JsonValue::Kind::kArray || !probabilities ||
      probabilities->kind != JsonValue::Kind::kObject) {
    throw std::runtime_error(
        "the table needs a \"conditions\" list and a \"probabilities\" object");
  }
  FrequencyTable table;
  for (const JsonValue& name : conditions->items) {
    if (name.kind != JsonValue::Kind::kString)
      throw std::runtime_error("a condition is not a text");
    const JsonValue* row = probabilities->Find(name.text);
    if (!row || row->kind != JsonValue::Kind::kObject) {
      throw std::runtime_error("no frequencies for the condition \"" + name.text + "\"");
    }
    std::vector<std::pair<std::string, uint32_t>> frequencies;
    for (const auto& [code, value] : row->members) {
      const auto ppb =
          value.kind == JsonValue::Kind::kNumber ? PartsPerBillion(value.text) : std::nullopt;
      if (!ppb) {
        throw std::runtime_error("the frequency of " + code + " for \"" + name.text +
                                 "\" is not a number from 0 to 1");
      }
      frequencies.emplace_back(code, *ppb);
    }
    table.conditions.push_back(name.text);
    table.frequencies.push_back(std::move(frequencies));
  }
  return table;
}

std::string GenerateCases(const FrequencyTable& table, const std::vector<std::string>& codes,
                          const GeneratorOptions& options) {
  SplitMix64 random(options.seed);
  std::string out = "id,findings,diagnosis\n";
  int id = 0;
  for (size_t c = 0; c < table.conditions.size(); ++c) {
    const std::map<std::string, uint32_t> lookup(table.frequencies[c].begin(),
                                                 table.frequencies[c].end());
    std::vector<std::pair<const std::string*, uint32_t>> drawn;  // codes that can occur
    for (const std::string& code : codes) {
      const auto at = lookup.find(code);
      if (at != lookup.end() && at->second > 0) drawn.emplace_back(&code, at->second);
    }
    // Without this check the redraw loop below would never end.
    if (drawn.empty()) {
      throw std::runtime_error("no finding of \"" + table.conditions[c] + "\" can occur");
    }
    for (int p = 0; p < options.perCondition; ++p) {
      std::string findings;
      // Redrawing empty patients raises the observed frequencies: a condition whose only code has
      // frequency 0.1 shows that code in every row.
      while (findings.empty()) {
        for (const auto& [code, ppb] : drawn) {
          // The remainder runs from 0 to 999999999, so a frequency of kBillion hits on every draw.
          if (random.Next() % kBillion < ppb) findings += (findings.empty() ? "" : " ") + *code;
        }
      }
      char name[16];
      std::snprintf(name, sizeof name, "syn-%05d", ++id);
      out += std::string(name) + "," + findings + "," + CsvField(table.conditions[c]) + "\n";
    }
  }
  return out;
}

}  // namespace zel::casegen
