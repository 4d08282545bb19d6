/*
 * Converts IEEE singles to the four-byte form and back by way of a fraction and a power of two,
 * and turns a real into a whole record number.
 */
#include "platform/mbf.h"

#include <cmath>

#include "platform/system_error.h"

namespace zel::platform {

std::array<uint8_t, 4> ToMbf(float value) {
  if (!std::isfinite(value)) throw SystemError(kOverflow, "Overflow: not a finite number");
  if (value == 0) return {0, 0, 0, 0};
  int exponent = 0;
  // value = fraction x 2^exponent with fraction in [0.5, 1): the exponent byte's own form.
  const double fraction = std::frexp(std::fabs(static_cast<double>(value)), &exponent);
  const int exponentByte = exponent + 128;
  // A magnitude of 2^127 or more needs 256 here, so it is refused although an IEEE single can hold
  // it.
  if (exponentByte > 255) throw SystemError(kOverflow, "Overflow: too large for a single");
  if (exponentByte < 1) return {0, 0, 0, 0};  // below the smallest single: zero, as BASIC does
  // Scaled by 2^24 the fraction is a whole number with bit 23 set; the mask drops that bit and
  // FromMbf puts it back.
  const auto mantissa = static_cast<uint32_t>(std::ldexp(fraction, 24)) & 0x7FFFFF;
  const uint8_t sign = value < 0 ? 0x80 : 0;
  return {static_cast<uint8_t>(mantissa & 0xFF), static_cast<uint8_t>((mantissa >> 8) & 0xFF),
          static_cast<uint8_t>(((mantissa >> 16) & 0x7F) | sign),
          static_cast<uint8_t>(exponentByte)};
}

float FromMbf(const uint8_t bytes[4]) {
  if (bytes[3] == 0) return 0.0f;
  const uint32_t mantissa = 0x800000u | bytes[0] | (static_cast<uint32_t>(bytes[1]) << 8) |
                            (static_cast<uint32_t>(bytes[2] & 0x7F) << 16);
  // The mantissa is taken as a whole number, hence the extra 24: 1.0 is 0x800000 with exponent
  // byte 129, so 2^23 x 2^-23.
  const double magnitude = std::ldexp(static_cast<double>(mantissa), bytes[3] - 128 - 24);
  return static_cast<float>((bytes[2] & 0x80) ? -magnitude : magnitude);
}

long RecordNumberFromReal(float value) {
  if (!std::isfinite(value)) return -1;
  // In single precision, as the system computes it.
  const double shifted = std::floor(value + 0.1f);
  if (shifted > 2e9) return 2000000000L;
  if (shifted < -2e9) return -2000000000L;
  return static_cast<long>(shifted);
}

}  // namespace zel::platform
