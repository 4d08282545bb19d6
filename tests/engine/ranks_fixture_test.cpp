// The evaluation's ranks, recorded once and compared byte for byte: the shipped cases on the
// sample data base and 2,000 cases of 100 attributes on the synthetic data base at the
// limits. Any change to the analyses or their readers that moves a single rank fails here.
// On a difference the ranks computed are left beside the temporary data base and named.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "knowledge_base/file_set/builder.h"
#include "knowledge_base/file_set/source_parser.h"
#include "knowledge_base/file_set/synth.h"
#include "tests/common/temp_dir.h"
#include "tests/engine/synth_cases.h"
#include "tools/zelkb/evaluate_command.h"
#include "tools/zelkb/evaluate_ranks.h"
#include "tools/zelkb/evaluate_report.h"

namespace zel::workstation::engine {
namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path kSource = ZEL_SOURCE_DIR;

class RanksFixtureTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure()) temp_.Keep();  // the computed ranks stay for a look
  }
  // Compares the ranks with the recorded file; on a difference writes them beside the data
  // base so that the two files can be compared line by line.
  void ExpectRecorded(const std::string& ranks, const std::string& fixture) {
    const std::string recorded = ReadText(kSource / "tests/engine/fixtures" / fixture);
    EXPECT_FALSE(recorded.empty()) << fixture;
    EXPECT_GT(ranks.size(), 100u);
    if (ranks == recorded) return;
    const fs::path computed = dir_ / fixture;
    std::ofstream(computed, std::ios::binary) << ranks;
    ADD_FAILURE() << "the ranks differ from tests/engine/fixtures/" << fixture
                  << "; computed: " << computed.string();
  }
  zel::testing::TempDir temp_{"zel-ranks"};
  const fs::path dir_ = temp_.path();
};

TEST_F(RanksFixtureTest, ShippedCasesOnTheSample) {
  const auto parsed = zelkb::ParseSourceFile(kSource / "data/sample.kbsrc");
  ASSERT_TRUE(parsed.errors.empty());
  fs::create_directory(dir_ / "kb");
  zelkb::WriteKnowledgeBase(parsed.model, dir_ / "kb", false);
  std::ostringstream out, err;
  const std::string prefix = (dir_ / "sample").string();
  ASSERT_EQ(zelkb::evaluate::RunEvaluate(
                {(dir_ / "kb").string(), (kSource / "data/cases-synthetic.csv").string(), "--out",
                 prefix, "--codes", (kSource / "data/finding-codes.csv").string(), "--conditions",
                 (kSource / "data/condition-codes.csv").string(), "--jobs", "4"},
                "engine_ranks_tests", out, err),
            0)
      << err.str();
  ExpectRecorded(ReadText(prefix + "-ranks.csv"), "ranks-sample.csv");
}

// 2,000 random cases and 2,000 drawn from the diseases' profiles.
TEST_F(RanksFixtureTest, CasesOfAHundredAttributesOnTheSynthetic) {
  const zelkb::KbModel model = zelkb::SynthesizeKnowledgeBase();
  zelkb::BuildKnowledgeBase(model, dir_ / "kb");
  const platform::Drives drives(dir_ / "kb");
  const knowledge_base::KnowledgeBase kb(drives, "C:", "C:", model.name);
  std::vector<std::string> names = {""};  // index = disease number
  for (const zelkb::DiseaseDef& d : model.diseases) names.push_back(d.name);
  const auto random = testing::SynthCases(2000);
  ExpectRecorded(
      zelkb::evaluate::RanksCsv(random, zelkb::evaluate::EvaluateCases(kb, random, 4), names),
      "ranks-synth.csv");
  const auto profiles = testing::SynthCases(2000, &model.diseases);
  ExpectRecorded(
      zelkb::evaluate::RanksCsv(profiles, zelkb::evaluate::EvaluateCases(kb, profiles, 4), names),
      "ranks-synth-profiles.csv");
}

}  // namespace
}  // namespace zel::workstation::engine
