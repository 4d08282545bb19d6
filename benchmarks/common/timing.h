#pragma once
// What every benchmark against a floor times with: both sides are timed alike and compared by
// the medians of their repetitions.
#include <algorithm>
#include <chrono>
#include <vector>

namespace zel::benchmarks {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zel::benchmarks
