// The direct single-rate filter against a scalar model of its stated sums: every product, fused step and sum
// rounded where the order of each kernel says, for outputs that arrays aligned as zepsMalloc aligns them give.
#include <cmath>
#include <cstring>

#include "support/testing.hpp"

namespace q3::test {
namespace {

// All three arguments share one R, so float inputs take the float overload of std::fma. The
// product stays exact and the sum is rounded once, straight to R.
template <class R>
R fma(R a, R b, R c) {
  return std::fma(a, b, c);
}

/// The two calls of a block: the first outputs from the delay line and the first samples, at an aligned output, and
/// the rest straight from the source, at an output `history` elements further on. kernel(window, len, dstPhase).
template <class Data, class Kernel>
std::vector<Data> byKernelCalls(const std::vector<Data>& delayLine, const std::vector<Data>& x, Kernel kernel) {
  // With 5 taps the history is 4. For 7 samples the first call gives 4 outputs from a window of 4
  // + 4 elements, and the second gives 3 outputs from x alone, the last one reading x[2] to x[6].
  const size_t history = delayLine.size(), len = x.size(), head = std::min(history, len);
  std::vector<Data> window = delayLine;
  window.insert(window.end(), x.begin(), x.begin() + head);
  std::vector<Data> y = kernel(window, head, 0);
  // Up to `history` samples the first call gives all the outputs. The second call's phase tells
  // the model how far its output lies from an aligned address, which decides where its blocks
  // begin.
  if (len > head) {
    const auto rest = kernel(x, len - head, history);
    y.insert(y.end(), rest.begin(), rest.end());
  }
  return y;
}

// Float taps on floats. rev[j] = h[T-1-j] meets s[i + j].

std::vector<float> real32(const std::vector<float>& rev, const std::vector<float>& s, size_t len, size_t phase) {
  const size_t taps = rev.size();
  std::vector<float> d(len);
  const auto plain = [&](size_t i) {
    // The start at +0 matters for signs: a sum of products that are all -0 comes out as +0 here,
    // while a kernel that starts from a bare product keeps the -0.
    float acc = +0.0f;
    for (size_t j = 0; j < taps; ++j) acc = fma(rev[j], s[i + j], acc);
    return acc;
  };
  // All outputs get the single chain first. The code below overwrites those that a block computes
  // in another order, so heads and tails need no loop of their own.
  for (size_t i = 0; i < len; ++i) d[i] = plain(i);
  if (taps >= 32) {
    // Head up to a 32-byte output, then blocks of 16 whose groups of four take the rows of the eight-copy table
    // alternately into E and O; padded rows take no part.
    const size_t p = phase % 8 ? std::min(len, 16 - phase % 8) : 0, body = len - p;
    // At least 4 outputs stay behind the last block: a body of 19 has no block, 20 and 35 have
    // one, and 36 has two.
    const size_t blocks = body >= 20 ? (body - 4) / 16 : 0;
    for (size_t b = p; b < p + 16 * blocks; b += 16) {
      for (size_t g = b; g < b + 16; g += 4) {
        for (size_t c = 0; c < 4; ++c) {
          float e = +0.0f, o = +0.0f;
          // m counts samples from the start of the group, so output g + c meets tap m - c. Tap 0
          // of output g goes to e, but tap 0 of output g + 1 lies at m = 1 and goes to o.
          for (size_t m = 0; m < taps + 3; ++m) {
            // The test m < c has to come first, because m - c is unsigned and would wrap round.
            if (m < c || m - c >= taps) continue;
            float& acc = m % 2 ? o : e;
            acc = fma(rev[m - c], s[g + m], acc);
          }
          d[g + c] = e + o;
        }
      }
    }
    return d;
  }
  // A phase of 3 gives a head of 5 outputs, which keep the chain from above.
  const size_t p = std::min(len, (8 - phase % 8) % 8), body = len - p;
  // Blocks of eight are taken while at least 3 outputs remain after them: a body of 10 has none,
  // 11 has one and 19 has two.
  const size_t e8 = (body > 3 ? body - 3 : 0) / 8 * 8;
  for (size_t i = p; i < len; ++i) {
    const bool split = i - p < e8;
    if (taps <= 3) {
      // The first product is rounded alone instead of being fused onto +0, so one tap on a zero
      // sample can give -0.
      float acc = rev[0] * s[i];
      for (size_t j = 1; j < taps; ++j) acc = fma(rev[j], s[i + j], acc);
      d[i] = acc;
      continue;
    }
    // Pass 1, then passes of four taps, then the 1 to 3 left.
    float acc = fma(rev[3], s[i + 3], fma(rev[2], s[i + 2], fma(rev[1], s[i + 1], rev[0] * s[i])));
    size_t j = 4;
    // With 9 taps there is one pass here, over taps 4 to 7, and tap 8 is left for the last loop.
    for (; j + 4 <= taps; j += 4) {
      if (split) {
        // In a block, a carries the running sum through taps j and j + 2, while b starts anew with
        // j + 1 and j + 3. Their sum costs one more rounding than the single chain of the other
        // outputs.
        float a = fma(rev[j], s[i + j], acc), b = rev[j + 1] * s[i + j + 1];
        a = fma(rev[j + 2], s[i + j + 2], a);
        b = fma(rev[j + 3], s[i + j + 3], b);
        acc = a + b;
      } else {
        for (size_t k = j; k < j + 4; ++k) acc = fma(rev[k], s[i + k], acc);
      }
    }
    for (; j < taps; ++j) acc = fma(rev[j], s[i + j], acc);
    d[i] = acc;
  }
  return d;
}

// Complex samples. Each part has the same order.

using C32 = ZepsComplex32f;
using C64 = ZepsComplex64f;

template <class Z, class R>
Z times(R c, Z x) {
  return {c * x.re, c * x.im};
}
template <class Z, class R>
Z fused(R c, Z x, Z a) {
  return {fma(c, x.re, a.re), fma(c, x.im, a.im)};
}
template <class Z>
Z plus(Z a, Z b) {
  return {a.re + b.re, a.im + b.im};
}

/// The halves of a complex coefficient c = rev[j]: its real part on x, and (-im, im) on x with its parts exchanged.
template <class Z>
struct Halves {
  // Both vectors are held by reference and must outlive the object. i is the output, which is also
  // the first sample of its window.
  const std::vector<Z>& rev;
  const std::vector<Z>& s;
  size_t i;

  // For c = 2 + 3i and x = 5 + 7i, pr gives (10, 14) and pi gives (-21, 15). Together they make
  // the product (-11, 29).
  Z pr(size_t j) const { return times(rev[j].re, s[i + j]); }
  Z fr(size_t j, Z a) const { return fused(rev[j].re, s[i + j], a); }
  Z pi(size_t j) const { return {-rev[j].im * s[i + j].im, rev[j].im * s[i + j].re}; }
  // Negating the coefficient is exact, so each part is still rounded once.
  Z fi(size_t j, Z a) const { return {fma(-rev[j].im, s[i + j].im, a.re), fma(rev[j].im, s[i + j].re, a.im)}; }
  // Both halves of a tap go into one accumulator, the real half first, before the next tap is
  // taken. The heads use this order, whereas the later orders sum the halves apart.
  Z chain() const {
    Z acc{};
    for (size_t j = 0; j < rev.size(); ++j) acc = fi(j, fr(j, acc));
    return acc;
  }
};

/// Complex float data: a head to a 32-byte output, then groups of four taps in passes, the last 4 to 7 outputs in
/// their tail order.
template <class Tap>
std::vector<C32> complex32(const std::vector<Tap>& rev, const std::vector<C32>& s, size_t len, size_t phase) {
  const size_t taps = rev.size(), p = std::min(len, (4 - phase % 4) % 4), body = len - p;
  // A body of 8 to 11 outputs has 4 in the main order, and one of 12 has 8. Below 8 the whole body
  // is in the tail order.
  const size_t mainEnd = p + (body >= 8 ? 4 * (body / 4 - 1) : 0);
  const size_t groups = taps / 4, rest = taps % 4, a = 4 * groups;
  std::vector<C32> d(len);
  for (size_t i = 0; i < len; ++i) {
    const bool tail = i >= mainEnd;
    if constexpr (std::same_as<Tap, float>) {
      const auto x = [&](size_t j) { return s[i + j]; };
      const auto P = [&](size_t j) { return times(rev[j], x(j)); };
      const auto F = [&](size_t j, C32 acc) { return fused(rev[j], x(j), acc); };
      if (i < p) {
        C32 acc{};
        for (size_t j = 0; j < taps; ++j) acc = F(j, acc);
        d[i] = acc;
      } else if (taps <= 3) {
        // With 2 or 3 taps the product of tap 1 is the one rounded alone, and tap 0 is fused onto
        // it. Main and tail outputs agree here.
        d[i] = taps == 1 ? P(0) : taps == 2 ? F(0, P(1)) : F(2, F(0, P(1)));
      } else {
        C32 acc{};
        for (size_t g = 0; g < groups; ++g) {
          const size_t b = 4 * g;
          // The two orders differ in which of the first two products is rounded by itself: tap b +
          // 1 in the tail, tap b before it.
          const C32 v = tail ? F(b + 3, F(b + 2, F(b, P(b + 1)))) : F(b + 3, F(b + 2, F(b + 1, P(b))));
          // The first group replaces acc, as adding it to +0 would turn a -0 into +0.
          acc = g == 0 ? v : plus(acc, v);
        }
        // A single tap left over is fused onto the running sum. Two or three first form a sum of
        // their own, which is then added, so they round once more.
        if (rest == 1) acc = F(a, acc);
        if (rest == 2) acc = plus(acc, F(a, P(a + 1)));
        if (rest == 3) acc = plus(acc, F(a + 2, F(a, P(a + 1))));
        d[i] = acc;
      }
    } else {
      const Halves<C32> h{rev, s, i};
      // Each half is summed over its two taps, starting from the rounded product of tap j + 1, and
      // the halves meet in the last addition.
      const auto pair = [&](size_t j) { return plus(h.fr(j, h.pr(j + 1)), h.fi(j, h.pi(j + 1))); };
      const auto triple = [&](size_t j) {
        return plus(h.fr(j + 2, h.fr(j, h.pr(j + 1))), h.fi(j + 2, h.fi(j, h.pi(j + 1))));
      };
      if (i < p) {
        d[i] = h.chain();
      } else if (taps <= 3) {
        // For one tap the imaginary half is rounded first and the real half is fused onto it.
        d[i] = taps == 1 ? h.fr(0, h.pi(0)) : taps == 2 ? pair(0) : triple(0);
      } else {
        C32 acc{};
        for (size_t g = 0; g < groups; ++g) {
          const size_t b = 4 * g;
          // The halves stay apart until the group joins acc, because the way they join it varies:
          // either acc + re is rounded before im is added, or re + im is rounded first.
          C32 re, im;
          if (tail) {
            re = plus(h.fr(b, h.pr(b + 1)), h.fr(b + 2, h.pr(b + 3)));
            im = plus(h.fi(b, h.pi(b + 1)), h.fi(b + 2, h.pi(b + 3)));
          } else {
            re = h.fr(b + 3, h.fr(b + 2, h.fr(b + 1, h.pr(b))));
            im = h.fi(b + 3, h.fi(b + 2, h.fi(b + 1, h.pi(b))));
          }
          // The body's first sample s[p] lies at a multiple of 32 bytes when p is 0.
          if (g == 0) acc = plus(re, im);
          else if (p != 0 && !tail) acc = plus(plus(acc, re), im);
          else acc = plus(acc, plus(re, im));
        }
        // Unlike a float tap, a complex tap left over is not fused onto acc. Its whole product is
        // formed first and then added.
        if (rest == 1) acc = plus(acc, h.fr(a, h.pi(a)));
        if (rest == 2) acc = plus(acc, pair(a));
        if (rest == 3) acc = plus(acc, triple(a));
        d[i] = acc;
      }
    }
  }
  return d;
}

// Double taps on doubles.

std::vector<double> real64(const std::vector<double>& rev, const std::vector<double>& s, size_t len, size_t phase) {
  const size_t taps = rev.size();
  std::vector<double> d(len);
  const auto plain = [&](size_t i) {
    double acc = +0.0;
    for (size_t j = 0; j < taps; ++j) acc = fma(rev[j], s[i + j], acc);
    return acc;
  };
  // With 12 taps, taps 0 to 7 round the product and then the sum, and taps 8 to 11 are fused. This
  // relies on the compiler not contracting the written product and sum into one fused step.
  const auto roundedProducts = [&](size_t i) {
    double acc = +0.0;
    for (size_t j = 0; j < taps; ++j) acc = j < taps / 8 * 8 ? acc + rev[j] * s[i + j] : fma(rev[j], s[i + j], acc);
    return acc;
  };
  if (taps >= 9) {
    // The window is aligned: no head. Paired sums for all but the last 8 to 15 outputs.
    const size_t body = len >= 9 ? 8 * (len / 8) - 8 : 0, fours = (len - body) / 4 * 4;
    // With 17 outputs, 0 to 7 are paired sums, 8 to 15 are plain chains and 16 uses rounded
    // products. With 9 outputs none are paired.
    for (size_t o = 0; o < body; ++o) {
      // An odd output starts its pairs one tap early, at member -1, so that each pair begins at an
      // even sample. As o is at least 1 then, the index o - 1 stays in the window.
      const int64_t f = o % 2;
      double total = 0;
      for (int64_t c = 0;; ++c) {
        // r is what remains of the taps after c chunks of 64. 9 taps take 5 pairs, which cover the
        // members 0 to 9, or -1 to 8 for an odd output, so one member is padding.
        const int64_t r = int64_t(taps) - 64 * c, pairs = r >= 62 ? 32 : r / 2 + 1;
        double a0 = +0.0, a1 = +0.0;
        for (int64_t q = 0; q < pairs; ++q) {
          // Pair 1 comes before pair 0, so its products are the ones rounded alone. A chunk with a
          // single pair has only pair 0.
          const int64_t pair = pairs == 1 ? 0 : q == 0 ? 1 : q == 1 ? 0 : q;
          const int64_t j = 64 * c - f + 2 * pair;
          for (int64_t member : {j, j + 1}) {
            double& acc = member == j ? a0 : a1;
            // A member outside the taps is a zero tap on the sign of its sample, which may lie beyond the window.
            const bool isTap = member >= 0 && member < int64_t(taps);
            const double tap = isTap ? rev[member] : 0.0;
            // Only the sign of the sample is used, since a zero tap times an infinite sample would
            // be a NaN. The index stays inside s: no member exceeds taps + 1, and at least 8
            // outputs follow the paired ones.
            const double sample = isTap ? s[o + member] : std::copysign(0.0, s[o + member]);
            acc = q == 0 ? tap * sample : fma(tap, sample, acc);
          }
        }
        total = c == 0 ? a0 + a1 : total + (a0 + a1);
        // 64 taps need a second chunk with r = 0. For an odd output the first chunk ends at member
        // 62, and the single pair of the second one holds tap 63. For an even output that pair is
        // padding alone.
        if (r <= 63) break;
      }
      d[o] = total;
    }
    for (size_t i = body; i < body + fours; ++i) d[i] = plain(i);
    for (size_t i = body + fours; i < len; ++i) d[i] = roundedProducts(i);
    return d;
  }
  // The places are the positions in a call whose sums differ in order. Odd or even refers to the
  // index of the body's first sample.
  enum Place { EvenBlock, EvenFour, OddFirst, OddLast, OddFour, Pair, Single };
  const size_t p = std::min(len, (4 - phase % 4) % 4), body = len - p;
  const bool odd = p % 2;
  // These are the ends of the blocks of 16, 8, 4 and 2, each leaving at least 3 outputs. A body of
  // 25 gives r = 22, so r16 = r8 = 16, r4 = 20 and r2 = 22, and the last 3 outputs are single.
  const size_t r = body > 3 ? body - 3 : 0, r16 = r / 16 * 16, r8 = r / 8 * 8, r4 = r / 4 * 4, r2 = r / 2 * 2;
  for (size_t i = 0; i < p; ++i) d[i] = plain(i);
  for (size_t k = 0; k < body; ++k) {
    const size_t i = p + k;
    Place place = Single;
    // For an odd source a block of 16 has 12 outputs in the first order and 4 in the last, and a
    // block of 8 after it has 4 of each. With a body of 30, outputs 12 to 15 and 20 to 23 are
    // OddLast.
    if (k < r8) place = !odd ? EvenBlock : (k < r16 ? k % 16 : k - r16) < (k < r16 ? 12u : 4u) ? OddFirst : OddLast;
    else if (k < r4) place = odd ? OddFour : EvenFour;
    else if (k < r2) place = Pair;
    const auto c = [&](size_t j) { return rev[j]; };
    const auto x = [&](size_t j) { return s[i + j]; };
    // The second argument names the tap whose product is rounded alone, so pp(0, 1) and pp(1, 0)
    // may differ in their last bit.
    const auto pp = [&](size_t a, size_t b) { return fma(c(a), x(a), c(b) * x(b)); };
    const auto g = [&](size_t j, double a) { return fma(c(j), x(j), a); };
    const bool forward = place == EvenBlock || place == EvenFour || place == Single;
    const auto two = [&](size_t o) { return forward ? pp(o, o + 1) : pp(o + 1, o); };
    // OddLast is mixed: the first two taps are in forward order and the next two are exchanged.
    const auto q = [&](size_t o) {
      if (forward) return pp(o, o + 1) + pp(o + 2, o + 3);
      if (place == OddLast) return pp(o, o + 1) + pp(o + 3, o + 2);
      return pp(o + 1, o) + pp(o + 3, o + 2);
    };
    double v;
    // Nine or more taps have returned above, so the default case is that of 8 taps.
    switch (taps) {
      case 1: v = c(0) * x(0); break;
      case 2: v = two(0); break;
      case 3: v = g(2, two(0)); break;
      case 4: v = q(0); break;
      case 5: v = g(4, q(0)); break;
      case 6: v = place == Pair || place == Single ? q(0) + two(4) : g(5, g(4, q(0))); break;
      case 7:
        // The places differ in where tap 6 goes: onto taps 4 and 5 here, but onto the first four
        // taps for EvenFour, OddFour and Pair.
        if (place == EvenBlock || place == Single) v = q(0) + g(6, pp(4, 5));
        else if (place == OddFirst || place == OddLast) v = q(0) + g(6, pp(5, 4));
        else v = two(4) + g(6, q(0));
        break;
      default: v = q(0) + q(4);
    }
    d[i] = v;
  }
  return d;
}

/// Complex doubles: a head to a 64-byte output, then passes of up to four taps, each summing the halves of its
/// coefficients apart in the order of blocks of four outputs, a pair or a single one.
std::vector<C64> complex64(const std::vector<C64>& rev, const std::vector<C64>& s, size_t len, size_t phase) {
  const size_t taps = rev.size(), p = std::min(len, (4 - phase % 4) % 4), body = len - p;
  const bool oddSource = p % 2;
  std::vector<C64> d(len);
  for (size_t i = 0; i < p; ++i) d[i] = Halves<C64>{rev, s, i}.chain();
  for (size_t k = 0; k < body; ++k) {
    const size_t i = p + k;
    // A body of 7 has outputs 0 to 3 in a block of four, 4 and 5 as a pair and 6 alone.
    const bool single = k >= body / 4 * 4 + body % 4 / 2 * 2, four = k < body / 4 * 4;
    const Halves<C64> h{rev, s, i};
    // order lists offsets from tap t and must not be empty. Its first entry gives the rounded
    // products of both halves, and the others are fused on in turn.
    const auto chained = [&](size_t t, std::vector<size_t> order) {
      C64 re = h.pr(t + order[0]), im = h.pi(t + order[0]);
      for (size_t n = 1; n < order.size(); ++n) re = h.fr(t + order[n], re), im = h.fi(t + order[n], im);
      return std::pair(re, im);
    };
    C64 acc{};
    for (size_t t = 0; t < taps; t += 4) {
      const size_t n = std::min<size_t>(4, taps - t);
      C64 v;
      if (n == 1) {
        v = h.fr(t, h.pi(t));
      } else if (n < 4) {
        std::vector<size_t> order = single ? std::vector<size_t>{0, 1, 2} : std::vector<size_t>{1, 0, 2};
        // Cutting the list to two taps leaves {0, 1} for a single output and {1, 0} for the
        // others.
        order.resize(n);
        const auto [re, im] = chained(t, order);
        v = plus(re, im);
      } else if (four) {
        const auto [re, im] = chained(t, oddSource ? std::vector<size_t>{0, 1, 2, 3} : std::vector<size_t>{1, 0, 2, 3});
        v = plus(re, im);
      } else {
        // Outside blocks of four, four taps make two short chains for each half. The real sums are
        // added, then the imaginary ones, and then the two results.
        const auto [re0, im0] = chained(t, single ? std::vector<size_t>{0, 1} : std::vector<size_t>{1, 0});
        const auto [re1, im1] = chained(t, single ? std::vector<size_t>{2, 3} : std::vector<size_t>{3, 2});
        v = plus(plus(re0, re1), plus(im0, im1));
      }
      acc = t == 0 ? v : plus(v, acc);
    }
    d[i] = acc;
  }
  return d;
}

template <class Tap, class Data, class Model>
void expectModel(ZepsDataType type, ZepsStatus init(const Tap*, int, ZepsAlgorithm, FirSrSpec*),
                 ZepsStatus filter(const Data*, Data*, int, const FirSrSpec*, const Data*, Data*, uint8_t*),
                 std::initializer_list<int> tapCounts, Model model) {
  // The memory has fixed sizes instead of queried ones, so check them before adding larger tap
  // counts.
  const GuardedArray<uint8_t> spec(1 << 16), buffer(1 << 17);
  auto* s = reinterpret_cast<FirSrSpec*>(spec.data());
  for (int taps : tapCounts) {
    const auto h = noise<Tap>(taps, taps);
    const std::vector<Tap> rev(h.rbegin(), h.rend());
    ASSERT_EQ(init(h.data(), taps, AlgorithmDirect, s), StatusOk);
    // The lengths lie on both sides of block limits. With 32 taps, for example, 19 samples give no
    // block of 16 and 20 give one.
    for (int len :
         {1, 2, 3, 5, 7, 8, 9, 11, 15, 16, 17, 19, 20, 21, 27, 31, 32, 36, 40, 47, 50, 63, 64, 65, 100, 129}) {
      const auto x = noise<Data>(len, len), delayLine = noise<Data>(taps - 1, 7);
      // The expected values are computed once for each length, as the filter has to give the same
      // bits at each placement.
      const auto expected = byKernelCalls(delayLine, x, [&](const std::vector<Data>& window, size_t n, size_t phase) {
        return model(rev, window, n, phase);
      });
      for (Placement at : placements) {
        const GuardedArray<Data> src(x, at), dst(len, at), dly(delayLine, at);
        ASSERT_EQ(filter(src, dst, len, s, dly, nullptr, buffer), StatusOk);
        EXPECT_TRUE(sameBits(dst, expected))
            << type << ": " << taps << " taps, " << len << " samples, at " << at.offset;
      }
    }
  }
}

}  // namespace

TEST(FirDirect, GivesTheStatedSums) {
  expectModel(DataType32f, zepsFIRSRInit_32f, zepsFIRSR_32f,
              {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 16, 31, 32, 33, 35, 40, 47, 64, 65, 100}, real32);
  // The counts around 64 and its multiples cross the limits of the chunks: 61 taps take 31 pairs,
  // 62 and 63 take 32, and 64 begins a second chunk.
  expectModel(DataType64f, zepsFIRSRInit_64f, zepsFIRSR_64f,
              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 61, 62, 63, 64, 65, 66, 127, 128, 129, 130, 191, 192},
              real64);
  expectModel(DataType32fc, zepsFIRSRInit_32fc, zepsFIRSR_32fc, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 17},
              complex32<C32>);
  // The type only labels a failure, and 0 serves for this mix of float taps and complex samples.
  expectModel(0, zepsFIRSRInit32f_32fc, zepsFIRSR32f_32fc, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 17},
              complex32<float>);
  expectModel(DataType64fc, zepsFIRSRInit_64fc, zepsFIRSR_64fc, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 17},
              complex64);
}

TEST(FirDirect, LongDoubleFiltersKeepTheStatedSignsOfZero) {
  const GuardedArray<uint8_t> spec(1 << 16), buffer(1 << 17);
  auto* s = reinterpret_cast<FirSrSpec*>(spec.data());
  for (int taps : {9, 12, 64, 65}) {
    for (bool negative : {true, false}) {
      const auto h = negative ? std::vector<double>(taps, -1.5) : noise<double>(taps, taps);
      const std::vector<double> rev(h.rbegin(), h.rend());
      ASSERT_EQ(zepsFIRSRInit_64f(h.data(), taps, AlgorithmDirect, s), StatusOk);
      for (int len : {17, 60, 200}) {
        // Zeros of both signs, and an infinity that lies outside most windows.
        std::vector<double> x(len), delayLine(taps - 1);
        for (int i = 0; i < len; ++i) x[i] = i % 3 == 1 ? -0.0 : 0.0;
        // A padded member that falls on this sample must still count as a zero, or a NaN would
        // appear in the output.
        x[len / 2] = INFINITY;
        const auto expected = byKernelCalls(
            delayLine, x,
            [&](const std::vector<double>& window, size_t n, size_t phase) { return real64(rev, window, n, phase); });
        for (Placement at : placements) {
          const GuardedArray<double> src(x, at), dst(len, at);
          // The call passes no delay line while the model is given one of +0, so a null pointer
          // has to act as taps - 1 zeros.
          ASSERT_EQ(zepsFIRSR_64f(src, dst, len, s, nullptr, nullptr, buffer), StatusOk);
          EXPECT_TRUE(sameBits(dst, expected)) << taps << " taps, " << len << " samples, at " << at.offset;
        }
      }
    }
  }
  // Zeros alone through negative taps: every sum is +0, though each of its products is -0. The multi-rate filter
  // with both factors 1 is the same filter.
  const std::vector<double> negative(9, -1.5);
  const GuardedArray<double> zeros(std::vector<double>(60)), y(60), z(60);
  // -0 == 0 holds as well, so the sign bit has to be tested separately.
  const auto isPlusZero = testing::Truly([](double v) { return v == 0 && !std::signbit(v); });
  ASSERT_EQ(zepsFIRSRInit_64f(negative.data(), 9, AlgorithmDirect, s), StatusOk);
  ASSERT_EQ(zepsFIRSR_64f(zeros, y, 60, s, nullptr, nullptr, buffer), StatusOk);
  EXPECT_THAT(y.values(), testing::Each(isPlusZero));
  // The multi-rate spec reuses the memory of the single-rate one, so s must not be used after this
  // initialisation.
  auto* multiRate = reinterpret_cast<FirMrSpec*>(spec.data());
  ASSERT_EQ(zepsFIRMRInit_64f(negative.data(), 9, 1, 0, 1, 0, multiRate), StatusOk);
  ASSERT_EQ(zepsFIRMR_64f(zeros, z, 60, multiRate, nullptr, nullptr, buffer), StatusOk);
  EXPECT_THAT(z.values(), testing::Each(isPlusZero));
}

/// The 16-bit forms filter chunks of 4096 (16sc: 2048) samples as the float filter filters calls of that many, and
/// round each result to nearest once.
template <class Tap, class Small, class Data>
void expectFloatChunks(ZepsStatus init(const Tap*, int, ZepsAlgorithm, FirSrSpec*),
                       ZepsStatus small(const Small*, Small*, int, const FirSrSpec*, const Small*, Small*, uint8_t*),
                       ZepsStatus wide(const Data*, Data*, int, const FirSrSpec*, const Data*, Data*, uint8_t*),
                       int chunk) {
  const GuardedArray<uint8_t> spec(1 << 16), buffer(1 << 17);
  auto* s = reinterpret_cast<FirSrSpec*>(spec.data());
  constexpr int reals = sizeof(Data) / sizeof(float);
  for (int taps : {5, 8, 13, 40}) {
    // The taps are a temporary that ends with this statement, so the filter calls below depend on
    // the spec alone.
    ASSERT_EQ(init(noise<Tap>(taps, 3).data(), taps, AlgorithmDirect, s), StatusOk);
    // 3 samples are fewer than the history of each filter, and chunk + 9 forces a second, short
    // chunk.
    for (int len : {3, chunk, chunk + 9}) {
      std::vector<Small> x(len), delayLine(taps - 1), y(len), nextDelayLine(taps - 1);
      std::vector<float> wideX(reals * len), wideDelay(reals * (taps - 1)), wideY(reals * len);
      auto* words = reinterpret_cast<int16_t*>(x.data());
      // The values stay within -10005 to 10005: i = 1 gives 7919 - 10005 = -2086. They fit 16 bits
      // and are exact as floats, so both filters see equal input.
      for (int i = 0; i < reals * len; ++i) wideX[i] = words[i] = int16_t((i * 7919) % 20011 - 10005);
      auto* delayWords = reinterpret_cast<int16_t*>(delayLine.data());
      for (int i = 0; i < reals * (taps - 1); ++i) wideDelay[i] = delayWords[i] = int16_t(i * 31 - 200);
      ASSERT_EQ(small(x.data(), y.data(), len, s, delayLine.data(), nextDelayLine.data(), buffer), StatusOk);
      auto* wx = reinterpret_cast<Data*>(wideX.data());
      auto* wy = reinterpret_cast<Data*>(wideY.data());
      auto* wd = reinterpret_cast<Data*>(wideDelay.data());
      // wd is both the old and the new delay line, so each call leaves the history that the next
      // one needs, and the chunks must run in order.
      for (int at = 0; at < len; at += chunk) wide(wx + at, wy + at, std::min(chunk, len - at), s, wd, wd, buffer);
      const auto* out = reinterpret_cast<const int16_t*>(y.data());
      int wrong = 0;
      // In the default rounding mode a tie goes to the even integer, so 2.5 gives 2. The clamp
      // precedes the cast, because converting a float outside the range of int16_t is undefined.
      for (int i = 0; i < reals * len; ++i)
        wrong += out[i] != int16_t(std::clamp(std::nearbyint(wideY[i]), -32768.0f, 32767.0f));
      EXPECT_EQ(wrong, 0) << taps << " taps, " << len << " samples";
      // The new delay line is the last taps - 1 elements of the old one followed by the input.
      // With 5 taps and 3 samples it still begins with one old element.
      std::vector<Small> history = delayLine;
      history.insert(history.end(), x.begin(), x.end());
      EXPECT_EQ(std::memcmp(nextDelayLine.data(), &history[len], sizeof(Small) * (taps - 1)), 0);
    }
  }
}

TEST(FirDirect, IntegerFormsFilterChunksAsFloats) {
  expectFloatChunks(zepsFIRSRInit_32f, zepsFIRSR_16s, zepsFIRSR_32f, 4096);
  expectFloatChunks(zepsFIRSRInit_32fc, zepsFIRSR_16sc, zepsFIRSR_32fc, 2048);
}

}  // namespace q3::test
