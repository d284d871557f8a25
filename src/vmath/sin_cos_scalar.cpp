#include "vmath/sin_cos_scalar.hpp"

#include "core/scalar/double_bits.hpp"
#include "vmath/double_double.hpp"
#include "vmath/sine_table.hpp"

namespace q3::vmath {
namespace {

using scalar::fromPattern;
using scalar::patternOf;

/// The angle count * pi / 2 + rest, with |rest| <= pi / 4.
struct Quadrants {
  int64_t count;
  DoubleDouble rest;
};

/// A running sum that collects its rounding errors.
struct CompensatedSum {
  double sum, error = 0;

  void add(double term) {
    const auto [hi, lo] = fastTwoSum(sum, term);
    sum = hi, error += lo;
  }
  void absorbError() {
    const auto [hi, lo] = fastTwoSum(sum, error);
    sum = hi, error = lo;
  }
};

double withoutLowBits(double x, int count) { return fromPattern(patternOf(x) >> count << count); }

/// For a < 2^30. The first four parts of pi / 4 are short enough for exact products.
Quadrants reduceByParts(double a) {
  constexpr double quarterPi[] = {0x1.921fap-1, 0x1.54443p-21, -0x1.73dcap-44, -0x1.3b39ap-64, 0x1.45c06e0e68948p-87};
  const int64_t count = (int64_t(a * 0x1.45f306dc9c883p0) + 1) / 2;
  const auto product = [=](int part) { return double(-2 * count) * quarterPi[part]; };
  CompensatedSum rest{a + product(0)};
  rest.add(product(1));
  rest.add(product(2));
  rest.absorbError();
  rest.add(product(3));
  return {count, fastTwoSum(rest.sum, rest.error + product(4))};
}

constexpr int chunkBits = 25;

/// 2^200 * 4 / pi as a sum of 25-bit chunks, after one that is zero. The factor keeps the last ones normal.
constexpr auto fourOverPi = [] {
  std::array<double, 48> chunks;
  double weight = 0x1p201;
  for (int k = 0; k < int(chunks.size()); ++k, weight /= 1 << chunkBits)
    chunks[k] = double(inverseTwoPiBits(chunkBits * k - 62) % (1 << chunkBits)) * weight;
  return chunks;
}();

/// For a >= 2^30: a * 4 / pi modulo 8, from exact products of the two halves of a with the nine chunks that matter.
Quadrants reduceByChunks(double a) {
  const int excess = biasedExponent(a) - (1023 + 30);
  const double* c = &fourOverPi[excess / chunkBits];
  const double scaled = a * 0x1p-200, h = withoutLowBits(scaled, 27), l = scaled - h;

  CompensatedSum octants{l * c[0]};
  octants.add(h * c[1]);
  octants.sum -= withoutLowBits(octants.sum + octants.error, 37 - excess % chunkBits);  // A multiple of 2^11.
  octants.add(l * c[1]);
  octants.add(h * c[2]);
  const auto whole = int64_t(h * c[3] + (l * c[2] + (octants.error + octants.sum)));
  octants.sum -= double(whole);
  octants.absorbError();
  octants.sum -= double(whole % 2);
  for (double term :
       {l * c[2], h * c[3], l * c[3], h * c[4], l * c[4], h * c[5], fma(l, c[5], h * c[6]), fma(l, c[6], h * c[7])}) {
    octants.add(term);
  }

  // hi is short enough for an exact product with the first part of pi / 4.
  constexpr double quarterPi[] = {0x1.921fb4p-1, 0x1.4442d18469899p-25};
  const double last = fma(l, c[7], h * c[8]), total = last + octants.sum, big = total * 0x1.8p26;
  const double hi = (big + total) - big, lo = octants.error + (last + (octants.sum - hi));
  return {(whole + 1) / 2, fastTwoSum(quarterPi[0] * hi, fma(quarterPi[0], lo, (lo + hi) * quarterPi[1]))};
}

/// sin(step * pi / 32 + r + rLo)
double coarseTableSine(int64_t step, double r, double rLo) {
  constexpr std::array sine = {-1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880};
  constexpr std::array cosine = {-1.0 / 2, 1.0 / 24, -1.0 / 720, 1.0 / 40320};
  const auto [cosLo, cosLead, sinHi, sinLo] = coarseSines[size_t(step) % coarseSines.size()];
  const double square = r * r, cosT = cosLo + cosLead;
  const double sinRMinusR = r * (square * horner(square, sine)), cosRMinus1 = square * horner(square, cosine);
  CompensatedSum y{sinHi, fma(fma(-sinHi, r, cosT), rLo, sinLo)};
  y.add(cosLead * r);
  y.add(cosLo * r);
  return y.sum + (sinHi * cosRMinus1 + (cosT * sinRMinusR + y.error));
}

}  // namespace

std::array<double, 2> sinCosOfLarge(double x) {
  constexpr double stepSize[] = {0x1.921fb544p-4, 0x1.0b4611a6p-38, 0x1.3198a2e037073p-73};  // pi / 32
  constexpr int64_t quarter = coarseSines.size() / 4;
  const double a = x < 0 ? -x : x;
  const auto [quadrants, rest] = a < 0x1p30 ? reduceByParts(a) : reduceByChunks(a);

  const double n = (rest.hi * 0x1.45f306dc9c883p3 + roundingShifter<double>)-roundingShifter<double>;
  const auto [r, error] = fastTwoSum(rest.hi - n * stepSize[0], -n * stepSize[1]);
  const double rLo = rest.lo + (error - n * stepSize[2]);
  const int64_t step = quadrants * quarter + int64_t(n);
  const double sine = coarseTableSine(step, r, rLo);
  return {x < 0 ? -sine : sine, coarseTableSine(step + quarter, r, rLo)};
}

}  // namespace q3::vmath
