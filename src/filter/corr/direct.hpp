// Sums of taps that slide along a signal: a window of a convolution by dot products and the FIR kernel, and the outputs
// of a correlation with a term for every tap by the FIR kernel. An output depends on its own terms alone.
#pragma once

#include "core/flip.hpp"
#include "filter/corr/sliding.hpp"
#include "filter/fir/direct_kernel.hpp"
#include "simd/unroll.hpp"

namespace q3::corr {

/// The weights j, j + 1, ..., the taps in reverse. Those from `count` on are zeros and are not read.
template <class T>
Q3_INLINE Vec<T> loadWeights(Signal<T> taps, int64_t j, int64_t count = vectorBytes / sizeof(T)) {
  constexpr int64_t lanes = vectorBytes / sizeof(T);
  const T* from = taps.data + (taps.len - j - lanes);
  if (count == lanes) return as<T>(loadReversed<lanes>(from));
  const auto last = _mm256_maskload_ps(reinterpret_cast<const float*>(from), ~firstElementsMask<T>(lanes - count));
  return permute(as<T>(last), [](size_t i) { return i ^ (lanes - 1); });
}

/// `group` outputs from e on, as dot products that share the loads of the weights they all have.
template <int64_t group, class T>
Q3_FLATTEN void dotProducts(Sliding<Operation::convolution, T> problem, int64_t e, T* dst) {
  constexpr int64_t lanes = vectorBytes / sizeof(T);
  const Signal<T> taps = problem.taps, signal = problem.signal;
  const int64_t lag = e - (taps.len - 1);
  const auto firstTerm = [=](int64_t i) { return std::max<int64_t>(0, -(lag + i)); };
  const auto endTerm = [=](int64_t i) { return std::min(taps.len, signal.len - (lag + i)); };

  Vec<T> sums[group] = {};
  const int64_t sharedFirst = firstTerm(0), sharedLimit = endTerm(group - 1);
  int64_t sharedEnd = sharedFirst;
  for (; sharedEnd + lanes <= sharedLimit; sharedEnd += lanes) {
    Vec<T> weights = loadWeights(taps, sharedEnd);
    unroll<group>([&](int64_t i) { sums[i] = fmadd(weights, load(signal.data + (lag + i + sharedEnd)), sums[i]); });
  }

  unroll<group>([&](int64_t i) {
    // Both factors are masked, so that no zero meets an infinity.
    const auto addTerms = [&](int64_t from, int64_t to) {
      for (int64_t j = from; j < to; j += lanes) {
        const int64_t count = std::min(lanes, to - j);
        sums[i] = fmadd(loadWeights(taps, j, count), loadFirst(signal.data + (lag + i + j), count), sums[i]);
      }
    };
    addTerms(firstTerm(i), std::min(sharedFirst, endTerm(i)));
    addTerms(sharedEnd, endTerm(i));
    write(dst + i, foldLanes(std::plus{}, sums[i]));
  });
}

template <class T>
void byDotProducts(Sliding<Operation::convolution, T> problem, Window<T> window) {
  constexpr int64_t group = 4;
  int64_t i = 0;
  for (; i + group <= window.len; i += group) dotProducts<group>(problem, window.first + i, window.dst + i);
  for (; i < window.len; ++i) dotProducts<1>(problem, window.first + i, window.dst + i);
}

/// The sums of the FIR kernel with conjugated taps.
template <class T>
struct ConjugateTapSums : fir::TapSums<T> {
  Q3_INLINE Vec<T> total() const {
    if constexpr (ComplexElement<T>) return addsub(this->withRe, -swapParts(this->withIm));
    else return this->sum;
  }
};

/// Outputs that have a term for every tap.
template <Operation operation, class T>
void byFirKernel(Sliding<operation, T> problem, Window<T> window) {
  const auto [taps, tapsLen] = problem.taps;
  const auto offsetOf = [last = tapsLen - 1](int64_t j) { return operation == Operation::correlation ? j - last : -j; };
  fir::sumBlocks<ConjugateTapSums<T>>(taps, offsetOf, tapsLen, problem.signal.data + window.first, window.dst,
                                      window.len);
}

/// A window of a real convolution that lies within the result. The taps are not longer than the signal.
template <class T>
void direct(Sliding<Operation::convolution, T> problem, Window<T> window) {
  // The number of terms rises, stays flat and falls. The FIR kernel needs a few vectors of outputs to keep the
  // multipliers busy, unless there are too few taps to fill the vectors of a dot product.
  constexpr int64_t lanes = vectorBytes / sizeof(T);
  const Window<T> flat = window.part(problem.taps.len - 1, problem.signal.len);
  if (flat.len < std::clamp<int64_t>(problem.taps.len / 4, 2, 4 * lanes)) return byDotProducts(problem, window);
  byDotProducts(problem, window.part(0, flat.first));
  byFirKernel(problem, flat);
  byDotProducts(problem, window.part(flat.end(), window.end()));
}

}  // namespace q3::corr
