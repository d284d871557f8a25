// Sums and means.
#pragma once

#include "simd/complex.hpp"
#include "stats/exact_sum.hpp"
#include "stats/lanes.hpp"
#include "stats/result.hpp"

namespace q3::stats {

// Sums are handed on in double precision whatever the element type, so narrowing to T is left to
// the last step.
template <class T>
using InDoubles = std::conditional_t<ComplexElement<T>, ZepsComplex64f, double>;

/// Adds values to the lanes of `start`, in four chains of vectors.
template <FloatVector V, class T>
V laneSums(V start, const T* src, size_t count) {
  constexpr size_t lanes = lanesOf<V>;
  V a = start, b = {}, c = {}, d = {};
  // Only chain a carries `start`; the others begin at zero, so it is counted once. The order of
  // additions fixes the rounding, so regrouping the chains can change results.
  for (; count >= 4 * lanes; count -= 4 * lanes, src += 4 * lanes) {
    a += loadAs<V>(src), b += loadAs<V>(src + lanes), c += loadAs<V>(src + 2 * lanes), d += loadAs<V>(src + 3 * lanes);
  }
  a += c, b += d;
  // Fewer than 4 * lanes values are left, so this bit tells whether two whole vectors remain.
  if (count & 2 * lanes) a += loadAs<V>(src), b += loadAs<V>(src + lanes), src += 2 * lanes;
  a += b;
  inPieces<V>(
      count, [&](V piece) { a += piece; }, src);
  return a;
}

/// Whole vectors in four chains from the first element on. Partial sums are of type Partial.
template <class Partial, class T>
InDoubles<T> laneSum(const T* src, size_t len) {
  const auto* values = asReals(src);
  const size_t count = len * partsOf<T>;
  Doubles sums = {};
  if constexpr (std::same_as<Partial, double>) {
    sums = laneSums(sums, values, count);
  } else {
    // Folding to doubles after each block keeps single-precision rounding from growing with the
    // whole length. For complex input floatBlock must be even, or real and imaginary parts would
    // change lanes between blocks.
    for (size_t i = 0; i < count; i += floatBlock) {
      sums += foldToDoubles(laneSums(Vec<float>{}, values + i, std::min(floatBlock, count - i)));
    }
  }
  // The even lanes hold real parts.
  if constexpr (ComplexElement<T>) return {sums[0] + sums[2], sums[1] + sums[3]};
  else return sumOfNeighbours(sums);
}

/// Four lanes over whole groups of four, (L0 + L2) + (L1 + L3), then the rest one by one.
inline double plainSum(const float* src, size_t len) {
  Doubles lanes = {};
  size_t i = 0;
  for (; i + 4 <= len; i += 4) lanes += loadAs<Doubles>(src + i);
  double sum = (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
  for (; i < len; ++i) sum += read(src + i);
  return sum;
}

template <class T>
InDoubles<T> sumOf(const T* src, size_t len, ZepsHint hint) {
  if (hint == HintFast) return laneSum<Real<T>>(src, len);
  if constexpr (std::same_as<T, float>) return plainSum(src, len);
  else return laneSum<double>(src, len);
}

template <class T>
ZepsStatus sum(const T* src, int len, T* result, ZepsHint hint = HintFast) {
  return report(
      result, len, [=] { return eachPart<T>(sumOf(src, len, hint), std::identity{}); }, src);
}

template <class T>
ZepsStatus mean(const T* src, int len, T* result, ZepsHint hint = HintFast) {
  // A real sum is rounded to T before the division, so a float sum of 16777217 is divided as
  // 16777216. Complex parts are multiplied by the rounded reciprocal, which can differ from a
  // division in the last place.
  const auto divided = [=](double sum) { return ComplexElement<T> ? sum * (1.0 / len) : double(Real<T>(sum)) / len; };
  return report(
      result, len, [=] { return eachPart<T>(sumOf(src, len, hint), divided); }, src);
}

template <class T, class Out>
ZepsStatus scaledSum(const T* src, int len, Out* result, int scaleFactor) {
  // Sums of 16-bit elements stay within 2^46, so the conversion to double is exact.
  const auto scale = [=](int64_t sum) {
    if constexpr (std::same_as<T, int32_t>) return scaled<Out>(sum, scaleFactor);
    else return scaledFromDouble<Real<Out>>(double(sum), scaleFactor);
  };
  return report(
      result, len, [=] { return eachPart<Out>(exactSumOf(src, len), scale); }, src);
}

/// A negative factor enters before the one rounding to even. A positive one rounds a second time, with ties away from
/// zero.
inline int32_t scaledQuotient(int64_t sum, uint64_t len, int scaleFactor) {
  const uint64_t magnitude = sum < 0 ? -sum : sum;
  uint64_t quotient = magnitude / len, remainder = magnitude % len;
  // Long division in binary: each step appends one digit to the quotient. For 5 / 3 with factor
  // -2, quotient and remainder go from 1, 2 to 3, 1 and then 6, 2, which rounds to 7. From 2^32 on
  // the value is beyond int32_t, so further digits are pointless; a nonzero sum gets there within
  // 64 steps, so the clamp changes nothing.
  for (int bit = std::max(scaleFactor, -64); bit < 0 && quotient >> 32 == 0; ++bit) {
    quotient = 2 * quotient + 2 * remainder / len, remainder = 2 * remainder % len;
  }
  // The parity bit decides ties only: 5 / 2 stays 2, while 7 / 2 goes from 3 to 4.
  quotient += 2 * remainder + quotient % 2 > len;
  return scaled<int32_t>(sum < 0 ? -Int128{quotient} : quotient, std::max(scaleFactor, 0), RoundFin);
}

template <class T>
ZepsStatus scaledMean(const T* src, int len, T* result, int scaleFactor) {
  const auto scale = [=](int64_t sum) {
    if constexpr (std::same_as<T, int32_t>) return scaledQuotient(sum, len, scaleFactor);
    else return scaledFromDouble<int16_t>(double(sum) / len, scaleFactor);
  };
  return report(
      result, len, [=] { return eachPart<T>(exactSumOf(src, len), scale); }, src);
}

template <class T>
ZepsStatus sumWindow(const T* src, float* dst, int len, int windowSize) {
  if (auto error = check(len, src, dst)) return error;
  // Tested after the length and pointers, so their errors take precedence.
  if (windowSize < 1) return StatusBadMaskSize;
  int64_t sum = 0;
  // Primes the sum with all but the last element of the first window; a window of 1 adds nothing
  // here.
  for (int i = 0; i < windowSize - 1; ++i) sum += read(src + i);
  for (const T* entering = src + windowSize - 1; len > 0; --len) {
    // Add, write, then subtract: 1, 2, 3, 4 with a window of 2 gives 3, 5, 7. The integer sum
    // leaves no rounding residue behind as elements leave.
    sum += read(entering++);
    write(dst++, float(sum));
    sum -= read(src++);
  }
  return StatusOk;
}

}  // namespace q3::stats
