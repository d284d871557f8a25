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
// Compilers that do not yet deduce an aggregate's arguments need the guide.
template <class T>
Partial(T, bool) -> Partial<T>;

/// One pass of up to four taps h[0 .. taps - 1] over output n: ((p3 + p2) + old) + (p0 + p1) with
/// p_k = h[k] * x[n - k], each product rounded. product(k) gives p_k; those from `taps` on are left out.
template <int taps, class V>
Q3_INLINE V passed(V old, auto product) {
  if constexpr (taps == 4) old = (product(3) + product(2)) + old;
  if constexpr (taps == 3) old = product(2) + old;
  if constexpr (taps >= 2) return old + (product(0) + product(1));
  else return old + product(0);
}

/// Outputs `from` to to - 1 of a pass, where a product without a sample is left out of the formula.
template <int taps>
Q3_FLATTEN void addPass(Signal<double> x, const double* h, double* y, int64_t from, int64_t to) {
  const auto atAnEdge = [&](int64_t n) {
    const auto product = [&](int k) -> Partial<double> {
      if (k >= taps || n - k < 0 || n - k >= x.len) return {0, false};
      return {read(h + k) * read(x.data + n - k), true};
    };
    const Partial<double> old{read(y + n), true};
    write(y + n, (((product(3) + product(2)) + old) + (product(0) + product(1))).value);
  };
  // These have every product.
  const int64_t fullFrom = std::clamp<int64_t>(taps - 1, from, to), fullTo = std::clamp(x.len, fullFrom, to);
  for (int64_t n = from; n < fullFrom; ++n) atAnEdge(n);
  int64_t n = fullFrom;
  for (; n + 4 <= fullTo; n += 4) {
    store(y + n, passed<taps>(load(y + n), [&](int k) { return splat(read(h + k)) * load(x.data + n - k); }));
  }
  for (; n < to; ++n) atAnEdge(n);
}

/// Outputs e to e + 4 * vectors - 1, all of whose passes have every product, each through all passes in turn.
template <size_t vectors>
Q3_FLATTEN void addAllPasses(Signal<double> x, Signal<double> h, double* y, int64_t e) {
  Vec<double> sums[vectors];
  unroll<vectors>([&](size_t v) { sums[v] = load(y + e + 4 * v); });
  const auto pass = [&]<int taps>(std::integral_constant<int, taps>, int64_t first) {
    Vec<double> tap[taps];
    unroll<taps>([&](size_t k) { tap[k] = splat(read(h.data + first + k)); });
    // Hiding where the windows lie keeps g++ from carrying them from pass to pass, through memory.
    const double* samples = x.data + e - first;
    asm("" : "+r"(samples));
    unroll<vectors>(
        [&](size_t v) { sums[v] = passed<taps>(sums[v], [&](int k) { return tap[k] * load(samples + 4 * v - k); }); });
  };
  int64_t first = 0;
  for (; first + 4 <= h.len; first += 4) pass(std::integral_constant<int, 4>{}, first);
  if (h.len - first == 3) pass(std::integral_constant<int, 3>{}, first);
  if (h.len - first == 2) pass(std::integral_constant<int, 2>{}, first);
  if (h.len - first == 1) pass(std::integral_constant<int, 1>{}, first);
  unroll<vectors>([&](size_t v) { store(y + e + 4 * v, sums[v]); });
}

/// Adds the convolution of x and h to y: the taps four at a time, each group in one pass over the outputs, and the
/// last one to three taps in one more. Fewer than eight samples take the taps one at a time instead, in plain loops.
/// The outputs that have every product of every pass go through all passes at once, which changes no result.
inline void addConvolution(Signal<double> x, Signal<double> h, double* y) {
  if (x.len < 8) {
    for (int64_t j = 0; j < h.len; ++j) {
      for (int64_t i = 0; i < x.len; ++i) write(y + i + j, read(y + i + j) + read(x.data + i) * read(h.data + j));
    }
    return;
  }
  const int64_t flatFrom = h.len - 1, flatTo = std::max(x.len, flatFrom);
  for (int64_t first = 0; first < h.len; first += 4) {
    const int64_t taps = std::min<int64_t>(4, h.len - first), end = x.len + taps - 1;
    const int64_t lowerEnd = std::clamp<int64_t>(flatFrom - first, 0, end),
                  upperFrom = std::clamp(flatTo - first, lowerEnd, end);
    const auto edges = [&]<int count>(std::integral_constant<int, count>) {
      addPass<count>(x, h.data + first, y + first, 0, lowerEnd);
      addPass<count>(x, h.data + first, y + first, upperFrom, end);
    };
    if (taps == 4) edges(std::integral_constant<int, 4>{});
    if (taps == 3) edges(std::integral_constant<int, 3>{});
    if (taps == 2) edges(std::integral_constant<int, 2>{});
    if (taps == 1) edges(std::integral_constant<int, 1>{});
  }
  int64_t e = flatFrom;
  for (; e + 16 <= flatTo; e += 16) addAllPasses<4>(x, h, y, e);
  for (; e + 4 <= flatTo; e += 4) addAllPasses<1>(x, h, y, e);
  // The last few have every product too; a pass of them changes no other output.
  for (int64_t first = 0; first < h.len && e < flatTo; first += 4) {
    const int64_t taps = std::min<int64_t>(4, h.len - first);
    if (taps == 4) addPass<4>(x, h.data + first, y + first, e - first, flatTo - first);
    if (taps == 3) addPass<3>(x, h.data + first, y + first, e - first, flatTo - first);
    if (taps == 2) addPass<2>(x, h.data + first, y + first, e - first, flatTo - first);
    if (taps == 1) addPass<1>(x, h.data + first, y + first, e - first, flatTo - first);
  }
}

}  // namespace q3::corr
