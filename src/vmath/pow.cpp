// The power x^y with one exponent y for all elements.
#include "vmath/log_table.hpp"
#include "vmath/pow_scalar.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;
using V = Vec<double>;

/// Significands run from 0.75 to 1.5, less half a step of the table. Its rows are centred on 10-bit fractions.
constexpr double lowestSignificand = 0.75 - 0x1p-12;
constexpr int rowShift = fractionBits<double> - 10;

constexpr auto reciprocals = tabulate<1024>([](uint64_t row) {
  return to(wide::roundToBits(shortLog2OfE / fromPattern(patternOf(0.75) + (row << rowShift)), 23));
});

/// -log2(reciprocal / shortLog2OfE), with high parts of 21 bits.
constexpr auto logsOfReciprocals = tabulate<1024>([](int row) {
  const Fixed exact = -log2(Fixed(reciprocals[row]) / shortLog2OfE);
  return hiLo(exact, roundToBits(exact, 21, wide::Rounding::towardZero));
});

/// log2 x for a positive normal x.
HiLo<V> log2Of(V x) {
  constexpr std::array series = {0x1.9c3a6966457eep-24, -0x1.62e4346694107p-2, 0x1.47fd462b3b816p-3,
                                 -0x1.550472a8bb463p-4, 0x1.7a334ddfc9f86p-5,  -0x1.b4ea0e9419f52p-6};
  const auto [m, exponent] = normalize(x, lowestSignificand);
  const auto row = (unsignedBits(m) - patternOf(lowestSignificand)) >> rowShift;
  const V reciprocal = lookUp(reciprocals.data(), row);
  const auto [hi, lo] = lookUpRows(logsOfReciprocals.data(), row);

  const V product = reciprocal * m, uHi = product - shortLog2OfE, uLo = fma(reciprocal, m, -product), u = uHi + uLo;
  const HiLo<V> first = fastTwoSum(exponent + hi, uHi), second = fastTwoSum(first.hi, uLo);
  return fastTwoSum(second.hi, fma(horner(u, series), u, lo + (second.lo + first.lo)));
}

/// 2^(hi + lo), for a result that is a normal number.
template <Accuracy accuracy>
V exp2Of(V hi, V lo) {
  constexpr std::array c = {ln2<double>, 0x1.ebfbdff82c58ep-3, 0x1.c6b08d704a0bfp-5, 0x1.3b2ab6fba4e77p-7,
                            0x1.5d87fe78a6731p-10};
  const Rounded n = roundedProduct(hi, powSteps);
  const V r = lo + fma(n.value, -1.0 / powSteps, hi);
  const auto row = n.lowBits % powSteps, octave = n.lowBits / powSteps;
  if constexpr (accuracy == high) {
    const auto [power, powerLo] = lookUpRows(splitPowersOfTwo<powSteps>.data(), row);
    const V square = r * r, middle = fma(r, c[2], c[1]) * square, last = fma(r, c[4], c[3]) * (square * square);
    return addToExponent(power + ((power * middle + (power * last + powerLo)) + power * (r * c[0])), octave);
  } else {
    const V power = addToExponent(lookUp(powersOfTwo<powSteps>.data(), row), octave);
    return fma(horner(r, c), r * power, power);
  }
}

HiLo<V> cutInTwo(V v) { return {leadingBits<26>(v), v - leadingBits<26>(v)}; }

/// A chord lies above the exponential, so its end points are lowered by half the largest gap.
constexpr auto chordStarts =
    wide::tabulatePowersOfTwo<2048>([](Fixed power) { return power == 1 ? 1 : to(power - power * 7.1605195e-9); });

/// e^t along the chords between the powers 2^(n / 2048).
V linearExp(V t) {
  constexpr int steps = chordStarts.size();
  constexpr double slope = 0x1.62f3904051fa1p-12;  // 2^(1 / 2048) - 1
  const V position = t * (steps * log2OfE<double>);
  const Rounded n = roundedProduct(position - 0.5, 1);
  const V start = lookUp(chordStarts.data(), n.lowBits % steps);
  return addToExponent(fma((position - n.value) * slope, start, start), n.lowBits / steps);
}

/// x^y = 2^(y log2 x) in twice the precision or, for enhanced performance, a plain e^(y ln x).
///
/// Worst errors: 0.512 ulp (high), 1.254 ulp (low), 2^-26.06 (enhanced).
template <Accuracy accuracy>
struct Power {
  static constexpr size_t blockVectors = 4;
  double y;

  Fast<double> fast(V x) const {
    const Mask<V> badBase = outside(x, smallestNormal<double>, infinity<double>);
    if constexpr (accuracy == enhanced) {
      const V t = y * plainLog<3>(x);
      return {linearExp(t), badBase | exceeds(abs(t), 0x1.6232affffffffp9)};
    } else {
      const HiLo<V> log = log2Of(x), t = productOfShort(cutInTwo(splat(y)), cutInTwo(log.hi));
      return {exp2Of<accuracy>(t.hi, y * log.lo + t.lo), badBase | exceeds(abs(t.hi), 0x1.feffeffffffffp9)};
    }
  }

  Special<double> special(double x) const { return scalarPow(x, y); }
};

/// x (x (x ...)). The first power is a plain copy, which keeps a signalling NaN.
struct IntegerPower {
  int factors;

  Fast<double> fast(V x) const {
    V product = factors == 0 ? splat(1.0) : x;
    for (int k = 1; k < factors; ++k) product *= x;
    return {product};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus powx(const T* src, T* dst, int len, T y) {
  // By its bits: the caller's modes still hold here, and a comparison could trap or take a subnormal for zero.
  const auto is = [y](double value) { return patternOf(y) == patternOf(value); };
  for (int n = 0; n <= (accuracy == high ? 2 : 9); ++n) {
    if (is(n) || (n == 0 && is(-0.0))) return run(IntegerPower{n}, dst, len, src);
  }
  if (is(0.5)) return sqrt<T, accuracy>(src, dst, len);
  if (is(1.5)) return pow3o2<T, accuracy>(src, dst, len);
  if (is(-0.5)) return inverseSqrt<T, accuracy>(src, dst, len);
  if (is(-1)) return inverse<T, accuracy>(src, dst, len);
  if constexpr (accuracy == enhanced) {
    if (is(1.0 / 3)) return cbrt<T, accuracy>(src, dst, len);
    if (is(2.0 / 3)) return pow2o3<T, accuracy>(src, dst, len);
    if (is(-1.0 / 3)) return inverseCbrt<T, accuracy>(src, dst, len);
  }
  return run(Power<accuracy>{y}, dst, len, src);
}

template ZepsStatus powx<double, low>(const double*, double*, int, double);
template ZepsStatus powx<double, high>(const double*, double*, int, double);
template ZepsStatus powx<double, enhanced>(const double*, double*, int, double);

}  // namespace q3::vmath
