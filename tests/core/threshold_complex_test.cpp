#include <immintrin.h>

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

template <class R>
std::vector<R> positiveLevels() {
  using Limits = std::numeric_limits<R>;
  return {Limits::denorm_min(),         Limits::min(),    R(1e-21), R(1e-10), R(0.7), R(1e18),
          std::sqrt(Limits::max()) * 8, Limits::max() / 2};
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

template <class T>
void expectScaling(const Form<T>& f, Real<T> level, ZepsComparison side) {
  std::vector<T> values = overTheWholeRange<T>();
  values.insert(values.begin() + 1, {{NAN, 0}, {INFINITY, NAN}});
  const std::vector<T> results = resultsOf(f, values);
  for (size_t i = 0; i < values.size(); ++i) {
    const ExactComplex z = exact(values[i]);
    const long double magnitude = std::sqrt(z.real() * z.real() + z.imag() * z.imag());
    const bool selected = side == CompareLess ? magnitude < level : magnitude > level;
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

/// The squared magnitude, exact for integers and as good as exact for floating parts.
template <class T>
auto trueSquare(T z) {
  using Square = std::conditional_t<std::integral<Real<T>>, int64_t, long double>;
  return Square(z.re) * z.re + Square(z.im) * z.im;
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

template <class T>
void expectRealInverse(auto... function) {
  std::vector<T> levels = positiveLevels<T>();
  for (T level : levels)
    expectRule({form(function, level)...},
               [=](T x) { return 1 / (std::abs(x) >= level ? x : std::copysign(level, x)); });
  const std::vector<T> nonzero = {3, -std::numeric_limits<T>::denorm_min(), maxOf<T>, INFINITY, NAN};
  for (const Form<T>& f : {form(function, -0.0)...}) {
    EXPECT_TRUE(sameBits(resultsOf(f, nonzero), mapped([](T x) { return 1 / x; }, nonzero)));
    EXPECT_THAT(resultsOf(f, {2, -0.0}, StatusInvZeroWarning), testing::ElementsAre(0.5, -INFINITY));
  }
  (expectError(form(function, -1), StatusNegativeLevel), ...);
}

TEST(InverseThreshold, DividesEveryRealElement) {
  expectRealInverse<float>(zepsThreshold_LTInv_32f, zepsThreshold_LTInv_32f_I);
  expectRealInverse<double>(zepsThreshold_LTInv_64f, zepsThreshold_LTInv_64f_I);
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
    for (size_t i = 0; i < values.size(); ++i) {
      const ExactComplex z = exact(values[i]);
      ASSERT_TRUE(isClose(results[i], std::conj(z) / (std::abs(z) * std::max(std::abs(z), exact(level)))))
          << z << " at level " << level;
    }
  }
  const std::vector<T> special = {{0, -0.0}, {-0.0, 0}, {1, 0}, {-INFINITY, 1}};
  const R ofNegativeZero = std::same_as<R, float> ? -0.5 : 0.5;
  EXPECT_TRUE(sameBits(resultsOf(form(function, 2), special), {{0.5, 0}, {ofNegativeZero, 0}, {0.5, 0}, {-0.0, -0.0}}));
  EXPECT_TRUE(sameBits(resultsOf(form(function, -0.0), special, StatusInvZeroWarning),
                       {{INFINITY, 0}, {-INFINITY, 0}, {1, 0}, {-0.0, -0.0}}));
  const T ofNan = resultsOf(form(function, 2), {{INFINITY, NAN}})[0];
  EXPECT_TRUE(std::isnan(ofNan.re) && std::isnan(ofNan.im));
}

TEST(InverseThreshold, InvertsComplexElementsOverTheWholeRange) {
  expectComplexInverse<ZepsComplex32f>(zepsThreshold_LTInv_32fc);
  expectComplexInverse<ZepsComplex32f>(zepsThreshold_LTInv_32fc_I);
  expectComplexInverse<ZepsComplex64f>(zepsThreshold_LTInv_64fc);
  expectComplexInverse<ZepsComplex64f>(zepsThreshold_LTInv_64fc_I);
}

TEST(InverseThreshold, NanLevelGivesNanInSinglePrecisionAndActsAsZeroInDouble) {
  EXPECT_THAT(resultsOf(form(zepsThreshold_LTInv_32f, NAN), {0, 2}), testing::Each(testing::IsNan()));
  for (auto z : resultsOf(form(zepsThreshold_LTInv_32fc, NAN), {{0, 0}, {2, 0}, {INFINITY, 0}}))
    EXPECT_TRUE(std::isnan(z.re) && std::isnan(z.im));
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LTInv_64f, NAN), {0, 2}, StatusInvZeroWarning), {INFINITY, 0.5}));
  EXPECT_TRUE(sameBits(resultsOf(form(zepsThreshold_LTInv_64fc, NAN), {{0, 0}, {2, 0}}, StatusInvZeroWarning),
                       {{INFINITY, 0}, {0.5, 0}}));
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

}  // namespace
}  // namespace q3::test
