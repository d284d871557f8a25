#include <immintrin.h>

#include <array>
#include <cfloat>
#include <optional>

#include "core/fp_control.hpp"
#include "elementwise_form.hpp"

namespace q3::test {
namespace {

/// Elements of every finite magnitude, with parts of like and of very unlike size, among zeros and ordinary ones.
template <class T>
std::vector<T> overTheWholeRange() {
  using Limits = std::numeric_limits<Real<T>>;
  constexpr int lowest = Limits::min_exponent - Limits::digits, span = Limits::max_exponent - lowest;
  std::vector<T> values = noise<T>(3001);
  for (int i = 0; i < int(values.size()); ++i) {
    if (i % 7 == 0) values[i] = {i % 2 ? 0.0f : -0.0f, i % 3 ? 0.0f : -0.0f};
    if (i % 7 < 2) continue;
    const int exponent = lowest + 1 + i * 13 % span;
    values[i] = {std::ldexp(values[i].re, exponent), std::ldexp(values[i].im, exponent - (i % 7 == 2 ? i % 400 : 0))};
  }
  return values;
}

constexpr int roundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

template <class R>
std::vector<R> positiveLevels() {
  using Limits = std::numeric_limits<R>;
  return {Limits::denorm_min(),         Limits::min(),    R(1e-21), R(1e-10), R(0.7), R(1e18),
          std::sqrt(Limits::max()) * 8, Limits::max() / 2};
}

/// The squared magnitude, exact for integers and as good as exact for floating parts.
template <class T>
auto trueSquare(T z) {
  using Square = std::conditional_t<std::integral<Real<T>>, int64_t, long double>;
  return Square(z.re) * z.re + Square(z.im) * z.im;
}

/// Whether the rounding at hand clamps a positive overflow to the largest value, as rounding down and toward zero do.
bool clampsAtTop() { return std::fegetround() == FE_DOWNWARD || std::fegetround() == FE_TOWARDZERO; }

/// Zero, subnormal, infinite, or the largest value where the rounding clamps an overflow to it.
template <class R>
bool outOfRange(R v) {
  return !std::isnormal(v) || (v == std::numeric_limits<R>::max() && clampsAtTop());
}

/// level^2, infinite where the rounding clamped it. The level is read anew, so that no compiler takes its square from
/// a loop over the rounding modes, formed in another mode.
template <class R>
R squareOf(R level) {
  const R square = rounded(level) * level;
  return square == std::numeric_limits<R>::max() && clampsAtTop() ? INFINITY : square;
}

/// The squared magnitude m of z leaves the range; at the largest value only where the true square reaches 2^emax,
/// below which it is the rounding of the true one.
template <class T>
bool squareOutOfRange(T z, Real<T> m) {
  const long double least = std::ldexp(1.0L, std::numeric_limits<Real<T>>::max_exponent);
  return outOfRange(m) && !(m == std::numeric_limits<Real<T>>::max() && trueSquare(z) < least);
}

template <class T>
bool isZero(T z) {
  return z.re == 0 && z.im == 0;
}

template <class T>
bool hasNanPart(T z) {
  if constexpr (std::integral<Real<T>>) return false;
  else return std::isnan(z.re) || std::isnan(z.im);
}

/// Each part is within 4 units in the last place, or both overflow alike.
template <class T>
testing::AssertionResult isClose(T actual, ExactComplex expected) {
  const auto near = [](Real<T> part, long double exact) {
    return part == Real<T>(exact) || ulpError(part, exact) <= 4;
  };
  if (near(actual.re, expected.real()) && near(actual.im, expected.imag())) return testing::AssertionSuccess();
  return testing::AssertionFailure() << exact(actual) << ", expected " << expected;
}

float squareRootEstimate(float y) { return _mm256_cvtss_f32(_mm256_rsqrt_ps(_mm256_set1_ps(y))); }

/// Groups of four from the first element, then of two and one: in a group with an element beyond the level, each is
/// multiplied by f = (0.5 level) r (3 - m r r), r the estimate of 1 / sqrt(m), where m is its squared magnitude if it
/// lies beyond and the squared level otherwise; a zero element below the level first gets the level added to its
/// real part. Elements whose m or f leaves the range, or all beyond a level whose square leaves it, are computed in a
/// wider type, and left out here as `nullopt`. It holds in every rounding mode.
std::vector<std::optional<ZepsComplex32f>> groupScaled(const std::vector<ZepsComplex32f>& z, float level,
                                                       ZepsComparison side) {
  std::vector<std::optional<ZepsComplex32f>> results(z.begin(), z.end());
  const float square = squareOf(level);
  const bool ordinaryLevel = !outOfRange(square);
  const auto beyond = [side](auto m, auto limit) { return side == CompareLess ? m < limit : m > limit; };
  const auto group = [&](size_t from, size_t count) {
    std::vector<bool> selected(count);
    for (size_t i = 0; i < count; ++i) {
      const ZepsComplex32f x = z[from + i];
      const float m = x.re * x.re + x.im * x.im;
      const bool zero = x.re == 0 && x.im == 0, unusual = !zero && squareOutOfRange(x, m);
      const double wide = double(x.re) * x.re + double(x.im) * x.im;
      selected[i] =
          (zero && side == CompareLess) || (unusual ? beyond(wide, double(level) * level) : beyond(m, square));
    }
    if (std::find(selected.begin(), selected.end(), true) == selected.end()) return;
    for (size_t i = 0; i < count; ++i) {
      const ZepsComplex32f x = z[from + i];
      const float m = x.re * x.re + x.im * x.im;
      const bool zero = x.re == 0 && x.im == 0, byM = selected[i] && !zero;
      const ZepsComplex32f raised = zero && side == CompareLess ? ZepsComplex32f{x.re + level, x.im} : x;
      if (!ordinaryLevel) {
        results[from + i] = byM ? std::nullopt : std::optional(raised);
        continue;
      }
      const float squares = byM ? m : square, r = squareRootEstimate(squares);
      const float factor = 0.5f * level * r * (3 - squares * r * r);
      results[from + i] = ZepsComplex32f{raised.re * factor, raised.im * factor};
      if (byM && (squareOutOfRange(x, m) || outOfRange(factor))) results[from + i] = std::nullopt;
    }
  };
  size_t i = 0;
  for (; i + 4 <= z.size(); i += 4) group(i, 4);
  for (size_t count = 2; count; count /= 2)
    if (z.size() - i >= count) group(i, count), i += count;
  return results;
}

template <class T>
void expectScaling(const Form<T>& f, Real<T> level, ZepsComparison side) {
  std::vector<T> values = overTheWholeRange<T>();
  values.insert(values.begin() + 1, {{NAN, 0}, {INFINITY, NAN}});
  const std::vector<T> results = resultsOf(f, values);
  std::vector<std::optional<T>> expected(values.size());
  if constexpr (std::same_as<T, ZepsComplex32f>) expected = groupScaled(values, level, side);
  for (size_t i = 0; i < values.size(); ++i) {
    const ExactComplex z = exact(values[i]);
    const long double magnitude = std::sqrt(z.real() * z.real() + z.imag() * z.imag());
    const bool selected = side == CompareLess ? magnitude < level : magnitude > level;
    if constexpr (std::same_as<T, ZepsComplex32f>) {
      if (expected[i]) {
        ASSERT_TRUE(sameBits<T>({results[i]}, {*expected[i]})) << z << " at level " << level;
        continue;
      }
    }
    if (!selected) ASSERT_TRUE(sameBits<T>({results[i]}, {values[i]})) << "level " << level;
    else if (magnitude == 0) ASSERT_TRUE(sameBits<T>({results[i]}, {{level, values[i].im}}));
    else ASSERT_TRUE(isClose(results[i], z * (level / magnitude))) << z << " at level " << level;
  }
}

/// Each part is the exact scaled value, rounded away from zero when raising and toward it when lowering.
ZepsComplex16s exactlyScaled(ZepsComplex16s z, int64_t level, ZepsComparison side) {
  const int64_t m = int64_t{z.re} * z.re + int64_t{z.im} * z.im;
  if (side == CompareLess ? m >= level * level : m <= level * level) return z;
  if (m == 0) return {int16_t(level), 0};
  const auto scale = [=](int64_t part) {
    const int64_t target = part * part * level * level;
    auto root = int64_t(std::sqrt(static_cast<long double>(target / m)));
    if (side == CompareLess && root * root * m < target) ++root;
    return int16_t(part < 0 ? -root : root);
  };
  return {scale(z.re), scale(z.im)};
}

template <class T>
void expectLimits(auto relational, auto lt, auto gt) {
  if constexpr (std::integral<Real<T>>) {
    for (int16_t level : {1, 5, 100, 5000, 32767})
      for (auto [side, f] : {std::pair{CompareLess, lt}, {CompareGreater, gt}})
        expectRule({form(f, level), form(relational, level, side)},
                   [level, side = side](T z) { return exactlyScaled(z, level, side); });
  } else {
    for (auto level : positiveLevels<Real<T>>())
      for (auto [side, f] : {std::pair{CompareLess, lt}, {CompareGreater, gt}})
        for (const Form<T>& each : {form(f, level), form(relational, level, side)}) expectScaling(each, level, side);
  }
  expectRule({form(lt, Real<T>(-0.0))}, [](T z) { return z; });
  expectRule({form(gt, 0)}, [](T z) { return hasNanPart(z) ? z : T{}; });
  expectError(form(relational, -1, 1), StatusBadArgument);
  expectError(form(relational, -1, CompareGreater), StatusNegativeLevel);
}

TEST(ComplexThreshold, ScalesToTheLevelOverTheWholeRange) {
  expectLimits<ZepsComplex16s>(zepsThreshold_16sc, zepsThreshold_LT_16sc, zepsThreshold_GT_16sc);
  expectLimits<ZepsComplex16s>(zepsThreshold_16sc_I, zepsThreshold_LT_16sc_I, zepsThreshold_GT_16sc_I);
  expectLimits<ZepsComplex32f>(zepsThreshold_32fc, zepsThreshold_LT_32fc, zepsThreshold_GT_32fc);
  expectLimits<ZepsComplex32f>(zepsThreshold_32fc_I, zepsThreshold_LT_32fc_I, zepsThreshold_GT_32fc_I);
  expectLimits<ZepsComplex64f>(zepsThreshold_64fc, zepsThreshold_LT_64fc, zepsThreshold_GT_64fc);
  expectLimits<ZepsComplex64f>(zepsThreshold_64fc_I, zepsThreshold_LT_64fc_I, zepsThreshold_GT_64fc_I);
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_GT_16sc, 100), {{-32768, -32768}}), {{-70, -70}}));
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_GT_64fc, 5), {{6, 8}}), {{3, 4}}));
}

TEST(ComplexThreshold, SinglePrecisionScalesWholeGroupsByTheEstimate) {
  // (3, 4) lies beyond 2 in both directions' groups; (1, 0) and (0, 0) share the first group with it.
  const std::vector<ZepsComplex32f> few = {{3, 4}, {1, 0}, {0, 0}, {0.5f, 0.5f}, {9, 9}};
  for (auto side : {CompareLess, CompareGreater})
    for (float level : {2.0f, 0.3f, 1e-20f, 4e19f})
      for (int len : lengthsAroundVectorWidth) {
        auto values = extremesAndNoise<ZepsComplex32f>(len, len);
        for (int i = 0; i < len; i += 3) values[i] = few[i % few.size()];
        const auto expected = groupScaled(values, level, side);
        for (const auto& f : {form(zepsThreshold_32fc, level, side), form(zepsThreshold_32fc_I, level, side)}) {
          const auto results = resultsOf(f, values, StatusOk, placements[len % std::size(placements)]);
          for (int i = 0; i < len; ++i) {
            if (expected[i]) {
              ASSERT_TRUE(sameBits(std::vector{results[i]}, std::vector{*expected[i]})) << i << " of " << len;
            }
          }
        }
      }
  // The factor of an element that is not beyond the level differs from 1 by a unit in the last place at most.
  const std::vector<ZepsComplex32f> group = {{3, 4}, {1, 0}, {0, 1}, {1, 1}, {1, 0}};
  const auto results = resultsOf(form(zepsThreshold_GT_32fc, 2), group);
  EXPECT_TRUE(sameBits(std::vector{results[4]}, std::vector{group[4]}));
  for (int i = 1; i < 4; ++i) {
    EXPECT_LE(std::abs(results[i].re - group[i].re), 0x1p-22f);
    EXPECT_LE(std::abs(results[i].im - group[i].im), 0x1p-22f);
  }
}

template <class T>
void expectReplacement(auto ltVal, auto gtVal) {
  const T value{55, -77};
  const auto expectReplaced = [&](auto level, const std::vector<T>& values) {
    const auto square = decltype(trueSquare(T{}))(level) * level;
    const auto ltRule = [=](T z) { return trueSquare(z) < square ? value : z; };
    const auto gtRule = [=](T z) { return trueSquare(z) <= square ? z : value; };
    if (values.empty()) {
      expectRule({form(ltVal, level, value)}, ltRule);
      expectRule({form(gtVal, level, value)}, gtRule);
    } else {
      EXPECT_TRUE(sameBits(resultsOf(form(ltVal, level, value), values), mapped(ltRule, values))) << level;
      EXPECT_TRUE(sameBits(resultsOf(form(gtVal, level, value), values), mapped(gtRule, values))) << level;
    }
  };
  for (int level : {0, 1, 3, 32767}) expectReplaced(Real<T>(level), {});
  if constexpr (std::floating_point<Real<T>>)
    for (Real<T> level : positiveLevels<Real<T>>()) expectReplaced(level, overTheWholeRange<T>());
  if constexpr (std::same_as<T, ZepsComplex32f>) {  // Its square is 0 in single precision.
    EXPECT_TRUE(sameBits(resultsOf(form(ltVal, 1e-24f, value), {{1e-25f, 0}}), {value}));
  }
  EXPECT_TRUE(sameBits(resultsOf(form(gtVal, 32767, value), {{-32768, -32768}}), {value}));
  expectError(form(ltVal, -1, value), StatusNegativeLevel);
}

TEST(ComplexThreshold, ReplacesByTheTrueMagnitude) {
  expectReplacement<ZepsComplex16s>(zepsThreshold_LTVal_16sc, zepsThreshold_GTVal_16sc);
  expectReplacement<ZepsComplex16s>(zepsThreshold_LTVal_16sc_I, zepsThreshold_GTVal_16sc_I);
  expectReplacement<ZepsComplex32f>(zepsThreshold_LTVal_32fc, zepsThreshold_GTVal_32fc);
  expectReplacement<ZepsComplex32f>(zepsThreshold_LTVal_32fc_I, zepsThreshold_GTVal_32fc_I);
  expectReplacement<ZepsComplex64f>(zepsThreshold_LTVal_64fc, zepsThreshold_GTVal_64fc);
  expectReplacement<ZepsComplex64f>(zepsThreshold_LTVal_64fc_I, zepsThreshold_GTVal_64fc_I);
}

/// 64fc: z sqrt(L2 / m) in double precision for the elements beyond the level; under CompareLess a zero element
/// becomes (level, im). Elements whose m or whose ratio leaves the range, and all beyond a level whose square does,
/// are computed in a wider type, and left out as `nullopt`.
std::optional<ZepsComplex64f> doubleScaled(ZepsComplex64f z, double level, ZepsComparison side) {
  const double m = z.re * z.re + z.im * z.im, square = squareOf(level);
  if (isZero(z)) return side == CompareLess ? ZepsComplex64f{level, z.im} : z;
  if (squareOutOfRange(z, m)) return {};
  if (!(side == CompareLess ? m < square : m > square)) return z;
  const double ratio = square / m;
  if (outOfRange(square) || outOfRange(ratio)) return {};
  return ZepsComplex64f{z.re * std::sqrt(ratio), z.im * std::sqrt(ratio)};
}

/// In every rounding mode, each level with the elements that `valuesAt` gives for it. Elements whose squared
/// magnitude and scale stay in range take the stated steps: the models' bits, which for single precision follow the
/// estimate of the processor at hand, and the value forms' comparison of m with L2. The others are judged by the true
/// magnitude and scaled within 4 units of the true value. A square that reaches the largest value by rounding up or
/// to nearest, or by rounding down from a true square below 2^emax, is in range.
template <class T>
void expectJudgedTrulyOutOfRange(auto relational, auto ltVal, auto gtVal, const std::vector<Real<T>>& levels,
                                 auto valuesAt) {
  using R = Real<T>;
  const T value{55, -77};
  for (R level : levels) {
    const std::vector<T> values = valuesAt(level);
    for (int mode : roundingModes) {
      const RoundingMode rounding(mode);
      for (auto side : {CompareLess, CompareGreater}) {
        const std::vector<T> results = resultsOf(form(relational, level, side), values);
        std::vector<std::optional<T>> modelled;
        if constexpr (std::same_as<T, ZepsComplex32f>) modelled = groupScaled(values, level, side);
        else modelled = mapped([&](T z) { return doubleScaled(z, level, side); }, values);
        for (size_t i = 0; i < values.size(); ++i) {
          const ExactComplex z = exact(values[i]);
          const bool beyond = side == CompareLess ? std::abs(z) < level : std::abs(z) > level;
          if (modelled[i])
            EXPECT_TRUE(sameBits<T>({results[i]}, {*modelled[i]}))
                << z << " at level " << level << ", mode " << mode << ", side " << side;
          else
            EXPECT_TRUE(isClose(results[i], beyond ? z * (exact(level) / std::abs(z)) : z))
                << z << " at level " << level << ", mode " << mode << ", side " << side;
        }
      }
      const auto replaced = [level](T z, ZepsComparison side) {
        const R m = z.re * z.re + z.im * z.im;
        const bool wide = squareOutOfRange(z, m);
        const long double square = (long double)level * level;
        if (side == CompareLess) return wide ? trueSquare(z) < square : m < squareOf(level);
        return wide ? trueSquare(z) > square : !(m <= squareOf(level));
      };
      EXPECT_TRUE(sameBits(resultsOf(form(ltVal, level, value), values),
                           mapped([&](T z) { return replaced(z, CompareLess) ? value : z; }, values)))
          << "level " << level << ", mode " << mode;
      EXPECT_TRUE(sameBits(resultsOf(form(gtVal, level, value), values),
                           mapped([&](T z) { return replaced(z, CompareGreater) ? value : z; }, values)))
          << "level " << level << ", mode " << mode;
    }
  }
}

/// check<T>(relational, ltVal, gtVal) for each floating complex type and form.
void forEachFloatingComplexForm(auto check) {
  check.template operator()<ZepsComplex32f>(zepsThreshold_32fc, zepsThreshold_LTVal_32fc, zepsThreshold_GTVal_32fc);
  check.template operator()<ZepsComplex32f>(zepsThreshold_32fc_I, zepsThreshold_LTVal_32fc_I,
                                            zepsThreshold_GTVal_32fc_I);
  check.template operator()<ZepsComplex64f>(zepsThreshold_64fc, zepsThreshold_LTVal_64fc, zepsThreshold_GTVal_64fc);
  check.template operator()<ZepsComplex64f>(zepsThreshold_64fc_I, zepsThreshold_LTVal_64fc_I,
                                            zepsThreshold_GTVal_64fc_I);
}

/// Levels on either side of the square root of the largest value, and elements far from each level on either side of
/// it, beside ordinary ones. Rounding down or toward zero makes a square that overflows the largest value.
TEST(ComplexThreshold, JudgesOverflowingSquaresByTheTrueMagnitudeInEveryRounding) {
  forEachFloatingComplexForm([]<class T>(auto relational, auto ltVal, auto gtVal) {
    using R = Real<T>;
    const long double top = std::numeric_limits<R>::max(), root = std::sqrt(top);
    std::vector<R> levels;
    for (long double nominal : {1.0L, 1e10L, 0.9L * root, 1.1L * root, 1e6L * root, top / 2})
      levels.push_back(R(nominal));
    expectJudgedTrulyOutOfRange<T>(relational, ltVal, gtVal, levels, [=](R level) {
      std::vector<long double> magnitudes;
      for (long double factor : {1e-10L, 0.5L, 0.97L, 1.03L, 2.0L, 1e10L}) magnitudes.push_back(level * factor);
      for (long double factor : {1e-5L, 0.95L, 1.05L, 1e5L, 1e15L}) magnitudes.push_back(root * factor);
      std::vector<T> values;
      for (long double m : magnitudes)
        if (m < top) values.insert(values.end(), {{R(m), 0}, {0, R(-m)}, {R(-0.6L * m), R(0.8L * m)}});
      return values;
    });
  });
}

/// The largest value below the square root of the largest finite one, whose square rounds up to that value, and
/// elements whose squared magnitude reaches it: by rounding up or to nearest, or by rounding down from a true square
/// below 2^emax, or by a clamp of one beyond it.
template <class T>
struct NearTheTop {
  using R = Real<T>;
  static constexpr R root = std::same_as<R, float> ? R(0x1.fffffep63) : R(0x1.fffffffffffffp511);
  // The square of the second part makes up the unit of the largest value that rounding down took from the first's.
  static constexpr R filler = std::same_as<R, float> ? R(0x1p52) : R(0x1.6a09e667f3bcdp485);
  static constexpr R diagonal = std::same_as<R, float> ? R(0x1.6a09e6p63) : R(0x1.6a09e667f3bccp511);
  // The least power of two above the root, whose square overflows.
  static constexpr R beyond = std::same_as<R, float> ? R(0x1p64) : R(0x1p512);
  static inline const std::vector<R> levels = {root, beyond, 1, 0.125};
  static inline const std::vector<T> values = {{0.5, 0.25},
                                               {3, -7},
                                               {root, 0},
                                               {0, -root},
                                               {1, 1},
                                               {0, 0},
                                               {root, filler},
                                               {-filler, root},
                                               {-0.5, 0},
                                               {2, 0},
                                               {diagonal, diagonal},
                                               {-diagonal, diagonal}};
};

/// Rounding up or to nearest, a square that reaches the largest value is its rounding, and the stated steps hold;
/// rounding down or toward zero, it was clamped where the true square reaches 2^emax, and only there is the element
/// judged and scaled in a wider type.
TEST(ComplexThreshold, TakesTheLargestSquareAsClampedOnlyWhereARoundingDownPutItThere) {
  forEachFloatingComplexForm([]<class T>(auto relational, auto ltVal, auto gtVal) {
    expectJudgedTrulyOutOfRange<T>(relational, ltVal, gtVal, NearTheTop<T>::levels,
                                   [](Real<T>) { return NearTheTop<T>::values; });
  });
  // Rounding up, the two examples at the largest level below the root; single precision follows the estimate.
  const RoundingMode upward(FE_UPWARD);
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LT_64fc, 0x1.fffffffffffffp511), {{3, -7}}),
                       {{0x1.935f94a2a4a4cp+510, -0x1.d69a2d686ac02p+511}}));
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LT_32fc, 0x1.fffffep63f), {{0.5f, 0.25f}}),
                       {*groupScaled({{0.5f, 0.25f}}, 0x1.fffffep63f, CompareLess)[0]}));
}

/// Whether re^2 + im^2 lies below (-1), at (0) or above (1) level^2, with each square written out as an integer in
/// units of 2^-2300, in limbs of 64 bits from the lowest.
int exactOrder(double re, double im, double level) {
  using Wide = std::array<uint64_t, 70>;
  const auto square = [](double x) {
    int exponent;
    const auto significand = uint64_t(std::ldexp(std::frexp(std::abs(x), &exponent), 53));
    const unsigned __int128 product = (unsigned __int128)significand * significand;
    const int shift = 2 * (exponent - 53) + 2300, at = shift / 64, bit = shift % 64;
    const uint64_t low = uint64_t(product), high = uint64_t(product >> 64);
    Wide wide{};
    wide[at] = low << bit;
    wide[at + 1] = high << bit | (bit ? low >> (64 - bit) : 0);
    wide[at + 2] = bit ? high >> (64 - bit) : 0;
    return wide;
  };
  Wide sum = square(re);
  const Wide other = square(im), limit = square(level);
  uint64_t carry = 0;
  for (size_t i = 0; i < sum.size(); ++i) {
    const unsigned __int128 limb = (unsigned __int128)sum[i] + other[i] + carry;
    sum[i] = uint64_t(limb), carry = uint64_t(limb >> 64);
  }
  for (size_t i = sum.size(); i-- > 0;)
    if (sum[i] != limit[i]) return sum[i] < limit[i] ? -1 : 1;
  return 0;
}

/// Squared magnitudes at 2^emax, the least square that overflows, or a hair to either side of it, or of a tiny level's
/// square: their sums once rounded in the caller's rounding and x87 precision, which took a square above the level
/// for one at it or below. Judged by the exact squares, every rounding and precision gives the same verdict, and the
/// element that GT lowers onto 0x1.fffffffffffffp511 rounds once from its true value, whose parts lie 0.03 and 0.95 of
/// a unit above the doubles below them.
TEST(ComplexThreshold, JudgesSquaresAtTheTopExactlyInEveryRoundingAndPrecision) {
  const std::vector<ZepsComplex64f> doubles = {{0x1p512 - 0x1p463, 0x1p488 - 0x1p435},
                                               {0x1p512 - 0x1p463, -0x1p488 + 0x1p438},
                                               {0x1p512, 0},
                                               {-0x1p512, 0x1p-1074},
                                               {0x1.fffffffffffffp511, 0x1.6a09e667f3bcdp485}};
  const std::vector<ZepsComplex32f> floats = {{0x1p64f, -0x1p-149f}, {0x1p64f, 0}, {-0x1p-64f, 0x1p-149f}};
  const auto expectReplaced = [](auto ltVal, auto gtVal, auto level, const auto& values) {
    using T = std::remove_cvref_t<decltype(values[0])>;
    const T value{55, -77};
    const auto replacedWhere = [&](int order) {
      return mapped([&](T z) { return exactOrder(z.re, z.im, level) == order ? value : z; }, values);
    };
    EXPECT_TRUE(sameBits(resultsOf(form(ltVal, level, value), values), replacedWhere(-1))) << "level " << level;
    EXPECT_TRUE(sameBits(resultsOf(form(gtVal, level, value), values), replacedWhere(1))) << "level " << level;
  };
  const ZepsComplex64f lowered{0x1.f141c4333fe97p511, -0x1.e7ed6e00fac3dp509};
  const std::pair<int, ZepsComplex64f> loweredIn[] = {{FE_TONEAREST, {0x1.f141c4333fe96p511, -0x1.e7ed6e00fac3cp509}},
                                                      {FE_UPWARD, {0x1.f141c4333fe97p511, -0x1.e7ed6e00fac3cp509}},
                                                      {FE_DOWNWARD, {0x1.f141c4333fe96p511, -0x1.e7ed6e00fac3dp509}},
                                                      {FE_TOWARDZERO, {0x1.f141c4333fe96p511, -0x1.e7ed6e00fac3cp509}}};
  for (uint16_t precision : {ScopedX87::extendedPrecision, uint16_t{0x0200}, uint16_t{0}})
    for (const auto& [mode, expected] : loweredIn) {
      const RoundingMode rounding(mode);
      const ScopedX87 x87(precision, ScopedX87::precision);
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", x87 precision " << (precision >> 8));
      expectReplaced(zepsThreshold_LTVal_64fc, zepsThreshold_GTVal_64fc, 0x1p512, doubles);
      expectReplaced(zepsThreshold_LTVal_64fc_I, zepsThreshold_GTVal_64fc_I, 0x1p512, doubles);
      expectReplaced(zepsThreshold_LTVal_32fc, zepsThreshold_GTVal_32fc, 0x1p64f, floats);
      expectReplaced(zepsThreshold_LTVal_32fc_I, zepsThreshold_GTVal_32fc_I, 0x1p-64f, floats);
      for (const auto& f : {form(zepsThreshold_GT_64fc, 0x1.fffffffffffffp511),
                            form(zepsThreshold_64fc_I, 0x1.fffffffffffffp511, CompareGreater)})
        EXPECT_TRUE(sameBits(resultsOf(f, {lowered}), {expected}));
    }
}

/// Whether `actual` is `expected`, or, where `mode` rounds that part toward zero at the top of the range, the other of
/// the largest value and the one below it: the wide steps round twice there, as they did before.
template <std::floating_point R>
bool roundedAtTheTop(R actual, R expected, int mode) {
  using Bits = UInt<sizeof(R)>;
  if (std::bit_cast<Bits>(actual) == std::bit_cast<Bits>(expected)) return true;
  const bool towardZero =
      mode == FE_TOWARDZERO || (mode == FE_UPWARD && expected < 0) || (mode == FE_DOWNWARD && expected > 0);
  const R below = std::nextafter(std::numeric_limits<R>::max(), R(0));
  return towardZero && std::isfinite(actual) && std::abs(actual) >= below && std::abs(expected) >= below &&
         std::signbit(actual) == std::signbit(expected);
}

/// An element whose result has a part at the top of the range, and that result in each of roundingModes: the true
/// parts rounded once, from exact rational arithmetic.
template <class T>
struct AtTheTop {
  Real<T> level;
  T z;
  std::array<T, 4> expected;
};

/// Each case through each of `formsAt(level)`, in every rounding and x87 precision.
template <class T>
void expectAtTheTop(const std::vector<AtTheTop<T>>& cases, auto formsAt) {
  for (const AtTheTop<T>& each : cases)
    for (size_t m = 0; m < std::size(roundingModes); ++m)
      for (uint16_t precision : {ScopedX87::extendedPrecision, uint16_t{0x0200}, uint16_t{0}}) {
        const RoundingMode rounding(roundingModes[m]);
        const ScopedX87 x87(precision, ScopedX87::precision);
        for (const Form<T>& f : formsAt(each.level)) {
          const T actual = resultsOf(f, {each.z})[0], expected = each.expected[m];
          EXPECT_TRUE(roundedAtTheTop(actual.re, expected.re, roundingModes[m]) &&
                      roundedAtTheTop(actual.im, expected.im, roundingModes[m]))
              << exact(each.z) << " at level " << each.level << ": " << exact(actual) << ", expected "
              << exact(expected) << " in mode " << roundingModes[m] << ", x87 precision " << (precision >> 8);
        }
      }
}

/// At the largest level, a part that dominates its element is raised to within a few units of the wide type below
/// the largest value, from where the wide steps' roundings may carry it past that value. The true part lies within
/// the level, so that it must not overflow; the first gave -infinity rounding down.
TEST(ComplexThreshold, RaisesAPartOntoTheLargestLevelWithoutOverflowInEveryRounding) {
  constexpr double top = DBL_MAX, belowTop = 0x1.ffffffffffffep1023;
  expectAtTheTop<ZepsComplex64f>(
      {{top,
        {-0x1.0b72e8aa251a4p628, -0x1.23783f2c93f44p-812},
        {{{-top, -0x1.16fe195e84074p-416},
          {-belowTop, -0x1.16fe195e84074p-416},
          {-top, -0x1.16fe195e84075p-416},
          {-belowTop, -0x1.16fe195e84074p-416}}}},
       {top,
        {0x1.b2b37b5139a8p740, 0x1.9a3169741451p345},
        {{{top, 0x1.e322452403e0fp628},
          {top, 0x1.e322452403e0fp628},
          {belowTop, 0x1.e322452403e0ep628},
          {belowTop, 0x1.e322452403e0ep628}}}},
       {top,
        {0x1.017dd343ff659p196, 0x1.2cd8971ac8d94p801},
        {{{0x1.b637608daa8fep418, top},
          {0x1.b637608daa8ffp418, top},
          {0x1.b637608daa8fep418, belowTop},
          {0x1.b637608daa8fep418, belowTop}}}}},
      [](double level) {
        return std::vector{form(zepsThreshold_LT_64fc, level), form(zepsThreshold_64fc_I, level, CompareLess)};
      });
  constexpr float topF = FLT_MAX, belowTopF = 0x1.fffffcp127f;
  expectAtTheTop<ZepsComplex32f>(
      {{topF,
        {0x1.79c572p86f, 0x1.a1cc4cp-89f},
        {{{topF, 0x1.1b1fdep-47f},
          {topF, 0x1.1b1fdep-47f},
          {belowTopF, 0x1.1b1fdcp-47f},
          {belowTopF, 0x1.1b1fdcp-47f}}}},
       {topF,
        {0x1.c0353ap-117f, 0x1.b43d8ap102f},
        {{{0x1.0705dep-91f, topF},
          {0x1.0705dep-91f, topF},
          {0x1.0705dcp-91f, belowTopF},
          {0x1.0705dcp-91f, belowTopF}}}}},
      [](float level) {
        return std::vector{form(zepsThreshold_LT_32fc, level), form(zepsThreshold_32fc_I, level, CompareLess)};
      });
}

/// Elements that neither a low level raises nor a high one lowers: magnitudes between the two, and NaN parts.
template <class T>
std::vector<T> betweenLevels(int len) {
  std::vector<T> values = noise<T>(len);
  for (int i = 0; i < len; ++i) {
    if constexpr (std::integral<Real<T>>) {
      values[i] = {int16_t(values[i].re / 2), int16_t(values[i].im / 2 | 1)};
    } else {
      if (i % 5 == 1) values[i].im = NAN;
      if (std::abs(values[i].re) + std::abs(values[i].im) < 1e-2) values[i].re = 0.5;
    }
  }
  return values;
}

/// In place, an array that needs nothing replaced is not stored to: it may lie in memory that cannot be written. 16sc
/// and 64fc hold to that only where their groups of stores lie on 16 bytes.
template <class T>
void expectOnlyReplacementsStored(auto relational, auto lt, auto gt, auto ltVal, auto gtVal) {
  using R = Real<T>;
  const R low = std::integral<R> ? 1 : R(1e-3), high = std::integral<R> ? 32767 : 2;
  for (int len : lengthsAroundVectorWidth)
    for (Placement placement : placements) {
      const bool groupsAligned = placement.offset % 16 == 0 || placement.offset == Placement::atPageEnd;
      if (!std::same_as<T, ZepsComplex32f> && !(groupsAligned && len * sizeof(T) % 16 == 0)) continue;
      const std::vector<T> values = betweenLevels<T>(len);
      for (const Form<T>& f :
           {form(relational, low, CompareLess), form(relational, high, CompareGreater), form(lt, low), form(gt, high)})
        expectSettledStoresNothing(f, values, placement);
      if constexpr (std::same_as<T, ZepsComplex64f>) {
        expectSettledStoresNothing(form(ltVal, 0.5, {1, 0}), extremesAndNoise<T>(len), placement);
        expectSettledStoresNothing(form(gtVal, 0.5, {0.1, 0}), extremesAndNoise<T>(len), placement);
      }
    }
}

TEST(ComplexThreshold, InPlaceStoresOnlyWhereItReplaces) {
  expectOnlyReplacementsStored<ZepsComplex16s>(zepsThreshold_16sc_I, zepsThreshold_LT_16sc_I, zepsThreshold_GT_16sc_I,
                                               zepsThreshold_LTVal_16sc_I, zepsThreshold_GTVal_16sc_I);
  expectOnlyReplacementsStored<ZepsComplex32f>(zepsThreshold_32fc_I, zepsThreshold_LT_32fc_I, zepsThreshold_GT_32fc_I,
                                               zepsThreshold_LTVal_32fc_I, zepsThreshold_GTVal_32fc_I);
  expectOnlyReplacementsStored<ZepsComplex64f>(zepsThreshold_64fc_I, zepsThreshold_LT_64fc_I, zepsThreshold_GT_64fc_I,
                                               zepsThreshold_LTVal_64fc_I, zepsThreshold_GTVal_64fc_I);
}

float estimate(float y) { return _mm256_cvtss_f32(_mm256_rcp_ps(_mm256_set1_ps(y))); }

/// The estimate with one Newton step, or a division where the estimate is 0 or infinite.
float newtonReciprocal(float y) {
  const float r = estimate(y);
  return std::isnormal(r) ? r * (2 - y * r) : 1 / y;
}

/// max(|x|, level) with the sign of x, where a NaN x gives the level and a NaN level NaN.
template <class T>
T floored(T x, T level) {
  return std::copysign(std::isnan(x) || std::isnan(level) ? level : std::max(std::abs(x), level), x);
}

/// Groups of eight from the first element divide where a lane is special, and take the estimate otherwise. At level 0
/// so do the last four, two and one; above it those take the estimate lane by lane.
std::vector<float> singleInverses(const std::vector<float>& x, float level) {
  std::vector<float> q(x.size());
  const auto group = [&](size_t from, size_t count, auto special, auto value) {
    const bool divide = std::any_of(&x[from], &x[from + count], special);
    for (size_t i = from; i < from + count; ++i) q[i] = divide ? 1 / value(x[i]) : newtonReciprocal(value(x[i]));
  };
  const size_t groups = x.size() / 8 * 8;
  if (level != 0) {
    const auto y = [level](float v) { return floored(v, level); };
    for (size_t i = 0; i < groups; i += 8)
      group(
          i, 8, [&](float v) { return !std::isfinite(y(v)); }, y);
    for (size_t i = groups; i < x.size(); ++i) q[i] = newtonReciprocal(y(x[i]));
    return q;
  }
  const auto special = [](float v) { return std::isnan(v * estimate(v)); };
  const auto same = [](float v) { return v; };
  size_t i = 0;
  for (; i < groups; i += 8) group(i, 8, special, same);
  for (size_t count = 4; count; count /= 2)
    if (x.size() - i >= count) group(i, count, special, same), i += count;
  return q;
}

/// Where a product p = a b in a shared division neither left the range, nor lost more than two bits to its subnormal
/// end, nor was clamped to an end: above 2^-1024 and at most the largest double, and the true product below 2^1024.
bool ordinaryProduct(double a, double b) {
  const double p = std::abs(a * b);
  return p > 0x1p-1024 && p <= DBL_MAX && std::abs((long double)a * b) < 0x1p1024L;
}

/// Groups of eight from the first element: with E to H the pairs (y0, y1) to (y6, y7), 1 / E = F GH / (EF GH) and so
/// on. Above level 0 a group of four that remains pairs (y0, y1) with (y2, y3). Everything else divides, and so does
/// a group whose products are not all ordinary; those of EF and GH count only where they could leave the range
/// without P showing it.
std::vector<double> doubleInverses(const std::vector<double>& x, double level) {
  const auto y = mapped([level](double v) { return level == 0 ? v : floored(v, level); }, x);
  auto q = mapped([](double v) { return 1 / v; }, y);
  const size_t groups = x.size() / 8 * 8;
  // Factors of at least 2^-511 rounded to nearest cannot leave the range unseen in P.
  const bool factorTests = !(level >= 0x1p-511 && std::fegetround() == FE_TONEAREST);
  for (size_t i = 0; i < groups; i += 8) {
    const double* v = &y[i];
    double ef[2], gh[2], p[2];
    for (int k = 0; k < 2; ++k) ef[k] = v[k] * v[k + 2], gh[k] = v[k + 4] * v[k + 6], p[k] = ef[k] * gh[k];
    const auto ordinary = [&](int k) {
      return ordinaryProduct(ef[k], gh[k]) &&
             (!factorTests || (ordinaryProduct(v[k], v[k + 2]) && ordinaryProduct(v[k + 4], v[k + 6])));
    };
    if (!ordinary(0) || !ordinary(1)) continue;
    for (int k = 0; k < 2; ++k) {
      const double shared = 1 / p[k], first = gh[k] * shared, second = ef[k] * shared;
      q[i + k] = v[k + 2] * first, q[i + k + 2] = v[k] * first;
      q[i + k + 4] = v[k + 6] * second, q[i + k + 6] = v[k + 4] * second;
    }
  }
  if (level != 0 && x.size() - groups >= 4) {
    const double* v = &y[groups];
    const double p[] = {v[0] * v[2], v[1] * v[3]};
    if (ordinaryProduct(v[0], v[2]) && ordinaryProduct(v[1], v[3]))
      for (int k = 0; k < 2; ++k) q[groups + k] = v[k + 2] * (1 / p[k]), q[groups + k + 2] = v[k] * (1 / p[k]);
  }
  return q;
}

template <class T>
void expectRealInverse(auto model, auto... function) {
  std::vector<T> levels = positiveLevels<T>();
  levels.insert(levels.end(), {0, -0.0, 0.5, 2});
  for (T level : levels) {
    size_t turn = 0;
    for (int len : lengthsAroundVectorWidth) {
      auto values = extremesAndNoise<T>(len, len);
      if (level == 0) std::replace(values.begin(), values.end(), T(0), T(1));
      const Placement placement = placements[turn++ % std::size(placements)];
      for (const Form<T>& f : {form(function, level)...})
        ASSERT_TRUE(sameBits(resultsOf(f, values, StatusOk, placement), model(values, level)))
            << "level " << level << ", in place: " << f.inPlace;
    }
  }
  for (const Form<T>& f : {form(function, -0.0)...}) {
    EXPECT_THAT(resultsOf(f, {2, -0.0}, StatusInvZeroWarning), testing::ElementsAre(0.5, -INFINITY));
    EXPECT_THAT(resultsOf(f, {2, INFINITY, -INFINITY}), testing::ElementsAre(0.5, 0, -0.0));
  }
  // A group of eight with an infinity divides.
  for (const Form<T>& f : {form(function, 2)...}) {
    const auto ofEdges = resultsOf(f, {0.5, -0.5, 0, -0.0, 4, INFINITY, -INFINITY, NAN, -T(NAN)});
    EXPECT_TRUE(sameBits(ofEdges, {0.5, -0.5, 0.5, -0.5, 0.25, 0, -0.0, 0.5, model(std::vector<T>{-T(NAN)}, 2)[0]}));
  }
  (expectError(form(function, -1), StatusNegativeLevel), ...);
}

TEST(InverseThreshold, TakesTheEstimateOrSharesADivision) {
  EXPECT_EQ(resultsOf(form(zepsThreshold_LTInv_32f, 0.5), {-1.86797738f})[0], newtonReciprocal(-1.86797738f));
  expectRealInverse<float>(singleInverses, zepsThreshold_LTInv_32f, zepsThreshold_LTInv_32f_I);
  expectRealInverse<double>(doubleInverses, zepsThreshold_LTInv_64f, zepsThreshold_LTInv_64f_I);
}

/// Elements of every finite magnitude and either sign, none zero.
std::vector<double> overTheWholeRealRange(size_t len, uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::vector<double> values(len);
  for (double& x : values) {
    const uint64_t bits = engine();
    x = std::ldexp(1 + double(bits % 1000000) * 1e-6, int(bits >> 32 & 0xFFFF) % 2098 - 1074) * (bits >> 63 ? -1 : 1);
  }
  return values;
}

/// Each result is within `units` in the last place of 1 / y, y the element raised to the level.
testing::AssertionResult nearReciprocals(const std::vector<double>& results, const std::vector<double>& x, double level,
                                         double units) {
  for (size_t i = 0; i < x.size(); ++i) {
    const long double y = floored<long double>(x[i], level), reciprocal = 1 / y;
    if (results[i] != double(reciprocal) && !(ulpError(results[i], reciprocal) <= units))
      return testing::AssertionFailure() << "1 / " << exact(y) << " gave " << exact(results[i]);
  }
  return testing::AssertionSuccess();
}

TEST(InverseThreshold, DoublePrecisionSharesADivisionOnlyWhereEveryQuotientStaysNearTheDividedOne) {
  for (int mode : roundingModes)
    for (double level : {0.0, 1e-301, 0.5, 1e300})
      for (int len : {8, 12, 15, 16, 333}) {
        const std::vector<double> values = overTheWholeRealRange(len, len);
        const RoundingMode rounding(mode);
        const std::vector<double> expected = doubleInverses(values, level);
        for (const auto& f : {form(zepsThreshold_LTInv_64f, level), form(zepsThreshold_LTInv_64f_I, level)}) {
          const std::vector<double> results = resultsOf(f, values, StatusOk, placements[len % 6]);
          ASSERT_TRUE(sameBits(results, expected)) << "level " << level << ", mode " << mode;
          ASSERT_TRUE(nearReciprocals(results, values, level, 8)) << "level " << level << ", mode " << mode;
        }
      }
}

TEST(InverseThreshold, DoublePrecisionDividesAGroupWhoseSharedProductLeavesTheRange) {
  struct Case {
    std::vector<double> group;
    double level;
  };
  const Case cases[] = {
      // x0 x2 underflows and the reciprocal of x4 x6 overflows: 1 / x0 and 1 / x2 would be infinite.
      {{1e-300, 1, 1e-10, 1, 1e145, 1, 1e145, 1}, 0},
      {{1e-300, 1, 1e-10, 1, 1e145, 1, 1e145, 1}, 1e-301},
      // The product overflows: at level 0 all eight would be 0.
      {{1e300, 2, 1, 3, 1e10, 5, 1, 7}, 0},
      {{1e300, 2, 1, 3, 1e10, 5, 1, 7}, 0.5},
      // The product underflows, its reciprocal overflows: all would be infinite.
      {{1e-160, 3, 1e-160, 5, 1, 7, 1, 9}, 0},
      {{1e-160, 3, 1e-160, 5, 1, 7, 1, 9}, 1e-170},
      // A pair's product is subnormal.
      {{-1e-200, 2, 1e-120, 4, 3, 8, 5, 16}, 0},
  };
  for (const auto& [group, groupLevel] : cases)
    for (int mode : roundingModes)
      for (size_t before : {0, 8}) {
        const double level = groupLevel;
        // Powers of two around the group, whose shared division is exact.
        std::vector<double> values(before, 0.25);
        values.insert(values.end(), group.begin(), group.end());
        values.insert(values.end(), {4, -2, 8, 0.5, 1});
        const RoundingMode rounding(mode);
        const std::vector<double> expected = mapped([level](double x) { return 1 / floored(x, level); }, values);
        for (const auto& f : {form(zepsThreshold_LTInv_64f, level), form(zepsThreshold_LTInv_64f_I, level)})
          EXPECT_TRUE(sameBits(resultsOf(f, values, StatusOk, placements[before ? 3 : 2]), expected))
              << testing::PrintToString(group) << " at level " << level << ", mode " << mode;
      }
  // Where the reciprocal of a product is subnormal but the quotients stay near, the one division stands.
  const std::vector<double> subnormalReciprocal = {1e300, 3, 400, 7, 400, 11, 400, 13};
  for (double level : {0.0, 0.5}) {
    const auto results = resultsOf(form(zepsThreshold_LTInv_64f, level), subnormalReciprocal);
    EXPECT_EQ(results[2], 0.0024999999999999996);
    EXPECT_EQ(results[0], 9.9999999999999986e-301);
  }
}

// A product at the largest double was clamped only where the true one reaches 2^1024: rounding up clamps negative
// overflows to the lowest double, rounding down positive ones to the largest, toward zero both.
TEST(InverseThreshold, DoublePrecisionSharesADivisionWhereAProductIsTheLargestDoubleUnclamped) {
  constexpr double root = 0x1.fffffffffffffp511;
  const std::vector<double> groups[] = {
      {DBL_MAX, 1, 1, 1, 1, 1, 1, 1},         // exact
      {-DBL_MAX, 2, 1, 0.5, 1, 1, 1, 1},      // exact
      {root, 1, root, 1, 1, 1, 1, 1},         // root^2 rounds up to the largest double
      {-root, 1, root, 1, 1, 1, 1, 1},        // and down to the lowest
      {0x1p512, 1, -0x1p512, 1, 1, 1, 1, 1},  // -2^1024, clamped rounding up or toward zero
      {0x1p512, 1, 0x1p512, 1, 1, 1, 1, 1},   // 2^1024, clamped rounding down or toward zero
  };
  for (int mode : roundingModes)
    for (double level : {0.0, 0.5})
      for (const auto& group : groups) {
        std::vector<double> values = group;
        values.insert(values.end(), group.begin(), group.begin() + 4);
        const RoundingMode rounding(mode);
        const std::vector<double> expected = doubleInverses(values, level);
        for (const auto& f : {form(zepsThreshold_LTInv_64f, level), form(zepsThreshold_LTInv_64f_I, level)}) {
          const std::vector<double> results = resultsOf(f, values);
          EXPECT_TRUE(sameBits(results, expected))
              << testing::PrintToString(group) << " at level " << level << ", mode " << mode;
          EXPECT_TRUE(nearReciprocals(results, values, level, 8)) << "level " << level << ", mode " << mode;
        }
      }
}

/// (re, 0 - im) times the estimate of 1 / n with a Newton step, and below the level times that of 1 / sqrt(n L2),
/// 0.5 s (3 - m s s) with m = n L2. A zero element takes n as 2 at level 0 and ends infinite; above it n as 1 and re
/// as 1 with its sign. Elements whose squared magnitude leaves the normal range or reaches 2^126, at or above the
/// level those whose estimate of 1 / n is not normal, and below it those whose m is out of range, are left out, as
/// `nullopt`.
std::optional<ZepsComplex32f> singleInverse(ZepsComplex32f z, float level) {
  const float n = z.re * z.re + z.im * z.im, square = squareOf(level);
  const bool zero = z.re == 0 && z.im == 0, marked = level != 0 && !(square <= n);
  const float replaced = zero ? (level == 0 ? 2 : 1) : n, m = replaced * square;
  if (!zero && n == n && (!std::isnormal(n) || n >= 0x1p126f || (marked && outOfRange(m)))) return {};
  if (!zero && n == n && !marked && !std::isnormal(estimate(replaced))) return {};
  float factor;
  if (marked) {
    const float s = squareRootEstimate(m);
    factor = 0.5f * s * (3 - m * s * s);
  } else {
    const float r = estimate(replaced);
    factor = r * (2 - replaced * r);
  }
  const float re = zero && level != 0 ? std::copysign(1.0f, z.re) : z.re;
  ZepsComplex32f result = {re * factor, (0 - z.im) * factor};
  if (zero && level == 0) result.re = std::copysign(INFINITY, z.re);
  return result;
}

/// At level 0 four elements from the first share one division, 1 / w0 = w2 (w1 w3) / ((w0 w2)(w1 w3)) and so on;
/// above it two, 1 / w0 = w1 / (w0 w1), and the quotients of those below the level are multiplied by sqrt(n) / L.
/// Where a product on the way is out of range, the group divides. The rest divides. A zero element ends infinite at
/// level 0, and gives (1 / L, +0) above it. Elements whose squared magnitude leaves the range, or lies so far below
/// the level that sqrt(n) / L falls below 2^-1024, are left out, as `nullopt`.
std::vector<std::optional<ZepsComplex64f>> complexInverses(const std::vector<ZepsComplex64f>& z, double level) {
  const auto norms = mapped([](ZepsComplex64f x) { return x.re * x.re + x.im * x.im; }, z);
  const auto zero = [&](size_t i) { return z[i].re == 0 && z[i].im == 0; };
  std::vector<double> k(z.size());
  for (size_t i = 0; i < z.size(); ++i) k[i] = 1 / (zero(i) ? 1 : norms[i]);
  const size_t group = level == 0 ? 4 : 2;
  for (size_t i = 0; i + group <= z.size(); i += group) {
    const double* w = &norms[i];
    if (group == 4) {
      const double near = w[0] * w[2], far = w[1] * w[3], product = near * far;
      if (outOfRange(product) || outOfRange(near) || outOfRange(far)) continue;
      const double first = far * (1 / product), second = near * (1 / product);
      k[i] = w[2] * first, k[i + 1] = w[3] * second, k[i + 2] = w[0] * first, k[i + 3] = w[1] * second;
    } else {
      const double product = w[0] * w[1];
      if (!outOfRange(product)) k[i] = w[1] * (1 / product), k[i + 1] = w[0] * (1 / product);
    }
  }
  std::vector<std::optional<ZepsComplex64f>> results(z.size());
  const double tiny = level * 0x1p-1024 * (level * 0x1p-1024);
  for (size_t i = 0; i < z.size(); ++i) {
    if (!zero(i) && (norms[i] < std::max(DBL_MIN, tiny) || squareOutOfRange(z[i], norms[i]))) continue;
    ZepsComplex64f result =
        zero(i) && level != 0 ? ZepsComplex64f{k[i], 0 * k[i]} : ZepsComplex64f{z[i].re * k[i], (0 - z[i].im) * k[i]};
    if (level != 0 && !(squareOf(level) <= norms[i])) {
      const double scale = std::sqrt(zero(i) ? 1 : norms[i]) * (1 / level);
      result = {result.re * scale, result.im * scale};
    }
    if (zero(i) && level == 0) result.re = std::copysign(INFINITY, z[i].re);
    results[i] = result;
  }
  return results;
}

std::vector<std::optional<ZepsComplex32f>> complexInverses(const std::vector<ZepsComplex32f>& z, float level) {
  return mapped([level](ZepsComplex32f x) { return singleInverse(x, level); }, z);
}

template <class T>
void expectComplexInverse(auto function) {
  using R = Real<T>;
  std::vector<T> values = overTheWholeRange<T>();
  std::erase_if(values, isZero<T>);
  std::vector<R> levels = positiveLevels<R>();
  levels.push_back(0);
  for (R level : levels) {
    const std::vector<T> results = resultsOf(form(function, level), values);
    const auto expected = complexInverses(values, level);
    for (size_t i = 0; i < values.size(); ++i) {
      const ExactComplex z = exact(values[i]);
      // Where a squared magnitude leaves the range, the quotient is formed in a wider type.
      if (expected[i]) ASSERT_TRUE(sameBits(std::vector{results[i]}, std::vector{*expected[i]})) << z;
      else
        ASSERT_TRUE(isClose(results[i], std::conj(z) / (std::abs(z) * std::max(std::abs(z), exact(level)))))
            << z << " at level " << level;
    }
  }
  const std::vector<T> special = {{0, -0.0}, {-0.0, 0}, {1, 0}, {-INFINITY, 1}};
  // Single precision takes 1 / 2 from the estimate of 1 / sqrt(4) and a Newton step, which need not be exact.
  const R half = std::same_as<R, float> ? R(singleInverse({1, 0}, 2)->re) : 0.5;
  const R ofNegativeZero = std::same_as<R, float> ? -half : half;
  EXPECT_TRUE(
      sameBits(resultsOf(form(function, 2), special), {{half, 0}, {ofNegativeZero, 0}, {half, 0}, {-0.0, -0.0}}));
  const R ofOne = std::same_as<R, float> ? R(newtonReciprocal(1.0f)) : 1;
  EXPECT_TRUE(sameBits(resultsOf(form(function, -0.0), special, StatusInvZeroWarning),
                       {{INFINITY, 0}, {-INFINITY, 0}, {ofOne, 0}, {-0.0, -0.0}}));
  const T ofNan = resultsOf(form(function, 2), {{INFINITY, NAN}})[0];
  EXPECT_TRUE(std::isnan(ofNan.re) && std::isnan(ofNan.im));
}

TEST(InverseThreshold, TakesTheEstimateOrSharesADivisionForComplexElements) {
  for (float level : {0.0f, 0.7f, 2.0f, 1e-10f, 1e18f}) {
    for (int len : lengthsAroundVectorWidth) {
      auto values = extremesAndNoise<ZepsComplex32f>(len, len);
      for (int i = 0; i < len; i += 6) values[i] = {i % 4 ? 0.0f : -0.0f, 0};
      std::vector<std::optional<ZepsComplex32f>> expected;
      expected = complexInverses(values, level);
      const bool zeros = level == 0 && len > 0;
      for (const auto& f : {form(zepsThreshold_LTInv_32fc, level), form(zepsThreshold_LTInv_32fc_I, level)}) {
        const auto results = resultsOf(f, values, zeros ? StatusInvZeroWarning : StatusOk, placements[len % 6]);
        for (int i = 0; i < len; ++i)
          if (expected[i]) {
            ASSERT_TRUE(sameBits(std::vector{results[i]}, std::vector{*expected[i]})) << i << " at " << level;
          }
      }
    }
  }
  for (double level : {0.0, 0.7, 2.0, 1e-10, 1e18}) {
    for (int len : lengthsAroundVectorWidth) {
      auto values = extremesAndNoise<ZepsComplex64f>(len, len);
      for (int i = 0; i < len; i += 6) values[i] = {i % 4 ? 0.0 : -0.0, 0};
      const auto expected = complexInverses(values, level);
      const bool zeros = level == 0 && len > 0;
      for (const auto& f : {form(zepsThreshold_LTInv_64fc, level), form(zepsThreshold_LTInv_64fc_I, level)}) {
        const auto results = resultsOf(f, values, zeros ? StatusInvZeroWarning : StatusOk, placements[len % 6]);
        for (int i = 0; i < len; ++i)
          if (expected[i]) {
            ASSERT_TRUE(sameBits(std::vector{results[i]}, std::vector{*expected[i]})) << i << " at " << level;
          }
      }
    }
  }
}

TEST(InverseThreshold, AZeroElementGivesTheReciprocalLevelWhereItsSquareLeavesTheRange) {
  const std::vector<ZepsComplex32f> single = {{0, 0}, {-0.0f, 0}};
  for (float level : {FLT_MIN, 1e20f})
    EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LTInv_32fc, level), single), {{1 / level, 0}, {-1 / level, 0}}));
  const std::vector<ZepsComplex64f> doubled = {{0, 0}, {-0.0, 0}, {0, 0}};
  for (double level : {1e-170, 1e160})
    EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LTInv_64fc, level), doubled),
                         std::vector(3, ZepsComplex64f{1 / level, 0})));
}

/// conj(z) / (|z| max(|z|, level)), exactly.
ExactComplex exactInverse(ExactComplex z, long double level) {
  const long double magnitude = std::abs(z);
  return std::conj(z) / (magnitude * std::max(magnitude, level));
}

TEST(InverseThreshold, ComplexDoublesStayNearWhereAProductOnTheWayLeavesTheRange) {
  struct Case {
    std::vector<ZepsComplex64f> z;
    double level;
  };
  const Case cases[] = {
      // (w1 w3) (w0 w2) R overflows although the product of all four is normal.
      {{{1e96, 0}, {1e-25, 0}, {1e-15, 0}, {1e-136, 0}}, 0},
      {{{3, 4}, {1e-160, 2e-160}, {1e150, 0}, {0.5, 0}}, 0},
      // sqrt(n) / L underflows, or is subnormal.
      {{{1.5e-131, 0}, {0, -2e-140}}, 7.8e279},
      {{{4.6e-151, 0}, {3e-152, 4e-152}}, 3.5e169},
      // Rounding toward an end clamps an overflowing squared magnitude, or the product of two, to the largest double.
      {{{1e200, 1e-3}, {3, 4}, {-2e170, 1e160}, {1, 1}}, 0},
      {{{1e200, 1e-3}, {3, 4}, {-2e170, 1e160}, {1, 1}}, 0.5},
      {{{1e300, 0}, {1e10, 0}, {2, 0}, {-3, 5}}, 1e-300},
  };
  for (const auto& [values, level] : cases)
    for (int mode : roundingModes) {
      const RoundingMode rounding(mode);
      for (const auto& f : {form(zepsThreshold_LTInv_64fc, level), form(zepsThreshold_LTInv_64fc_I, level)}) {
        const auto results = resultsOf(f, values, StatusOk, placements[mode % 5]);
        for (size_t i = 0; i < values.size(); ++i)
          EXPECT_TRUE(isClose(results[i], exactInverse(exact(values[i]), level)))
              << "level " << level << ", mode " << mode << ", element " << i;
      }
    }
}

// The promise of 1.5 * 2^-12 lets a processor flush the estimate of a squared magnitude just below 2^126 to 0, where
// the estimate would give 0 for an ordinary result.
TEST(InverseThreshold, ComplexFloatsStayNearWhereAnEstimateMayBeFlushedOrAProductClamped) {
  std::vector<ZepsComplex32f> values;
  for (float re = 0x1.ffcp62f; re < 0x1.002p63f; re = std::nextafter(re, INFINITY))
    values.insert(values.end(), {{re, 0}, {0.6f * re, -0.8f * re}});
  for (float level : {0.0f, 1.0f, 1e-30f})
    for (const auto& f : {form(zepsThreshold_LTInv_32fc, level), form(zepsThreshold_LTInv_32fc_I, level)}) {
      const auto results = resultsOf(f, values, StatusOk, placements[1]);
      for (size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE(isClose(results[i], exactInverse(exact(values[i]), level))) << "level " << level;
    }
  // Far below a large level n L2 overflows, which rounding down or toward zero makes the largest float.
  const std::vector<ZepsComplex32f> belowLargeLevels = {{1e15f, 0}, {-3e10f, 4e10f}, {2, 1}, {5e-3f, 0}};
  for (int mode : roundingModes)
    for (float level : {1e20f, 1e30f, FLT_MAX}) {
      const RoundingMode rounding(mode);
      const auto results = resultsOf(form(zepsThreshold_LTInv_32fc, level), belowLargeLevels);
      for (size_t i = 0; i < belowLargeLevels.size(); ++i)
        EXPECT_TRUE(isClose(results[i], exactInverse(exact(belowLargeLevels[i]), level)))
            << "level " << level << ", mode " << mode;
    }
}

/// Squares of the level and of elements that reach the largest value by rounding up or to nearest, or by rounding down
/// from below 2^emax, keep the stated steps; those clamped from 2^emax or beyond are computed in a wider type.
template <class T>
void expectInversesNearTheTop(auto function) {
  const std::vector<T>& values = NearTheTop<T>::values;
  for (int mode : roundingModes)
    for (Real<T> level : NearTheTop<T>::levels) {
      const RoundingMode rounding(mode);
      const std::vector<T> results = resultsOf(form(function, level), values, StatusOk, placements[mode % 5]);
      auto expected = complexInverses(values, level);
      for (size_t i = 0; i < values.size(); ++i) {
        // Where the square of the level leaves the range, a zero element gives 1 / L.
        if (isZero(values[i]) && !std::isnormal(squareOf(level))) expected[i] = T{1 / level, 0};
        if (expected[i])
          EXPECT_TRUE(sameBits(std::vector{results[i]}, std::vector{*expected[i]}))
              << exact(values[i]) << " at level " << level << ", mode " << mode;
        else
          EXPECT_TRUE(isClose(results[i], exactInverse(exact(values[i]), level)))
              << exact(values[i]) << " at level " << level << ", mode " << mode;
      }
    }
}

TEST(InverseThreshold, TakesTheLargestSquareAsClampedOnlyWhereARoundingDownPutItThere) {
  expectInversesNearTheTop<ZepsComplex32f>(zepsThreshold_LTInv_32fc);
  expectInversesNearTheTop<ZepsComplex32f>(zepsThreshold_LTInv_32fc_I);
  expectInversesNearTheTop<ZepsComplex64f>(zepsThreshold_LTInv_64fc);
  expectInversesNearTheTop<ZepsComplex64f>(zepsThreshold_LTInv_64fc_I);
}

TEST(InverseThreshold, InvertsComplexElementsOverTheWholeRange) {
  expectComplexInverse<ZepsComplex32f>(zepsThreshold_LTInv_32fc);
  expectComplexInverse<ZepsComplex32f>(zepsThreshold_LTInv_32fc_I);
  expectComplexInverse<ZepsComplex64f>(zepsThreshold_LTInv_64fc);
  expectComplexInverse<ZepsComplex64f>(zepsThreshold_LTInv_64fc_I);
}

/// Subnormal elements whose inverse has a part a hair below the largest value, at level 0 and below a subnormal level,
/// where the wide quotient may round past it; and one whose true part lies a hair above it, which still overflows
/// rounding down.
TEST(InverseThreshold, GivesAPartAtTheTopOfTheRangeFiniteExactlyWhereItsTrueValueIs) {
  constexpr double top = DBL_MAX, belowTop = 0x1.ffffffffffffep1023;
  expectAtTheTop<ZepsComplex64f>(
      {{0,
        {-0x0.33ab6a66c6f3ep-1022, 0x0.193db0f3cf09ep-1022},
        {{{-top, -0x1.f43b4cbcb46dbp1022},
          {-belowTop, -0x1.f43b4cbcb46dbp1022},
          {-top, -0x1.f43b4cbcb46dcp1022},
          {-belowTop, -0x1.f43b4cbcb46dbp1022}}}},
       {0x1p-1024,
        {-0x0.3ea0433d238f1p-1022, 0x0.0000000fa810dp-1022},
        {{{-top, -0x1.0000000bb20abp998},
          {-belowTop, -0x1.0000000bb20aap998},
          {-top, -0x1.0000000bb20abp998},
          {-belowTop, -0x1.0000000bb20aap998}}}},
       {0x1p-1024,
        {0x0.0000000dc276p-1022, 0x0.3709d7ebc72c9p-1022},
        {{{0x1.0000005e0ef01p998, -top},
          {0x1.0000005e0ef01p998, -belowTop},
          {0x1.0000005e0efp998, -top},
          {0x1.0000005e0efp998, -belowTop}}}},
       {0,
        {-0x0.20221a6b870c2p-1022, 0x0.1fffedd3ddaf8p-1022},
        {{{-top, -0x1.fddf7ad47a5e9p1023},
          {-top, -0x1.fddf7ad47a5e9p1023},
          {-INFINITY, -0x1.fddf7ad47a5eap1023},
          {-top, -0x1.fddf7ad47a5e9p1023}}}}},
      [](double level) {
        return std::vector{form(zepsThreshold_LTInv_64fc, level), form(zepsThreshold_LTInv_64fc_I, level)};
      });
}

TEST(InverseThreshold, NanLevelGivesNanInSinglePrecisionAndActsAsZeroInDouble) {
  EXPECT_THAT(resultsOf(form(zepsThreshold_LTInv_32f, NAN), {0, 2}), testing::Each(testing::IsNan()));
  for (auto z : resultsOf(form(zepsThreshold_LTInv_32fc, NAN), {{0, 0}, {2, 0}, {INFINITY, 0}}))
    EXPECT_TRUE(std::isnan(z.re) && std::isnan(z.im));
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LTInv_64f, NAN), {0, 2}, StatusInvZeroWarning), {INFINITY, 0.5}));
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LTInv_64fc, NAN), {{0, 0}, {2, 0}}, StatusInvZeroWarning),
                       {{INFINITY, 0}, {0.5, 0}}));
}

/// Of two NaN operands the first one's comes out, quieted. A NaN part gives its NaN to n = re^2 + im^2, n L2 keeps it
/// before a NaN level's, and so the factor and both parts of the result carry it; an element without one takes the
/// level's.
TEST(InverseThreshold, NanLevelLeavesAnElementWithANanPartItsOwnNan) {
  const float level = std::bit_cast<float>(0x7FC00003u), a = std::bit_cast<float>(0x7FC00001u),
              b = std::bit_cast<float>(0xFFC00002u);
  const std::vector<ZepsComplex32f> values = {{1, b}, {a, 1}, {3, 4}, {a, -0.0f}, {-2, b}},
                                    expected = {{b, b}, {a, a}, {level, level}, {a, a}, {b, b}};
  for (const auto& f : {form(zepsThreshold_LTInv_32fc, level), form(zepsThreshold_LTInv_32fc_I, level)})
    for (const Placement& placement : placements)
      EXPECT_TRUE(sameBits(resultsOf(f, values, StatusOk, placement), expected)) << "in place: " << f.inPlace;
}

TEST(InverseThreshold, DoesNotTrapAndRestoresTheControlRegister) {
  constexpr unsigned trappingWithDenormalsAreZero = 0x0040;
  const unsigned saved = _mm_getcsr();
  double values[] = {0, 3};
  _mm_setcsr(trappingWithDenormalsAreZero);
  const ZepsStatus status = zepsThreshold_LTInv_64f_I(values, 2, 0);
  const unsigned after = _mm_getcsr();
  _mm_setcsr(saved);
  EXPECT_EQ(status, StatusInvZeroWarning);
  EXPECT_EQ(after, trappingWithDenormalsAreZero);
}

TEST(InverseThreshold, DoublePrecisionLeavesAnInexactFlagThatIsRaisedAlone) {
  struct Case {
    ZepsStatus (*inverse)(const double*, double*, int, double);
    std::vector<double> values;
    double level;
    unsigned flagsLeft;
  };
  const auto inPlace = [](const double*, double* srcDst, int len, double level) {
    return zepsThreshold_LTInv_64f_I(srcDst, len, level);
  };
  const Case cases[] = {{zepsThreshold_LTInv_64f, {3}, 0, _MM_EXCEPT_INEXACT},
                        {inPlace, {3, -5}, 2, _MM_EXCEPT_INEXACT},
                        {zepsThreshold_LTInv_64f, {0.5, 4}, 0, 0},
                        {zepsThreshold_LTInv_64f, {3, 0}, 0, 0},
                        {inPlace, {3, NAN}, 2, 0}};
  const unsigned saved = _mm_getcsr();
  for (unsigned mode : {_MM_ROUND_NEAREST, _MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO})
    for (const auto& [inverse, values, level, flagsLeft] : cases) {
      std::vector<double> results = values;
      _mm_setcsr(_MM_MASK_MASK | mode);
      inverse(values.data(), results.data(), int(values.size()), level);
      const unsigned after = _mm_getcsr();
      _mm_setcsr(saved);
      EXPECT_EQ(after, _MM_MASK_MASK | mode | flagsLeft)
          << "mode " << mode << ", values " << testing::PrintToString(values) << " at level " << level;
    }
  float third = 3;
  _mm_setcsr(_MM_MASK_MASK);
  zepsThreshold_LTInv_32f_I(&third, 1, 0);
  const unsigned afterSingle = _mm_getcsr();
  _mm_setcsr(saved);
  EXPECT_EQ(afterSingle, _MM_MASK_MASK);
}

/// The test of a NaN level raises invalid, and that of a subnormal one denormal: neither flag stays, nor traps where
/// the caller unmasked it. The reciprocals are exact, so double precision raises no inexact flag either.
template <class T>
void expectFlagsGivenBackAtAnyLevel(ZepsStatus (*inverse)(const T*, T*, int, T), ZepsStatus (*inPlace)(T*, int, T)) {
  const T values[] = {2, 0.5, -4};
  const unsigned saved = _mm_getcsr();
  for (T level :
       {std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::min() / 2})
    for (unsigned mode : {_MM_ROUND_NEAREST, _MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO})
      for (unsigned caller : {unsigned{_MM_MASK_MASK}, unsigned{_MM_MASK_MASK | _MM_EXCEPT_OVERFLOW}, 0u}) {
        T results[3], array[3] = {values[0], values[1], values[2]};
        _mm_setcsr(caller | mode);
        inverse(values, results, 3, level);
        inPlace(array, 3, level);
        const unsigned after = _mm_getcsr();
        _mm_setcsr(saved);
        EXPECT_EQ(after, caller | mode) << "level " << level << ", caller's register " << (caller | mode);
      }
}

TEST(InverseThreshold, RealFormsGiveTheFlagsBackAtAnyLevel) {
  expectFlagsGivenBackAtAnyLevel<float>(zepsThreshold_LTInv_32f, zepsThreshold_LTInv_32f_I);
  expectFlagsGivenBackAtAnyLevel<double>(zepsThreshold_LTInv_64f, zepsThreshold_LTInv_64f_I);
}

}  // namespace
}  // namespace q3::test
