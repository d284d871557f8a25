#include "filter/iir/wide_passes.hpp"

#include "core/scalar/scalar.hpp"
#include "filter/iir/block_road.hpp"
#include "filter/iir/wide_kernels.hpp"

namespace q3::iir {
namespace {

/// The single-precision type of data for taps of type T.
template <class T>
using Single = std::conditional_t<ComplexElement<T>, ZepsComplex32f, float>;

/// The weights of the outputs before a step of four in its outputs, in double precision: the largest sum of their
/// magnitudes over the four.
template <class T>
double largestPastWeight(Section<T> q) {
  using P = Precise<T>;
  const size_t N = q.order;
  const auto c = [&](size_t k) { return k >= 1 && k <= N ? rounded<P>(T{} - q.a(k)) : P{}; };
  double sums[4] = {};
  for (size_t r = 1; r <= N; ++r) {
    const P g0 = c(r), g1 = c(1) * g0 + c(r + 1), g2 = (c(1) * g1 + c(2) * g0) + c(r + 2);
    const P g3 = ((c(1) * g2 + c(2) * g1) + c(3) * g0) + c(r + 3);
    const P g[4] = {g0, g1, g2, g3};
    for (size_t j = 0; j < 4; ++j) sums[j] += sqrtOne(double(squaredMagnitude(g[j])));
  }
  return *std::max_element(sums, sums + 4);
}

/// The complex feedback taps of a section, c(k) = -a(k), with c(N + 1) = 0 for the table.
void feedbackOf(Section<ZepsComplex64f> q, ZepsComplex64f* c) {
  for (size_t k = 1; k <= q.order; ++k) c[k] = {-q.a(k).re, -q.a(k).im};
  c[q.order + 1] = {};
}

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
  if constexpr (ComplexElement<T>) numerators(u, work, len - N, q.taps, N, sums.numerators);
  else numerators(u, work, len - N, q.taps, N);
  std::copy_n(u + len - N, N, last[0]);
  if (!startsBiquad(q, seam, u, y)) recurse(q, u, y, N);
  if constexpr (ComplexElement<T>) {
    T c[maxBlockOrder + 2], table[2 * maxBlockOrder] = {};
    feedbackOf(q, c);
    recursionTable(c, N, table);
    recursion(work, y, len - N, table, N);
  } else {
    double c[maxBlockOrder + 1], table[4 * (maxBlockOrder + 3)];
    for (size_t k = 1; k <= N; ++k) c[k] = -q.a(k);
    recursionTable(c, N, state.numBq > 0, table);
    recursion(work, y, len - N, table, N, sums.tail);
  }
  for (size_t k = 0; k < N; ++k) {
    // An output beyond the range of its type would leave the delay line infinite for good: it keeps its double.
    const T stored = rounded<T>(rounded<Single<T>>(y[len - N + k]));
    last[1][k] = sums.roundedFeedback && isFinite(stored) ? stored : y[len - N + k];
  }
  rebuildDlyLine(q, seam, last[0] + N, last[1] + N, q.dlyLine);
}

}  // namespace

template <class T>
bool isAccurateInWidePasses(const State<T>& state, double limit) {
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) {
    const Section<T> q = state.numBq ? state.biquad(s) : state.section();
    if (q.order > maxBlockOrder) return false;
    const double largest = largestPastWeight(q);
    if (!(largest * largest < limit * limit * inverseNoiseGain(q))) return false;
  }
  return true;
}

template <class T>
void filterInWidePasses(State<T>& state, T* x, T* y, size_t len) {
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) sectionInWidePasses(state, s, s ? y : x, y, len);
}

void biquadInWidePasses(State<double>& state, size_t s, const double* u, double* y, size_t len) {
  sectionInWidePasses(state, s, u, y, len);
}

template bool isAccurateInWidePasses(const State<double>&, double);
template bool isAccurateInWidePasses(const State<ZepsComplex64f>&, double);
template void filterInWidePasses(State<double>&, double*, double*, size_t);
template void filterInWidePasses(State<ZepsComplex64f>&, ZepsComplex64f*, ZepsComplex64f*, size_t);

}  // namespace q3::iir
