// The sample standard deviation in one pass: sqrt((n Q - S^2) / (n (n - 1))), from the sum S and the sum of squares Q.
#pragma once

#include "core/scalar/scalar.hpp"
#include "simd/shuffle.hpp"
#include "stats/exact_sum.hpp"
#include "stats/lanes.hpp"
#include "stats/result.hpp"

namespace q3::stats {

// Accumulates a sum and a sum of squares side by side in vector lanes, folds each to one double,
// and turns the two into a deviation and, where asked for, a mean. Moments carries the pair
// through these stages, from chains of vectors to scalars. The entry with a hint goes through
// fusedMomentsOf(), while meanStdDev() picks a momentsOf() by source type and also serves the
// stdDev() that discards the mean. The floating-point paths each add in their own order, so
// regrouping their additions can change the last bits of a result.
template <class V>
struct Moments {
  V sum = {}, squares = {};

  void addFused(V x) { sum += x, squares = fmadd(x, x, squares); }
  void addRounded(V x) { sum += x, squares += x * x; }
  friend Moments operator+(Moments a, Moments b) { return {a.sum + b.sum, a.squares + b.squares}; }

  template <class Op>
  auto both(Op op) const {
    return Moments<decltype(op(sum))>{op(sum), op(squares)};
  }
};

inline Moments<double> folded(Moments<Doubles> lanes) {
  return lanes.both([](Doubles v) { return foldLanes(std::plus{}, v); });
}

inline Moments<double> momentsOf(const double* src, size_t len) {
  Moments<Doubles> m;
  const auto add = [&](Doubles x) { m.addRounded(x); };
  size_t i = 0;
  for (; i + 8 <= len; i += 8) {
    const Doubles a = load(src + i), b = load(src + i + 4);
    // The sum takes a and then b, but the squares of a and b are added to each other before they
    // join the total. Either grouping affects the rounding.
    m.sum = (m.sum + a) + b;
    m.squares += lowHalves(a * a, b * b) + highHalves(a * a, b * b);
  }
  inPieces<Doubles>(len - i, add, src + i);
  return folded(m);
}

inline Moments<double> momentsOf(const float* src, size_t len) {
  Moments<Doubles> m;
  const auto add = [&](Doubles x) { m.addRounded(x); };
  size_t i = 0;
  for (; i + 4 <= len; i += 4) add(loadAs<Doubles>(src + i));
  // The four lanes are folded to two, with zeros above them, before the last zero to three
  // elements are added.
  m = m.both([](Doubles v) { return join(half<0>(v) + half<1>(v), Vec<double, 2>{}); });
  inPieces<Doubles, 2>(len - i, add, src + i);
  return folded(m);
}

inline Moments<double> momentsOf(const int16_t* src, size_t len) {
  // Both totals are exact in 64 bits, since fewer than 2^31 squares of at most 2^30 each are
  // added. Only the conversion to double can round them.
  return {double(exactSumOf(src, len)), double(exactProducts(src, src, len))};
}

/// Adds floats to the lanes of `a`, in three chains of vectors.
template <FloatVector V>
Moments<V> laneMoments(Moments<V> a, const float* src, size_t count) {
  constexpr size_t lanes = lanesOf<V>;
  const auto at = [&](size_t i) { return loadAs<V>(src + i * lanes); };
  Moments<V> b, c;
  for (; count >= 4 * lanes; count -= 4 * lanes, src += 4 * lanes) {
    a.addFused(at(0)), b.addFused(at(1)), a.addFused(at(2)), c.addFused(at(3));
  }
  a = (a + b) + c;
  if (count & 2 * lanes) a.addFused(at(0)), a.addFused(at(1)), src += 2 * lanes;
  inPieces<V>(
      count, [&](V piece) { a.addFused(piece); }, src);
  return a;
}

/// For the deviation of floats alone.
inline Moments<double> fusedMomentsOf(const float* src, size_t len, ZepsHint hint) {
  Moments<Doubles> m;
  if (hint != HintFast) return laneMoments(m, src, len).both(sumOfNeighbours);
  for (size_t i = 0; i < len; i += floatBlock) {
    // The float lanes start from zero in each block and the totals across blocks are doubles, so
    // single-precision rounding errors do not build up over the whole length.
    const auto block = laneMoments<Vec<float>>({}, src + i, std::min(floatBlock, len - i));
    m = (m + block.both([](auto v) { return toDoubles(v).low; })) +
        block.both([](auto v) { return toDoubles(v).high; });
  }
  return m.both(sumOfNeighbours);
}

/// Rounding can make the numerator negative. A NaN stays one.
inline double deviationFrom(double numerator, double n) { return sqrtOne(std::max(numerator, 0.0) / (n * (n - 1))); }

inline ZepsStatus stdDev(const float* src, int len, float* deviation, ZepsHint hint) {
  // The check sees len - 1 because n (n - 1) must not be 0. Subtracting in 64 bits keeps the
  // smallest int from overflowing.
  if (auto error = check(len - int64_t{1}, src, deviation)) return error;
  const auto [sum, squares] = fusedMomentsOf(src, len, hint);
  const double n = len, numerator = fmsub(n, squares, sum * sum);
  // Single precision would lose a numerator or a quotient that is not a normal float; double precision keeps both.
  const auto rounded = float(numerator), quotient = rounded / float(n * (n - 1));
  // Infinities and NaNs fail the first comparison; zeros, subnormals and negative values fail the
  // second. For 1, 2, 3, 4 the sums are 10 and 30, the numerator is 120 - 100 = 20 and the
  // quotient 20 / 12, so the single-precision root is taken.
  const bool isNormal = rounded <= maxOf<float> && quotient >= std::numeric_limits<float>::min();
  write(deviation, isNormal ? sqrtOne(quotient) : float(deviationFrom(numerator, n)));
  return StatusOk;
}

/// Integer results take a scale factor.
template <class T, class Out>
ZepsStatus meanStdDev(const T* src, int len, Out* mean, Out* deviation, int scaleFactor = 0) {
  if (auto error = check(len - int64_t{1}, src, deviation, mean)) return error;
  const auto result = [=](double v) {
    if constexpr (std::integral<Out>) return scaledFromDouble<Out>(v, scaleFactor);
    else return Out(v);
  };
  const auto [sum, squares] = momentsOf(src, len);
  write(mean, result(sum / len));
  write(deviation, result(deviationFrom(squares * len - sum * sum, len)));
  return StatusOk;
}

template <class T, class Out>
ZepsStatus stdDev(const T* src, int len, Out* deviation, int scaleFactor = 0) {
  Out mean;
  // The mean is computed as well and then dropped, since the sum is needed for the deviation
  // anyway.
  return meanStdDev(src, len, &mean, deviation, scaleFactor);
}

}  // namespace q3::stats
