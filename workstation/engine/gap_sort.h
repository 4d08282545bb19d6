#pragma once
// The gap sort that orders every result list. Equal keys keep the order this exact procedure
// gives them, and the result lists depend on that order, so no other sort may stand in for it.
#include <algorithm>
#include <cstdint>
#include <cstring>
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

// With a gap of 4 or more, the steps j ... j + 3 move words of four different chains, which
// never meet, so they are taken together, lane by lane, each lane as the step itself would
// go: the four words held aside, each row of their chains compared with them and shifted up
// where lower. A lane whose chain ends below the others finishes on its own. Returns the
// first step left to do. (32-bit words, keys in the high half.)
inline int GapPassFourChainsAtOnce(int32_t* p, int n, int m, int j) {
  using Lanes = int32_t __attribute__((vector_size(16)));
  if (m < 4) return j;
  constexpr int32_t kKeyMask = static_cast<int32_t>(0xFFFF0000u);
  auto load = [p](int at) {
    Lanes v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
  };
  auto store = [p](int at, Lanes v) { std::memcpy(p + at, &v, sizeof v); };
  auto any = [](Lanes mask) { return (mask[0] | mask[1] | mask[2] | mask[3]) != 0; };
  for (; j + 4 <= n; j += 4) {
    const Lanes x = load(j);
    const Lanes xKey = x & kKeyMask;
    Lanes moving = {-1, -1, -1, -1};  // every lane
    int i = j - m;                    // the row compared; the hole of each moving lane is i + m
    while (i >= 0) {
      const Lanes row = load(i);
      const Lanes shift = moving & (row < xKey);
      const Lanes stop = moving & ~shift;
      const Lanes hole = load(i + m);
      store(i + m, (shift & row) | (stop & x) | (~moving & hole));
      moving = shift;
      if (!any(moving)) break;
      i -= m;
    }
    if (i < 0) {
      // Lane k of a moving word still has rows down to position k + i >= 0.
      for (int k = 0; k < 4; ++k) {
        if (!moving[k]) continue;
        int at = i + k;
        while (at >= 0 && p[at] < xKey[k]) {
          p[at + m] = p[at];
          at -= m;
        }
        p[at + m] = x[k];
      }
    }
  }
  return j;
}

// The procedure above on words that carry their key in the high bits, the companions below
// it: descending by key, equal keys left where the procedure leaves them. Each step moves
// one word down its chain (the positions m apart) past the words of lower keys; the word is
// held aside and the others shifted up, one store a step. Since the low bits are never
// negative, "key of w below key of x" is "w below x with its low bits cleared".
template <class Word, int kKeyShift>
void GapSortKeyedWords(Word* p, int n) {
  constexpr Word kKeyMask = static_cast<Word>(~((Word{1} << kKeyShift) - 1));
  int m = 1;
  while (n >= m) m *= 2;
  for (;;) {
    m = (m - 1) / 2;
    if (m == 0) return;
    int j = m;
    if constexpr (sizeof(Word) == 4) j = GapPassFourChainsAtOnce(p, n, m, j);
    for (; j < n; ++j) {
      const Word x = p[j];
      const Word xKey = x & kKeyMask;
      int i = j - m;
      while (p[i] < xKey) {
        p[i + m] = p[i];
        i -= m;
        if (i < 0) break;
      }
      p[i + m] = x;
    }
  }
}

// The engine's lists (16-bit keys, one 16-bit companion): each key and its companion packed
// into one word, sorted by the keys alone, so the order is exactly the one above.
inline void GapSortDescending(std::vector<int16_t>& keys, int n, std::vector<int16_t>& companions) {
  std::vector<int32_t> packed(static_cast<size_t>(n));
  for (size_t i = 0; i < packed.size(); ++i) {
    packed[i] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(keys[i])) << 16 |
                                     static_cast<uint16_t>(companions[i]));
  }
  GapSortKeyedWords<int32_t, 16>(packed.data(), n);
  for (size_t i = 0; i < packed.size(); ++i) {
    keys[i] = static_cast<int16_t>(packed[i] >> 16);
    companions[i] = static_cast<int16_t>(static_cast<uint32_t>(packed[i]) & 0xFFFF);
  }
}

// The pair lists (16-bit keys, two 16-bit companions), alike in 64-bit words.
inline void GapSortDescending(std::vector<int16_t>& keys, int n, std::vector<int16_t>& first,
                              std::vector<int16_t>& second) {
  std::vector<int64_t> packed(static_cast<size_t>(n));
  for (size_t i = 0; i < packed.size(); ++i) {
    packed[i] = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(keys[i])) << 32 |
                                     static_cast<uint64_t>(static_cast<uint16_t>(first[i])) << 16 |
                                     static_cast<uint16_t>(second[i]));
  }
  GapSortKeyedWords<int64_t, 32>(packed.data(), n);
  for (size_t i = 0; i < packed.size(); ++i) {
    const uint64_t word = static_cast<uint64_t>(packed[i]);
    keys[i] = static_cast<int16_t>(packed[i] >> 32);
    first[i] = static_cast<int16_t>((word >> 16) & 0xFFFF);
    second[i] = static_cast<int16_t>(word & 0xFFFF);
  }
}

// Ascending byte-wise over texts (a shorter text before a longer one with the same beginning).
inline void GapSortAscending(std::vector<std::string>& texts) {
  GapSortPositions(
      static_cast<int>(texts.size()), [&](int i, int l) { return texts[i - 1] > texts[l - 1]; },
      [&](int i, int l) { std::swap(texts[i - 1], texts[l - 1]); });
}

}  // namespace zel::workstation::engine
