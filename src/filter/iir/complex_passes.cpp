#include "filter/iir/complex_passes.hpp"

#include <algorithm>

#include "filter/iir/block_kernels.hpp"

namespace q3::iir {
namespace {

/// Sections first to first + K - 1 of a complex cascade, over a run of more than four samples, of u to y, which may
/// be u. The sums are those of numerators() and recursion() for order 2, section by section, but section k takes
/// group i - k of four outputs in step i, from what section k - 1 gave in the step before: their recursions overlap.
template <size_t K>
void complexBiquadsInPasses(State<ZepsComplex32f>& state, size_t first, const ZepsComplex32f* u, ZepsComplex32f* y,
                            size_t len) {
  using Z = ZepsComplex32f;
  using V = Vec<Z, 4>;
  // The recursion table of each section, and the splats (b.re, b.re) and (-b.im, b.im) of its taps b0 to b2.
  const float* tables[K];
  alignas(vectorBytes) float taps[K][3][2][8];
  alignas(vectorBytes) Z works[K][4];  // The numerators of each section's group, which the recursion splats.
  Z in[K][6] = {}, out[K][6] = {};     // The two samples before the last ones, then those last ones.
  for (size_t k = 0; k < K; ++k) {
    const Section<Z> q = state.biquad(first + k);
    tables[k] = state.table(first + k);
    for (size_t t = 0; t < 3; ++t) {
      store(taps[k][t][0], splat<V>(q.b(t).re));
      store(taps[k][t][1], splat<V>(Z{-q.b(t).im, q.b(t).im}));
    }
    std::copy_n(k ? out[k - 1] : u, 2, in[k]);
    if (!startsBiquad(q, seamFor(state, first + k), in[k], out[k])) recurse(q, in[k], out[k], 2);
  }
  std::copy_n(out[K - 1], 2, y);
  // The two inputs and outputs before each section's next group, in the upper lanes.
  const auto upper = [](const Z* z) { return V{0, 0, 0, 0, z[0].re, z[0].im, z[1].re, z[1].im}; };
  V before[K], latest[K];
  for (size_t k = 0; k < K; ++k) before[k] = upper(in[k]), latest[k] = upper(out[k]);

  const size_t groups = (len - 2) / 4;
  const auto step = [&](size_t i, auto edge) {
    // Section 0 reads nothing past the last group.
    const V fresh = i < groups ? load<8>(asReals(u + 2 + 4 * i)) : V{};
    for (size_t k = K; k-- > 0;) {
      const size_t g = i - k;
      if (edge && (i < k || g >= groups)) continue;  // Only sections that have a group in this step move on.
      const V v = k ? latest[k - 1] : fresh;
      const V x0 = permute(before[k], v, [](size_t l) { return l + 4; });
      const V x1 = permute(before[k], v, [](size_t l) { return l + 6; });
      const auto halves = [&](V x, size_t t) {
        return detail::TapHalves<V>(x, load<8>(taps[k][t][0]), load<8>(taps[k][t][1]));
      };
      // The numerators of an odd last group are summed as those past the groups of eight.
      const bool grouped = !edge || g + 1 < groups || groups % 2 == 0;
      const V w = grouped ? detail::biquadNumerator<true>(halves(x0, 2), halves(x1, 1), halves(v, 0))
                          : detail::biquadNumerator<false>(halves(x0, 2), halves(x1, 1), halves(v, 0));
      store(asReals(works[k]), w);
      before[k] = v;
      latest[k] = biquadOutputs(latest[k], works[k], tables[k]);
    }
    if (i + 1 >= K && i + 1 - K < groups) store(asReals(y + 2 + 4 * (i + 1 - K)), latest[K - 1]);
  };
  size_t i = 0;
  for (; i < K - 1; ++i) step(i, std::true_type{});
  for (; i < groups - groups % 2; ++i) step(i, std::false_type{});
  for (; i < groups + K - 1; ++i) step(i, std::true_type{});

  // The last outputs one at a time.
  const size_t m = 2 + 4 * groups, rest = len - m;
  for (size_t k = 0; k < K; ++k) {
    const Section<Z> q = state.biquad(first + k);
    Z *x = in[k], *z = out[k], work[4];  // Room for a whole group, which recursion() never reads here.
    for (size_t j = 0; j < 2; ++j) {
      x[j] = {before[k][4 + 2 * j], before[k][5 + 2 * j]};
      z[j] = {latest[k][4 + 2 * j], latest[k][5 + 2 * j]};
    }
    std::copy_n(k ? out[k - 1] + 2 : u + m, rest, x + 2);
    for (size_t n = 0; n < rest; ++n) store(asReals(work + n), detail::numerator<Vec<Z, 1>, false>(x + n, q.taps, 2));
    recursion(work, z, rest, tables[k], 2);
    rebuildDlyLine(q, seamFor(state, first + k), x + rest + 2, z + rest + 2, q.dlyLine);
  }
  std::copy_n(out[K - 1] + 2, rest, y + m);
}

/// A group of four outputs of the recursion takes each of its numerators into the earlier outputs too, through their
/// zero weights. So that an infinite or NaN numerator leaves the outputs before it as they were, its group is summed
/// again without it, and from it on keeps what it had.
template <class T>
void spareEarlierOutputs(T* work, T* y, size_t len, const Real<T>* table, size_t order) {
  const size_t grouped = len - len % 4, bad = std::find_if_not(work, work + grouped, isFinite<T>) - work;
  if (bad == grouped) return;
  const size_t start = bad - bad % 4, later = start + 4 - bad;
  T works[4], outputs[4];
  copy(work + bad, works, later);
  copy(y + order + bad, outputs, later);
  zero(work + bad, later);
  recursion(work + start, y + start, 4, table, order);
  copy(works, work + bad, later);
  copy(outputs, y + order + bad, later);
}

/// One section over a run of more than four samples per order, of x to y, which may be x: the numerators, the first
/// outputs from the delay line, the rest by the recursion through the section's table, and the delay line rebuilt
/// from the last samples.
template <class T>
void sectionInPasses(Section<T> q, Seam seam, const Real<T>* table, const T* x, T* y, size_t len) {
  constexpr size_t maxOrder = maxBlockOrder;
  alignas(vectorBytes) T work[maxBlockLen];
  T last[maxOrder];
  const size_t order = q.order;
  numerators(x, work, len - order, q.taps, order);
  copy(x + len - order, last, order);
  if (!startsBiquad(q, seam, x, y)) recurse(q, x, y, order);
  recursion(work, y, len - order, table, order);
  if (!isFinite(y[len - 1])) [[unlikely]]
    spareEarlierOutputs(work, y, len - order, table, order);
  rebuildDlyLine(q, seam, last + order, y + len, q.dlyLine);
}

}  // namespace

void filterInComplexPasses(State<ZepsComplex32f>& state, const ZepsComplex32f* x, ZepsComplex32f* y, size_t len) {
  using T = ZepsComplex32f;
  if (!state.numBq) return sectionInPasses(state.section(), seamFor(state, 0), state.table(0), x, y, len);
  T before[maxBlockLen / 2];  // Each section's delay line: 4 S < len.
  copy(state.dlyLine, before, 2 * state.numBq);
  for (size_t first = 0, chunks = (state.numBq + 3) / 4; chunks; --chunks) {
    const size_t count = (state.numBq - first + chunks - 1) / chunks;
    const T* u = first ? y : x;
    if (count == 4) complexBiquadsInPasses<4>(state, first, u, y, len);
    else if (count == 3) complexBiquadsInPasses<3>(state, first, u, y, len);
    else if (count == 2) complexBiquadsInPasses<2>(state, first, u, y, len);
    else complexBiquadsInPasses<1>(state, first, u, y, len);
    first += count;
  }
  // Whatever was not finite carries on to the last output.
  if (!isFinite(y[len - 1])) [[unlikely]] {
    copy(before, state.dlyLine, 2 * state.numBq);
    for (size_t s = 0; s < state.numBq; ++s)
      sectionInPasses(state.biquad(s), seamFor(state, s), state.table(s), s ? y : x, y, len);
  }
}

}  // namespace q3::iir
