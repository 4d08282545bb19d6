#pragma once
// Synthetic patients drawn from a table of finding frequencies per condition: for each
// condition, patients whose findings are each present with the finding's frequency. Only
// integer arithmetic and a generator of our own, so every machine writes the same file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/casegen/json_value.h"

namespace zel::casegen {

// The splitmix64 sequence.
class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

inline constexpr uint32_t kBillion = 1000000000u;

// A JSON number from 0 to 1 as parts per billion, rounded half up from its decimal digits;
// nothing for other numbers or texts.
std::optional<uint32_t> PartsPerBillion(std::string_view number);

struct FrequencyTable {
  std::vector<std::string> conditions;                                     // in the table's order
  std::vector<std::vector<std::pair<std::string, uint32_t>>> frequencies;  // per condition
};

// The table's "conditions" (names) and "probabilities" (condition -> code -> frequency).
// Raises std::runtime_error when either is missing or malformed.
FrequencyTable ReadFrequencyTable(const JsonValue& document);

struct GeneratorOptions {
  int perCondition = 40;
  uint64_t seed = 20261231;
};

// The case file (header id,findings,diagnosis; LF line ends): perCondition patients for each
// condition, findings drawn in the order of `codes` (codes absent from the table never occur),
// a patient without any finding drawn again. Raises std::runtime_error for a condition none of
// whose codes has a frequency above 0.
std::string GenerateCases(const FrequencyTable& table, const std::vector<std::string>& codes,
                          const GeneratorOptions& options);

}  // namespace zel::casegen
