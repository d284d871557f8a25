// The direct cross-correlation: the lags in three runs, rising, flat and falling, each by a kernel of its own.
#pragma once

#include "filter/corr/convolve_direct.hpp"
#include "filter/corr/direct.hpp"
#include "filter/corr/full_overlap.hpp"

namespace q3::corr {

/// Which operand is conjugated: that of the shorter sums' first vector, or that of their second.
enum class Conjugated { first, second };

/// How a complex term conj(a) * b is added: its four products one by one, or formed whole and then added.
enum class Adding { products, terms };

/// s plus the term of the samples x and the weight h, with one rounding for each product and each addition.
template <Conjugated conjugated, Adding adding, class T>
Q3_INLINE Vec<T> addTerm(Vec<T> s, Vec<T> x, T h) {
  if constexpr (!ComplexElement<T>) {
    return s + x * splat(h);
  } else {
    // conj(h) * x = (h.re x.re + h.im x.im, h.re x.im - h.im x.re), and conj(x) * h has the other imaginary part.
    // A product is negated once rounded, which is a subtraction in every rounding mode.
    const auto negatedIm = [](Vec<T> v) {
      asm("" : "+x"(v));
      return as<Real<T>>(raw(v) ^ raw(splat<Vec<T>>(T{0, -Real<T>(0)})));
    };
    const Vec<T> byRe = splat(T{h.re, h.re}) * x, byIm = splat(T{h.im, h.im}) * swapParts(x);
    const bool second = conjugated == Conjugated::second;
    const Vec<T> first = second ? byRe : negatedIm(byRe), other = second ? negatedIm(byIm) : byIm;
    if constexpr (adding == Adding::terms) return s + (first + other);
    else return (s + first) + other;
  }
}

/// Outputs t to t + vectors * lanes - 1, of those below `outputs`: the sum over j below `terms` (less t when
/// `shrinking`) of the terms of p1[t + j] and p2[j], j upward from +0. out(t, value) stores one.
template <size_t vectors, Conjugated conjugated, Adding adding, class T, class Out>
Q3_FLATTEN void sumsInTurn(const T* p1, const T* p2, int64_t terms, int64_t t, int64_t outputs, bool shrinking,
                           Out out) {
  constexpr int64_t lanes = vectorBytes / sizeof(T);
  const int64_t highest = std::min(t + int64_t{vectors} * lanes, outputs) - 1;
  const int64_t shared = highest < t + int64_t{vectors} * lanes - 1 ? 0 : terms - (shrinking ? highest : 0);
  const int64_t most = terms - (shrinking ? t : 0);

  Vec<T> sums[vectors] = {};
  int64_t j = 0;
  for (; j < shared; ++j) {
    const T h = read(p2 + j);
    // Hiding where the windows lie keeps g++ from carrying them from term to term, through memory.
    const T* samples = p1 + t + j;
    asm("" : "+r"(samples));
    unroll<vectors>([&](size_t v) { sums[v] = addTerm<conjugated, adding>(sums[v], load(samples + v * lanes), h); });
  }
  for (; j < most; ++j) {
    const T h = read(p2 + j);
    unroll<vectors>([&](size_t v) {
      const int64_t first = t + v * lanes;
      const Vec<int32_t> present = elementsBetween<T>(0, std::min(outputs, shrinking ? terms - j : outputs) - first);
      const Vec<T> x = as<Real<T>>(_mm256_maskload_ps(reinterpret_cast<const float*>(p1 + first + j), raw(present)));
      sums[v] = as<Int<sizeof(Real<T>)>>(present) ? addTerm<conjugated, adding>(sums[v], x, h) : sums[v];
    });
  }
  unroll<vectors>([&](size_t v) {
    T values[lanes];
    std::memcpy(values, &sums[v], sizeof values);
    for (int64_t l = 0; l < lanes && t + int64_t(v) * lanes + l <= highest; ++l) out(t + v * lanes + l, values[l]);
  });
}

template <Conjugated conjugated, Adding adding, class T, class Out>
void sumsInTurn(const T* p1, const T* p2, int64_t terms, int64_t outputs, bool shrinking, Out out) {
  constexpr int64_t lanes = vectorBytes / sizeof(T);
  int64_t t = 0;
  for (; t + 8 * lanes <= outputs; t += 8 * lanes)
    sumsInTurn<8, conjugated, adding>(p1, p2, terms, t, outputs, shrinking, out);
  for (; t + 2 * lanes <= outputs; t += 2 * lanes)
    sumsInTurn<2, conjugated, adding>(p1, p2, terms, t, outputs, shrinking, out);
  for (; t < outputs; t += lanes) sumsInTurn<1, conjugated, adding>(p1, p2, terms, t, outputs, shrinking, out);
}

/// Output t of a single-precision triangle: the sum over p = t .. len - 1 of p1[p] * p2[p - t] in four chains by p
/// mod 4, each by fused steps, then (s0 + s1) + (s2 + s3). A term for which rounded(p - t) holds adds its product
/// rounded instead.
template <class Rounded>
float triangleSum(const float* p1, const float* p2, int64_t len, int64_t t, Rounded rounded) {
  float s[4] = {};
  for (int64_t p = t; p < len; ++p) {
    float& chain = s[p % 4];
    chain = rounded(p - t) ? chain + read(p1 + p) * read(p2 + p - t) : fmadd(read(p1 + p), read(p2 + p - t), chain);
  }
  return (s[0] + s[1]) + (s[2] + s[3]);
}

/// Outputs t0 to t0 + 7, of those below `outputs`, of triangleSum with every product fused. A vector holds outputs
/// t + 4 and t, whose factors from p2 are neighbours.
Q3_FLATTEN inline void triangleBlock(const float* p1, const float* p2, int64_t len, int64_t t0, int64_t outputs,
                                     auto out) {
  using V = Vec<float>;
  V sums[4] = {};
  const auto present = [&](int64_t q, int64_t t) {
    const auto lane = laneIndices<Vec<int32_t>>;
    const Vec<int32_t> output = int32_t(t) + (lane < 4) * -4, position = int32_t(4 * q) + (lane & 3);
    return (position >= output) & (position < int32_t(len)) & (output < int32_t(outputs));
  };
  const int64_t firstGroup = t0 / 4, sharedGroup = (t0 + 7 + 3) / 4, endGroup = (len + 3) / 4;
  for (int64_t q = firstGroup; q < endGroup; ++q) {
    const bool whole = q >= sharedGroup && 4 * q + 4 <= len && t0 + 8 <= outputs;
    if (whole) {
      const V a = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(p1 + 4 * q));
      unroll<4>([&](size_t v) { sums[v] = fmadd(a, load(p2 + 4 * q - (t0 + int64_t(v)) - 4), sums[v]); });
      continue;
    }
    const Vec<int32_t> upToLen = elementsBetween<float>(0, len - 4 * q);
    const Vec<float, 4> a4 = _mm_maskload_ps(p1 + 4 * q, _mm256_castsi256_si128(raw(upToLen)));
    const V a = _mm256_set_m128(a4, a4);
    unroll<4>([&](size_t v) {
      const Vec<int32_t> mask = present(q, t0 + v);
      const V b = _mm256_maskload_ps(p2 + 4 * q - (t0 + int64_t(v)) - 4, raw(mask));
      sums[v] = mask ? fmadd(a, b, sums[v]) : sums[v];
    });
  }
  unroll<4>([&](size_t v) {
    float s[8];
    std::memcpy(s, &sums[v], sizeof s);
    const int64_t t = t0 + v;
    if (t < outputs) out(t, (s[4] + s[5]) + (s[6] + s[7]));
    if (t + 4 < outputs) out(t + 4, (s[0] + s[1]) + (s[2] + s[3]));
  });
}

/// The triangle of out(t) = sum over j below len - t of p1[t + j] * conj(p2[j]) for t below count, or with the first
/// operand conjugated. The falling run (`falling`) takes its first output of a group of four or of the last two or
/// three, and its last output alone, apart.
template <Conjugated conjugated, class T, class Out>
void triangle(const T* p1, const T* p2, int64_t len, int64_t count, bool falling, Out out) {
  if constexpr (std::same_as<T, float>) {
    for (int64_t t = 0; t < count; t += 8) triangleBlock(p1, p2, len, t, count, out);
    if (!falling) return;
    // Such a first output rounds its last product when it has 4i + 1 terms.
    const auto lastRounded = [&](int64_t t) {
      if ((len - t) % 4 == 1) out(t, triangleSum(p1, p2, len, t, [&](int64_t j) { return j == len - t - 1; }));
    };
    if (count % 8 >= 4) lastRounded(count / 8 * 8);
    if (count % 4 >= 2) lastRounded(count / 4 * 4);
    if (count % 4 == 1) {
      // Its whole steps of 32 terms, and a last term after whole steps of 4, add rounded products.
      const int64_t t = count - 1, terms = len - t;
      out(t, triangleSum(p1, p2, len, t,
                         [&](int64_t j) { return j < (terms & ~31) || (terms % 4 == 1 && j == terms - 1); }));
    }
  } else {
    // Double-precision complex triangles of three outputs and terms or more add whole terms.
    if constexpr (std::same_as<T, ZepsComplex64f>) {
      if (len >= 3 && count >= 3) return sumsInTurn<conjugated, Adding::terms>(p1, p2, len, count, true, out);
    }
    sumsInTurn<conjugated, Adding::products>(p1, p2, len, count, true, out);
  }
}

/// The window, which lies within the result of src1 correlated with src2, by its three runs of lags. The outputs lie
/// in the caller's array `outputs`.
template <class T>
void crossDirect(Signal<T> src1, Signal<T> src2, Window<T> window, const T* outputs) {
  const int64_t shorter = std::min(src1.len, src2.len), longer = std::max(src1.len, src2.len);
  const int64_t total = shorter + longer - 1, lag0 = src1.len - 1;

  // Double triangles of seven terms and four outputs or more sum the output of the most terms apart where the others
  // would not lie on 16-byte boundaries: the rising one when its last output does, the falling one when its first
  // does not.
  const auto headApart = [&](int64_t terms, int64_t count, const T* head, bool onBoundary) {
    return terms >= 7 && count >= 4 && ((head - outputs) % 2 == 0) == onBoundary;
  };
  // Rising: lag k = b - t of the part's last lag b has src1.len + k terms.
  if (const Window<T> rising = window.part(0, shorter - 1); rising.len) {
    const int64_t b = rising.end() - 1 - lag0;
    triangle<Conjugated::first>(src1.data - b, src2.data, src1.len + b, rising.len, false,
                                [&](int64_t t, T value) { write(rising.dst + rising.len - 1 - t, value); });
    if constexpr (std::same_as<T, double>) {
      T* const last = rising.dst + rising.len - 1;
      if (headApart(src1.len + b, rising.len, last, true)) {
        write(last, headOutput(src1.data - b, src2.data, src1.len + b));
      }
    }
  }
  // Falling: lag a + t of the part's first lag a.
  if (const Window<T> falling = window.part(longer - 1, total); falling.len) {
    const int64_t a = falling.first - lag0;
    triangle<Conjugated::second>(src2.data + a, src1.data, src2.len - a, falling.len, true,
                                 [&](int64_t t, T value) { write(falling.dst + t, value); });
    if constexpr (std::same_as<T, double>) {
      if (headApart(src2.len - a, falling.len, falling.dst, false)) {
        write(falling.dst, headOutput(src2.data + a, src1.data, src2.len - a));
      }
    }
  }

  const Window<T> flat = window.part(shorter - 1, longer - 1);
  if (!flat.len) return;
  // Full overlap, from lag a on: src2[a + t + j] by src1[j], or with the longer vector first src1[j - a - t] by
  // src2[j].
  const bool backward = src1.len > src2.len;
  const int64_t a = flat.first - lag0;
  if constexpr (!std::same_as<T, ZepsComplex64f>) {
    const int64_t dstOffset = flat.dst - outputs;
    const FullRun<T> run = backward ? FullRun<T>{src1.data - a, src2.data, src2.len, true, -a, dstOffset}
                                    : FullRun<T>{src2.data + a, src1.data, src1.len, false, a, dstOffset};
    fullRun(run, flat.len, flat.dst);
  } else if (!backward) {
    sumsInTurn<Conjugated::second, Adding::terms>(src2.data + a, src1.data, src1.len, flat.len, false,
                                                  [&](int64_t t, T value) { write(flat.dst + t, value); });
  } else {
    // From the last output down, whose samples start lowest.
    sumsInTurn<Conjugated::first, Adding::terms>(
        src1.data - a - (flat.len - 1), src2.data, src2.len, flat.len, false,
        [&](int64_t u, T value) { write(flat.dst + flat.len - 1 - u, value); });
  }
}

}  // namespace q3::corr
