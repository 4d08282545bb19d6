#pragma once
// Ranks of a case's recorded diagnosis in the four analyses, computed by the workstation's
// own engine over the data base files, one case after another or spread over threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "knowledge_base/location.h"
#include "tools/zelkb/evaluate_cases.h"
#include "workstation/engine/analysis_state.h"
#include "workstation/engine/knowledge_files.h"

namespace zel::zelkb::evaluate {

struct CaseRanks {
  // 1-based positions of the recorded diagnosis; 0 = not listed.
  int general = 0;
  int weighted = 0;
  int paired = 0;    // the first pair that holds the diagnosis
  int bayesian = 0;  // counted over diseases only: the entry for all other diseases is passed over
  // The diseases above the diagnosis in the General list (the whole list when it is not listed).
  std::vector<int16_t> generalAbove;
};

// The data base's records as the files hold them, each read once and then kept: the files
// do not change during an evaluation, and every case reads the same lists again.
class RecordCache : public workstation::engine::KnowledgeSource {
 public:
  explicit RecordCache(workstation::engine::KnowledgeSource& files);
  void ReadDiseaseList(int attribute, workstation::engine::DiseaseList& list) override;
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override;

 private:
  workstation::engine::KnowledgeSource& files_;
  std::vector<std::unique_ptr<workstation::engine::DiseaseList>> lists_;
  std::vector<std::unique_ptr<std::vector<int16_t>>> attributes_;
};

// One worker: its own open data-base files and a fresh analysis state per case (no
// exclusions, no typed priors). Raises SystemError for unreadable or damaged files.
class CaseEvaluator {
 public:
  explicit CaseEvaluator(const knowledge_base::KnowledgeBase& kb);
  CaseRanks Evaluate(const Case& c);
  // The General analysis alone (for timing).
  int GeneralRank(const Case& c);

 private:
  void Enter(const Case& c);

  workstation::engine::KnowledgeFiles files_;
  RecordCache records_;
  workstation::engine::AnalysisState loaded_;  // prevalences and limit, nothing entered
  workstation::engine::AnalysisState state_;
};

// Called from the coordinating thread now and then with the number of cases done.
using ProgressCallback = std::function<void(size_t done)>;

// Evaluates all cases on `jobs` threads (at least 1), each with its own CaseEvaluator; the
// result i belongs to case i. The first failure of any worker stops the others and is
// raised again here.
std::vector<CaseRanks> EvaluateCases(const knowledge_base::KnowledgeBase& kb,
                                     const std::vector<Case>& cases, int jobs,
                                     const ProgressCallback& progress = {});

}  // namespace zel::zelkb::evaluate
