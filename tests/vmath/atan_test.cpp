/*
 * Checks atan and atan2 at the accuracies low, high and enhanced. Tables of worked values fix the
 * results for zeros, tiny and huge arguments, infinities and NaN, including the signs of zeros.
 * Random pairs near both ends of the range are then measured in ulps against the long double
 * function.
 */
#include <numbers>

#include "vmath/worked_values.hpp"

namespace q3::test {
namespace {

using enum Accuracy;

template <class T>
class Atan : public testing::Test {};
using Types = testing::Types<float, double>;
TYPED_TEST_SUITE(Atan, Types);

template <class T>
constexpr T pi = std::numbers::pi_v<T>;

template <class T>
constexpr T tiny = 3 * std::numeric_limits<T>::denorm_min();

TYPED_TEST(Atan, SpecialValues) {
  using T = TypeParam;
  for (auto atan : {vmath::atan<T, low>, vmath::atan<T, high>, vmath::atan<T, enhanced>}) {
    for (T sign : {1, -1}) {
      expectWorked<T>(atan, {{sign * 0, sign * 0},
                             {sign * tiny<T>, sign * tiny<T>},
                             {sign * maxOf<T>, sign * pi<T> / 2},
                             {sign * inf<T>, sign * pi<T> / 2}});
    }
    T x = quietNan<T>;
    // Source and destination are the same element. Only being a NaN is asked here; the signalling
    // case below compares with a given quieted value.
    EXPECT_EQ(atan(&x, &x, 1), StatusOk);
    EXPECT_TRUE(std::isnan(x));
  }
  expectWorked<T>(vmath::atan<T, high>, {{signallingNan<T>, quietedNan<T>}});
}

TEST(Atan, IsCorrectlyRoundedAtTheQuarters) {
  // The 32 quarters from 0 to 7.75 are exact in binary, so the argument adds no error, and even
  // the low accuracy must give the rounded long double result.
  for (double x = 0; x < 7.875; x += 0.25) expectWorked<double>(vmath::atan<double, low>, {{x, double(atanl(x))}});
}

TYPED_TEST(Atan, OfTwoSpecialValues) {
  using T = TypeParam;
  // Worked out in long double and rounded once at the end; the product and quotient in T could
  // each round.
  constexpr T right = pi<T> / 2, threeQuarters = T(3 * pi<long double> / 4);
  const T rows[][3] = {{0, 0, 0},
                       {0, -T{0}, pi<T>},
                       {0, 2, 0},
                       {0, -tiny<T>, pi<T>},
                       {0, -inf<T>, pi<T>},
                       {2, 0, right},
                       {tiny<T>, -T{0}, right},
                       {inf<T>, 0, right},
                       {inf<T>, -2, right},
                       {inf<T>, inf<T>, right / 2},
                       {inf<T>, -inf<T>, threeQuarters},
                       {maxOf<T>, inf<T>, 0},
                       {maxOf<T>, -inf<T>, pi<T>},
                       {tiny<T>, 1, tiny<T>},
                       {tiny<T>, -1, pi<T>},
                       {1, -tiny<T>, right},
                       {tiny<T>, tiny<T>, right / 2},
                       {maxOf<T>, -maxOf<T>, threeQuarters}};
  for (auto atan2 : {vmath::atan2<T, low>, vmath::atan2<T, high>, vmath::atan2<T, enhanced>}) {
    // Turns atan2 into a function of y. The address of one captured x stands for the whole second
    // array, which holds for a len of 1.
    const auto at = [=](T x) { return [=](const T* y, T* dst, int len) { return atan2(y, &x, dst, len); }; };
    // Negating y must negate the angle, even at zero: y = -0 with x = -0 gives -pi.
    for (const auto [y, x, angle] : rows) expectWorked<T>(at(x), {{y, angle}, {-y, -angle}});
    // The NaN of y comes before that of x.
    expectWorked<T>(at(signallingNan<T>), {{0, quietedNan<T>}, {5, quietedNan<T>}, {-quietNan<T>, -quietNan<T>}});
    expectWorked<T>(at(0), {{signallingNan<T>, quietedNan<T>}});
  }
}

// Random arguments are seldom both extreme and of like magnitude, which is where the scalar code does its work.
TYPED_TEST(Atan, OfTwoExtremeValuesIsWithinHalfAnUlp) {
  using T = TypeParam;
  constexpr int len = 20'000;
  const std::vector<T> a = noise<T>(len, 1), b = noise<T>(len, 2);
  for (T extreme : {std::numeric_limits<T>::min() * 2, maxOf<T>}) {
    for (int i = 0; i < len; ++i) {
      // The magnitude stays a moderate fraction of the extreme and the sign comes from a: -0.4
      // gives -0.4 times the extreme.
      T y = std::copysign(extreme * (T(0.5) + a[i] / 4), a[i]);
      // Shifts x by up to 79 powers of two toward the middle of the range, up from the small
      // extreme and down from the large one. Alternate blocks of 80 swap the arguments: i = 85
      // shifts by 5 and swaps, so either argument may be the smaller.
      T x = std::ldexp(b[i] * extreme, extreme < 1 ? i % 80 : -i % 80), angle;
      if (i / 80 % 2) std::swap(x, y);
      vmath::atan2<T, enhanced>(&y, &x, &angle, 1);
      ASSERT_LT(ulpError(angle, atan2l(y, x)), 0.52) << std::hexfloat << y << ", " << x;
    }
  }
}

}  // namespace
}  // namespace q3::test
