#include "filter/iir/block_road.hpp"

#include <algorithm>

#include "filter/iir/block_kernels.hpp"

namespace q3::iir {
namespace {

static_assert(maxBlockOrder <= maxGainOrder);

/// The first of the len values at x that is infinite or NaN, or len.
size_t firstNonFinite(const float* x, size_t len) {
  size_t i = 0;
  while (i < len && isFinite(read(x + i))) ++i;
  return i;
}

/// A group of four outputs at y, with the order outputs before it, meets a work value that is infinite or NaN at
/// position `bad` of w, 0 < bad < 4. Its zero weight has spoilt the outputs before that one: this forms them again
/// without it.
void spareOutputsBefore(const float* w, size_t bad, const float* table, size_t order, float* y) {
  float finite[4] = {}, outputs[maxBlockOrder + 4];
  std::copy_n(w, bad, finite);
  std::copy_n(y - order, order, outputs);
  recursion(finite, outputs, 4, table, order);
  std::copy_n(outputs + order, bad, y);
}

/// `order` is the state's, as a constant where it can be.
template <class Order>
void arbitraryInPasses(const State<float>& state, const float* src, float* dst, size_t len, Order order) {
  const Section<float> q = state.section();
  alignas(vectorBytes) float work[maxBlockLen];
  // The table in a local copy, which no store of the recursion can alias.
  alignas(vectorBytes) float table[tableLength<float>(maxBlockOrder)];
  float last[2][maxBlockOrder];
  std::copy_n(state.table(0), tableLength<float>(order), table);
  // The recursion forms the numerators eight at a time as it goes, those from the order rounded up to 8 outputs, and
  // 8 more, after the group that it has just written, so that their sums overlap its own. By then it has written only
  // outputs whose inputs those numerators have read. Those before, and those past the last eight, come first.
  const size_t count = len - order, grouped = count - count % 4;
  const size_t early = std::min<size_t>(alignUp(order, 8) + 8, count),
               ahead = grouped > early ? (grouped - early) / 8 * 8 : 0;
  numerators(src, work, early, q.taps, order);
  numerators(src + early + ahead, work + early + ahead, count - early - ahead, q.taps, order);
  const auto soon = [&](size_t i) {
    if (i % 8 == 0 && i < ahead)
      store(work + early + i, detail::numerator<Vec<float>, true>(src + early + i, q.taps, order));
  };
  // The first outputs take the place of inputs that the numerators have read, and of none of the last ones.
  std::copy_n(src + len - order, order, last[0]);
  recurse(q, src, dst, order);
  recursion(work, dst, count, table, order, soon);
  if (!isFinite(read(dst + len - 1))) [[unlikely]] {
    const size_t bad = firstNonFinite(work, len - order), group = bad - bad % 4;
    if (bad % 4 && group + 4 <= len - order)
      spareOutputsBefore(work + group, bad % 4, table, order, dst + order + group);
  }
  std::copy_n(dst + len - order, order, last[1]);
  rebuildDlyLine(q, seamFor(state, 0), last[0] + order, last[1] + order, q.dlyLine);
}

/// The orders that may look ahead in single precision each have their own passes, for speed. Those below 9 come only
/// with 16-bit data.
void arbitraryInPasses(const State<float>& state, const float* src, float* dst, size_t len) {
  const size_t order = state.order;
  constexpr size_t lowest = 1, count = LookAhead<float>::maxOrder - lowest + 1;
  const bool fixed = [&]<size_t... n>(std::index_sequence<n...>) {
    return ((order == n + lowest && (arbitraryInPasses(state, src, dst, len, Index<n + lowest>{}), true)) || ...);
  }
  (std::make_index_sequence<count>{});
  if (!fixed) arbitraryInPasses(state, src, dst, len, order);
}

/// Sections first to first + count - 1 of a cascade, count <= 2 R, over a block of more than four samples per
/// section, of u to y, which may be u. Each section's sums are those of numerators() and recursion() for order 2, but
/// the sections overlap: the halves of vector r hold sections r and r + R, and section k takes group i - lag(k) of
/// four outputs in step i, from what the section before it gave two steps before. A group then waits for the group of
/// the section before it through two steps, and in each step only for its own last outputs. Section R takes what
/// section R - 1 gave four steps before, which leaves time for it to cross between the halves.
template <size_t R>
void biquadsInPasses(const State<float>& state, size_t first, size_t count, const float* u, float* y, size_t len) {
  using V = Vec<float, 8>;
  using Half = Vec<float, 4>;
  constexpr size_t K = 2 * R;
  const float* tableOf[K];
  // Group g of each section's table, and the taps b0 to b2, for both sections of each vector.
  alignas(vectorBytes) float tables[R][5][8] = {}, taps[R][3][8] = {};
  float in[K][6] = {}, out[K][6] = {};  // The two samples before the last ones, then those last ones.
  for (size_t k = 0; k < count; ++k) {
    const Section<float> q = state.biquad(first + k);
    tableOf[k] = state.table(first + k);
    for (size_t g = 0; g < 5; ++g) std::copy_n(tableOf[k] + 4 * g, 4, tables[k % R][g] + k / R * 4);
    for (size_t t = 0; t < 3; ++t) std::fill_n(taps[k % R][t] + k / R * 4, 4, q.b(t));
    std::copy_n(k ? out[k - 1] : u, 2, in[k]);
    if (!startsBiquad(q, seamFor(state, first + k), in[k], out[k])) recurse(q, in[k], out[k], 2);
  }
  std::copy_n(out[count - 1], 2, y);
  // The two inputs and outputs before each section's next group, in the upper lanes of each half, and the outputs as
  // they were a step before.
  V before[R], latest[R], previous[R] = {};
  for (size_t r = 0; r < R; ++r) {
    const float *low = in[r], *high = in[r + R];
    before[r] = V{0, 0, low[0], low[1], 0, 0, high[0], high[1]};
    low = out[r], high = out[r + R];
    latest[r] = V{0, 0, low[0], low[1], 0, 0, high[0], high[1]};
  }

  const auto lag = [](size_t k) { return k < R ? 2 * k : 2 * k + 2; };
  Half delayed[3] = {};  // What section R - 1 gave at the end of steps i - 4 to i - 2.
  const size_t groups = (len - 2) / 4, last = count - 1;
  const auto step = [&](size_t i, auto edge) {
    // Section 0 reads nothing past the last group.
    const V fresh = join(i < groups ? load<4>(u + 2 + 4 * i) : Half{}, delayed[0]);
    delayed[0] = delayed[1], delayed[1] = delayed[2], delayed[2] = half<0>(latest[R - 1]);
    for (size_t r = R; r-- > 0;) {
      const V v = r ? previous[r - 1] : fresh;
      const auto group = [&](size_t g) { return load<8>(tables[r][g]); };
      const auto tap = [&](size_t t) { return load<8>(taps[r][t]); };
      const V x0 = permute(before[r], v, [](size_t l) { return l % 4 < 2 ? l + 2 : l + 6; });
      const V x1 = permute(before[r], v, [](size_t l) { return l % 4 < 1 ? l + 3 : l + 7; });
      const V w = (x0 * tap(2) + x1 * tap(1)) + v * tap(0);
      const V W3 = permute(V{}, w, [](size_t l) { return l % 4 == 3 ? l + 8 : l; });
      const V past = spreadLane<2>(latest[r]) * group(1) + spreadLane<3>(latest[r]) * group(0);
      const V works = (spreadLane<0>(w) * group(2) + spreadLane<1>(w) * group(3)) + (spreadLane<2>(w) * group(4) + W3);
      V next = past + works, nextBefore = v;
      if constexpr (edge) {
        // Only sections that have a group in this step move on.
        using Mask = Vec<int32_t, 8>;
        const Mask active = generateLanes<Mask>([&](size_t l) {
          const size_t k = lag(r + l / 4 * R);
          return i >= k && i - k < groups ? -1 : 0;
        });
        next = active ? next : latest[r];
        nextBefore = active ? v : before[r];
      }
      before[r] = nextBefore;
      previous[r] = latest[r];
      latest[r] = next;
    }
    if (i >= lag(last) && i - lag(last) < groups) {
      const V v = latest[last % R];
      store(y + 2 + 4 * (i - lag(last)), last < R ? half<0>(v) : half<1>(v));
    }
  };
  size_t i = 0;
  for (; i < lag(last); ++i) step(i, std::true_type{});
  for (; i < groups; ++i) step(i, std::false_type{});
  for (; i < groups + lag(last); ++i) step(i, std::true_type{});

  // The last outputs one at a time.
  const size_t m = 2 + 4 * groups, rest = len - m;
  for (size_t k = 0; k < count; ++k) {
    const Section<float> q = state.biquad(first + k);
    float *x = in[k], *z = out[k];
    for (size_t j = 0; j < 2; ++j) x[j] = before[k % R][k / R * 4 + 2 + j], z[j] = latest[k % R][k / R * 4 + 2 + j];
    std::copy_n(k ? out[k - 1] + 2 : u + m, rest, x + 2);
    float work[8];  // Room for whole groups, which numerators() never writes here.
    numerators(x, work, rest, q.taps, 2);
    recursion(work, z, rest, tableOf[k], 2);
    rebuildDlyLine(q, seamFor(state, first + k), x + rest + 2, z + rest + 2, q.dlyLine);
  }
  std::copy_n(out[last] + 2, rest, y + m);
}

/// Section s alone over a block of more than four samples, of u to y, which may be u: the sums of biquadsInPasses.
/// Here the two outputs before a group come in vectors of their own, which repeat the sums of their lanes in every
/// lane, so that a group waits for the one before it through one product and two sums only. The numerators, and the
/// terms that come from them, go two groups at a time.
void biquadInPasses(const State<float>& state, size_t s, const float* u, float* y, size_t len) {
  using V = Vec<float, 8>;
  using H = Vec<float, 4>;
  const Section<float> q = state.biquad(s);
  const float* table = state.table(s);
  // The inputs have room for whole groups, which numerators() never reads here.
  float in[10], out[6];
  std::copy_n(u, 2, in);
  if (!startsBiquad(q, seamFor(state, s), in, out)) recurse(q, in, out, 2);
  std::copy_n(out, 2, y);

  const auto group = [&](size_t g) { return load<4>(table + 4 * g); };
  const auto twice = [&](size_t g) { return join(group(g), group(g)); };
  // The weights of y(m - 2) and y(m - 1) in y(m + 2) and y(m + 3).
  const H G0 = group(0), G1 = group(1);
  const V G2 = twice(2), G3 = twice(3), G4 = twice(4);
  const V b0 = splat<V>(q.b(0)), b1 = splat<V>(q.b(1)), b2 = splat<V>(q.b(2));
  H older = splat<H>(out[0]), newer = splat<H>(out[1]);
  V before = {0, 0, 0, 0, 0, 0, in[0], in[1]};  // The two inputs before the next pair of groups, in the top lanes.
  const auto works = [&](V v) {
    const V x0 = permute(before, v, [](size_t l) { return l + 6; });
    const V x1 = permute(before, v, [](size_t l) { return l + 7; });
    const V w = (x0 * b2 + x1 * b1) + v * b0;
    const V W3 = permute(V{}, w, [](size_t l) { return l % 4 == 3 ? l + 8 : l; });
    before = v;
    return (spreadLane<0>(w) * G2 + spreadLane<1>(w) * G3) + (spreadLane<2>(w) * G4 + W3);
  };
  // The group of outputs with these terms of its numerators, and the two before the next one.
  const auto outputs = [&](H terms, H terms2, H terms3) {
    const H next = (older * G1 + newer * G0) + terms;
    // Lanes spread afresh, which takes fewer registers.
    const H nextOlder = (older * spreadLane<2>(G1) + newer * spreadLane<2>(G0)) + terms2;
    newer = (older * spreadLane<3>(G1) + newer * spreadLane<3>(G0)) + terms3;
    older = nextOlder;
    return next;
  };
  const size_t groups = (len - 2) / 4;
  size_t m = 2;
  for (; m + 8 <= 2 + 4 * groups; m += 8) {
    const V terms = works(load<8>(u + m)), terms2 = spreadLane<2>(terms), terms3 = spreadLane<3>(terms);
    const H first = outputs(half<0>(terms), half<0>(terms2), half<0>(terms3));
    store(y + m, join(first, outputs(half<1>(terms), half<1>(terms2), half<1>(terms3))));
  }
  if (m < 2 + 4 * groups) {
    const V terms = works(join(load<4>(u + m), H{}));
    store(y + m, outputs(half<0>(terms), half<0>(spreadLane<2>(terms)), half<0>(spreadLane<3>(terms))));
    before = permute(before, [](size_t l) { return l < 6 ? l : l - 4; });
    m += 4;
  }

  // The last outputs one at a time.
  const size_t rest = len - m;
  float *x = in, *z = out, work[8];
  x[0] = before[6], x[1] = before[7], z[0] = older[0], z[1] = newer[0];
  std::copy_n(u + m, rest, x + 2);
  numerators(x, work, rest, q.taps, 2);
  recursion(work, z, rest, table, 2);
  rebuildDlyLine(q, seamFor(state, s), x + rest + 2, z + rest + 2, q.dlyLine);
  std::copy_n(z + 2, rest, y + m);
}

/// Section s alone, of u to y, where its numerators may be infinite or NaN.
void sectionSparingOutputs(const State<float>& state, size_t s, const float* u, float* y, size_t len) {
  const Section<float> q = state.biquad(s);
  // The group of four outputs from y[m] on that meets the first numerator that is not finite, in its lane `bad`.
  alignas(vectorBytes) float work[maxBlockLen];
  numerators(u, work, len - 2, q.taps, 2);
  const size_t first = firstNonFinite(work, len - 2) + 2, m = first - (first - 2) % 4, bad = first - m;
  biquadInPasses(state, s, u, y, len);
  if (!bad || m + 4 > len) return;
  spareOutputsBefore(work + m - 2, bad, state.table(s), 2, y + m);
}

/// The sections in as few runs over the block as can be, of as even a number of sections as can be.
void cascadeInPasses(State<float>& state, const float* src, float* dst, size_t len) {
  // Sections that overlap would pass on outputs that an infinite or NaN numerator has spoilt. So the block is
  // filtered again, one section at a time, when its last output shows that it met one; in place from a copy.
  alignas(vectorBytes) float input[maxBlockLen], dlyLine[2 * maxBlockLen / 4];
  if (src == dst) {
    copy(src, input, len);
    src = input;
  }
  const size_t dlyLen = 2 * state.numBq;
  std::copy_n(state.dlyLine, dlyLen, dlyLine);
  constexpr size_t most = 8;
  for (size_t first = 0, runs = (state.numBq + most - 1) / most; runs; --runs) {
    const size_t count = (state.numBq - first + runs - 1) / runs;
    const float* u = first ? dst : src;
    if (count > 6) biquadsInPasses<4>(state, first, count, u, dst, len);
    else if (count > 4) biquadsInPasses<3>(state, first, count, u, dst, len);
    else if (count > 2) biquadsInPasses<2>(state, first, count, u, dst, len);
    else if (count == 2) biquadsInPasses<1>(state, first, count, u, dst, len);
    else biquadInPasses(state, first, u, dst, len);
    first += count;
  }
  if (isFinite(read(dst + len - 1))) [[likely]]
    return;
  std::copy_n(dlyLine, dlyLen, state.dlyLine);
  for (size_t s = 0; s < state.numBq; ++s) sectionSparingOutputs(state, s, s ? dst : src, dst, len);
}

}  // namespace

void filterBlock(State<float>& state, const float* src, float* dst, size_t len) {
  if (len <= 4 * (state.numBq ? state.numBq : state.order)) {
    if (state.numBq) recurse(state.cascade(), src, dst, len);
    else recurse(state.section(), src, dst, len);
  } else if (state.numBq) {
    cascadeInPasses(state, src, dst, len);
  } else {
    arbitraryInPasses(state, src, dst, len);
  }
}

}  // namespace q3::iir
