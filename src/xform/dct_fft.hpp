// The DCT of a power-of-two length through one real FFT of the folded samples. With the twiddles (c, s), each
// spectral value gives two coefficients, X[k] = c re + s im and X[N - k] = s re - c im, and the same formulas lead
// back. Which of the products are fused is part of the result.
#pragma once

#include "xform/dct_spec.hpp"

namespace q3::xform {

/// `a` with the given lane taken from `b`.
template <size_t lane, Vector V>
Q3_INLINE V withLane(V a, V b) {
  return permute(a, b, [](size_t i) { return i == lane ? i + lanesOf<V> : i; });
}

/// Lane 0 stays and the others are reversed. X[N - k], X[N - k - 1], ... straddle two aligned vectors of X in this
/// order: the first starts one of them and the rest end the one before.
template <Vector V>
Q3_INLINE V mirrored(V v) {
  return permute(v, [](size_t i) { return -i % lanesOf<V>; });
}

/// The formulas for the vector of values from k on. At k = 0 both values are real, and are only scaled.
template <Direction direction, class T, class V>
Q3_INLINE Pairs<V> twiddled(const T* table, size_t half, size_t k, V x, V y) {
  const V c = load(table + k), s = load(table + half + k);
  const V first = c * x + s * y, second = s * x - c * y, fusedFirst = fmadd(s, y, c * x);
  Pairs<V> result{first, second};
  if constexpr (std::same_as<T, float>) {
    if (k == 0) result = {withLane<1>(first, fusedFirst), withLane<1>(second, fmsub(s, x, c * y))};
  } else {
    const V fusedSecond = fnmadd(c, y, s * x);
    if (direction == Direction::Forward || k + lanesOf<V> < half) result = {fusedFirst, fusedSecond};
    else result = {withLane<0>(first, fusedFirst), withLane<0>(second, fusedSecond)};
  }
  if (k == 0) result = {withLane<0>(result.first, c * x), withLane<0>(result.second, c * y)};
  return result;
}

template <class T>
ZepsStatus fftDctFwd(const DctHeader<T>& spec, const T* src, T* dst, T* work) {
  using V = Vec<T>;
  const size_t len = spec.length, half = len / 2;
  const T* table = spec.tables;
  foldSamples(src, work, len);
  auto* fftWork = reinterpret_cast<uint8_t*>(work + len);
  if (auto error = transform::rToPacked<fft::Packing::Perm>(work, work, spec.fft, fftWork)) return error;

  // Stores the lower coefficients from k on and returns the upper ones.
  const auto step = [=](size_t k) {
    auto [re, im] = loadPairs<V>(work + 2 * k);
    auto [lower, upper] = twiddled<Direction::Forward>(table, half, k, re, im);
    store(dst + k, lower);
    return mirrored(upper);
  };
  const V first = step(0);
  V pending = first;
  for (size_t k = lanesOf<V>; k < half; k += lanesOf<V>) {
    const V upper = step(k);
    store(dst + len - k, withLane<0>(std::exchange(pending, upper), upper));
  }
  store(dst + half, withLane<0>(pending, first));
  return StatusOk;
}

template <class T>
ZepsStatus fftDctInv(const DctHeader<T>& spec, const T* src, T* dst, T* work) {
  using V = Vec<T>;
  const size_t len = spec.length, half = len / 2;
  const T* table = spec.tables;
  V previous = load(src + half);
  const auto step = [&](size_t k) {
    const V upper = load(src + len - k - lanesOf<V>);
    const V partners = mirrored(withLane<0>(upper, std::exchange(previous, upper)));
    auto [re, im] = twiddled<Direction::Inverse>(table, half, k, load(src + k), partners);
    storePairs(work + 2 * k, re, im);
  };
  step(0);
  for (size_t k = lanesOf<V>; k < half; k += lanesOf<V>) step(k);

  auto* fftWork = reinterpret_cast<uint8_t*>(work + len);
  if (auto error = transform::packedToR<fft::Packing::Perm>(work, work, spec.fft, fftWork)) return error;
  unfoldSamples(work, dst, len);
  return StatusOk;
}

}  // namespace q3::xform
