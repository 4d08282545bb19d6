/*
 * Works out where a case's recorded diagnosis stands in the result lists of the four engine
 * analyses, for one case or for a whole library spread over threads. Each worker owns a
 * CaseEvaluator, whose working state is overwritten from a loaded copy before each case, while one
 * RecordCache serves the records to all of them. An atomic counter hands out the cases, and each
 * result goes into the slot with its case's index. The order inside RankCase matters, because the
 * Bayesian step starts from the General list still held in the state.
 */
#include "tools/zelkb/evaluate_ranks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "workstation/engine/bayesian_analysis.h"
#include "workstation/engine/codes.h"
#include "workstation/engine/general_analysis.h"
#include "workstation/engine/paired_analysis.h"
#include "workstation/engine/weighted_analysis.h"

namespace zel::zelkb::evaluate {
namespace eng = workstation::engine;
namespace {

// The added 1 keeps 0 free for "not listed": in {30, 12, 7} disease 12 gives 2 and disease 5 gives
// 0.
int PositionOf(const std::vector<int16_t>& diseases, int d) {
  const auto at = std::find(diseases.begin(), diseases.end(), d);
  return at == diseases.end() ? 0 : static_cast<int>(at - diseases.begin()) + 1;
}

// With the list {12, kOtherDiseases, 40}, disease 40 gets rank 2, not 3.
int BayesianRank(const eng::AnalysisState& state, int d) {
  int rank = 0;
  for (int16_t listed : state.BayesDiseases) {
    if (listed == eng::kOtherDiseases) continue;
    ++rank;
    if (listed == d) return rank;
  }
  return 0;
}

// Both members of a pair share its rank: for the pairs (5, 9), (7, 5), disease 7 gets 2 and
// disease 5 gets 1.
int PairedRank(const eng::AnalysisState& state, int d) {
  for (int k = 0; k < state.PairCount(); ++k) {
    if (state.PairFirst[k] == d || state.PairSecond[k] == d) return k + 1;
  }
  return 0;
}

}  // namespace

RecordCache::RecordCache(const knowledge_base::KnowledgeBase& kb)
    : files_(kb), lists_(eng::kTableSize), attributes_(eng::kTableSize) {}

// Relaxed loads are enough because no other thread may use the cache by now; EvaluateCases joins
// its workers first. Slots never filled hold null, which delete ignores.
RecordCache::~RecordCache() {
  for (auto& kept : lists_) delete kept.load(std::memory_order_relaxed);
  for (auto& kept : attributes_) delete kept.load(std::memory_order_relaxed);
}

const eng::DiseaseList& RecordCache::List(int attribute) {
  auto& slot = lists_[static_cast<size_t>(attribute)];
  if (const eng::DiseaseList* kept = slot.load(std::memory_order_acquire)) return *kept;
  std::lock_guard<std::mutex> lock(reading_);
  // Another thread may have filled the slot while this one waited for the lock; without this
  // second look the record would be read again and the first copy leaked.
  if (const eng::DiseaseList* kept = slot.load(std::memory_order_relaxed)) return *kept;
  auto read = std::make_unique<eng::DiseaseList>();
  files_.ReadDiseaseList(attribute, *read);  // kept only once read whole
  // The release store pairs with the acquire load above, so a thread that sees the pointer also
  // sees the finished record. If the read throws, the slot stays null and the next request tries
  // again.
  slot.store(read.get(), std::memory_order_release);
  return *read.release();
}

const std::vector<int16_t>& RecordCache::Attributes(int disease) {
  auto& slot = attributes_[static_cast<size_t>(disease)];
  if (const std::vector<int16_t>* kept = slot.load(std::memory_order_acquire)) return *kept;
  std::lock_guard<std::mutex> lock(reading_);
  if (const std::vector<int16_t>* kept = slot.load(std::memory_order_relaxed)) return *kept;
  auto read = std::make_unique<std::vector<int16_t>>(files_.ReadDiseaseAttributes(disease));
  slot.store(read.get(), std::memory_order_release);
  return *read.release();
}

void RecordCache::ReadDiseaseList(int attribute, eng::DiseaseList& list) {
  // A code outside the table has no slot, so it goes straight to the files, under the lock because
  // they are shared, and nothing is kept.
  if (attribute < 0 || attribute >= eng::kTableSize) {
    std::lock_guard<std::mutex> lock(reading_);
    return files_.ReadDiseaseList(attribute, list);
  }
  const eng::DiseaseList& kept = List(attribute);
  // The caller gets its own copy, so changing it leaves the shared record as it was.
  list.capacity = kept.capacity;
  list.entries.assign(kept.entries.begin(), kept.entries.end());
}

std::vector<int16_t> RecordCache::ReadDiseaseAttributes(int disease) {
  std::vector<int16_t> codes;
  ReadDiseaseAttributesInto(disease, codes);
  return codes;
}

void RecordCache::ReadDiseaseAttributesInto(int disease, std::vector<int16_t>& codes) {
  if (disease < 0 || disease >= eng::kTableSize) {
    std::lock_guard<std::mutex> lock(reading_);
    return files_.ReadDiseaseAttributesInto(disease, codes);
  }
  const std::vector<int16_t>& kept = Attributes(disease);
  codes.assign(kept.begin(), kept.end());
}

// own_ is declared before records_ in the class and so is built first; swapping the members would
// bind the reference through an empty pointer.
CaseEvaluator::CaseEvaluator(const knowledge_base::KnowledgeBase& kb)
    : own_(std::make_unique<RecordCache>(kb)), records_(*own_) {
  eng::LoadAnalysisData(loaded_, kb, records_.files());
}

CaseEvaluator::CaseEvaluator(const knowledge_base::KnowledgeBase& kb, RecordCache& shared)
    : records_(shared) {
  eng::LoadAnalysisData(loaded_, kb, records_.files());
}

void CaseEvaluator::Enter(const Case& c) {
  state_ = loaded_;
  for (const std::string& text : c.attributes) state_.AddEnteredAttribute(text);
}

int CaseEvaluator::GeneralRank(const Case& c) {
  Enter(c);
  eng::GeneralAnalysis(state_, records_);
  return PositionOf(state_.GeneralDiseases, c.diagnosis);
}

CaseRanks CaseEvaluator::Evaluate(const Case& c) {
  return RankCase(loaded_, state_, records_, c);
}

CaseRanks RankCase(const eng::AnalysisState& loaded, eng::AnalysisState& state,
                   eng::KnowledgeSource& source, const Case& c) {
  CaseRanks ranks;
  state = loaded;
  for (const std::string& text : c.attributes) state.AddEnteredAttribute(text);

  // General with the lowest threshold: every candidate is listed.
  eng::GeneralAnalysis(state, source);
  ranks.general = PositionOf(state.GeneralDiseases, c.diagnosis);
  // Rank 4 keeps the first 3 entries. They are copied now because the result lists are cleared
  // further down.
  const int above = ranks.general > 0 ? ranks.general - 1 : state.GeneralCount();
  ranks.generalAbove.assign(state.GeneralDiseases.begin(), state.GeneralDiseases.begin() + above);

  // Bayesian from the General list with the default count, priors from the prevalences; it
  // uses the entered attributes in the order the General run left them, as on the screen.
  const int count = eng::CurrentListCount(state);
  eng::ComputeBayes(state, source, eng::FirstDiseasesOfList(state, count));
  ranks.bayesian = BayesianRank(state, c.diagnosis);

  // Paired and Weighted as started from the main menu: all result lists emptied first.
  state.ClearResultLists();
  eng::PairedAnalysis(state, source);
  ranks.paired = PairedRank(state, c.diagnosis);

  state.ClearResultLists();
  eng::WeightedAnalysis(state, source);
  ranks.weighted = PositionOf(state.WeightedDiseases, c.diagnosis);
  return ranks;
}

std::vector<CaseRanks> EvaluateCases(const knowledge_base::KnowledgeBase& kb,
                                     const std::vector<Case>& cases, int jobs,
                                     const ProgressCallback& progress) {
  // Sized before the threads start, so each worker writes just its own elements and needs no lock.
  std::vector<CaseRanks> results(cases.size());
  // Never more threads than cases, never fewer than one: 8 jobs for 3 cases give 3 workers.
  const int workers = static_cast<int>(std::clamp<size_t>(static_cast<size_t>(std::max(jobs, 1)), 1,
                                                          std::max<size_t>(cases.size(), 1)));
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex mutex;
  std::condition_variable finished;
  int running = workers;

  RecordCache records(kb);
  auto work = [&] {
    try {
      CaseEvaluator evaluator(kb, records);
      while (!failed.load(std::memory_order_relaxed)) {
        const size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= cases.size()) break;
        results[i] = evaluator.Evaluate(cases[i]);
        done.fetch_add(1, std::memory_order_relaxed);
      }
    } catch (...) {
      // Keeps the first exception only; the flag makes the other workers stop after their current
      // case.
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
      failed = true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    finished.notify_all();
  };

  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers));
  for (int w = 0; w < workers; ++w) threads.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0) {
      finished.wait_for(lock, std::chrono::milliseconds(200));
      if (progress) {
        // Unlocked during the callback, so that a slow one does not hold up workers that are
        // finishing.
        lock.unlock();
        progress(done.load());
        lock.lock();
      }
    }
  }
  // Joining comes before rethrowing, since the workers refer to locals of this function.
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
  return results;
}

}  // namespace zel::zelkb::evaluate
