// Sums and means.
#pragma once

#include "simd/complex.hpp"
#include "stats/exact_sum.hpp"
#include "stats/lanes.hpp"
#include "stats/result.hpp"

namespace q3::stats {

template <class T>
using InDoubles = std::conditional_t<ComplexElement<T>, ZepsComplex64f, double>;

/// Adds values to the lanes of `start`, in four chains of vectors.
template <FloatVector V, class T>
V laneSums(V start, const T* src, size_t count) {
  constexpr size_t lanes = lanesOf<V>;
  V a = start, b = {}, c = {}, d = {};
  for (; count >= 4 * lanes; count -= 4 * lanes, src += 4 * lanes) {
    a += loadAs<V>(src), b += loadAs<V>(src + lanes), c += loadAs<V>(src + 2 * lanes), d += loadAs<V>(src + 3 * lanes);
  }
  a += c, b += d;
  if (count & 2 * lanes) a += loadAs<V>(src), b += loadAs<V>(src + lanes), src += 2 * lanes;
  a += b;
  inPieces<V>(
      count, [&](V piece) { a += piece; }, src);
  return a;
}

/// The head one by one, then whole aligned vectors. Partial sums are of type Partial.
template <class Partial, class T>
InDoubles<T> alignedSum(const T* src, size_t len) {
  const auto* values = asReals(src);
  const size_t count = len * partsOf<T>, head = headOf(values, count, vectorBytes);
  Partial first[2] = {};
  for (size_t i = 0; i < head; ++i) first[i % partsOf<T>] += values[i];
  // After an odd head, the even lanes receive imaginary parts.
  const size_t turned = head % partsOf<T>;
  Doubles sums = {first[turned], first[1 - turned], 0, 0};
  if constexpr (std::same_as<Partial, double>) {
    sums = laneSums(sums, values + head, count - head);
  } else {
    for (size_t i = head; i < count; i += floatBlock) {
      sums += foldToDoubles(laneSums(Vec<float>{}, values + i, std::min(floatBlock, count - i)));
    }
  }
  if constexpr (ComplexElement<T>) return {sums[turned] + sums[turned + 2], sums[1 - turned] + sums[3 - turned]};
  else return sumOfNeighbours(sums);
}

/// Four chains of elements, then the rest one by one.
template <class T>
InDoubles<T> plainSum(const T* src, size_t len) {
  constexpr size_t parts = partsOf<T>;
  Doubles chains[parts] = {};
  size_t i = 0;
  for (; i + 4 <= len; i += 4) {
    for (size_t k = 0; k < parts; ++k) chains[k] += loadAs<Doubles>(asReals(src + i) + 4 * k);
  }
  const auto total = [&](size_t part) {
    const auto chain = [&](size_t k) { return chains[(k * parts + part) / 4][(k * parts + part) % 4]; };
    double sum = (chain(0) + chain(2)) + (chain(1) + chain(3));
    for (size_t j = i; j < len; ++j) sum += read(asReals(src + j) + part);
    return sum;
  };
  if constexpr (ComplexElement<T>) return {total(0), total(1)};
  else return total(0);
}

/// Complex doubles at an odd address go through a tree for each eight, and then backward.
inline ZepsComplex64f treeSum(const ZepsComplex64f* src, size_t len) {
  Vec<ZepsComplex64f, 1> sum = {};
  const auto e = [&](size_t i) { return load<1>(src + i); };
  for (; len >= 8; len -= 8, src += 8) sum = (((e(5) + e(6)) + (e(3) + e(4))) + ((e(1) + e(2)) + (sum + e(0)))) + e(7);
  while (len) sum += e(--len);
  return {sum[0], sum[1]};
}

template <class T>
InDoubles<T> sumOf(const T* src, size_t len, ZepsHint hint) {
  if (!isAligned(src)) {
    if constexpr (std::same_as<T, ZepsComplex64f>) return treeSum(src, len);
    else return plainSum(src, len);
  }
  if (hint == HintFast) return alignedSum<Real<T>>(src, len);
  if constexpr (std::same_as<T, float>) return plainSum(src, len);
  else return alignedSum<double>(src, len);
}

template <class T>
ZepsStatus sum(const T* src, int len, T* result, ZepsHint hint = HintFast) {
  return report(
      result, len, [=] { return eachPart<T>(sumOf(src, len, hint), std::identity{}); }, src);
}

template <class T>
ZepsStatus mean(const T* src, int len, T* result, ZepsHint hint = HintFast) {
  const auto divided = [=](double sum) { return ComplexElement<T> ? sum * (1.0 / len) : double(Real<T>(sum)) / len; };
  return report(
      result, len, [=] { return eachPart<T>(sumOf(src, len, hint), divided); }, src);
}

template <class T, class Out>
ZepsStatus scaledSum(const T* src, int len, Out* result, int scaleFactor) {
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
  for (int bit = std::max(scaleFactor, -64); bit < 0 && quotient >> 32 == 0; ++bit) {
    quotient = 2 * quotient + 2 * remainder / len, remainder = 2 * remainder % len;
  }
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
  if (windowSize < 1) return StatusBadMaskSize;
  int64_t sum = 0;
  for (int i = 0; i < windowSize - 1; ++i) sum += read(src + i);
  for (const T* entering = src + windowSize - 1; len > 0; --len) {
    sum += read(entering++);
    write(dst++, float(sum));
    sum -= read(src++);
  }
  return StatusOk;
}

}  // namespace q3::stats
