#include "workstation/engine/compare.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"

namespace zel::workstation::engine {

Comparison CompareWithDisease(const std::vector<int>& reference,
                              const std::vector<int16_t>& codes) {
  // The codes of each attribute chained in list order. A present reference takes the first
  // code still unconsumed and an absent one takes all of them, so the consumed codes of an
  // attribute are always the front of its chain and taking a code is popping the front.
  const int n = static_cast<int>(codes.size());
  std::array<int16_t, kRecordSlots> front;
  front.fill(-1);
  // Chain links and consumed marks; two diseases' lists fit without allocating.
  std::array<int16_t, kCombinedListCapacity> nextBuffer;
  std::array<bool, kCombinedListCapacity> consumedBuffer{};
  std::vector<int16_t> nextSpill;
  std::unique_ptr<bool[]> consumedSpill;
  int16_t* next = nextBuffer.data();
  bool* consumed = consumedBuffer.data();
  if (n > kCombinedListCapacity) {
    nextSpill.resize(n);
    consumedSpill = std::make_unique<bool[]>(n);
    next = nextSpill.data();
    consumed = consumedSpill.get();
  }
  for (int i = n - 1; i >= 0; --i) {
    next[i] = -1;
    if (codes[i] <= 0) continue;  // no attribute: never matches
    const int attribute = codes[i] % kRecordSlots;
    next[i] = front[attribute];
    front[attribute] = static_cast<int16_t>(i);
  }

  Comparison result;
  for (int r : reference) {
    int16_t& head = front[std::abs(r) % kRecordSlots];
    if (head < 0) {
      (r > 0 ? result.UnsupportingList : result.SupportingList).push_back(r);
    } else if (r > 0) {
      result.SupportingList.push_back(codes[head]);
      consumed[head] = true;
      head = next[head];
    } else {
      for (; head >= 0; head = next[head]) {
        result.UnsupportingList.push_back(-codes[head]);
        consumed[head] = true;
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    if (codes[i] > 0 && !consumed[i]) result.OtherList.push_back(codes[i]);
  }
  return result;
}

CountingComparer::CountingComparer() : front_(kRecordSlots, -1) {}

int CountingComparer::Consume(const std::vector<int>& reference, const int16_t* codes, int n) {
  // As CompareWithDisease: each attribute's codes chained in list order, a present reference
  // popping the front of its chain and an absent one the whole chain.
  if (next_.size() < static_cast<size_t>(n)) {
    next_.resize(static_cast<size_t>(n));
    consumed_.resize(static_cast<size_t>(n));
  }
  for (int i = n - 1; i >= 0; --i) {
    next_[i] = -1;
    consumed_[static_cast<size_t>(i)] = false;
    if (codes[i] <= 0) continue;
    const int attribute = codes[i] % kRecordSlots;
    next_[i] = front_[attribute];
    front_[attribute] = static_cast<int16_t>(i);
  }
  int supporting = 0;
  for (int r : reference) {
    int16_t& head = front_[static_cast<size_t>(std::abs(r) % kRecordSlots)];
    if (head < 0) {
      if (r <= 0) ++supporting;
    } else if (r > 0) {
      ++supporting;
      consumed_[static_cast<size_t>(head)] = true;
      head = next_[head];
    } else {
      for (; head >= 0; head = next_[head]) consumed_[static_cast<size_t>(head)] = true;
    }
  }
  return supporting;
}

void CountingComparer::Reset(const int16_t* codes, int n) {
  for (int i = 0; i < n; ++i) {
    if (codes[i] > 0) front_[codes[i] % kRecordSlots] = -1;
  }
}

int CountingComparer::SupportingCount(const std::vector<int>& reference, const int16_t* codes,
                                      int n) {
  const int supporting = Consume(reference, codes, n);
  Reset(codes, n);
  return supporting;
}

Comparison CompareWithDisease(const AnalysisState& state, KnowledgeSource& source, int disease) {
  return CompareWithDisease(SignedAttributeNumbers(state.EnteredAttributes()),
                            source.ReadDiseaseAttributes(disease));
}

}  // namespace zel::workstation::engine
