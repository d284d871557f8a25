// Direct convolution of real vectors, each output summed in a fixed order that depends only on the lengths.
#pragma once

#include "filter/corr/sliding.hpp"
#include "filter/fir/direct_kernel.hpp"
#include "simd/unroll.hpp"

namespace q3::corr {

/// Selects the elements from `low` to `high` - 1 of a Vec<T>, as 32-bit lanes. The bounds may lie beyond it.
template <class T>
Q3_INLINE Vec<int32_t> elementsBetween(int64_t low, int64_t high) {
  constexpr int64_t lanes = vectorBytes / sizeof(T), per = sizeof(T) / 4;
  const auto lane = laneIndices<Vec<int32_t>>;
  return (lane >= int32_t(std::clamp<int64_t>(low, 0, lanes) * per)) &
         (lane < int32_t(std::clamp<int64_t>(high, 0, lanes) * per));
}

/// 0, 1, 2, 3 as 0, 2, 1, 3.
constexpr int64_t swappedBits(int64_t k) { return (k & 1) << 1 | k >> 1; }

/// Tap order of the first outputs: groups of four from tap 0, each as g, g + 2, g + 1, g + 3.
struct GroupsUpward {
  Q3_INLINE int64_t operator()(int64_t i) const { return (i & ~3) + swappedBits(i & 3); }
};

/// Tap order of the other outputs: groups of four from the top, each as g + 3, g + 1, g + 2, g, then the lowest
/// taps downward.
struct GroupsDownward {
  int64_t taps;
  Q3_INLINE int64_t operator()(int64_t i) const {
    // Within a group, the step from downward order: 0, -1, +1, 0.
    const int64_t k = i & (i < (taps & ~3) ? 3 : 0);
    return taps - 1 - i + (k >> 1) - (k & 1);
  }
};

/// `vectors` blocks of 8 outputs from `first`, with the taps in the given order. A tap that finds no sample is left
/// out.
template <size_t vectors, class Order>
Q3_FLATTEN void sumsNearAnEnd(Signal<float> x, Signal<float> h, int64_t first, int64_t positions, Order order,
                              float* y) {
  Vec<float> sums[vectors] = {};
  for (int64_t i = 0; i < positions; ++i) {
    const int64_t j = order(i);
    if (j >= h.len) continue;
    const Vec<float> tap = splat(read(h.data + j));
    unroll<vectors>([&](size_t v) {
      const int64_t at = first + int64_t(8 * v) - j;
      const Vec<int32_t> present = elementsBetween<float>(-at, x.len - at);
      const Vec<float> samples = _mm256_maskload_ps(x.data + at, raw(present));
      sums[v] = present ? fmadd(tap, samples, sums[v]) : sums[v];
    });
  }
  unroll<vectors>([&](size_t v) { store(y + first + 8 * v, sums[v]); });
}

/// Outputs first to end - 1, a multiple of 8 of them.
template <class Order>
void sumsNearAnEnd(Signal<float> x, Signal<float> h, int64_t first, int64_t end, int64_t positions, Order order,
                   float* y) {
  for (; first + 32 <= end; first += 32) sumsNearAnEnd<4>(x, h, first, positions, order, y);
  for (; first < end; first += 8) sumsNearAnEnd<1>(x, h, first, positions, order, y);
}

/// Step k of the few outputs at either end: lane i, from `low` to `high` - 1, adds taps[i] * sample.
struct FewStep {
  const float *taps, *sample;
  int64_t low, high;
};

/// The few outputs at either end of the result, as lanes, by the steps k = 2, 0, 1, 3, 4, 5, 6; `exchanged` puts 1
/// before 0.
template <class Step>
Q3_INLINE void fewSums(float* y, int64_t few, bool exchanged, Step step) {
  Vec<float> sum = {};
  for (int k : {2, exchanged ? 1 : 0, exchanged ? 0 : 1, 3, 4, 5, 6}) {
    const FewStep terms = step(k);
    if (terms.low >= std::min(terms.high, few)) continue;
    const Vec<int32_t> present = elementsBetween<float>(terms.low, std::min(terms.high, few));
    const Vec<float> taps = _mm256_maskload_ps(terms.taps, raw(present));
    sum = present ? fmadd(taps, splat(read(terms.sample)), sum) : sum;
  }
  storeFirst(y, sum, few);
}

/// y[e] = sum of h[j] * x[e - j], with h not longer than x. Every output starts from +0 and adds its products by
/// fused steps. The 8-lane blocks near the ends take the groups of GroupsUpward (first outputs) or GroupsDownward
/// (last ones); the flat run takes GroupsDownward, except its last ((len - 1) mod 4) + 1 outputs, which take the taps
/// downward. The lowest and the highest (m - 1) mod 8 outputs add their terms in the steps of fewSums.
inline void convolveDirect(Signal<float> x, Signal<float> h, float* y) {
  constexpr int64_t lanes = 8;
  const int64_t rising = h.len - 1, few = rising % lanes, flat = x.len - rising, plain = (flat - 1) % 4 + 1;
  const auto before = [](int64_t j) { return -j; };

  // Output i of the first few pairs tap i - k with sample k.
  fewSums(y, few, false, [&](int64_t k) { return FewStep{h.data - k, x.data + k, k, few}; });
  sumsNearAnEnd(x, h, few, rising, (h.len + 3) & ~3, GroupsUpward{}, y);

  fir::sumBlocks<fir::TapSums<float>>(h.data, before, h.len, x.data + rising, y + rising, flat - plain,
                                      GroupsDownward{h.len});
  const int64_t plainFirst = x.len - plain;
  fir::sumBlocks<fir::TapSums<float>>(h.data, before, h.len, x.data + plainFirst, y + plainFirst, plain,
                                      [last = h.len - 1](int64_t i) { return last - i; });

  const int64_t fewFirst = x.len + rising - few;
  sumsNearAnEnd(x, h, x.len, fewFirst, h.len, GroupsDownward{h.len}, y);
  // Output i of the last few pairs tap m - few + i + k with sample len - 1 - k. Of two, the lower one takes its two
  // taps downward.
  fewSums(y + fewFirst, few, few == 2, [&](int64_t k) {
    return FewStep{h.data + h.len - few + k, x.data + x.len - 1 - k, 0, few - k};
  });
}

/// a + b of those that are present, with `present` telling which.
template <class T>
struct Partial {
  T value;
  bool present;

  Partial operator+(Partial other) const {
    if (!present || !other.present) return present ? *this : other;
    return {value + other.value, true};
  }
};

/// One pass of up to four taps h[0 .. taps - 1] over the samples: y[n] = ((p3 + p2) + y[n]) + (p0 + p1) with
/// p_k = h[k] * x[n - k], each product rounded, for n = 0 .. x.len + taps - 2. A product without a sample is left out
/// of the formula.
template <int taps>
Q3_FLATTEN void addPass(Signal<double> x, const double* h, double* y) {
  const auto product = [&](int64_t n, int k) -> Partial<double> {
    if (k >= taps || n - k < 0 || n - k >= x.len) return {0, false};
    return {read(h + k) * read(x.data + n - k), true};
  };
  const auto output = [&](int64_t n) {
    const Partial<double> sum =
        ((product(n, 3) + product(n, 2)) + Partial{read(y + n), true}) + (product(n, 0) + product(n, 1));
    write(y + n, sum.value);
  };
  const int64_t end = x.len + taps - 1, full = taps - 1, fullEnd = std::max(x.len, full);
  for (int64_t n = 0; n < std::min(full, end); ++n) output(n);

  using V = Vec<double>;
  V tap[4];
  unroll<4>([&](size_t k) { tap[k] = splat(k < taps ? read(h + k) : 0.0); });
  int64_t n = full;
  for (; n + 4 <= fullEnd; n += 4) {
    const auto p = [&](size_t k) { return tap[k] * load(x.data + n - k); };
    V sum = load(y + n);
    if constexpr (taps == 4) sum = (p(3) + p(2)) + sum;
    if constexpr (taps == 3) sum = p(2) + sum;
    if constexpr (taps >= 2) sum = sum + (p(0) + p(1));
    else sum = sum + p(0);
    store(y + n, sum);
  }
  for (; n < end; ++n) output(n);
}

/// Adds the convolution of x and h to y: the taps four at a time, each group in one pass over the outputs, and the
/// last one to three taps in one more. Fewer than eight samples take the taps one at a time instead, in plain loops.
inline void addConvolution(Signal<double> x, Signal<double> h, double* y) {
  if (x.len < 8) {
    for (int64_t j = 0; j < h.len; ++j) {
      for (int64_t i = 0; i < x.len; ++i) write(y + i + j, read(y + i + j) + read(x.data + i) * read(h.data + j));
    }
    return;
  }
  int64_t g = 0;
  for (; g + 4 <= h.len; g += 4) addPass<4>(x, h.data + g, y + g);
  if (h.len - g == 3) addPass<3>(x, h.data + g, y + g);
  if (h.len - g == 2) addPass<2>(x, h.data + g, y + g);
  if (h.len - g == 1) addPass<1>(x, h.data + g, y + g);
}

}  // namespace q3::corr
