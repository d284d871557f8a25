// The orders of operations that fix the last bits, each against its formula in scalars.
#include "filter/iir/filters.hpp"
#include "filter/iir/state.hpp"
#include "support/complex_parts.hpp"

namespace q3::test {
namespace {

template <ComplexElement Z>
Z operator*(Z a, Z b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

template <class Z>
Z delayLast(Z b, Z x, Z d) {
  return b * x + d;
}

template <class Z>
Z afterRealTap(Z b, Z x, Z d) {
  return {(b.re * x.re + d.re) - b.im * x.im, (b.re * x.im + d.im) + b.im * x.re};
}

template <class Z>
Z afterRealInput(Z b, Z x, Z d) {
  return afterRealTap(x, b, d);
}

/// With a0 = 1, so that the filter's taps are these very numbers.
template <class T>
std::vector<T> normalTaps(int order, int sections = 1) {
  Polynomial taps = exactComplex(tameTaps<T>(order, sections));
  for (int k = 0; k < int(taps.size()); ++k) taps[k] = k % (2 * order + 2) == order + 1 ? 1.0L : taps[k] / 3.0L;
  return roundedTo<T>(taps);
}

template <class T, class Data>
std::vector<T> dlyLineOf(const Api<T, Data>& api, IirState* state, size_t len) {
  std::vector<T> dlyLine(len);
  EXPECT_EQ(api.getDlyLine(state, dlyLine.data()), StatusOk);
  return dlyLine;
}

/// Compares the delay lines after a call that is short enough to go sample by sample. An order of 0 means biquads.
/// A seed for zeroLastTaps zeros the last taps, which makes the sign of the last delay element depend on whether
/// d[order] = +0 is added to it, for a last input with a negative real part.
template <class T, class Data>
void expectSteps(int order, int sections, T output(T, T, T), T forward(T, T, T) = delayLast<T>,
                 uint64_t zeroLastTaps = 0) {
  const int each = order ? order : 2;
  auto taps = normalTaps<T>(each, sections);
  if (zeroLastTaps) taps[each] = taps[2 * each + 1] = T{};
  // The complex table form is told by its output. Only it leaves d[order] out of an odd order. It adds the products of
  // the negated feedback taps, and so do the cascades of five complex float sections or more.
  const bool table = order && output == afterRealTap<T>, addsLastDelay = order && !(table && order % 2);
  const bool negated = table || (!order && std::same_as<T, ZepsComplex32f> && sections >= 5);
  auto input = uniform<Data>(4 * std::max(order, sections), -1000, 1000, zeroLastTaps + 1);
  if (zeroLastTaps) input.back() = {-5, 7};
  auto dlyLine = uniform<T>(each * sections, -1000, 1000, zeroLastTaps + 1);
  const Filter filter(api<T, Data>, taps, order, dlyLine.data());
  filtered(api<T, Data>, filter, input);

  for (Data sample : input) {
    T x = {Real<T>(sample.re), Real<T>(sample.im)};
    for (int s = 0; s < sections; ++s) {
      const T *b = &taps[6 * s], *a = b + each + 1;
      T* d = &dlyLine[2 * s];
      const T y = output(b[0], x, d[0]);
      const auto feedback = [&](int k) { return negated ? b[k] * x + T{-a[k].re, -a[k].im} * y : b[k] * x - a[k] * y; };
      for (int k = 1; k < each; ++k) {
        if (order) d[k - 1] = feedback(k) + d[k];
        else if (negated) d[k - 1] = forward(b[k], x, d[k]) + T{-a[k].re, -a[k].im} * y;
        else d[k - 1] = forward(b[k], x, d[k]) - a[k] * y;
      }
      d[each - 1] = feedback(each);
      if (addsLastDelay) d[each - 1] = d[each - 1] + T{};
      x = y;
    }
  }
  EXPECT_TRUE(sameBits(dlyLineOf(api<T, Data>, filter, dlyLine.size()), dlyLine))
      << "order " << order << ", " << sections << " sections";
}

TAPS_TEST_SUITE(LongRun);

}  // namespace

TEST(Rounding, ComplexTapsAreDividedWithRoundedProducts) {
  using Z = ZepsComplex64f;
  const auto taps = noise<Z>(64);
  for (size_t k = 0; k < taps.size(); k += 2) {
    const Z b0 = taps[k], a0 = taps[k + 1];
    const double power = a0.re * a0.re + a0.im * a0.im;
    const auto y = filtered(api<Z>, Filter(api<Z>, {b0, {}, a0, {}}, 1), {{1, 0}});
    ASSERT_TRUE(sameBits(y, std::vector{b0 * Z{a0.re / power, -a0.im / power}})) << k;
  }
}

TEST(Rounding, ComplexFloatSteps) {
  using Z = ZepsComplex32f;
  for (int order : {9, 12, 25}) expectSteps<Z, Z>(order, 1, afterRealTap);
  for (uint64_t seed : {1, 2, 3}) {
    for (int order : {9, 10}) expectSteps<Z, Z>(order, 1, afterRealTap, delayLast, seed);
    expectSteps<Z, ZepsComplex16s>(5, 1, afterRealTap, delayLast, seed);
    expectSteps<Z, ZepsComplex16s>(3, 1, delayLast, delayLast, seed);
  }
  expectSteps<Z, ZepsComplex16s>(3, 1, delayLast);
  expectSteps<Z, ZepsComplex16s>(4, 1, afterRealTap);
  for (int sections : {1, 4}) expectSteps<Z, Z>(0, sections, afterRealTap, afterRealTap);
  for (int sections : {5, 9}) expectSteps<Z, Z>(0, sections, delayLast);
  for (uint64_t seed : {1, 2, 3}) {
    expectSteps<Z, Z>(0, 4, afterRealTap, afterRealTap, seed);
    expectSteps<Z, Z>(0, 5, delayLast, delayLast, seed);
  }
  expectSteps<Z, ZepsComplex16s>(0, 4, afterRealTap, afterRealTap);
  expectSteps<Z, ZepsComplex16s>(0, 5, delayLast);
}

TEST(Rounding, ComplexDoubleSteps) {
  using Z = ZepsComplex64f;
  expectSteps<Z, Z>(9, 1, delayLast);
  expectSteps<Z, ZepsComplex32s>(3, 1, delayLast);
  for (int sections : {1, 3, 6}) expectSteps<Z, Z>(0, sections, afterRealInput);
  expectSteps<Z, ZepsComplex16s>(0, 2, afterRealInput);
}

TEST(Rounding, ComplexDoubleLookAhead) {
  using Z = ZepsComplex64f;
  const auto times = [](Z t, Z v) { return Z{std::fma(t.re, v.re, -t.im * v.im), std::fma(t.re, v.im, t.im * v.re)}; };
  for (int order = 1; order <= 8; ++order) {
    const auto taps = normalTaps<Z>(order), x = noise<Z>(order + 20);
    const auto y = filtered(api<Z>, Filter(api<Z>, taps, order), x);
    const Z *b = taps.data(), *a = b + order + 1;
    for (int n = order; n < int(x.size()); ++n) {
      const int lane = (n - order) % 2, start = n - lane, sums = order == 6 || order == 7 ? 4 : 1;
      Z ofReal[4] = {}, ofImag[4] = {};
      for (int term = 0; term < 2 * order + 2; ++term) {
        const bool input = term < order + 2;
        const int age = input ? order - term : 2 * order + 2 - term;
        const auto tap = [&](int k) { return k < 0 || k > order ? Z{} : input ? b[k] : Z{} - a[k]; };
        const Z weight = lane ? tap(age + 1) - times(a[1], tap(age)) : tap(age), v = (input ? x : y)[start - age];
        Z &re = ofReal[term % sums], &im = ofImag[term % sums];
        re = {std::fma(v.re, weight.re, re.re), std::fma(v.re, weight.im, re.im)};
        im = {std::fma(v.im, -weight.im, im.re), std::fma(v.im, weight.re, im.im)};
      }
      const auto total = [](const Z* sum) { return (sum[0] + sum[1]) + (sum[2] + sum[3]); };
      ASSERT_TRUE(sameBits(std::vector{y[n]}, std::vector{total(ofReal) + total(ofImag)})) << order << ", " << n;
    }
  }
}

TYPED_TEST(LongRun, ABiquadLeavesAndRebuildsItsDelayLine) {
  using T = TypeParam;
  // Real filters add the products of the negated feedback taps, complex ones subtract their sum. Each sum starts with
  // its first product, which keeps a negative zero.
  const auto rebuilt = [](const std::vector<T>& taps, const std::vector<T>& x, const std::vector<T>& y) {
    const T *b = taps.data(), *a = b + 3;
    const size_t n = x.size();
    const T forward = b[2] * x[n - 2] + b[1] * x[n - 1];
    if constexpr (ComplexElement<T>) {
      return std::vector{forward - (a[2] * y[n - 2] + a[1] * y[n - 1]), b[2] * x[n - 1] - a[2] * y[n - 1]};
    } else {
      return std::vector{(-a[2] * y[n - 2] + -a[1] * y[n - 1]) + forward, -a[2] * y[n - 1] + b[2] * x[n - 1]};
    }
  };
  const auto taps = normalTaps<T>(2);
  const T *b = taps.data(), *a = b + 3;
  const Filter filter(api<T>, taps, 0);
  for (size_t n = 5; n < 40; ++n) {
    const auto d = dlyLineOf(api<T>, filter, 2), x = noise<T>(n), y = filtered(api<T>, filter, x);
    const std::vector<T> head = {b[0] * x[0] + d[0], ((d[1] - a[1] * y[0]) + b[1] * x[0]) + b[0] * x[1]};
    ASSERT_TRUE(sameBits(std::vector{y[0], y[1]}, head)) << n;
    ASSERT_TRUE(sameBits(dlyLineOf(api<T>, filter, 2), rebuilt(taps, x, y))) << n;
  }

  // Negative zeros, then outputs of both signs that meet zero feedback taps.
  struct Fixture {
    std::vector<double> taps, x;
  };
  const auto real = [](double v) {
    T t{};
    asReals(&t)[0] = Real<T>(v);
    return t;
  };
  const auto both = [](double v) {
    T t;
    std::fill_n(asReals(&t), partsOf<T>, Real<T>(v));
    return t;
  };
  for (const Fixture& fixture : {Fixture{{0.5, 0.25, 0.125, 1, 0.5, 0.25}, {-0., -0., -0., -0., -0., -0.}},
                                 Fixture{{0.5, 0.25, 0.125, 1, 0, 0}, {1, 1, -4, 1, -0., -0.}}}) {
    const auto zeroTaps = mapped(real, fixture.taps), x = mapped(both, fixture.x);
    const Filter zeros(api<T>, zeroTaps, 0);
    const auto y = filtered(api<T>, zeros, x);
    EXPECT_TRUE(sameBits(dlyLineOf(api<T>, zeros, 2), rebuilt(zeroTaps, x, y)));
  }
}

TYPED_TEST(LongRun, ASectionRebuildsItsDelayLine) {
  using T = TypeParam;
  // Above order 32 the recursion takes the place of the look-ahead, and rebuilds the same way.
  for (int order : {8, 9, 20, 40}) {
    const int len = std::max(100, 4 * order + 5);
    const auto taps = normalTaps<T>(order), x = noise<T>(len);
    const T *b = taps.data(), *a = b + order + 1;
    const Filter filter(api<T>, taps, order);
    const auto y = filtered(api<T>, filter, x);
    std::vector<T> d(order);
    for (int i = 0; i < order; ++i) {
      for (int k = order; k > i; --k) d[i] = d[i] + b[k] * x[len + i - k] - (order > 8 ? T{} : a[k] * y[len + i - k]);
      for (int k = order; k > i && order > 8; --k) d[i] = d[i] - a[k] * y[len + i - k];
    }
    EXPECT_TRUE(sameBits(dlyLineOf(api<T>, filter, order), d)) << order;
  }
}

TYPED_TEST(LongRun, EqualsCallsOf1024Samples) {
  using T = TypeParam;
  const auto input = noise<T>(2052);
  for (int order : {0, 10}) {
    const auto taps = tameTaps<T>(order ? order : 2);
    const auto run = [&](size_t cut) { return filtered(api<T>, Filter(api<T>, taps, order), input, {cut}); };
    EXPECT_TRUE(sameBits(run(INT_MAX), run(1024))) << order;
  }
}

TYPED_TEST(LongRun, ACascadeRunsItsSectionsOverEachBlockInTurn) {
  using T = TypeParam;
  // Calls are filtered in blocks of up to 1,024 samples. Every block here is longer than four samples a section, so
  // each section filters the whole block before the next one starts, as a cascade of one section would.
  const auto input = noise<T>(2700);
  for (int sections : {3, 5, 8, 12, 50}) {
    const auto taps = tameTaps<T>(2, sections);
    for (const std::vector<size_t>& cuts : {std::vector<size_t>{INT_MAX}, {1300, 400}, {300, 1250, 210}}) {
      const Filter cascade(api<T>, taps, 0);
      const auto y = filtered(api<T>, cascade, input, cuts);
      std::vector<T> expected = input, dlyLine;
      for (int s = 0; s < sections; ++s) {
        const Filter single(api<T>, std::vector(&taps[6 * s], &taps[6 * s + 6]), 0);
        expected = filtered(api<T>, single, expected, cuts);
        for (T d : dlyLineOf(api<T>, single, 2)) dlyLine.push_back(d);
      }
      EXPECT_TRUE(sameBits(y, expected)) << sections << " sections, cut at " << cuts[0];
      EXPECT_TRUE(sameBits(dlyLineOf(api<T>, cascade, dlyLine.size()), dlyLine)) << sections << " sections";
    }
  }
}

TEST(LongRun, IntegerDirectFormBlocksAsTheTransposedCascade) {
  const auto& kind = api<double, int32_t>;
  const auto input = uniform<int32_t>(2600, -100, 100);
  for (int sections : {1, 2, 70, 100}) {
    const auto taps = tameTaps<double>(2, sections);
    const Filter direct(zepsIIRGetStateSize64f_BiQuad_DF1_32s, zepsIIRInit64f_BiQuad_DF1_32s, taps, sections);
    const Filter transposed(kind, taps, 0);
    // Many bits of the outputs, and all of the delay line inside.
    EXPECT_TRUE(
        sameBits(filtered(kind, direct, input, {INT_MAX}, -20), filtered(kind, transposed, input, {INT_MAX}, -20)));
    const double* pairs = static_cast<const iir::State<double>*>(static_cast<IirState*>(direct))->dlyLine;
    EXPECT_TRUE(sameBits(std::vector(pairs, pairs + 2 * sections), dlyLineOf(kind, transposed, 2 * sections)));
  }
}

}  // namespace q3::test
