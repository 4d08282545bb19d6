// The number layout over any value (infinities, NaN, huge, negative) and any picture: it
// returns a text, never fails. Input: eight bytes of a double, then the picture.
#include <cstring>
#include <string>

#include "workstation/reports/picture_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  double value = 0;
  if (size < sizeof value) return 0;
  std::memcpy(&value, data, sizeof value);
  const std::string picture(reinterpret_cast<const char*>(data) + sizeof value,
                            size - sizeof value);
  if (picture.size() > 256) return 0;
  (void)zel::workstation::reports::Picture(picture, value);
  return 0;
}
