// Eight halves to and from floats, with the processor's instructions or without. Neither depends on MXCSR.
#pragma once

#include "simd/cast.hpp"

namespace q3 {

using EightHalves = Vec<ZepsHalf, 8>;

struct HardwareCodec {
  Q3_INLINE static Vec<float> decode(EightHalves h) { return _mm256_cvtph_ps(raw(h)); }

  template <ZepsRoundMode mode>
  Q3_INLINE static EightHalves encode(Vec<float> x) {
    return as<ZepsHalf>(_mm256_cvtps_ph(x, mode == RoundNear ? _MM_FROUND_TO_NEAREST_INT : _MM_FROUND_TO_ZERO));
  }
};

/// A normal half is a float with 13 fewer fraction bits and an exponent bias lower by 112.
struct SoftwareCodec {
  using Bits = Vec<int32_t>;
  static constexpr int32_t halfSign = 0x8000, halfInfinity = 0x7C00, halfQuiet = 0x0200, halfSmallestNormal = 0x0400;
  static constexpr int32_t floatInfinity = 0x7F800000, floatSmallestNormal = 0x00800000, rebias = 112 << 23;

  Q3_INLINE static Vec<float> decode(EightHalves h) {
    const Bits bits = widen<int32_t>(h), magnitude = bits & ~halfSign;
    const Bits subnormal = as<int32_t>(toFloating<float>(magnitude) * 0x1p-24f), normal = (magnitude << 13) + rebias;
    const Bits special = (magnitude | ((magnitude > halfInfinity) & halfQuiet)) << 13 | floatInfinity;
    const Bits finite = magnitude < halfSmallestNormal ? subnormal : normal;
    return as<float>((magnitude < halfInfinity ? finite : special) | (bits & halfSign) << 16);
  }

  template <ZepsRoundMode mode>
  Q3_INLINE static EightHalves encode(Vec<float> x) {
    const Bits magnitude = as<int32_t>(x) & INT32_MAX, sign = (as<int32_t>(x) >> 16) & halfSign;
    // A subnormal result shows its leading bit and loses more of the others, all in one rounding.
    const Bits shift = min(max(126 - (magnitude >> 23), splat(13)), splat(25));
    const Bits fine = shift > 13 ? (magnitude & (floatSmallestNormal - 1)) | floatSmallestNormal : magnitude - rebias;
    const Bits isNan = magnitude > floatInfinity;
    Bits bits;
    if constexpr (mode == RoundNear) {
      const Bits bias = (splat(1) << (shift - 1)) - 1 + ((fine >> shift) & 1);
      bits = min((fine + bias) >> shift, splat(halfInfinity)) | (isNan & (halfSign - 1));
    } else {
      const Bits special = ((magnitude >> 13) & (halfSign - 1)) | (isNan & halfQuiet);
      bits = magnitude < floatInfinity ? min(fine >> shift, splat(halfInfinity - 1)) : special;
    }
    return half<0>(saturate<ZepsHalf>(Halves<Bits>{bits | sign, Bits{}}));
  }
};

}  // namespace q3
