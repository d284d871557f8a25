// Argument reduction for the sine and the cosine.
#pragma once

#include "core/scalar/inverse_two_pi.hpp"
#include "vmath/lanes.hpp"

namespace q3::vmath {

/// The sign of (-1)^n, as flipSign() takes it.
template <class V>
Q3_INLINE V paritySign(Rounded<V> n) {
  return (V)(n.lowBits << (bitsOf<Lane<V>> - 1));
}

/// The number of equal steps into which the tables cut the circle.
template <class T>
constexpr int stepsPerTurn = byType<T>(256, 512);

/// The angle step * 2 pi / stepsPerTurn + hi + lo. Only the low bits of `step` count, and hi is at most half a step.
template <class T>
struct Angle {
  Vec<UInt<sizeof(T)>> step;
  Vec<T> hi, lo;
};

/// For 0 <= a <= nearLimit, a step count has at most 23 bits and its products with the first two parts are exact.
constexpr double nearLimit = 0x1.000000e4db24cp16;

Q3_INLINE Angle<double> reduceNear(Vec<double> a) {
  constexpr double step[] = {0x1.921fb544p-7, 0x1.0b4611a6p-41, 0x1.3198a2e037073p-76};  // pi / 256
  const auto [n, bits] = roundedProduct(a, 0x1.45f306dc9c883p6);
  const Vec<double> rough = fma(n, -step[0], a), hi = fma(n, -step[1], rough);
  return {bits, hi, fma(n, -step[2], fma(n, -step[1], rough - hi))};
}

template <class Word>
struct FourWords {
  Word word[4];
};

/// Row j: the bits of 1 / (2 pi) from where their product with a T of biased exponent j * width stops being whole
/// turns.
template <class T>
constexpr auto turnBits = [] {
  constexpr int width = bitsOf<T>, bias = std::numeric_limits<T>::max_exponent - 1;
  std::array<FourWords<UInt<sizeof(T)>>, 2 * (bias + 1) / width> rows;
  for (int j = 0; j < int(rows.size()); ++j) {
    for (int k = 0; k < 4; ++k)
      rows[j].word[k] = inverseTwoPiBits((j + k) * width - bias - fractionBits<T>) >> (64 - width);
  }
  return rows;
}();

/// The first two words of the fraction of a / (2 pi), up to 3 units too small. This is Payne and Hanek's reduction:
/// the significand times the three words of 1 / (2 pi) that begin where the product stops being whole turns.
template <FloatVector V>
Q3_INLINE auto fractionOfTurn(V a) {
  using T = Lane<V>;
  using U = decltype(unsignedBits(a));
  constexpr int width = bitsOf<T>, digit = width / 2;
  constexpr Lane<U> implicitBit = Lane<U>{1} << fractionBits<T>;
  const auto low = [](U v) { return v & (maxOf<Lane<U>> >> digit); };
  const auto high = [](U v) { return v >> digit; };
  const auto times = [](U x, U y) { return byType<T>(x * y, (U)_mm256_mul_epu32(raw(x), raw(y))); };

  const U exponent = unsignedBits(a) >> fractionBits<T>, shift = exponent % width;
  const FourWords<U> row = lookUpRows(turnBits<T>.data(), exponent / width);
  U w[6];  // Half words, the most significant first.
  for (int k = 0; k < 3; ++k) {
    const U word = row.word[k] << shift | row.word[k + 1] >> 1 >> (width - 1 - shift);
    w[2 * k] = high(word), w[2 * k + 1] = low(word);
  }
  const U significand = (unsignedBits(a) & (implicitBit - 1)) | implicitBit;
  const U top = high(significand), bottom = low(significand);

  const U b1 = times(bottom, w[1]), b2 = times(bottom, w[2]), b3 = times(bottom, w[3]), b4 = times(bottom, w[4]);
  const U column3 = times(top, w[4]) + low(b3) + high(b4) + high(times(top, w[5]));
  const U column2 = times(top, w[3]) + low(b2) + high(b3) + high(column3);
  const U column1 = times(top, w[2]) + low(b1) + high(b2) + high(column2);
  const U column0 = times(top, w[1]) + times(bottom, w[0]) + high(b1);
  return std::array{(column0 << digit) + column1, (column2 << digit) | low(column3)};
}

/// Reduces a >= 1 of any size.
template <FloatVector V, class T = Lane<V>>
Q3_INLINE Angle<T> reduceFar(V a) {
  constexpr int spare = bitsOf<T> - fractionBits<T>;
  constexpr T epsilon = std::numeric_limits<T>::epsilon();
  constexpr T twoPi = byType<T>(0x1.921fb6p2f, 0x1.921fb54442d18p2),
              twoPiLo = byType<T>(-0x1.777a5cp-23f, 0x1.1a62633145c07p-52);
  // power * (1 + the leading bits of a word, read as a fraction)
  const auto under = [](T power, auto word) { return as<T>(unsignedBits(splat(power)) | word >> spare); };

  // Two words are three significands: lead - 1 + middle + last.
  const auto [first, second] = fractionOfTurn(a);
  const V lead = under(1, first);
  const V middle = under(epsilon, first << fractionBits<T> | second >> spare) - epsilon;
  const V last = under(epsilon * epsilon, second << (fractionBits<T> - spare)) - epsilon * epsilon;

  constexpr T shifter = roundingShifter<T> / stepsPerTurn<T>;
  const V shifted = lead + shifter, rest = lead - (shifted - shifter);
  const V turns = rest + middle, turnsLo = (middle + (rest - turns)) + last;
  const V hi = turns * twoPi;
  return {unsignedBits(shifted), hi, fma(turnsLo, twoPi, fma(turns, twoPiLo, fma(turns, twoPi, -hi)))};
}

}  // namespace q3::vmath
