/*
 * Checks the zepsThreshold and zepsReplaceNAN functions against scalar rules that give the
 * expected result for one element at a time. The rule helpers walk levels<T>() and hand expectRule
 * the calls, wrapped by form, beside the lambda they must match; levels that must be refused go to
 * expectError. Flags passed by the tests say how a given form treats ties and NaN, since the
 * in-place and out-of-place forms of one type can differ there. The last tests turn to side
 * effects: what in-place calls store, and whether finding a NaN raises floating-point flags.
 */
#include <immintrin.h>
#include <sys/mman.h>

#include "elementwise_form.hpp"

namespace q3::test {
namespace {

/// Levels that the test data meets exactly, and one of each special kind.
template <class T>
std::vector<T> levels() {
  // Among the floating levels, -0 equals 0 but has other bits, and each ordered comparison with
  // NAN is false, so these two reveal which way round a comparison is written.
  if constexpr (std::integral<T>) return {0, 1, 3, -1, 1000, minOf<T>, maxOf<T>};
  else return {0, -T{0}, 1, 3, -1, INFINITY, NAN};
}

/// In `tiesBecomeLevel` the element must compare as within the level to stay; otherwise as beyond it to go.
template <class T>
void expectLimits(bool tiesBecomeLevel, auto lt, auto gt, auto... relational) {
  // With tiesBecomeLevel, LT keeps x only where x > level holds, so a NaN element becomes the
  // level and a NaN level replaces everything. Without it, x < level is false for NaN and x stays
  // in both cases. For x = -0 and level 0 the first gives 0, the second keeps -0. Integers give
  // the same result either way.
  for (T level : levels<T>()) {
    // The relational pack may be empty, as for int32_t. Then the LT form is checked alone and the
    // two folds over expectError below expand to nothing.
    expectRule({form(lt, level), form(relational, level, CompareLess)...},
               [=](T x) { return (tiesBecomeLevel ? !(x > level) : x < level) ? level : x; });
    expectRule({form(gt, level), form(relational, level, CompareGreater)...},
               [=](T x) { return (tiesBecomeLevel ? !(x < level) : x > level) ? level : x; });
  }
  (expectError(form(relational, 0, 2), StatusBadArgument), ...);
  (expectError(form(relational, 0, -4), StatusBadArgument), ...);
}

TEST(Threshold, LimitsToTheLevel) {
  expectLimits<int16_t>(true, zepsThreshold_LT_16s, zepsThreshold_GT_16s, zepsThreshold_16s);
  expectLimits<int16_t>(true, zepsThreshold_LT_16s_I, zepsThreshold_GT_16s_I, zepsThreshold_16s_I);
  expectLimits<int32_t>(true, zepsThreshold_LT_32s, zepsThreshold_GT_32s);
  expectLimits<int32_t>(true, zepsThreshold_LT_32s_I, zepsThreshold_GT_32s_I);
  expectLimits<float>(true, zepsThreshold_LT_32f, zepsThreshold_GT_32f, zepsThreshold_32f);
  // The one row here where an element equal to the level, or a NaN, stays as it is.
  expectLimits<float>(false, zepsThreshold_LT_32f_I, zepsThreshold_GT_32f_I, zepsThreshold_32f_I);
  expectLimits<double>(true, zepsThreshold_LT_64f, zepsThreshold_GT_64f, zepsThreshold_64f);
  expectLimits<double>(true, zepsThreshold_LT_64f_I, zepsThreshold_GT_64f_I, zepsThreshold_64f_I);
}

// LTVal keeps x only where level <= x holds, so a NaN element or level gives 77 in each form. For
// GTVal the flag picks !(x <= level), true for NaN, over x > level, false for NaN: at level 3 a
// NaN element becomes 77 or stays.
template <class T>
void expectReplacement(bool gtReplacesNan, auto ltVal, auto gtVal) {
  for (T level : levels<T>()) {
    expectRule({form(ltVal, level, 77)}, [=](T x) { return level <= x ? x : 77; });
    expectRule({form(gtVal, level, 77)}, [=](T x) { return (gtReplacesNan ? !(x <= level) : x > level) ? 77 : x; });
  }
}

TEST(Threshold, ReplacesBeyondTheLevel) {
  expectReplacement<int16_t>(false, zepsThreshold_LTVal_16s, zepsThreshold_GTVal_16s);
  expectReplacement<int16_t>(false, zepsThreshold_LTVal_16s_I, zepsThreshold_GTVal_16s_I);
  expectReplacement<float>(true, zepsThreshold_LTVal_32f, zepsThreshold_GTVal_32f);
  expectReplacement<float>(false, zepsThreshold_LTVal_32f_I, zepsThreshold_GTVal_32f_I);
  expectReplacement<double>(false, zepsThreshold_LTVal_64f, zepsThreshold_GTVal_64f);
  expectReplacement<double>(false, zepsThreshold_LTVal_64f_I, zepsThreshold_GTVal_64f_I);
}

template <class T>
void expectRange(auto... function) {
  for (T low : levels<T>())
    for (T high : levels<T>()) {
      // Equal bounds are accepted, and so is a NaN bound, because low > high is false for it. The
      // low test comes first and is negated, so NaN elements become 55. With low 1 and high 3, 0
      // gives 55, 1000 gives 77 and 3 stays; a NaN high never yields 77.
      if (low > high) (expectError(form(function, low, 55, high, 77), StatusBadLevelOrder), ...);
      else
        expectRule({form(function, low, 55, high, 77)...}, [=](T x) { return !(low <= x) ? 55 : x > high ? 77 : x; });
    }
}

TEST(Threshold, ReplacesOutsideARange) {
  expectRange<int16_t>(zepsThreshold_LTValGTVal_16s, zepsThreshold_LTValGTVal_16s_I);
  expectRange<int32_t>(zepsThreshold_LTValGTVal_32s, zepsThreshold_LTValGTVal_32s_I);
  expectRange<float>(zepsThreshold_LTValGTVal_32f, zepsThreshold_LTValGTVal_32f_I);
  expectRange<double>(zepsThreshold_LTValGTVal_64f, zepsThreshold_LTValGTVal_64f_I);
}

template <class T>
T raisedMagnitude(T x, T level) {
  // A NaN level replaces each number, with the number's sign on the NaN. It needs its own line
  // because the comparison below is false for a NaN level and would keep x.
  if (std::isnan(level) && !std::isnan(x)) return T(std::copysign(level, x));
  // The magnitude is taken of exact(x), since that of minOf<int32_t> is 2147483648, beyond
  // int32_t. At level 1000, -3 becomes -1000 and 0 becomes 1000.
  return std::abs(exact(x)) < level ? T(std::copysign(level, x)) : x;
}

template <class T>
T loweredMagnitude(T x, T level) {
  // Here a NaN element or a NaN level fails both comparisons, so x is returned unchanged.
  if (!std::same_as<T, float>) return x > level ? level : x < -level ? -level : x;
  // In float a failed comparison selects the level instead, so the order of operands matters. NaN
  // at level 3 becomes 3. At level 0, x = 5 is first cut to 0, and as 0 > -0 is false, the result
  // is -0.
  x = x < level ? x : level;
  return x > -level ? x : -level;
}

template <class T>
void expectMagnitudeRules(auto ltAbs, auto gtAbs, auto ltAbsVal) {
  for (T level : levels<T>()) {
    SCOPED_TRACE(level);
    // Run before the sign check because this form accepts a negative level: no magnitude lies
    // below it, so nothing is replaced.
    expectRule({form(ltAbsVal, level, 77)}, [=](T x) { return std::abs(exact(x)) < level ? 77 : x; });
    // Both -0 and NaN fail this test and so count as valid levels.
    if (level < 0) {
      expectError(form(ltAbs, level), StatusNegativeLevel);
      expectError(form(gtAbs, level), StatusNegativeLevel);
    } else {
      expectRule({form(ltAbs, level)}, [=](T x) { return raisedMagnitude(x, level); });
      expectRule({form(gtAbs, level)}, [=](T x) { return loweredMagnitude(x, level); });
    }
  }
}

TEST(Threshold, ActsOnMagnitudes) {
  expectMagnitudeRules<int16_t>(zepsThreshold_LTAbs_16s, zepsThreshold_GTAbs_16s, zepsThreshold_LTAbsVal_16s);
  expectMagnitudeRules<int16_t>(zepsThreshold_LTAbs_16s_I, zepsThreshold_GTAbs_16s_I, zepsThreshold_LTAbsVal_16s_I);
  expectMagnitudeRules<int32_t>(zepsThreshold_LTAbs_32s, zepsThreshold_GTAbs_32s, zepsThreshold_LTAbsVal_32s);
  expectMagnitudeRules<int32_t>(zepsThreshold_LTAbs_32s_I, zepsThreshold_GTAbs_32s_I, zepsThreshold_LTAbsVal_32s_I);
  expectMagnitudeRules<float>(zepsThreshold_LTAbs_32f, zepsThreshold_GTAbs_32f, zepsThreshold_LTAbsVal_32f);
  expectMagnitudeRules<float>(zepsThreshold_LTAbs_32f_I, zepsThreshold_GTAbs_32f_I, zepsThreshold_LTAbsVal_32f_I);
  expectMagnitudeRules<double>(zepsThreshold_LTAbs_64f, zepsThreshold_GTAbs_64f, zepsThreshold_LTAbsVal_64f);
  expectMagnitudeRules<double>(zepsThreshold_LTAbs_64f_I, zepsThreshold_GTAbs_64f_I, zepsThreshold_LTAbsVal_64f_I);
}

template <class T>
void expectOnlyReplacementsStored(std::initializer_list<Form<T>> forms) {
  for (int len : lengthsAroundVectorWidth)
    for (Placement placement : placements)
      for (const Form<T>& f : forms) expectSettledStoresNothing(f, extremesAndNoise<T>(len), placement);
}

TEST(Threshold, InPlaceStoresOnlyWhatItReplaces) {
  expectOnlyReplacementsStored<float>({form(zepsThreshold_32f_I, 1, CompareLess),
                                       form(zepsThreshold_32f_I, 1, CompareGreater), form(zepsThreshold_LT_32f_I, -1),
                                       form(zepsThreshold_GT_32f_I, 3), form(zepsThreshold_GTVal_32f_I, 3, -5)});
  // Each replacement lies where the rule leaves it alone, so a second pass has nothing to do: 7
  // and 999 are both within -5 to 1000. In the same way, -5 above is not greater than 3.
  expectOnlyReplacementsStored<int32_t>({form(zepsThreshold_LT_32s_I, 1000), form(zepsThreshold_GT_32s_I, -1),
                                         form(zepsThreshold_LTValGTVal_32s_I, -5, 7, 1000, 999),
                                         form(zepsThreshold_LTAbs_32s_I, 1000)});
  // No magnitude is below 0, so this call replaces nothing even on its first pass.
  expectOnlyReplacementsStored<int16_t>({form(zepsThreshold_LTAbs_16s_I, 0)});
}

TEST(ReplaceNan, ReplacesExactlyTheNans) {
  expectRule({form(zepsReplaceNAN_32f_I, 77)}, [](float x) { return std::isnan(x) ? 77 : x; });
  expectRule({form(zepsReplaceNAN_64f_I, 77)}, [](double x) { return std::isnan(x) ? 77 : x; });
  float signalling = std::bit_cast<float>(0xFF800001);
  // The exception flags are sticky, so they are cleared first. An ordinary comparison with a
  // signalling NaN would raise invalid.
  _MM_SET_EXCEPTION_STATE(0);
  ASSERT_EQ(zepsReplaceNAN_32f_I(&signalling, 1, 77), StatusOk);
  EXPECT_EQ(_MM_GET_EXCEPTION_STATE(), 0);
  EXPECT_EQ(signalling, 77);
}

TEST(ReplaceNan, OnlyReadsAVectorWithoutNan) {
  // Anonymous pages read as zeros, so there is no NaN to replace, and any store into this page
  // faults. It holds 512 doubles, which the lengths below must not exceed.
  void* readOnly = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  for (int len : lengthsAroundVectorWidth)
    EXPECT_EQ(zepsReplaceNAN_64f_I(static_cast<double*>(readOnly), len, 1), StatusOk);
  munmap(readOnly, 4096);
}

}  // namespace
}  // namespace q3::test
