#include "filter/iir/wide_passes.hpp"

#include "core/scalar/scalar.hpp"
#include "filter/iir/wide_kernels.hpp"

namespace q3::iir {
namespace {

/// How the data type of the state sums a section's numerators and its single last outputs.
struct Sums {
  NumeratorSums numerators;
  Tail tail;
  bool roundedFeedback;  ///< Whether the delay line takes the feedback of the outputs as they are stored.
};

template <class T>
Sums sumsOf(const State<T>& state, size_t s) {
  const bool plain = state.id == idOf<T, T>(state.structure);
  const bool floats = state.id == idOf<T, Single<T>>(state.structure);
  if constexpr (ComplexElement<T>) {
    // Sections after the first sum as on data of the taps' type.
    const bool asPlain = plain || s > 0;
    return {{asPlain, asPlain || floats}, Tail::arbitrary, floats && !state.numBq};
  } else {
    return {{}, plain && state.structure == Structure::biquads ? Tail::biquad : Tail::arbitrary, false};
  }
}

/// One section over the run, of u to y, which may be u.
template <class T>
void sectionInWidePasses(const State<T>& state, size_t s, const T* u, T* y, size_t len) {
  const Section<T> q = state.numBq ? state.biquad(s) : state.section();
  const Seam seam = seamFor(state, s);
  const Sums sums = sumsOf(state, s);
  const size_t N = q.order;
  alignas(vectorBytes) T work[maxBlockLen];
  T last[2][maxBlockOrder];
  if constexpr (ComplexElement<T>) {
    if (N == 2) {
      // Both passes at once: each pair of inputs is read before its outputs take its place.
      const T head[2] = {u[0], u[1]};
      std::copy_n(u + len - N, N, last[0]);
      startsBiquad(q, seam, u, y) || (recurse(q, u, y, N), true);
      biquadPasses(head, u + 2, y, len - 2, q.taps, state.table(s), sums.numerators);
      for (size_t k = 0; k < N; ++k) {
        const T stored = rounded<T>(rounded<Single<T>>(y[len - N + k]));
        last[1][k] = sums.roundedFeedback && isFinite(stored) ? stored : y[len - N + k];
      }
      return rebuildDlyLine(q, seam, last[0] + N, last[1] + N, q.dlyLine);
    }
  }
  if constexpr (ComplexElement<T>) numerators(u, work, len - N, q.taps, N, sums.numerators);
  else numerators(u, work, len - N, q.taps, N);
  std::copy_n(u + len - N, N, last[0]);
  if (!startsBiquad(q, seam, u, y)) recurse(q, u, y, N);
  // The table in a local copy, which no store of the recursion can alias.
  TableValue<T> table[tableLength<T>(maxBlockOrder)];
  std::copy_n(state.table(s), tableLength<T>(N), table);
  if constexpr (ComplexElement<T>) recursion(work, y, len - N, table, N);
  else recursion(work, y, len - N, table, N, sums.tail);
  for (size_t k = 0; k < N; ++k) {
    // An output beyond the range of its type would leave the delay line infinite for good: it keeps its double.
    const T stored = rounded<T>(rounded<Single<T>>(y[len - N + k]));
    last[1][k] = sums.roundedFeedback && isFinite(stored) ? stored : y[len - N + k];
  }
  rebuildDlyLine(q, seam, last[0] + N, last[1] + N, q.dlyLine);
}

/// Sections first to first + K - 1 of a real cascade over the run, of u to y, which may be u. Each section's sums are
/// those of sectionInWidePasses(). The run goes in chunks of groups of four outputs, each section two chunks behind
/// the one before it. A round takes the numerators and the inputs' terms of a chunk of each section, from what the
/// section before gave in the round before, then the recursions of the chunks before those, side by side: their
/// chains of latency overlap, and none waits for the other work of the round.
template <size_t K>
void biquadsInWidePasses(const State<double>& state, size_t first, const double* u, double* y, size_t len) {
  using V = Vec<double>;
  constexpr size_t chunkGroups = 8, chunkLen = 4 * chunkGroups, behind = 2;
  const double* tables[K];
  double in[K][6], out[K][6];  // The two samples before the last ones, then those last ones.
  V b0[K], b1[K], b2[K], g1[K], g2[K], g1Of2[K], g1Of3[K], g2Of2[K], g2Of3[K];
  InputWeights weights[K];
  Tail tails[K];
  for (size_t k = 0; k < K; ++k) {
    const Section<double> q = state.biquad(first + k);
    tables[k] = state.table(first + k);
    b0[k] = splat<V>(q.b(0)), b1[k] = splat<V>(q.b(1)), b2[k] = splat<V>(q.b(2));
    g1[k] = load<4>(tables[k]), g2[k] = load<4>(tables[k] + 4);
    g1Of2[k] = splat<V>(g1[k][2]), g1Of3[k] = splat<V>(g1[k][3]), g2Of2[k] = splat<V>(g2[k][2]);
    g2Of3[k] = splat<V>(g2[k][3]);
    const double h1 = tables[k][9], h2 = tables[k][10], h3 = tables[k][11];
    weights[k] = InputWeights{V{0, h1, h2, h3}, V{0, 0, h1, h2}, V{0, 0, 0, h1}};
    tails[k] = sumsOf(state, first + k).tail;
    std::copy_n(k ? out[k - 1] : u, 2, in[k]);
    startsBiquad(q, seamFor(state, first + k), in[k], out[k]);
  }
  // The chunks of each later section's inputs that are not yet used, each after the two inputs before it; each
  // section's terms of its inputs in two chunks of outputs; its last two outputs, each in every lane.
  alignas(vectorBytes) double inputs[K][behind][2 + chunkLen], terms[K][2][chunkLen], w[4];
  V y1[K], y2[K];
  for (size_t k = 0; k < K; ++k)
    std::copy_n(in[k], 2, inputs[k][0]), y1[k] = splat<V>(out[k][1]), y2[k] = splat<V>(out[k][0]);
  const size_t groups = (len - 2) / 4, chunks = (groups + chunkGroups - 1) / chunkGroups;
  const auto lengthOf = [&](size_t c) { return 4 * std::min(chunkGroups, groups - c * chunkGroups); };
  for (size_t round = 0; round < chunks + behind * (K - 1) + 1; ++round) {
    for (size_t k = 0; k < K && behind * k <= round; ++k) {
      const size_t c = round - behind * k, n = c < chunks ? lengthOf(c) : 0;
      if (!n) continue;
      const double* x = k ? inputs[k][c % behind] : u + c * chunkLen;
      const auto numerator = [&](size_t j) {
        return (load<4>(x + j) * b2[k] + load<4>(x + j + 1) * b1[k]) + load<4>(x + j + 2) * b0[k];
      };
      size_t j = 0;
      for (; j + 16 <= n; j += 16) {
        V four[4] = {numerator(j), numerator(j + 4), numerator(j + 8), numerator(j + 12)};
        inputTermsOfFour(four, tables[k][9], tables[k][10], tables[k][11], terms[k][c % 2] + j);
      }
      for (; j < n; j += 4) store(w, numerator(j)), store(terms[k][c % 2] + j, inputTerms(w, weights[k]));
      if (c + 1 == chunks) in[k][0] = x[n], in[k][1] = x[n + 1];
    }
    size_t count[K];  // Of the recursion of each section in this round.
    const double* from[K] = {};
    double* to[K] = {};
    for (size_t k = 0; k < K; ++k) {
      const size_t c = round - 1 - behind * k;
      count[k] = round >= 1 + behind * k && c < chunks ? lengthOf(c) : 0;
      if (!count[k]) continue;
      from[k] = terms[k][c % 2];
      if (k + 1 == K) {
        to[k] = y + 2 + c * chunkLen;
      } else {
        to[k] = inputs[k + 1][c % behind] + 2;
        if (c) std::copy_n(inputs[k + 1][(c - 1) % behind] + chunkLen, 2, to[k] - 2);
      }
    }
    for (size_t j = 0; j < chunkLen; j += 4) {
      for (size_t k = 0; k < K; ++k) {
        if (j >= count[k]) continue;
        const double* t = from[k] + j;
        const V latest = (g1[k] * y1[k] + g2[k] * y2[k]) + load<4>(t);
        if constexpr (K <= 2) {
          // The group's last two outputs again in every lane, by the sums of their own lanes, take no shuffle.
          const V last = (g1Of3[k] * y1[k] + g2Of3[k] * y2[k]) + splat<V>(t[3]);
          y2[k] = (g1Of2[k] * y1[k] + g2Of2[k] * y2[k]) + splat<V>(t[2]);
          y1[k] = last;
        } else {
          // Sections side by side leave time for the shuffles, and want the vector operations that they spare.
          y2[k] = permute(latest, [](size_t) { return 2; }), y1[k] = permute(latest, [](size_t) { return 3; });
        }
        store(to[k] + j, latest);
      }
    }
  }

  // The first section's first inputs are read: the first outputs may take their place.
  std::copy_n(out[K - 1], 2, y);

  // The last outputs one at a time.
  const size_t m = 2 + 4 * groups, rest = len - m;
  for (size_t k = 0; k < K; ++k) {
    const Section<double> q = state.biquad(first + k);
    double *x = in[k], *z = out[k], work[4];
    z[0] = y2[k][0], z[1] = y1[k][0];
    std::copy_n(k ? out[k - 1] + 2 : u + m, rest, x + 2);
    for (size_t n = 0; n < rest; ++n) work[n] = detail::numerator<double, false>(x + n, q.taps, 2);
    recursion(work, z, rest, tables[k], 2, tails[k]);
    rebuildDlyLine(q, seamFor(state, first + k), x + rest + 2, z + rest + 2, q.dlyLine);
  }
  std::copy_n(out[K - 1] + 2, rest, y + m);
}

/// The same for complex taps, a pair of outputs a step: y(m) = (c2 y(m - 2) + c1 y(m - 1)) + w(m) beside
/// y(m + 1) = ((d1 y(m - 1) + c1 w(m)) + d2 y(m - 2)) + w(m + 1), and the numerators of the pair alike.
template <size_t K>
void complexBiquadsInWidePasses(const State<ZepsComplex64f>& state, size_t first, const ZepsComplex64f* u,
                                ZepsComplex64f* y, size_t len) {
  using Z = ZepsComplex64f;
  using V = Vec<Z>;
  using detail::firstSecond, detail::secondFirst;
  const auto both = [](Z z) { return splat<V>(z); };
  const Z* tables[K];
  Z in[K][3] = {}, out[K][3] = {};  // The two samples before the last one, then that last one.
  V b0[K], b1[K], b2[K], cd[K], c1[K], d2[K];
  NumeratorSums sums[K];
  for (size_t k = 0; k < K; ++k) {
    const Section<Z> q = state.biquad(first + k);
    tables[k] = state.table(first + k);
    b0[k] = both(q.b(0)), b1[k] = both(q.b(1)), b2[k] = both(q.b(2));
    cd[k] = firstSecond(both(tables[k][2]), both(tables[k][1])), c1[k] = both(tables[k][0]), d2[k] = both(tables[k][3]);
    sums[k] = sumsOf(state, first + k).numerators;
    std::copy_n(k ? out[k - 1] : u, 2, in[k]);
    startsBiquad(q, seamFor(state, first + k), in[k], out[k]);
  }
  std::copy_n(out[K - 1], 2, y);
  // The two inputs and outputs before each section's next pair.
  V before[K], latest[K];
  for (size_t k = 0; k < K; ++k) before[k] = load<4>(asReals(in[k])), latest[k] = load<4>(asReals(out[k]));
  const size_t pairs = (len - 2) / 2;
  const auto step = [&](size_t i, auto edge) {
    for (size_t k = K; k-- > 0;) {
      const size_t g = i - k;
      if (edge && (i < k || g >= pairs)) continue;  // Only sections that have a pair in this step move on.
      const V v = k ? latest[k - 1] : load<4>(asReals(u + 2 + 2 * g));
      const V w = (product<Z>(b2[k], before[k]) + product<Z>(b1[k], secondFirst(before[k], v))) + product<Z>(b0[k], v);
      const V older = permute(latest[k], [](size_t l) { return l % 2; });  // y(m - 2) twice
      const V sum = product<Z>(cd[k], latest[k]) + product<Z>(c1[k], secondFirst(latest[k], w));
      const V next = sum + firstSecond(w, product<Z>(d2[k], older));
      before[k] = v;
      latest[k] = firstSecond(next, next + permute(w, [](size_t l) { return l % 2 + 2; }));
    }
    if (i + 1 >= K && i + 1 - K < pairs) store(asReals(y + 2 + 2 * (i + 1 - K)), latest[K - 1]);
  };
  size_t i = 0;
  for (; i < K - 1; ++i) step(i, std::true_type{});
  for (; i < pairs; ++i) step(i, std::false_type{});
  for (; i < pairs + K - 1; ++i) step(i, std::true_type{});

  // The last output alone.
  const size_t m = 2 + 2 * pairs, rest = len - m;
  for (size_t k = 0; k < K; ++k) {
    const Section<Z> q = state.biquad(first + k);
    Z *x = in[k], *z = out[k], work[2];  // Room for a pair, which numerators() never writes here.
    for (size_t j = 0; j < 2; ++j)
      x[j] = {before[k][2 * j], before[k][2 * j + 1]}, z[j] = {latest[k][2 * j], latest[k][2 * j + 1]};
    std::copy_n(k ? out[k - 1] + 2 : u + m, rest, x + 2);
    numerators(x, work, rest, q.taps, 2, sums[k]);
    recursion(work, z, rest, tables[k], 2);
    rebuildDlyLine(q, seamFor(state, first + k), x + rest + 2, z + rest + 2, q.dlyLine);
  }
  std::copy_n(out[K - 1] + 2, rest, y + m);
}

/// A cascade over the run, up to four sections at a time, in chunks as even as can be.
template <class T>
void cascadeInWidePasses(const State<T>& state, const T* x, T* y, size_t len) {
  const auto run = [&]<size_t K>(Index<K>, size_t first, const T* u) {
    if constexpr (std::same_as<T, double>) biquadsInWidePasses<K>(state, first, u, y, len);
    else if constexpr (K == 1) sectionInWidePasses(state, first, u, y, len);  // Its latency leaves room for the rest.
    else complexBiquadsInWidePasses<K>(state, first, u, y, len);
  };
  for (size_t first = 0, chunks = (state.numBq + 3) / 4; chunks; --chunks) {
    const size_t count = (state.numBq - first + chunks - 1) / chunks;
    const T* u = first ? y : x;
    if (count == 4) run(Index<4>{}, first, u);
    else if (count == 3) run(Index<3>{}, first, u);
    else if (count == 2) run(Index<2>{}, first, u);
    else run(Index<1>{}, first, u);
    first += count;
  }
}

}  // namespace

template <class T>
void filterInWidePasses(State<T>& state, T* x, T* y, size_t len) {
  if (state.numBq) return cascadeInWidePasses(state, x, y, len);
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) sectionInWidePasses(state, s, s ? y : x, y, len);
}

void biquadInWidePasses(State<double>& state, size_t s, const double* u, double* y, size_t len) {
  sectionInWidePasses(state, s, u, y, len);
}

template void filterInWidePasses(State<double>&, double*, double*, size_t);
template void filterInWidePasses(State<ZepsComplex64f>&, ZepsComplex64f*, ZepsComplex64f*, size_t);

}  // namespace q3::iir
