// The lags at which the shorter vector lies wholly within the longer one, so that every output has a term for each of
// its elements. Where an output stands in the run decides how it adds its terms: the run is cut into single outputs,
// pairs and blocks as a kernel that stores whole aligned vectors would cut it for arrays that zepsMalloc returned, so
// the bits depend on the lengths and the window, not on where the arrays lie. Lanes hold neighbouring outputs, each
// with its own sum.
#pragma once

#include "core/memory.hpp"
#include "filter/corr/sliding.hpp"
#include "simd/complex.hpp"
#include "simd/unroll.hpp"

namespace q3::corr {

/// Output t of a run is the sum over j below `terms` of the term of samples[t + j] (or samples[j - t] `backward`) and
/// weights[j]. Both arrays, and the outputs, lie at the given offsets in elements from arrays aligned to 64 bytes.
template <class T>
struct FullRun {
  const T* samples;
  const T* weights;
  int64_t terms;
  bool backward;
  int64_t samplesOffset, dstOffset;
};

template <class T>
inline constexpr int64_t lanesFor = vectorBytes / sizeof(T);

/// The vectors of samples of `vectors` vectors of outputs: at(v, j) gives those of term j.
template <size_t vectors, class At>
struct Samples {
  static constexpr size_t size = vectors;
  At at;
  using V = decltype(at(0, 0));
  using Sums = std::array<V, vectors>;
};

/// Outputs first to first + n - 1 of the run, n at most `vectors` vectors and all of them when `whole`: sum(x, w) gets
/// the Samples x and w(j), the weight of term j, and returns the sums, which are stored.
template <size_t vectors, bool backward, bool whole, class T, class Sum>
Q3_INLINE void sumLanes(const FullRun<T>& run, int64_t first, int64_t n, T* dst, Sum sum) {
  constexpr int64_t lanes = lanesFor<T>;
  using V = Vec<Real<T>>;
  // Backward, lane l of a vector holds its last output less l, so that its samples lie upward.
  const auto x = [&](size_t v, int64_t j) {
    const int64_t from = first + int64_t(v) * lanes, count = whole ? lanes : n;
    const T* at = backward ? run.samples + j - (from + count - 1) : run.samples + from + j;
    // Hiding where the windows lie keeps g++ from carrying them from term to term, through memory.
    asm("" : "+r"(at));
    if constexpr (whole) return load(at);
    else return loadFirst(at, count);
  };
  const auto w = [&](int64_t j) { return read(run.weights + j); };
  const std::array<V, vectors> sums = sum(Samples<vectors, decltype(x)>{x}, w);
  unroll<vectors>([&](size_t v) {
    const int64_t from = first + int64_t(v) * lanes;
    if constexpr (whole && backward) {
      store(dst + from, permute(sums[v], [](size_t i) { return i ^ (lanesOf<V> - partsOf<T>); }));
    } else if constexpr (whole) {
      store(dst + from, sums[v]);
    } else {
      T values[lanes];
      std::memcpy(values, &sums[v], sizeof values);
      for (int64_t l = 0; l < n; ++l) write(dst + (backward ? from + n - 1 - l : from + l), values[l]);
    }
  });
}

/// The outputs [first, end) of one kind, as many vectors at a time as there are.
template <bool backward, class T, class Sum>
Q3_FLATTEN void sumOutputs(const FullRun<T>& run, int64_t first, int64_t end, T* dst, Sum sum) {
  constexpr int64_t lanes = lanesFor<T>;
  for (; first + 4 * lanes <= end; first += 4 * lanes) sumLanes<4, backward, true>(run, first, 4 * lanes, dst, sum);
  for (; first + lanes <= end; first += lanes) sumLanes<1, backward, true>(run, first, lanes, dst, sum);
  if (first < end) sumLanes<1, backward, false>(run, first, end - first, dst, sum);
}

template <class T, class Sum>
void sumOutputs(const FullRun<T>& run, int64_t first, int64_t end, T* dst, Sum sum) {
  if (run.backward) sumOutputs<true>(run, first, end, dst, sum);
  else sumOutputs<false>(run, first, end, dst, sum);
}

// Single precision, by rounded products and fused steps.

/// A single output: the rounded products of whole chunks of eight terms added in order, then fused steps.
inline constexpr auto singleSum = [](auto x, auto w, int64_t terms) {
  typename decltype(x)::Sums s{};
  unroll<decltype(x)::size>([&](size_t v) {
    int64_t j = 0;
    for (; j < terms / 8 * 8; ++j) s[v] = s[v] + x.at(v, j) * splat(w(j));
    for (; j < terms; ++j) s[v] = fmadd(x.at(v, j), splat(w(j)), s[v]);
  });
  return s;
};

/// A pair: a fused chain over all terms.
inline constexpr auto pairSum = [](auto x, auto w, int64_t terms) {
  typename decltype(x)::Sums s{};
  for (int64_t j = 0; j < terms; ++j) {
    unroll<decltype(x)::size>([&](size_t v) { s[v] = fmadd(x.at(v, j), splat(w(j)), s[v]); });
  }
  return s;
};

/// A block: a + fma(x_j, w_j, x_(j+2) w_(j+2)), then a + fma(x_(j+1), w_(j+1), x_(j+3) w_(j+3)) for each whole group
/// of four terms, then fused steps.
inline constexpr auto blockSum = [](auto x, auto w, int64_t terms) {
  typename decltype(x)::Sums a{};
  int64_t j = 0;
  for (; j + 4 <= terms; j += 4) {
    const auto w0 = splat(w(j)), w1 = splat(w(j + 1)), w2 = splat(w(j + 2)), w3 = splat(w(j + 3));
    unroll<decltype(x)::size>([&](size_t v) {
      a[v] = a[v] + fmadd(x.at(v, j), w0, x.at(v, j + 2) * w2);
      a[v] = a[v] + fmadd(x.at(v, j + 1), w1, x.at(v, j + 3) * w3);
    });
  }
  for (; j < terms; ++j) {
    unroll<decltype(x)::size>([&](size_t v) { a[v] = fmadd(x.at(v, j), splat(w(j)), a[v]); });
  }
  return a;
};

/// Forward, after a head of single outputs up to a 16-byte boundary, blocks of 16 and one of 8 and pairs, keeping at
/// least three single outputs for the end. Backward, the head and four more single outputs first, then blocks of 16,
/// one of 8, pairs and a last single output.
inline void fullRun(const FullRun<float>& run, int64_t count, float* dst) {
  const int64_t terms = run.terms, head = -run.dstOffset & 3;
  const auto kind = [&](auto sum) { return [=](auto x, auto w) { return sum(x, w, terms); }; };
  int64_t singles, blocks, pairs;
  if (!run.backward) {
    const int64_t reserve = 3, lead = std::max<int64_t>(std::min(head, count - reserve), 0);
    sumOutputs(run, 0, lead, dst, kind(singleSum));
    const int64_t rest = count - reserve - lead;
    blocks = rest > 0 ? rest / 16 * 16 + (rest % 16 >= 8 ? 8 : 0) : 0;
    pairs = rest > blocks ? (rest - blocks) / 2 * 2 : 0;
    singles = lead;
  } else {
    singles = std::min(count, std::min(head, count) + 4);
    sumOutputs(run, 0, singles, dst, kind(singleSum));
    const int64_t rest = count - singles;
    blocks = rest / 16 * 16 + (rest % 16 >= 8 ? 8 : 0);
    pairs = (rest - blocks) / 2 * 2;
  }
  sumOutputs(run, singles, singles + blocks, dst, kind(blockSum));
  sumOutputs(run, singles + blocks, singles + blocks + pairs, dst, kind(pairSum));
  sumOutputs(run, singles + blocks + pairs, count, dst, kind(singleSum));
}

// Double precision, by rounded products and separate additions.

/// An output of the passes over groups of four terms: d = ((p2 + p1) + p3) + (p0 + d), then the last one to three
/// terms; an output left alone at the end of the passes adds the last three in order.
template <bool alone>
inline constexpr auto passSum = [](auto x, auto w, int64_t terms) {
  typename decltype(x)::Sums d{};
  const auto p = [&](size_t v, int64_t j) { return x.at(v, j) * splat(w(j)); };
  int64_t j = 0;
  for (; j + 4 <= terms; j += 4) {
    unroll<decltype(x)::size>([&](size_t v) { d[v] = ((p(v, j + 2) + p(v, j + 1)) + p(v, j + 3)) + (p(v, j) + d[v]); });
  }
  unroll<decltype(x)::size>([&](size_t v) {
    if (terms - j == 1) d[v] = d[v] + p(v, j);
    if (terms - j == 2) d[v] = (p(v, j) + d[v]) + p(v, j + 1);
    if (terms - j == 3 && alone) d[v] = ((d[v] + p(v, j)) + p(v, j + 1)) + p(v, j + 2);
    if (terms - j == 3 && !alone) d[v] = (p(v, j + 2) + p(v, j + 1)) + (p(v, j) + d[v]);
  });
  return d;
};

/// The output that a pass leaves out to align the others: even terms and odd terms in two sums, added at the end.
inline constexpr auto headSum = [](auto x, auto w, int64_t terms) {
  typename decltype(x)::Sums even{}, odd{};
  unroll<decltype(x)::size>([&](size_t v) {
    const auto p = [&](int64_t j) { return x.at(v, j) * splat(w(j)); };
    int64_t j = 0;
    for (; j + 4 <= terms; j += 4) even[v] = (even[v] + p(j)) + p(j + 2), odd[v] = (odd[v] + p(j + 1)) + p(j + 3);
    if (terms - j >= 2) even[v] = even[v] + p(j), odd[v] = odd[v] + p(j + 1), j += 2;
    if (j < terms) even[v] = even[v] + p(j);
    even[v] = even[v] + odd[v];
  });
  return even;
};

/// The sum of x[j] h[j] for j below `terms`, as an output that the passes leave out.
inline double headOutput(const double* x, const double* h, int64_t terms) {
  double output;
  sumOutputs(FullRun<double>{x, h, terms, false, 0, 0}, 0, 1, &output,
             [=](auto samples, auto w) { return headSum(samples, w, terms); });
  return output;
}

/// Pairs of outputs on 16-byte boundaries: forward the first output, backward the last, alone before them when it is
/// not on one, and the output at the far end alone when an odd number are left.
inline void fullRun(const FullRun<double>& run, int64_t count, double* dst) {
  const int64_t terms = run.terms;
  const auto kind = [&](auto sum) { return [=](auto x, auto w) { return sum(x, w, terms); }; };
  const bool head = (run.backward ? run.dstOffset + count : run.dstOffset) % 2 != 0;
  const bool alone = (count - head) % 2 != 0;
  const int64_t headAt = run.backward ? count - 1 : 0, aloneAt = run.backward ? 0 : count - 1;
  if (head) sumOutputs(run, headAt, headAt + 1, dst, kind(headSum));
  if (alone) sumOutputs(run, aloneAt, aloneAt + 1, dst, kind(passSum<true>));
  const int64_t from = run.backward ? alone : head, to = count - (run.backward ? head : alone);
  sumOutputs(run, from, to, dst, kind(passSum<false>));
}

// Complex single precision, by rounded products and separate additions.

/// The two rounded products of a term for each part: R with the real part of the weight and S with the imaginary one.
/// Forward, x conj(w) gives R = (x.re w.re, x.im w.re), S = (x.im w.im, -(x.re w.im)); backward, conj(x) w gives
/// R = (x.re w.re, -(x.im w.re)), S = (x.im w.im, x.re w.im). A pass over two terms adds ((R1 + S0) + S1) + (R0 + d)
/// where samples and outputs lie on 16-byte boundaries, and (((R0 + R1) + S0) + S1) + d elsewhere and for an output
/// alone; a last odd term adds (d + R0) + S0.
template <bool backward, bool aligned>
inline constexpr auto complexPassSum = [](auto x, auto w, int64_t terms) {
  using V = Vec<float>;
  const V negateIm = splat<V>(ZepsComplex32f{0.0f, -0.0f});
  // Once rounded: the compiler must not move the sign into a factor, which rounds otherwise upward or downward.
  const auto negated = [&](V a) {
    asm("" : "+x"(a));
    return as<float>(as<int32_t>(a) ^ as<int32_t>(negateIm));
  };
  typename decltype(x)::Sums d{};
  const auto r = [&](size_t v, int64_t j) {
    const V product = x.at(v, j) * splat<V>(w(j).re);
    return backward ? negated(product) : product;
  };
  const auto s = [&](size_t v, int64_t j) {
    const V product = swapParts(x.at(v, j)) * splat<V>(w(j).im);
    return backward ? product : negated(product);
  };
  int64_t j = 0;
  for (; j + 2 <= terms; j += 2) {
    unroll<decltype(x)::size>([&](size_t v) {
      const V r0 = r(v, j), r1 = r(v, j + 1), s0 = s(v, j), s1 = s(v, j + 1);
      d[v] = aligned ? ((r1 + s0) + s1) + (r0 + d[v]) : (((r0 + r1) + s0) + s1) + d[v];
    });
  }
  if (j < terms) unroll<decltype(x)::size>([&](size_t v) { d[v] = (d[v] + r(v, j)) + s(v, j); });
  return d;
};

/// Pairs of outputs, and forward the last or backward the first alone when their number is odd.
inline void fullRun(const FullRun<ZepsComplex32f>& run, int64_t count, ZepsComplex32f* dst) {
  const int64_t terms = run.terms;
  const auto kind = [&](auto sum) { return [=](auto x, auto w) { return sum(x, w, terms); }; };
  // Backward, the pairs run down from the last two outputs and their samples up from the lowest.
  const bool aligned = run.backward ? (run.samplesOffset - (count - 1)) % 2 == 0 && (run.dstOffset + count) % 2 == 0
                                    : run.samplesOffset % 2 == 0 && run.dstOffset % 2 == 0;
  const bool alone = count % 2 != 0;
  const int64_t from = run.backward ? alone : 0, to = count - (run.backward ? 0 : alone);
  const auto pairs = [&]<bool backward>() {
    if (aligned) sumOutputs(run, from, to, dst, kind(complexPassSum<backward, true>));
    else sumOutputs(run, from, to, dst, kind(complexPassSum<backward, false>));
    if (alone) {
      const int64_t at = backward ? 0 : count - 1;
      sumOutputs(run, at, at + 1, dst, kind(complexPassSum<backward, false>));
    }
  };
  if (run.backward) pairs.template operator()<true>();
  else pairs.template operator()<false>();
}

}  // namespace q3::corr
