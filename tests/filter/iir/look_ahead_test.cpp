// The fused rebuilds and first outputs of the kinds for 16-bit data, each against its formula in scalars.
#include "filter/iir/look_ahead.hpp"

#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

using iir::Seam;
using Z = ZepsComplex32f;

/// b(0) to b(order), then a(1) to a(order), all with full mantissas.
template <class T>
std::vector<T> sectionTaps(size_t order) {
  return noise<T>(2 * order + 1, order);
}

/// The delay line after inputs x and outputs y, by the formula of the seam. taps[order + k] is a(k).
template <class T>
std::vector<T> rebuilt(Seam seam, const std::vector<T>& taps, size_t order, const std::vector<T>& x,
                       const std::vector<T>& y) {
  // a starts at b(order), so that a[k] is taps[order + k]. Every k below is at least 1, so a[0],
  // which is really b(order), is never read as feedback.
  const T *b = taps.data(), *a = b + order;
  const size_t L = x.size();
  std::vector<T> d(order);
  for (size_t i = 0; i < order; ++i) {
    // Term k pairs b(k) and a(k) with the samples k - i before the end.
    const auto u = [&](size_t k) { return x[L + i - k]; };
    // For entry i, k falls from order to i + 1, which takes the samples from the oldest to the
    // last: with order 3 and i = 1, k = 3 and 2 read positions L - 2 and L - 1. The stream must
    // hold at least order samples, or the index passes below its start.
    const auto v = [&](size_t k) { return y[L + i - k]; };
    T& sum = d[i];
    if constexpr (ComplexElement<T>) {
      // Complex taps take this branch whatever the seam. Both halves of an input product are fused
      // straight onto the sum.
      for (size_t k = order; k > i; --k) {
        sum.re = std::fma(-u(k).im, b[k].im, std::fma(u(k).re, b[k].re, sum.re));
        sum.im = std::fma(u(k).im, b[k].re, std::fma(b[k].im, u(k).re, sum.im));
      }
      for (size_t k = order; k > i; --k) {
        // A feedback product is formed on its own, one half rounded and the other fused onto it,
        // and adding it to the sum rounds once more. Fusing it into the sum as above could change
        // the last bits.
        const Real<T> re = v(k).re * a[k].re, im = a[k].im * v(k).re;
        sum.re += std::fma(v(k).im, a[k].im, -re);
        sum.im += std::fma(-v(k).im, a[k].re, -im);
      }
    } else if (seam == Seam::fusedInputsFirst) {
      for (size_t k = order; k > i; --k) sum = std::fma(b[k], u(k), sum);
      for (size_t k = order; k > i; --k) sum = std::fma(-a[k], v(k), sum);
    } else if (seam == Seam::fusedInFours) {
      // Term m is k = order - m. Whole groups of four are dealt to four partial sums, and the rest
      // follow one by one on their total: order 6 and i = 1 give 5 terms, k = 6 to 3 in the
      // partial sums and k = 2 after them. Below four terms the total is 0 and all go one by one.
      const size_t terms = order - i, inFours = terms / 4 * 4;
      const auto add = [&](T s, size_t m) {
        return std::fma(-a[order - m], v(order - m), std::fma(u(order - m), b[order - m], s));
      };
      T s[4] = {};
      for (size_t m = 0; m < inFours; ++m) s[m % 4] = add(s[m % 4], m);
      sum = (s[0] + s[2]) + (s[1] + s[3]);
      for (size_t m = inFours; m < terms; ++m) sum = add(sum, m);
    } else {
      // Both biquad seams end here, and the fixed indices hold for order 2 only. The b(2) product
      // is rounded by itself, and the later terms are fused onto it.
      const T inputs = i ? b[2] * x[L - 1] : std::fma(x[L - 1], b[1], b[2] * x[L - 2]);
      sum = i ? std::fma(-a[2], y[L - 1], inputs) : std::fma(-a[1], y[L - 1], std::fma(-a[2], y[L - 2], inputs));
    }
  }
  return d;
}

template <class T>
struct Run {
  std::vector<T> y, dlyLine;
};

/// The outputs of one run from the given delay line, and the delay line rebuilt after it.
template <class T>
Run<T> lookAhead(const std::vector<T>& taps, size_t order, Seam seam, std::vector<T> dlyLine,
                 const std::vector<T>& input) {
  // Zeros on both sides keep accesses up to margin elements outside the input or output within the
  // vectors.
  constexpr size_t margin = iir::LookAhead<T>::margin;
  std::vector<T> x(margin + input.size() + margin), y(x.size());
  std::copy(input.begin(), input.end(), x.begin() + margin);
  // The arena gets only a pointer, so this size has to cover all that the stage takes from it.
  std::vector<uint8_t> memory(1 << 16);
  Arena arena(memory.data());
  iir::LookAhead<T> stage({order, taps.data(), dlyLine.data(), iir::StepOrder::plain}, seam, arena);
  stage.run(&x[margin], &y[margin], input.size());
  // The stage works on this function's own copy of the delay line, which is returned only after
  // settling; the caller's start values stay as they were.
  stage.settle();
  return {{&y[margin], &y[margin] + input.size()}, dlyLine};
}

template <class T>
void expectRebuild(Seam seam, std::initializer_list<size_t> orders) {
  for (size_t order : orders) {
    const auto taps = sectionTaps<T>(order), x = noise<T>(70, 7);
    const auto [y, d] = lookAhead(taps, order, seam, noise<T>(order, 3), x);
    // The formula is fed the stage's own outputs, so this checks the rebuild alone, not the
    // filtering. The start values drop out, as 70 samples exceed every order used.
    EXPECT_TRUE(sameBits(d, rebuilt(seam, taps, order, x, y))) << order;
  }
}

template <class T>
struct FusedBiquad : testing::Test {};
using RealTaps = testing::Types<float, double>;
TYPED_TEST_SUITE(FusedBiquad, RealTaps);

}  // namespace

TEST(FusedSeams, ArbitraryOrdersRebuildTheirDelayLine) {
  expectRebuild<float>(Seam::fusedInputsFirst, {1, 3, 9});
  expectRebuild<Z>(Seam::fusedInputsFirst, {1, 4, 11});
  // Entry i has order - i terms, so order 3 never fills a group of four, while order 14 meets
  // every remainder.
  expectRebuild<double>(Seam::fusedInFours, {3, 5, 9, 14});
}

TYPED_TEST(FusedBiquad, StartsAndRebuildsWithFusedSteps) {
  using T = TypeParam;
  for (Seam seam : {Seam::fusedBiquad, Seam::fusedLaterBiquad}) {
    const auto taps = sectionTaps<T>(2), x = noise<T>(23, 7), start = noise<T>(2, 3);
    const T b0 = taps[0], b1 = taps[1], a1 = taps[3];
    const auto [y, d] = lookAhead(taps, 2, seam, start, x);
    const T y0 = std::fma(b0, x[0], start[0]), inner = std::fma(b0, x[1], start[1]);
    // Both forms give b0 x1 + b1 x0 - a1 y0 + d1 and differ in rounding: the first adds the input
    // term before the feedback, the second after it.
    const T y1 = seam == Seam::fusedBiquad ? std::fma(-y0, a1, std::fma(x[0], b1, inner))
                                           : std::fma(x[0], b1, -std::fma(y0, a1, -inner));
    EXPECT_TRUE(sameBits(std::vector{y[0], y[1]}, std::vector{y0, y1}));
    EXPECT_TRUE(sameBits(d, rebuilt(seam, taps, 2, x, y)));
  }
}

/// Without feedback the rebuilt delay line depends on the inputs alone, which shows the order that each kind takes.
TEST(FusedSeams, SixteenBitKindsTakeThem) {
  const auto expect = [](const auto& api, Seam seam, size_t order, size_t sections) {
    using T = typename std::remove_cvref_t<decltype(api)>::Tap;
    using Data = typename std::remove_cvref_t<decltype(api)>::Data;
    const auto b = sectionTaps<T>(order);
    // The filter's taps include a(0), set to 1 below, and zeros for the other feedback taps: 12
    // values for order 5. The formula's layout leaves a(0) out and has 11.
    std::vector<T> taps(b.begin(), b.begin() + order + 1), x;
    taps.resize(2 * order + 2);
    asReals(&taps[order + 1])[0] = 1;
    const auto input = uniform<Data>(100, -30000, 30000);
    for (Data sample : input) x.push_back(iir::rounded<T>(sample));
    // An order of 0 selects biquads.
    const Filter filter(api, taps, sections ? 0 : order);
    filtered(api, filter, input);
    std::vector<T> d(order);
    ASSERT_EQ(api.getDlyLine(filter, d.data()), StatusOk);
    std::vector<T> forward(b.begin(), b.begin() + order + 1);
    forward.resize(2 * order + 1);
    // Zeros can stand in for the outputs: with feedback taps of 0, a finite output contributes
    // only a zero, which leaves a nonzero sum unchanged.
    EXPECT_TRUE(sameBits(d, rebuilt(seam, forward, order, x, std::vector<T>(x.size())))) << order;
  };
  expect(api<float, int16_t>, Seam::fusedInputsFirst, 5, 0);
  expect(api<double, int16_t>, Seam::fusedInFours, 6, 0);
  expect(api<Z, ZepsComplex16s>, Seam::fusedInputsFirst, 3, 0);
  expect(api<float, int16_t>, Seam::fusedBiquad, 2, 1);
  expect(api<double, int16_t>, Seam::fusedBiquad, 2, 1);
}

}  // namespace q3::test
