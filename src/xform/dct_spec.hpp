// What the strategies of the DCT share.
#pragma once

#include <numbers>

#include "core/scalar/scalar.hpp"
#include "simd/floating.hpp"
#include "transform/api/transform.hpp"
#include "xform/pairs.hpp"

namespace q3::xform {

using fft::Direction, fft::Kind, std::numbers::pi;

enum class DctStrategy { fixed, direct, fft, chirp };

/// What lies at the first multiple of 64 in a specification's memory.
template <class T>
struct DctHeader {
  uint32_t identifier;
  DctStrategy strategy;
  size_t length;
  T scale0, scale1;  ///< sqrt(1 / N) for the first coefficient and sqrt(2 / N) for the others.
  T* tables;
  FftSpec* fft;
};

/// The factors c e^(i pi k / 2N) between the DFT of the reordered samples and the DCT, which carry its scaling. They
/// are stored as `count` cosines, then `count` sines.
template <Direction direction, class T>
void fillTwiddles(size_t len, T* table, size_t count) {
  const double n = double(len), c = sqrtOne(2.0) * (direction == Direction::Forward ? 1 : 0.5) / sqrtOne(n);
  const double step = 1 / (2 * n);
  table[0] = T(1 / sqrtOne(n));
  table[count] = 0;
  for (size_t k = 1; k < count; ++k) {
    const double angle = double(k) * pi * step;
    table[k] = T(c * cosOne(angle));
    table[count + k] = T(c * sinOne(angle));
  }
}

/// The even samples upward, then the odd ones downward. len is even.
template <class T>
Q3_FLATTEN void foldSamples(const T* src, T* dst, size_t len) {
  sweep<T>(0, len / 2, [=]<class V>(size_t j, V) {
    auto [even, odd] = loadPairs<V>(src + 2 * j);
    storeAs(dst + j, even);
    storeDownward(dst + len - 1 - j, odd);
  });
}

template <class T>
Q3_FLATTEN void unfoldSamples(const T* src, T* dst, size_t len) {
  sweep<T>(0, len / 2, [=]<class V>(size_t j, V) {
    storePairs(dst + 2 * j, loadAs<V>(src + j), loadDownward<V>(src + len - 1 - j));
  });
}

}  // namespace q3::xform
