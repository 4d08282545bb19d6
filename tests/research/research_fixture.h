#pragma once
// A small knowledge base on disk for the research and report tests, with a headless machine
// and a research context over it.
//   1 Anemia      Pallor 70% essential ($40.00), Fatigue 50% ($5.50), Fever 30% ($120.00);
//                 DRG "089090091", ICD "285.9", 30 comment lines, 2 predisposing lines
//   2 Bronchitis  Cough 90%, Fever 60%, Rash 20%; DRG "089", ICD "490"; 2 comment lines
//   3 Cholera     Fever 80%, Rash 40%; DRG "999"
// DRG 89: LOS 5.2, weight 1.2345; DRG 90: LOS 4.1, weight 0.8; standard amount 400.00.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/console.h"
#include "knowledge_base/key_file.h"
#include "knowledge_base/location.h"
#include "platform/headless.h"
#include "tests/common/temp_dir.h"
#include "workstation/engine/analysis_state.h"
#include "workstation/research/research_context.h"
#include "workstation/workstation.h"

namespace zel::workstation::research::testing {

// Attribute codes of the disease lists: 1201 x (sensitivity - 1) + number (+ 12010).
inline int Code(int attribute, int sensitivity, bool essential = false) {
  return 1201 * (sensitivity - 1) + attribute + (essential ? 12010 : 0);
}

class ResearchFixture {
 public:
  ResearchFixture();
  ~ResearchFixture();

  ResearchContext& context() { return *context_; }
  platform::HeadlessMachine& machine() { return *machine_; }
  foundation::Console& console() { return *console_; }
  const knowledge_base::KnowledgeBase& kb() const { return *kb_; }
  engine::AnalysisState analysis;
  ResearchState research;
  std::vector<std::string> texts;
  knowledge_base::Counts counts;
  const std::filesystem::path& directory() const { return dir_.path(); }

  // A workstation on the same machine and knowledge base, with the texts and counts above.
  std::unique_ptr<Workstation> MakeWorkstation();

  // Replaces the comment chain of a disease with records linked as `next` says (record i
  // points at next[i - 1]), each holding "line i".
  void WriteRawComments(int disease, const std::vector<long>& next);

 private:
  zel::testing::TempDir dir_{"zel-research"};
  std::unique_ptr<platform::HeadlessMachine> machine_;
  std::unique_ptr<foundation::Console> console_;
  std::unique_ptr<knowledge_base::KnowledgeBase> kb_;
  std::unique_ptr<engine::KnowledgeSource> source_;
  std::unique_ptr<ResearchContext> context_;
};

}  // namespace zel::workstation::research::testing
