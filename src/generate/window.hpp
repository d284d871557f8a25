// The frame of every window: a weight is computed once, for an element and its mirror.
#pragma once

#include <functional>

#include "core/flip.hpp"
#include "generate/generate.hpp"
#include "generate/sample.hpp"
#include "simd/cast.hpp"

namespace q3::generate {

/// 16-bit products are formed in single precision, saturate, and round in the current mode.
template <class R, class W>
void weigh(const R* src, const W* weights, R* dst, size_t count) {
  if constexpr (std::floating_point<R>) {
    map(std::multiplies{}, dst, count, src, weights);
  } else {
    const auto product = [](auto x, Vec<float> w) {
      return roundToInt32(min(splat(32767.0f), toFloating<float>(x) * w));
    };
    const auto op = [=](Vec<R> x, auto w) {
      return saturate<R>(Halves<Vec<int32_t>>{product(half<0>(x), w.low), product(half<1>(x), w.high)});
    };
    map(op, dst, count, src, weights);
  }
}

/// Weighs the k elements from `first` on and their mirrors, by weights in the order of the first. Spoils the weights,
/// which have room for both parts of k elements.
template <class T>
void weighPairs(const T* src, T* dst, size_t len, size_t first, size_t k, Parameter<T>* weights) {
  constexpr size_t parts = partsOf<T>;
  if constexpr (ComplexElement<T>) {
    for (size_t i = k; i-- > 0;) weights[2 * i + 1] = weights[2 * i] = weights[i];
  }
  weigh(asReals(src + first), weights, asReals(dst + first), k * parts);
  flip(weights, weights, k * parts);
  const size_t mirror = len - first - k;
  weigh(asReals(src + mirror), weights, asReals(dst + mirror), k * parts);
}

/// Weighs the first `count` elements and their mirrors, and copies the centre of an odd length. fill(weights, n, k)
/// supplies the weights from n on, in ascending order; it may round k up to a multiple of 8.
template <class T, class Fill>
void applyWindow(const T* src, T* dst, size_t len, size_t count, Fill fill) {
  constexpr size_t block = 256;
  alignas(32) Parameter<T> weights[block * partsOf<T>];
  for (size_t n = 0; n < count; n += block) {
    const size_t k = std::min(block, count - n);
    fill(weights, n, k);
    weighPairs(src, dst, len, n, k, weights);
  }
  if (len % 2) write(dst + len / 2, read(src + len / 2));
}

/// The same for the `count` pairs next to the centre, whose weights come from the centre outward: fill(weights, j, k)
/// supplies those of the pairs j to j + k - 1 away from the innermost.
template <class T, class Fill>
void applyOutward(const T* src, T* dst, size_t len, size_t count, Fill fill) {
  constexpr size_t block = 256;
  alignas(32) Parameter<T> weights[block * partsOf<T>];
  for (size_t j = 0; j < count; j += block) {
    const size_t k = std::min(block, count - j);
    fill(weights, j, k);
    flip(weights, weights, k);
    weighPairs(src, dst, len, len / 2 - j - k, k, weights);
  }
  if (len % 2) write(dst + len / 2, read(src + len / 2));
}

/// Multiplies the centre of an odd length by its weight.
template <class T>
void weighCentre(const T* src, T* dst, size_t len, Parameter<T> weight) {
  Parameter<T> weights[partsOf<T>];
  std::ranges::fill(weights, weight);
  weigh(asReals(src + len / 2), weights, asReals(dst + len / 2), partsOf<T>);
}

}  // namespace q3::generate

/// The element types for which every window is instantiated.
#define Q3_FOR_WINDOW_TYPES(instantiate) \
  instantiate(int16_t);                  \
  instantiate(float);                    \
  instantiate(double);                   \
  instantiate(ZepsComplex16s);           \
  instantiate(ZepsComplex32f);           \
  instantiate(ZepsComplex64f)
