// Single values that show a product, a sign of zero or a decomposition: infinities that become NaN or stay, and zeros
// of one sign. Each case is worked out by hand from the operations of its pass.
#include <cstring>

#include "engine.hpp"

namespace q3::test {
namespace {

template <class T>
constexpr T inf = std::numeric_limits<T>::infinity();

/// A part of an output: NaN of either sign, or these bits.
template <class T>
testing::AssertionResult isPart(T actual, T expected) {
  if (std::isnan(expected) ? std::isnan(actual) : std::memcmp(&actual, &expected, sizeof actual) == 0) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "is " << exact(actual) << ", expected " << exact(expected);
}

/// Inputs `fill` but for the parts `set` (index into the reals, value), and the expected parts of some outputs.
template <class T>
struct ComplexCase {
  Kind kind;
  Direction direction;
  int len;
  T fill;
  std::vector<std::pair<size_t, T>> set;
  std::vector<std::pair<size_t, Complex<T>>> expected;
};

template <class T>
void expectComplex(const ComplexCase<T>& c) {
  SCOPED_TRACE(testing::Message() << "length " << c.len << (c.kind == Kind::Split ? ", split" : "")
                                  << (c.direction == Forward ? ", forward" : ", inverse"));
  std::vector<Complex<T>> x(c.len, {c.fill, c.fill});
  for (auto [at, value] : c.set) asReals(x.data())[at] = value;
  const Dft<T> dft(c.kind, c.len);
  const bool split = c.kind == Kind::Split, forward = c.direction == Forward;
  const auto y = split ? (forward ? dft.template split<Forward>(x) : dft.template split<Inverse>(x))
                       : (forward ? dft.template interleaved<Forward>(x) : dft.template interleaved<Inverse>(x));
  for (auto [k, value] : c.expected) {
    EXPECT_TRUE(isPart(y[k].re, value.re)) << "real part of output " << k;
    EXPECT_TRUE(isPart(y[k].im, value.im)) << "imaginary part of output " << k;
  }
}

TEST(DftStatedValues, FirstPassOfRadix8MultipliesByOneAndMinusI) {
  // N = 24: x[3] = inf lies in column 0 at row 1, which the radix-8 butterfly multiplies by w^0 = (1, +0) before it
  // reaches X[0]: (inf, 0) (1, +0) = (inf, inf * 0) = (inf, NaN).
  constexpr float nan = NAN;
  for (Direction direction : {Forward, Inverse}) {
    expectComplex<float>({Kind::Complex, direction, 24, 0, {{6, inf<float>}}, {{0, {inf<float>, nan}}}});
  }
}

TEST(DftStatedValues, SingleGenericPassesLeaveColumn0OfRowsNotAMultipleOf4Unmultiplied) {
  // N = 34 runs a radix-2 first pass and a radix-17 pass over rows of 2. Every input -0 makes row values -0 in column
  // 0, whose output 0 is their sum (-0, -0); a product by (1, -0) would make its imaginary part +0.
  constexpr float z = -0.0f;
  for (Kind kind : {Kind::Complex, Kind::Split}) {
    expectComplex<float>({kind, Forward, 34, z, {}, {{0, {z, z}}}});
    // x[1] = (inf, 0) reaches row 1 of both columns. Column 0 takes it as it is, so its outputs, the even ones, are
    // A_k -/+ i B_k with A_k = (inf cos, 0) and B_k = (inf -sin, 0): infinities with the signs of the root, no NaN.
    for (Direction direction : {Forward, Inverse}) {
      std::vector<std::pair<size_t, Complex<float>>> even = {{0, {inf<float>, 0}}};
      for (size_t k = 1; k < 17; ++k) {
        const double angle = 2 * std::numbers::pi * double(k) / 17;
        const float sine = (std::sin(angle) > 0) == (direction == Forward) ? -inf<float> : inf<float>;
        even.push_back({2 * k, {std::cos(angle) > 0 ? inf<float> : -inf<float>, sine}});
      }
      expectComplex<float>({kind, direction, 34, 0, {{2, inf<float>}}, even});
    }
  }
}

}  // namespace
}  // namespace q3::test
