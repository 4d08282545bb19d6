#pragma once
// The gap sort that orders every result list. Equal keys keep the order this exact procedure
// gives them, and the result lists depend on that order, so no other sort may stand in for it.
#include <string>
#include <utility>
#include <vector>

namespace zel::workstation::engine {

// Positions 1..n. outOfOrder(i, l) says whether positions i < l must be exchanged;
// exchange(i, l) swaps them (keys and companions).
template <class OutOfOrder, class Exchange>
void GapSortPositions(int n, OutOfOrder outOfOrder, Exchange exchange) {
  int m = 1;
  while (n >= m) m *= 2;
  for (;;) {
    m = (m - 1) / 2;
    if (m == 0) return;
    for (int j = 1; j <= n - m; ++j) {
      int i = j;
      for (;;) {
        const int l = i + m;
        if (!outOfOrder(i, l)) break;
        exchange(i, l);
        i -= m;
        if (i <= 0) break;
      }
    }
  }
}

// Descending by key over the first n elements, companions moving along.
template <class Key, class... Companions>
void GapSortDescending(std::vector<Key>& keys, int n, std::vector<Companions>&... companions) {
  GapSortPositions(
      n, [&](int i, int l) { return keys[i - 1] < keys[l - 1]; },
      [&](int i, int l) {
        std::swap(keys[i - 1], keys[l - 1]);
        (std::swap(companions[i - 1], companions[l - 1]), ...);
      });
}

// Ascending byte-wise over texts (a shorter text before a longer one with the same beginning).
inline void GapSortAscending(std::vector<std::string>& texts) {
  GapSortPositions(
      static_cast<int>(texts.size()), [&](int i, int l) { return texts[i - 1] > texts[l - 1]; },
      [&](int i, int l) { std::swap(texts[i - 1], texts[l - 1]); });
}

}  // namespace zel::workstation::engine
