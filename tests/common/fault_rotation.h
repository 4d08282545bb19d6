#pragma once
// Which faults a write-point table tries at a point. The plain and the optimised builds try
// every fault at every point. Under the sanitizers, where each run costs ten times as much,
// every point gets one fault, the next point the next one, so that every point still fails
// and every fault still runs, in a fraction of CI's time.
namespace zel::test_support {

#ifdef ZEL_SANITIZED_BUILD
inline constexpr bool kEveryFaultAtEveryPoint = false;
#else
inline constexpr bool kEveryFaultAtEveryPoint = true;
#endif

// Fault `fault` of `faultCount` (the crash counted among them) at write point `point` (1-based).
inline bool TriesFault(long point, int fault, int faultCount) {
  return kEveryFaultAtEveryPoint || (point - 1) % faultCount == fault;
}

}  // namespace zel::test_support
