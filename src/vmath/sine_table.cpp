#include "vmath/sine_table.hpp"

#include "core/scalar/fixed_point.hpp"

namespace q3::vmath {
namespace {

using wide::Fixed;
using wide::Rounding;

/// sin(k pi / 256) over a quarter turn, by the recurrence sin(t + h) = 2 cos h sin t - sin(t - h).
constexpr auto quarterWave = [] {
  const auto [sinH, cosH] = wide::sinCos(wide::pi / 256);
  std::array<Fixed, 129> sine = {0, sinH};
  for (size_t k = 2; k < sine.size(); ++k) sine[k] = 2 * cosH * sine[k - 1] - sine[k - 2];
  return sine;
}();

/// The power of two nearest to c: for a float on a logarithmic scale, where a tie goes up.
template <class T>
constexpr Fixed leadOf(Fixed c) {
  if (std::same_as<T, double> || c.isZero()) return roundToBits(c, 1);
  return ldexp(Fixed(1), exponent(roundToBits(2 * c * c, 100)) >> 1);
}

/// sinLo has 24 bits in every table.
template <class T, size_t rows>
constexpr SineTable<T, rows> tabulateSines(Rounding ofSinLo) {
  SineTable<T, rows> table;
  for (size_t j = 0; j <= rows / 4; ++j) {
    const Fixed sine = quarterWave[j * 512 / rows], cosine = quarterWave[128 - j * 512 / rows],
                lead = leadOf<T>(cosine);
    const T cosLo = wide::to<T>(cosine - lead), cosLead = wide::to<T>(lead);
    const T sinHi = wide::to<T>(sine), sinLo = wide::to<float>(sine - double(sinHi), ofSinLo);
    table[(rows - j) % rows] = {cosLo, cosLead, -sinHi, -sinLo};
    table[rows / 2 + j] = {-cosLo, -cosLead, -sinHi, -sinLo};
    table[rows / 2 - j] = {-cosLo, -cosLead, sinHi, sinLo};
    table[j] = {cosLo, cosLead, sinHi, sinLo};
  }
  return table;
}

}  // namespace

constexpr SineTable<float> floatSines = tabulateSines<float, 256>(Rounding::nearest);
constexpr SineTable<double> doubleSines = tabulateSines<double, 512>(Rounding::towardZero);
constexpr SineTable<double, 64> coarseSines = tabulateSines<double, 64>(Rounding::nearest);

}  // namespace q3::vmath
