// The numeric text reader over any text, and the print forms over any double: the print form
// of a value within the single range reads back as that single to its seven significant
// digits. (Beyond the single range, infinities and NaN print as "0": fuzz/findings/README.md.)
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/numeric_text.h"

namespace p = zel::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const double read = p::NumericValue(zel::fuzz::Bytes(data, size));
  double raw = read;
  if (size >= sizeof raw) std::memcpy(&raw, data, sizeof raw);
  for (double value : {read, raw}) {
    const std::string text = p::NumberText(value);
    const std::string form = p::NumericPrintForm(value);
    if (form.size() < 2 || form.back() != ' ') std::abort();
    const double single = static_cast<double>(static_cast<float>(value));
    if (!(std::fabs(value) >= FLT_MIN && std::fabs(value) <= FLT_MAX)) continue;
    const double back = p::NumericValue(text);
    if (std::fabs(back - single) > 1e-6 * std::fabs(single)) std::abort();
  }
  return 0;
}
