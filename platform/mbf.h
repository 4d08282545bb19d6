#pragma once
// 4-byte Microsoft Binary Format singles: bytes 0-2 mantissa (sign in bit 7 of byte 2,
// implied leading 1), byte 3 exponent with bias 128 for a mantissa in [0.5, 1); 0 means zero.
#include <array>
#include <cstdint>

namespace zel::platform {

std::array<uint8_t, 4> ToMbf(float value);  // exact for every finite IEEE single in range
float FromMbf(const uint8_t bytes[4]);
// A record number held as a real: the integer part of value + 0.1.
long RecordNumberFromReal(float value);

}  // namespace zel::platform
