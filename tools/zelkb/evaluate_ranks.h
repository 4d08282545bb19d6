#pragma once
// Ranks of a case's recorded diagnosis in the four analyses, computed by the workstation's
// own engine over the data base files, one case after another or spread over threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
// do not change during an evaluation, and every case reads the same lists again. One cache
// serves all worker threads: a record is read under a lock the first time it is asked for
// and published whole; from then on it is only read, without a lock.
class RecordCache : public workstation::engine::KnowledgeSource {
 public:
  // Opens the data base's files (KnowledgeFiles). Raises SystemError.
  explicit RecordCache(const knowledge_base::KnowledgeBase& kb);
  ~RecordCache() override;
  RecordCache(const RecordCache&) = delete;
  RecordCache& operator=(const RecordCache&) = delete;

  void ReadDiseaseList(int attribute, workstation::engine::DiseaseList& list) override;
  std::vector<int16_t> ReadDiseaseAttributes(int disease) override;
  void ReadDiseaseAttributesInto(int disease, std::vector<int16_t>& codes) override;
  // The files, for the start-up load (prevalences, limit); not to be read from more than
  // one thread.
  const workstation::engine::KnowledgeFiles& files() const { return files_; }

 private:
  const workstation::engine::DiseaseList& List(int attribute);
  const std::vector<int16_t>& Attributes(int disease);

  workstation::engine::KnowledgeFiles files_;
  std::mutex reading_;  // held while a missing record is read from files_
  std::vector<std::atomic<const workstation::engine::DiseaseList*>> lists_;
  std::vector<std::atomic<const std::vector<int16_t>*>> attributes_;
};

// One worker: a fresh analysis state per case (no exclusions, no typed priors) over a record
// cache, its own or one shared with other workers. Raises SystemError for unreadable or
// damaged files.
class CaseEvaluator {
 public:
  explicit CaseEvaluator(const knowledge_base::KnowledgeBase& kb);
  CaseEvaluator(const knowledge_base::KnowledgeBase& kb, RecordCache& shared);
  CaseRanks Evaluate(const Case& c);
  // The General analysis alone (for timing).
  int GeneralRank(const Case& c);

 private:
  void Enter(const Case& c);

  std::unique_ptr<RecordCache> own_;
  RecordCache& records_;
  workstation::engine::AnalysisState loaded_;  // prevalences and limit, nothing entered
  workstation::engine::AnalysisState state_;
};

// The four analyses of one case as the evaluation runs them, over any source of records
// (the files themselves, or a cache of them), from `loaded` (prevalences and limit, nothing
// entered); `state` is working storage.
CaseRanks RankCase(const workstation::engine::AnalysisState& loaded,
                   workstation::engine::AnalysisState& state,
                   workstation::engine::KnowledgeSource& source, const Case& c);

// Called from the coordinating thread now and then with the number of cases done.
using ProgressCallback = std::function<void(size_t done)>;

// Evaluates all cases on `jobs` threads (at least 1), each with its own CaseEvaluator over
// one shared RecordCache; the result i belongs to case i. The first failure of any worker stops the
// others and is raised again here.
std::vector<CaseRanks> EvaluateCases(const knowledge_base::KnowledgeBase& kb,
                                     const std::vector<Case>& cases, int jobs,
                                     const ProgressCallback& progress = {});

}  // namespace zel::zelkb::evaluate
