// Windows of a single-precision convolution: outputs whose taps all find samples, and the causal part of two vectors
// of one length. Each output is a fixed tree of rounded and fused products, which depends on the lengths alone.
#pragma once

#include "core/flip.hpp"
#include "filter/corr/convolve_direct.hpp"

namespace q3::corr {

/// Products p_j = h[j] * x[n - j] of 8 or 4 neighbouring outputs n. fused(a, b, ...) is p_a ⊕ p_b ⊕ ...: the first
/// product rounded, each further one added by a fused step.
template <size_t lanes>
struct TapProducts {
  using V = Vec<float, lanes>;
  const float *h, *x;

  Q3_INLINE V samples(int64_t j) const { return load<lanes>(x - j); }
  Q3_INLINE V tap(int64_t j) const { return splat<V>(read(h + j)); }
  Q3_INLINE V operator()(int64_t j) const { return tap(j) * samples(j); }
  template <class... More>
  Q3_INLINE V fused(int64_t a, More... more) const {
    V sum = (*this)(a);
    ((sum = fmadd(tap(more), samples(more), sum)), ...);
    return sum;
  }
};

/// The fixed trees of 5, 7, 11 and 17 taps.
template <int taps, size_t lanes>
Q3_INLINE Vec<float, lanes> tapTree(TapProducts<lanes> p) {
  static_assert(taps == 5 || taps == 7 || taps == 11 || taps == 17);
  if constexpr (taps == 5) return p.fused(3, 2) + p.fused(0, 4, 1);
  if constexpr (taps == 7) return p.fused(0, 1) + ((p.fused(2, 6, 3) + p.fused(5, 4)));
  if constexpr (taps == 11) {
    return (p.fused(7, 8) + p.fused(3, 5)) + ((p.fused(1, 2) + p.fused(0, 9)) + p.fused(6, 10, 4));
  }
  if constexpr (taps == 17) {
    const auto s1 = p.fused(14, 16) + p.fused(13, 15), s2 = p.fused(10, 12) + p.fused(9, 11);
    const auto s3 = p.fused(6, 8) + p.fused(5, 7), s4 = p.fused(2, 0) + p.fused(3, 4);
    return fmadd(p.tap(1), p.samples(1), s3) + ((s1 + s2) + s4);
  }
}

/// Outputs from n: the taps from the top in groups of four, each tap to its own sum, the sums joined as
/// (a0 + a1) + (a2 + a3), then the lowest taps downward.
template <size_t lanes>
Q3_INLINE Vec<float, lanes> groupsOfFour(TapProducts<lanes> p, int64_t taps) {
  using V = Vec<float, lanes>;
  V a[4] = {};
  for (int64_t top = taps - 1; top >= 3 + taps % 4; top -= 4) {
    unroll<4>([&](size_t j) { a[j] = fmadd(p.tap(top - j), p.samples(top - j), a[j]); });
  }
  V sum = (a[0] + a[1]) + (a[2] + a[3]);
  for (int64_t k = taps % 4 - 1; k >= 0; --k) sum = fmadd(p.tap(k), p.samples(k), sum);
  return sum;
}

/// One output on its own: lane i takes the taps top - i, top - 8 - i, ..., the lanes are joined as
/// ((l0 + l4) + (l2 + l6)) + ((l1 + l5) + (l3 + l7)), then the lowest taps downward.
inline float alone(const float* h, int64_t taps, const float* x) {
  Vec<float> lanes = {};
  for (int64_t top = taps - 1; top >= 7 + taps % 8; top -= 8) {
    lanes = fmadd(as<float>(loadReversed<8>(h + top - 7)), load(x - top), lanes);
  }
  float l[8];
  std::memcpy(l, &lanes, sizeof l);
  float sum = ((l[0] + l[4]) + (l[2] + l[6])) + ((l[1] + l[5]) + (l[3] + l[7]));
  for (int64_t k = taps % 8 - 1; k >= 0; --k) sum = fmadd(read(h + k), read(x - k), sum);
  return sum;
}

/// y[n] = sum over k of h[k] * x[n - k] for n below `outputs`, where every x[n - k] exists.
inline void convolveInRange(const float* h, int64_t taps, const float* x, float* y, int64_t outputs) {
  const auto block = [&]<size_t lanes>(Index<lanes>, int64_t n, auto sum) {
    store(y + n, sum(TapProducts<lanes>{h, x + n}));
  };
  const auto trees = [&]<int count>(std::integral_constant<int, count>) {
    const auto tree = [](auto p) { return tapTree<count>(p); };
    int64_t n = 0;
    for (; n + 8 <= outputs; n += 8) block(Index<8>{}, n, tree);
    if (n < outputs) block(Index<4>{}, n, tree);
  };
  if (outputs % 4 == 0) {
    if (taps == 5) return trees(std::integral_constant<int, 5>{});
    if (taps == 7) return trees(std::integral_constant<int, 7>{});
    if (taps == 11) return trees(std::integral_constant<int, 11>{});
    if (taps == 17) return trees(std::integral_constant<int, 17>{});
  }
  // The last four outputs of whole groups of taps go alone.
  const int64_t alike = outputs - (taps % 4 == 0 && outputs % 4 == 0), eights = alike & ~7, fours = alike & ~3;
  const auto byGroups = [&](auto p) { return groupsOfFour(p, taps); };
  for (int64_t n = 0; n < eights; n += 8) block(Index<8>{}, n, byGroups);
  if (fours > eights) block(Index<4>{}, eights, byGroups);
  for (int64_t n = fours; n < outputs; ++n) write(y + n, alone(h, taps, x + n));
}

/// The causal part of the convolution of two vectors of `len` samples, a multiple of 4 up to 160: four outputs when
/// len mod 8 is 4, then blocks of 8. A block adds its groups of eight taps, each as the halves (p6 ⊕ p7) + (p4 ⊕ p5)
/// and (p2 ⊕ p3) + (p0 ⊕ p1): its own group of taps first, then the lower groups downward, and then the four lowest
/// taps as one sum. `swapped` makes the lower groups begin with p7 ⊕ p6. A product without a sample is left out.
inline void convolveEqualLengths(const float* h, const float* x, float* y, int64_t len, bool swapped) {
  // Output n of taps first + j, j below `count`, leaving out the taps beyond n.
  const auto halves = [&](int64_t n, int64_t first, int count) {
    const auto product = [&](int j) -> Partial<float> {
      if (j >= count || first + j > n) return {0, false};
      return {read(h + first + j) * read(x + n - first - j), true};
    };
    const auto fused = [&](int a, int b) -> Partial<float> {
      const Partial<float> p = product(a);
      if (!product(b).present) return p;
      if (!p.present) return product(b);
      return {fmadd(read(h + first + b), read(x + n - first - b), p.value), true};
    };
    return std::pair{fused(6, 7) + fused(4, 5), fused(2, 3) + fused(0, 1)};
  };

  // The first four outputs pair their taps as (p3 ⊕ p2) + (p0 ⊕ p1).
  const int64_t head = len % 8;
  for (int64_t n = 0; n < head; ++n) {
    const Partial<float> high = n >= 3
                                    ? Partial{fmadd(read(h + 2), read(x + n - 2), read(h + 3) * read(x + n - 3)), true}
                                : n == 2 ? Partial{read(h + 2) * read(x), true}
                                         : Partial{0.0f, false};
    const float low = n >= 1 ? fmadd(read(h + 1), read(x + n - 1), read(h) * read(x + n)) : read(h) * read(x);
    write(y + n, (high + Partial{low, true}).value);
  }
  for (int64_t first = head; first < len; first += 8) {
    float triangle[8];
    for (int i = 0; i < 8; ++i) {
      const auto [high, low] = halves(first + i, first, 8);
      triangle[i] = (high + low).value;
    }
    Vec<float> sum = load(triangle);
    for (int64_t group = first - 8; group >= head; group -= 8) {
      const TapProducts<8> p{h + group, x + first - group};
      sum = sum + ((swapped ? p.fused(7, 6) : p.fused(6, 7)) + p.fused(4, 5));
      sum = sum + (p.fused(2, 3) + p.fused(0, 1));
    }
    if (head) {
      const TapProducts<8> p{h, x + first};
      sum = sum + (p.fused(2, 3) + p.fused(0, 1));
    }
    store(y + first, sum);
  }
}

}  // namespace q3::corr
