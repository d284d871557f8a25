// The frame, under kernels that show which stage made each result.
#include "vmath/frame.hpp"

#include <cfenv>

#include "support/fp_status.hpp"
#include "support/testing.hpp"

namespace q3::test {
namespace {

using vmath::Fast;
using vmath::Special;

/// Ordinary below 100, in the fallback below 1000, and special from there on, with the warning x - 1000.
template <class T>
struct Staged {
  // The second member marks the lanes this stage refuses. The added 1, 2 or 3 tells in the result
  // which stage delivered it.
  Fast<T, 2> fast(Vec<T> x) const { return {{x + 1, -x}, x >= 100}; }
  // Lanes below 50 are refused here although fast accepts them. If the frame consulted this mask
  // for lanes that never needed the fallback, they would end in special and come out as x + 3.
  Fast<T, 2> fallback(Vec<T> x) const { return {{x + 2, -x}, x >= 1000 || x < 50}; }
  Special<T, 2> special(T x) const { return {{x + 3, -x}, ZepsStatus(x - 1000)}; }
};

template <class T>
struct Scale {
  T factor;
  // There is neither a mask nor another stage, so the frame must also take a kernel that consists
  // of fast alone.
  Fast<T> fast(Vec<T> x) const { return {x * factor}; }
};

template <class T>
class Frame : public testing::Test {};
using Types = testing::Types<float, double>;
TYPED_TEST_SUITE(Frame, Types);

TYPED_TEST(Frame, ChecksTheLengthBeforeThePointers) {
  using T = TypeParam;
  GuardedArray<T> array(1);
  T *const some = array, *const none = nullptr;
  const auto run = [](const T* src, T* a, T* b, int len) {
    return vmath::run(Staged<T>{}, std::array{a, b}, len, src);
  };
  // All pointers are null as well, so only a length check that comes first can give this status.
  EXPECT_EQ(run(none, none, none, 0), StatusBadLength);
  EXPECT_EQ(run(some, some, some, -1), StatusBadLength);
  EXPECT_EQ(run(none, some, some, 1), StatusNullPointer);
  EXPECT_EQ(run(some, none, some, 1), StatusNullPointer);
  EXPECT_EQ(run(some, some, none, 1), StatusNullPointer);
  EXPECT_TRUE(array.untouched());
}

TYPED_TEST(Frame, TakesEachElementFromItsStageAndReturnsTheLastWarning) {
  using T = TypeParam;
  for (int len : lengthsAroundVectorWidth) {
    for (Placement placement : placements) {
      for (int at : {0, len / 2, len - 1}) {
        std::vector<T> x = uniform<T>(len, 0, 99);
        // The order of these writes matters, because the positions can coincide and the last write
        // wins. With len = 21 and at = 10, 500 lands at 3, 1019 at 5, 1012 at 10 and 1000 at 20.
        // The final element is special too but has status 0, which must not erase the earlier 12.
        x[len - 1] = 1000;
        x[at / 3] = 500;
        x[at / 2] = 1019;
        x[at] = 1012;
        GuardedArray<T> inPlace(x, placement), negated(len, placement);
        // The first destination is the source itself. A later stage that reread an element after
        // fast had stored x + 1 would give wrong values in both outputs.
        EXPECT_EQ(vmath::run(Staged<T>{}, std::array{inPlace.data(), negated.data()}, len, inPlace.data()), 12);
        EXPECT_TRUE(sameBits(inPlace, mapped([](T v) { return v + (v < 100 ? 1 : v < 1000 ? 2 : 3); }, x)));
        EXPECT_TRUE(sameBits(negated, mapped(std::negate{}, x)));
      }
    }
  }
}

TYPED_TEST(Frame, HandsOverTheTwoPartsOfAComplexSource) {
  using T = TypeParam;
  struct Difference {
    // Above 0.9 the fast stage returns re alone and refuses the lane, so the right difference can
    // only come from special, called with both parts of that element.
    Fast<T> fast(Vec<T> re, Vec<T> im) const { return {re > T(0.9) ? re : re - im, re > T(0.9)}; }
    Special<T> special(T re, T im) const { return {re - im}; }
  };
  for (int len : lengthsAroundVectorWidth) {
    const auto z = noise<Complex<T>>(len);
    GuardedArray<Complex<T>> src(z);
    GuardedArray<T> dst(len);
    EXPECT_EQ(vmath::run(Difference{}, dst.data(), len, src.data()), StatusOk);
    EXPECT_TRUE(sameBits(dst, mapped([](auto v) { return v.re - v.im; }, z)));
  }
}

TYPED_TEST(Frame, FillsTheLanesBeyondATailWithThreeQuarters) {
  using T = TypeParam;
  struct Witness {
    std::vector<T>* seen;
    Fast<T> fast(Vec<T> x) const {
      for (size_t i = 0; i < lanesOf<Vec<T>>; ++i) seen->push_back(x[i]);
      return {x};
    }
  };
  constexpr size_t lanes = lanesOf<Vec<T>>;
  for (int len : lengthsAroundVectorWidth) {
    const auto x = uniform<T>(len, -2, 2);
    const GuardedArray<T> src(x), dst(len);
    std::vector<T> seen, expected = x;
    // Rounds the length up to whole vectors: 5 elements in lanes of 4 become 8, the last three
    // being 0.75. Witness sees the fill, but dst must end after the real elements.
    expected.resize((len + lanes - 1) / lanes * lanes, T(0.75));
    EXPECT_EQ(vmath::run(Witness{&seen}, dst.data(), len, src.data()), StatusOk);
    EXPECT_TRUE(sameBits(seen, expected)) << len;
    EXPECT_TRUE(sameBits(dst, x));
  }
}

TEST(Frame, ComputesTheFillOfAPartialStep) {
  // e^0 is exact, e^0.75 is not: a caller in the default mode finds the inexact flag only when the tail is partial.
  const std::vector<double> zeros(8, 0.0);
  std::vector<double> exps(8);
  for (uint32_t rounding : everyRounding) {
    for (int len : {1, 3, 4, 5, 8}) {
      const uint32_t after =
          mxcsrAfter(rounding, [&] { vmath::exp<double, vmath::Accuracy::low>(zeros.data(), exps.data(), len); });
      // Lengths 1, 3 and 5 leave a partial step of four lanes, whose fill makes e^0.75 inexact. A
      // caller with another rounding mode gets its register back without that flag.
      const uint32_t expected = rounding == mxcsr::toNearest && len % 4 ? mxcsr::inexactFlag : 0;
      EXPECT_EQ(after, mxcsr::masks | rounding | expected) << len;
    }
  }
}

/// The caller's MXCSR after a call that meets an inexact product, a subnormal one and an overflow.
template <class T>
uint32_t mxcsrAfterCall(uint32_t before) {
  // 0.3 and 0.7 give inexact products. Five times the smallest subnormal becomes 5.5 units and
  // rounds to 6, where a flush to zero would give 0, and the largest number overflows to infinity.
  const std::vector<T> x = {T(0.3), T(0.7), 5 * std::numeric_limits<T>::denorm_min(), maxOf<T>};
  const std::vector<T> expected = mapped([](T v) { return v * T(1.1); }, x);
  std::vector<T> actual(x.size());
  _mm_setcsr(before);
  vmath::run(Scale<T>{T(1.1)}, actual.data(), int(x.size()), x.data());
  const uint32_t after = _mm_getcsr();
  // Back to the default mode before any assertion runs, since the mode under test may leave
  // exceptions unmasked.
  _mm_setcsr(mxcsr::masks);
  EXPECT_TRUE(sameBits(actual, expected)) << "MXCSR " << std::hex << before;
  return after;
}

TYPED_TEST(Frame, IgnoresAndRestoresTheCallersMode) {
  // With 0x0000 no exception is masked, so the inexact product would trap if the kernel ran in the
  // caller's mode.
  for (uint32_t mode : {0x9FC0, 0x7F80, 0x5F84, 0x3FA1, 0x0000}) EXPECT_EQ(mxcsrAfterCall<TypeParam>(mode), mode);
}

TYPED_TEST(Frame, LeavesACallerInTheDefaultModeOnlyTheInexactFlag) {
  // Volatile forces the division to happen at run time, which raises the divide-by-zero flag of
  // the x87 unit. The check below finds it gone, so the call clears that unit's flags as well as
  // those in MXCSR.
  [[maybe_unused]] volatile long double zero = 0, x87Pole = 1 / zero;
  EXPECT_EQ(mxcsrAfterCall<TypeParam>(0x1F9F), 0x1FA0u);
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO), 0);
}

}  // namespace
}  // namespace q3::test
