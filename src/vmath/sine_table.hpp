// Sines and cosines from a table of equal steps t around the circle: sin(t + r) = sin t cos r + cos t sin r.
#pragma once

#include "vmath/trig_reduce.hpp"

namespace q3::vmath {

/// sin t = sinHi + sinLo and cos t = cosLead + cosLo. cosLead is zero or a power of two, so products with it are exact.
template <class V>
struct SineRow {
  V cosLo, cosLead, sinHi, sinLo;
};

/// Row j is for t = 2 pi j / rows. The row a quarter turn further on serves the cosine.
template <class T, size_t rows = stepsPerTurn<T>>
using SineTable = std::array<SineRow<T>, rows>;

extern const SineTable<float> floatSines;
extern const SineTable<double> doubleSines;
extern const SineTable<double, 64> coarseSines;

/// The three orders in which the small terms of a table sine are added up. They differ in one result of a million.
enum class Summation { floats, doubles, pairedDoubles };

/// sin(angle + quarters * pi / 2).
template <Summation order, class T>
Q3_INLINE Vec<T> tableSine(Angle<T> angle, int quarters) {
  using V = Vec<T>;
  constexpr auto sine = byType<T>(std::array{-0x1.555556p-3f, 0x1.1110b8p-7f},  //
                                  std::array{-0x1.5555555554448p-3, 0x1.1110fabb3551cp-7});
  constexpr auto cosine = byType<T>(std::array{-0.5f, 0x1.5554f8p-5f},  //
                                    std::array{-0.5, 0x1.5555555554ccfp-5, -0x1.6c16ab163b2d7p-10});
  const auto step = (angle.step + quarters * stepsPerTurn<T> / 4) % stepsPerTurn<T>;
  const auto [cosLo, cosLead, sinHi, sinLo] = lookUpRows(byType<T>(floatSines.data(), doubleSines.data()), step);

  // lead + error1 + error2 = sinHi + r cos t
  const V r = angle.hi, partial = fma(r, cosLead, sinHi), lead = fma(r, cosLo, partial);
  const V error1 = fma(r, cosLead, sinHi - partial), error2 = fma(r, cosLo, partial - lead);

  const V square = r * r, sinRMinusR = horner(square, sine) * square * r, cosRMinus1 = horner(square, cosine) * square;
  const V cosT = cosLo + cosLead, slope = fnmadd(sinHi, r, cosT), low = fma(slope, angle.lo, sinLo);
  switch (order) {
    case Summation::floats: return lead + (fma(sinRMinusR, slope, error1 + error2) + fma(cosRMinus1, sinHi, low));
    case Summation::doubles: return lead + (fma(cosRMinus1, sinHi, fma(sinRMinusR, cosT, error1 + error2)) + low);
    default: return lead + (fma(cosRMinus1, sinHi, error2 + fma(sinRMinusR, cosT, low)) + error1);
  }
}

}  // namespace q3::vmath
