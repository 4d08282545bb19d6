// The synthetic case generator: its random sequence, the frequencies read exactly from their
// decimal digits, and the drawing of findings.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tools/casegen/case_generator.h"

namespace zel::casegen {
namespace {

// Tests the case generator from the bottom up: first the raw random numbers, then the conversion
// of decimal text to whole parts per billion, and last the CSV text that GenerateCases draws from
// a frequency table. The expected random values are fixed constants, so a change to the
// generator's arithmetic fails here before it shows as different cases.
TEST(CasegenTest, SplitMix64GivesTheReferenceSequence) {
  SplitMix64 zero(0);
  EXPECT_EQ(zero.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(zero.Next(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(zero.Next(), 0x06C45D188009454Full);
  SplitMix64 other(1234567);
  EXPECT_EQ(other.Next(), 6457827717110365317ull);
}

TEST(CasegenTest, FrequenciesAreReadAsPartsPerBillion) {
  // The tenth decimal decides the rounding, with a half going up: 0.9961626895 is 996162689.5
  // parts and gives 996162690, while 0.1234567894 gives 123456789. A value even one part above 1
  // is refused, not clamped.
  const std::pair<const char*, std::optional<uint32_t>> rows[] = {{"0.9961626895351727", 996162690},
                                                                  {"1.0", kBillion},
                                                                  {"1", kBillion},
                                                                  {"0.0", 0},
                                                                  {"0", 0},
                                                                  {"1e-05", 10000},
                                                                  {"2.5E-1", 250000000},
                                                                  {"0.0000000004", 0},
                                                                  {"0.0000000005", 1},
                                                                  {"0.1234567894", 123456789},
                                                                  {"1.000000001", std::nullopt},
                                                                  {"2", std::nullopt},
                                                                  {"-0.5", std::nullopt},
                                                                  {"abc", std::nullopt},
                                                                  {"0.5x", std::nullopt}};
  for (const auto& [text, expected] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(PartsPerBillion(text), expected);
  }
}

TEST(CasegenTest, DrawsFindingsByFrequencyAndNeverAnEmptyPatient) {
  const FrequencyTable table = ReadFrequencyTable(ParseJson(R"({
    "conditions": ["Caf\u00e9 fever", "Rare, odd"],
    "probabilities": {
      "Caf\u00e9 fever": {"E_1": 1.0, "E_2": 0.0, "E_3": 0.5, "E_9": 1.0},
      "Rare, odd": {"E_2": 0.01}
    }})"));
  GeneratorOptions options;
  options.perCondition = 300;
  const std::string text = GenerateCases(table, {"E_1", "E_2", "E_3"}, options);
  // Equal options must give equal text. The default seed is still in place here; the next call
  // changes nothing but the seed.
  EXPECT_EQ(text, GenerateCases(table, {"E_1", "E_2", "E_3"}, options));
  options.seed = 7;
  EXPECT_NE(text, GenerateCases(table, {"E_1", "E_2", "E_3"}, options));

  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "id,findings,diagnosis");
  std::map<std::string, int> patients, withE3;
  while (std::getline(lines, line)) {
    // The diagnosis is what follows the second comma. Ids and findings hold no comma, so one
    // inside the diagnosis is kept, as are its CSV quotes: the key is "Rare, odd" with the quotes
    // included.
    const std::string diagnosis = line.substr(line.find(',', line.find(',') + 1) + 1);
    ++patients[diagnosis];
    if (diagnosis == "Caf\xC3\xA9 fever") {
      // E_1 always, E_2 never, E_9 is not a code to draw.
      EXPECT_EQ(line.find("E_1"), 10u) << line;
      EXPECT_EQ(line.find("E_2"), std::string::npos) << line;
      EXPECT_EQ(line.find("E_9"), std::string::npos) << line;
      withE3[diagnosis] += line.find("E_3") != std::string::npos;
    } else {
      // At a frequency of 0.01 nearly all of the 300 patients would draw nothing, yet each line
      // must show E_2, the one finding this condition can have.
      EXPECT_EQ(line.substr(10), "E_2,\"Rare, odd\"") << line;
    }
  }
  EXPECT_EQ(patients,
            (std::map<std::string, int>{{"Caf\xC3\xA9 fever", 300}, {"\"Rare, odd\"", 300}}));
  // About 150 of 300 are expected at 0.5. The margin of 30 is roughly three and a half standard
  // deviations.
  EXPECT_GT(withE3["Caf\xC3\xA9 fever"], 120);
  EXPECT_LT(withE3["Caf\xC3\xA9 fever"], 180);

  // "Rare, odd" has no frequency for E_9, so with that as the only code its patients could have no
  // finding at all.
  EXPECT_THROW(GenerateCases(table, {"E_9"}, options), std::runtime_error);
  // A condition that is listed but has no probabilities is an error, not a condition without
  // findings.
  EXPECT_THROW(ReadFrequencyTable(ParseJson(R"({"conditions": ["A"], "probabilities": {}})")),
               std::runtime_error);
  EXPECT_THROW(ParseJson(R"({"conditions": [1, }")"), std::runtime_error);
}

}  // namespace
}  // namespace zel::casegen
