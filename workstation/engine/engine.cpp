#include "workstation/engine/engine.h"

#include <array>
#include <type_traits>

#include "workstation/engine/codes.h"
#include "workstation/engine/entered_attributes.h"

namespace zel::workstation::engine {
namespace {

// Each disease's standing and credit in one cell: the credit (as a sum, far inside
// +-2^23 however damaged the lists: 100 lists of 400 references of at most 200), plus 2^28
// once collected, or minus 2^28 when excluded. The credit is the cell's low 16 bits, as
// 16-bit sums wrap.
constexpr int32_t kCollectedMark = 1 << 28;
constexpr int32_t kStandingBound = 1 << 27;  // beyond it on either side: collected or excluded
inline bool IsCollected(int32_t cell) {
  return cell > kStandingBound;
}
inline bool IsNotCollected(int32_t cell) {
  return static_cast<uint32_t>(cell + kStandingBound) < static_cast<uint32_t>(2 * kStandingBound);
}

// Moves the essential attribute with the shortest list (the first of equal lengths) to the
// front; returns whether the engine runs in essential mode.
bool ChooseDecidingEssential(AnalysisState& state, KnowledgeSource& source, DiseaseList& list) {
  const auto& entered = state.EnteredAttributes();
  if (entered.empty() || !IsEssential(entered[0])) return false;
  int leading = 1;
  while (leading < state.EnteredCount() && IsEssential(entered[leading])) ++leading;
  if (leading == 1) return true;  // a single essential attribute decides without a look
  int shortest = 1;
  int shortestLength = -1;
  for (int i = 1; i <= leading; ++i) {
    source.ReadDiseaseList(AttributeNumberOf(entered[i - 1]), list);
    if (shortestLength < 0 || list.ListLength() < shortestLength) {
      shortest = i;
      shortestLength = list.ListLength();
    }
  }
  if (shortest != 1) state.SwapEnteredAttributes(1, shortest);
  return true;
}

// Credits every listed, non-excluded disease of one list: a disease on its first credit is
// collected (when the list collects), one not collected gets nothing. One load and one store
// a reference, without branches on the standing, whose outcome follows the data: a disease
// not yet collected has credit 0, so adding to it is taking the credit, and an excluded
// one's credit is never read.
enum class Collecting { kYes, kNo, kAllCollectedAlready };

template <Collecting kCollects, class CreditOf>
int CreditList(const DiseaseList& list, CreditOf creditOfReference, int32_t* cells,
               int16_t* collected, int count) {
  for (const int16_t reference : list.entries) {
    // A negative reference gives a number past every disease, as it names none.
    const int d = static_cast<uint16_t>(reference) / 10;
    if (static_cast<unsigned>(d - 1) >= static_cast<unsigned>(kMaxDiseaseNumber)) continue;
    const int32_t credit = creditOfReference(reference, d);
    const int32_t cell = cells[d];
    if constexpr (kCollects == Collecting::kAllCollectedAlready) {
      cells[d] = cell + credit;
    } else if constexpr (kCollects == Collecting::kYes) {
      const int fresh = IsNotCollected(cell);
      cells[d] = cell + credit + fresh * kCollectedMark;
      collected[count] = static_cast<int16_t>(d);
      count += fresh;
    } else {
      cells[d] = cell + (IsCollected(cell) ? credit : 0);
    }
  }
  return count;
}

}  // namespace

EngineCredits RunEngine(AnalysisState& state, KnowledgeSource& source, Analysis mode) {
  state.SortEnteredAttributes();
  DiseaseList list;
  list.entries.reserve(400);
  const bool essentialMode = ChooseDecidingEssential(state, source, list);

  // Each disease's cell, indexed by disease number: the outcome of searching the collected
  // diseases, without the search. It also holds for the first list, so a disease a damaged
  // list names twice is credited twice but listed once.
  std::array<int32_t, kTableSize> cells{};
  // Once every disease but the excluded ones is collected, crediting is all that is left.
  int collectable = kMaxDiseaseNumber;
  for (int16_t d : state.ExcludedDiseases) {
    if (d >= 0 && d < kTableSize) {
      collectable -= d >= 1 && d <= kMaxDiseaseNumber && cells[d] == 0;
      cells[d] = -kCollectedMark;
    }
  }
  // The diseases in the order of their first credit; each is collected once, and the slot
  // after the last is written before it is counted.
  std::array<int16_t, kTableSize> collected;
  int count = 0;

  const auto& entered = state.EnteredAttributes();
  for (int i = 1; i <= state.EnteredCount(); ++i) {
    const std::string& text = entered[i - 1];
    const int sign = IsAbsent(text) ? -1 : 1;
    source.ReadDiseaseList(AttributeNumberOf(text), list);
    if (list.ListLength() == 0) continue;
    const bool collects = i == 1 || !essentialMode;
    auto credit = [&](auto creditOfReference) {
      auto run = [&](auto how) {
        count = CreditList<decltype(how)::value>(list, creditOfReference, cells.data(),
                                                 collected.data(), count);
      };
      if (count == collectable) {
        run(std::integral_constant<Collecting, Collecting::kAllCollectedAlready>{});
      } else if (collects) {
        run(std::integral_constant<Collecting, Collecting::kYes>{});
      } else {
        run(std::integral_constant<Collecting, Collecting::kNo>{});
      }
    };
    if (mode == Analysis::kGeneral) {
      const int generalCredit = sign > 0 ? 1 : 0;
      credit([generalCredit](int16_t, int) { return generalCredit; });
    } else {
      // (W + s) x sign, s = 10 x (reference mod 10 + 1).
      const int weight = WeightTerm(list.ListLength());
      credit([weight, sign](int16_t reference, int d) {
        return (weight + (reference - 10 * d + 1) * 10) * sign;
      });
    }
  }
  EngineCredits result;
  result.diseases.assign(collected.begin(), collected.begin() + count);
  result.credits.resize(result.diseases.size());
  for (size_t k = 0; k < result.diseases.size(); ++k)
    result.credits[k] = static_cast<int16_t>(cells[result.diseases[k]]);
  return result;
}

}  // namespace zel::workstation::engine
