// One level of the Haar wavelet transform.
#pragma once

#include "core/check.hpp"
#include "core/scale.hpp"
#include "xform/pairs.hpp"

namespace q3::xform {

// Turns each pair of neighbours into its mean and half its difference, and rebuilds the pair from
// them. The floating-point versions go through sweep, one formula for vectors and tail. The 16-bit
// ones go through inShortVectors, whose last call may be partial, and scale 32-bit sums down to 16
// bits. With an odd length the last sample has no partner and passes through the low band alone,
// so low holds one value more than high.
template <std::floating_point T>
Q3_FLATTEN ZepsStatus haarFwd(const T* src, int len, T* low, T* high) {
  if (auto error = check(len, src, low, high)) return error;
  sweep<T>(0, len / 2, [=]<class V>(size_t k, V) {
    auto [even, odd] = loadPairs<V>(src + 2 * k);
    const V detail = (odd - even) * T{0.5};
    storeAs(high + k, detail);
    // 3 and 7 give detail 2 and mean 3 + 2 = 5, from which the inverse gets back 5 - 2 and 5 + 2.
    storeAs(low + k, even + detail);
  });
  if (len % 2) write(low + len / 2, read(src + len - 1));
  return StatusOk;
}

template <std::floating_point T>
Q3_FLATTEN ZepsStatus haarInv(const T* low, const T* high, T* dst, int len) {
  if (auto error = check(len, low, high, dst)) return error;
  sweep<T>(0, len / 2, [=]<class V>(size_t k, V) {
    const V mean = loadAs<V>(low + k), detail = loadAs<V>(high + k);
    storePairs(dst + 2 * k, mean - detail, mean + detail);
  });
  if (len % 2) write(dst + len - 1, read(low + len / 2));
  return StatusOk;
}

/// body(k, count) over `pairs` pairs of 16-bit values, a vector's worth at a time and then the rest.
template <class Body>
Q3_FLATTEN void inShortVectors(size_t pairs, Body body) {
  constexpr size_t lanes = lanesOf<Vec<int16_t>>;
  size_t k = 0;
  for (; k + lanes <= pairs; k += lanes) body(k, lanes);
  if (k < pairs) body(k, pairs - k);
}

template <size_t lanes>
Q3_INLINE auto loadUpTo(const int16_t* from, size_t count) {
  return count == lanes ? load<lanes>(from) : loadFirst<lanes>(from, count);
}

template <class V>
Q3_INLINE void storeUpTo(int16_t* to, V v, size_t count) {
  count == sizeof v / sizeof *to ? store(to, v) : storeFirst(to, v, count);
}

// The cap of 32 keeps the added 1 from overflowing when scaleFactor is near the largest int.
inline ZepsStatus haarFwd(const int16_t* src, int len, int16_t* low, int16_t* high, int scaleFactor) {
  if (auto error = check(len, src, low, high)) return error;
  // The halving is one more step of the scale factor.
  withScale<int16_t, int32_t>(std::min(scaleFactor, 32) + 1, [=](auto scale) {
    inShortVectors(len / 2, [=](size_t k, size_t count) {
      auto samples = loadUpTo<32>(src + 2 * k, 2 * count);
      const auto weighted = [&](ZepsComplex16s weights) {
        // madd adds the two weighted neighbours in 32 bits: 3 and 7 become 10 with weights 1, 1
        // and 4 with -1, 1, and the extra scale step makes them 5 and 2.
        return both([=](auto x) { return as<int32_t>(_mm256_madd_epi16(raw(x), raw(splat(weights)))); }, samples);
      };
      storeUpTo(low + k, scale(weighted({1, 1})), count);
      storeUpTo(high + k, scale(weighted({-1, 1})), count);
    });
  });
  // This sample is not halved, so it takes the scale factor without the extra 1.
  if (len % 2) write(low + len / 2, scaled<int16_t>(read(src + len - 1), scaleFactor));
  return StatusOk;
}

inline ZepsStatus haarInv(const int16_t* low, const int16_t* high, int16_t* dst, int len, int scaleFactor) {
  if (auto error = check(len, low, high, dst)) return error;
  withScale<int16_t, int32_t>(scaleFactor, [=](auto scale) {
    inShortVectors(len / 2, [=](size_t k, size_t count) {
      // mean - detail can reach 32767 + 32768 = 65535, too much for 16 bits.
      auto mean = unpack(loadUpTo<16>(low + k, count)), detail = unpack(loadUpTo<16>(high + k, count));
      storeUpTo(dst + 2 * k, interleaved(scale(mean - detail), scale(mean + detail)), 2 * count);
    });
  });
  if (len % 2) write(dst + len - 1, scaled<int16_t>(read(low + len / 2), scaleFactor));
  return StatusOk;
}

}  // namespace q3::xform
