#pragma once
// The gap sort that orders every result list. Equal keys keep the order this exact procedure
// gives them, and the result lists depend on that order, so no other sort may stand in for it.
#include <cstdint>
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

// The same for the engine's lists (16-bit keys, one 16-bit companion): each key and its
// companion packed into one word so that an exchange moves one value; pairs are compared
// by their keys alone, so the order is exactly the one above.
inline void GapSortDescending(std::vector<int16_t>& keys, int n, std::vector<int16_t>& companions) {
  std::vector<int32_t> packed(static_cast<size_t>(n));
  for (size_t i = 0; i < packed.size(); ++i) {
    packed[i] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(keys[i])) << 16 |
                                     static_cast<uint16_t>(companions[i]));
  }
  auto key = [](int32_t word) { return static_cast<int16_t>(static_cast<uint32_t>(word) >> 16); };
  int32_t* p = packed.data();  // position i at p[i - 1]
  GapSortPositions(
      n, [&](int i, int l) { return key(p[i - 1]) < key(p[l - 1]); },
      [&](int i, int l) { std::swap(p[i - 1], p[l - 1]); });
  for (size_t i = 0; i < packed.size(); ++i) {
    keys[i] = key(packed[i]);
    companions[i] = static_cast<int16_t>(static_cast<uint32_t>(packed[i]) & 0xFFFF);
  }
}

// Ascending byte-wise over texts (a shorter text before a longer one with the same beginning).
inline void GapSortAscending(std::vector<std::string>& texts) {
  GapSortPositions(
      static_cast<int>(texts.size()), [&](int i, int l) { return texts[i - 1] > texts[l - 1]; },
      [&](int i, int l) { std::swap(texts[i - 1], texts[l - 1]); });
}

}  // namespace zel::workstation::engine
