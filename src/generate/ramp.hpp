// The linear ramp, and the Jaehne chirp, whose frequency is one.
#pragma once

#include <array>

#include "convert/convert.hpp"
#include "core/fp_control.hpp"
#include "core/memory.hpp"
#include "generate/sample.hpp"
#include "simd/integer.hpp"
#include "vmath/vmath.hpp"

namespace q3::generate {

/// Writes len ramp values in T from offset, by running sums in P: lanes of slope times {0, 1, ...}, filling 16 bytes,
/// advance by slope through the `head` elements before the destination's first 16-byte boundary; then four vectors,
/// each the one before plus a vector's worth of slopes, step by 4 vectors' worth; the tail adds slope element by
/// element. Integers are converted in the current rounding mode, unsigned ones about the middle of their range, and
/// saturate; a NaN gives 0.
template <class T, std::floating_point P>
Q3_FLATTEN void rampKernel(T* dst, size_t len, P offset, P slope, size_t head) {
  constexpr size_t lanes = 16 / sizeof(P), block = 4 * lanes;
  using V = Vec<P, lanes>;
  constexpr P middle = std::unsigned_integral<T> && sizeof(T) >= 2 ? P(uint64_t{1} << (bitsOf<T> - 1)) : 0;
  const P start = offset - middle;
  // Narrowed from 32 bits, whose range holds every shifted type's.
  constexpr P low = std::integral<T> ? P(minOf<T>) - middle : 0, high = std::integral<T> ? P(maxOf<T>) - middle : 0;
  const auto put = [](T* at, V values, size_t count) {
    if constexpr (std::floating_point<T>) {
      for (size_t i = 0; i < count; ++i) write(at + i, T(values[i]));
    } else {
      const V limited = values == values ? min(max(values, splat<V>(low)), splat<V>(high)) : splat<V>(-middle);
      Vec<int32_t, 4> rounded;
      if constexpr (sizeof(P) == 4) rounded = as<int32_t>(_mm_cvtps_epi32(limited));
      else rounded = as<int32_t>(_mm_cvtpd_epi32(limited));
      for (size_t i = 0; i < count; ++i) write(at + i, T(uint32_t(rounded[i]) + uint32_t(int64_t(middle))));
    }
  };
  V lane = splat<V>(slope) * generateLanes<V>([](size_t i) { return P(i); });
  head = std::min(head, len);
  for (size_t i = 0; i < head; ++i, lane += slope) put(dst + i, V{lane[0] + start}, 1);
  dst += head, len -= head;

  const P step = slope * P(lanes), blockStep = slope * P(block);
  V sums[4] = {lane};
  for (size_t k = 1; k < 4; ++k) sums[k] = sums[k - 1] + step;
  for (V& sum : sums) sum += start;
  // Two 16-byte vectors to a register.
  using W = Vec<P>;
  W front = std::bit_cast<W>(std::array{sums[0], sums[1]}), back = std::bit_cast<W>(std::array{sums[2], sums[3]});
  size_t i = 0;
  for (; i + block <= len; i += block, front += blockStep, back += blockStep) {
    if constexpr (std::floating_point<T>) {
      store(dst + i, front), store(dst + i + block / 2, back);
    } else {
      const auto limit = [](W v) { return v == v ? min(max(v, splat<W>(low)), splat<W>(high)) : splat<W>(-middle); };
      const auto shift = [](auto words) {
        return wrappingAdd(words, splat<decltype(words)>(int32_t(int64_t(middle))));
      };
      if constexpr (sizeof(P) == 8) {
        store(dst + i, shift(as<int32_t>(_mm256_cvtpd_epi32(limit(front)))));
        store(dst + i + block / 2, shift(as<int32_t>(_mm256_cvtpd_epi32(limit(back)))));
      } else {
        const Halves<Vec<int32_t>> words{shift(as<int32_t>(_mm256_cvtps_epi32(limit(front)))),
                                         shift(as<int32_t>(_mm256_cvtps_epi32(limit(back))))};
        if constexpr (sizeof(T) == 2) {
          store(dst + i, saturate<T>(words));
        } else {
          const __m256i shorts = raw(saturate<int16_t>(words));
          store(dst + i, as<T>(_mm_packus_epi16(_mm256_castsi256_si128(shorts), _mm256_extracti128_si256(shorts, 1))));
        }
      }
    }
  }
  for (P value = front[0]; i < len; ++i, value += slope) put(dst + i, V{value}, 1);
}

/// A count of elements from a single-precision position one beyond it.
inline int64_t rampCount(float x) { return x > 0 ? x < 0x1p31f ? int64_t(x) : maxOf<int32_t> : 0; }

/// The integer elements beyond the type's range in the ramp's direction are the bound, without computing them.
template <class T, std::floating_point P>
void rampWithEnds(T* dst, int64_t len, P offset, P slope) {
  constexpr P low = minOf<T>, high = maxOf<T>;
  // One more than the index at which the ramp crosses each bound, in single precision.
  const P inverse = P(float(P(1) / slope));
  const int64_t lowCount = rampCount(float(fmadd(inverse, low - offset, P(1))));
  const int64_t highCount = rampCount(float(fmadd(inverse, high - offset, P(1))));
  const bool rising = slope > 0;
  if (rising || slope < 0) {
    const auto [nearCount, farCount] = rising ? std::pair{lowCount, highCount} : std::pair{highCount, lowCount};
    const T nearBound = rising ? minOf<T> : maxOf<T>, farBound = rising ? maxOf<T> : minOf<T>;
    // Element 0 is the offset, even where an infinite slope would make 0 * slope a NaN.
    const auto value = [=](int64_t n) { return n ? fmadd(slope, P(n), offset) : offset; };
    const auto aboveLow = [=](int64_t n) { return value(n) >= low + 1; };
    const auto belowHigh = [=](int64_t n) { return value(n) <= high - 1; };
    // A count that single precision rounds the wrong way may reach elements a unit or more inside the range, from
    // either end: those are computed.
    int64_t far = farCount;
    while (far < len && (rising ? belowHigh(far) : aboveLow(far))) ++far;
    if (far < len) set(farBound, dst + far, size_t(len - far)), len = far;
    int64_t filled = std::min(nearCount, len);
    while (filled > 0 && (rising ? aboveLow(filled - 1) : belowHigh(filled - 1))) --filled;
    if (filled > 0) {
      set(nearBound, dst, size_t(filled));
      len -= filled;
      if (len > 0) {
        // The kernel's head follows the alignment of the caller's array from where it starts.
        constexpr size_t perVector = 16 / sizeof(T);
        offset = fmadd(slope, P(filled), offset);
        return rampKernel(dst + filled, size_t(len), offset, slope,
                          (perVector - size_t(filled) % perVector) % perVector);
      }
    }
  }
  if (len > 0) rampKernel(dst, size_t(len), offset, slope, 0);
}

template <class T, std::floating_point P>
ZepsStatus vectorSlope(T* dst, int len, P offset, P slope) {
  if (auto error = check(len, dst)) return error;
  if constexpr (std::floating_point<T>) {
    rampKernel(dst, size_t(len), offset, slope, 0);
  } else if (slope == 0) {
    set(toSample<T>(offset), dst, len);
  } else if constexpr (std::same_as<T, uint32_t>) {
    // This form keeps the invalid flag that a NaN or infinite ramp raises from its caller.
    const ScopedMxcsr guard(0, 0, mxcsr::invalidFlag);
    isolated([&] { rampWithEnds(dst, len, offset, slope); });
  } else {
    rampWithEnds(dst, len, offset, slope);
  }
  return StatusOk;
}

/// magn sin(pi n^2 / (2 len)), raised by magn for unsigned types.
template <class T>
ZepsStatus vectorJaehne(T* dst, int len, T magn) {
  if (auto error = check(len, dst)) return error;
  if (double(magn) < 0) return StatusNegativeMagnitude;
  if (len == 1) return write(dst, 0), StatusOk;

  using F = std::conditional_t<std::same_as<T, double> || std::same_as<T, int32_t>, double, float>;
  constexpr bool isDouble = std::same_as<F, double>;
  constexpr auto accuracy = std::floating_point<T> ? vmath::Accuracy::high : vmath::Accuracy::low;
  constexpr int block = 1024 / sizeof(F);
  const F rate = isDouble ? pi / 2 * (1.0 / len) : F(pi / 2 / len);
  const Vec<F> height = splat<Vec<F>>(magn);
  for (int first = 0, count; first < len; first += count) {
    count = std::min(block, len - first);
    F wave[block];
    for (int i = 0; i < count; ++i) wave[i] = F(first + i) * F(first + i) * rate;
    if constexpr (isDouble) {
      // What is left after the groups of four rounds its angle differently.
      for (int i = count / 4 * 4; i < count; ++i) wave[i] = F(first + i) * F(first + i) * (pi / 2) * (1.0 / len);
    }
    vmath::sin<F, accuracy>(wave, wave, count);
    const auto scaled = [=](Vec<F> s) { return std::unsigned_integral<T> ? fmadd(s, height, height) : s * height; };
    if constexpr (std::floating_point<T>) {
      map(scaled, dst + first, count, wave);
    } else {
      map(scaled, wave, count, wave);
      convert(wave, dst + first, count);
    }
  }
  return StatusOk;
}

}  // namespace q3::generate
