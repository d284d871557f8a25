// Between Cartesian and polar form.
#pragma once

#include "arith/arith.hpp"
#include "elementwise/magnitude.hpp"
#include "elementwise/phase.hpp"

namespace q3 {

/// Each output is written if its own arguments are good.
template <std::floating_point T, class... Source>
ZepsStatus cartToPolar(T* dstMagn, T* dstPhase, int len, Source... src) {
  const ZepsStatus first = magnitude(dstMagn, len, src...), second = phase(dstPhase, len, src...);
  return first ? first : second;
}

inline ZepsStatus cartToPolar16s(const ZepsComplex16s* src, int16_t* dstMagn, int16_t* dstPhase, int len,
                                 int magnScaleFactor, int phaseScaleFactor) {
  if (auto error = scaledMagnitude(magnScaleFactor, dstMagn, len, src)) return error;
  return scaledPhase(phaseScaleFactor, dstPhase, len, src);
}

/// The parts of up to one block of points.
template <class T>
struct CartesianBlock {
  CartesianBlock(const T* magn, const T* angle, size_t count) {
    vmath::sinCos<T, vmath::Accuracy::low>(angle, im, re, count);
    mul(magn, re, re, count);
    mul(magn, im, im, count);
  }

  alignas(vectorBytes) T re[blockLength<T>], im[blockLength<T>];
};

template <std::floating_point T>
ZepsStatus polarToCart(const T* srcMagn, const T* srcPhase, T* dstRe, T* dstIm, int len) {
  if (auto error = check(len, srcMagn, srcPhase, dstRe, dstIm)) return error;
  forEachBlock<blockLength<T>>(len, [=](size_t at, size_t count) {
    const CartesianBlock points(srcMagn + at, srcPhase + at, count);
    copy(points.re, dstRe + at, count);
    copy(points.im, dstIm + at, count);
  });
  return StatusOk;
}

template <std::floating_point T>
ZepsStatus polarToCart(const T* srcMagn, const T* srcPhase, Complex<T>* dst, int len) {
  if (auto error = check(len, srcMagn, srcPhase, dst)) return error;
  forEachBlock<blockLength<T>>(len, [=](size_t at, size_t count) {
    const CartesianBlock points(srcMagn + at, srcPhase + at, count);
    mergeComplex(points.re, points.im, dst + at, count);
  });
  return StatusOk;
}

inline ZepsStatus polarToCart16s(const int16_t* srcMagn, const int16_t* srcPhase, ZepsComplex16s* dst, int len,
                                 int magnScaleFactor, int phaseScaleFactor) {
  if (auto error = check(len, srcMagn, srcPhase, dst)) return error;
  // The magnitudes take only as much of their factor as keeps them finite. The rest waits for the final rounding.
  const int firstFactor = std::max(magnScaleFactor, -100), lastFactor = magnScaleFactor - firstFactor;
  // The angles' multiplier is 1 / 2^phaseScaleFactor in single precision, and 2^128 already overflows to infinity.
  const int phaseFactor = phaseScaleFactor < 128 ? phaseScaleFactor : maxOf<int>;
  // An infinite angle has no sine or cosine, and gives 0.
  const auto merged = [](Vec<float> re, Vec<float> im) { return fromParts(re == re ? re : 0, im == im ? im : 0); };
  constexpr size_t block = blockLength<float>;
  forEachBlock<block>(len, [=](size_t at, size_t count) {
    alignas(vectorBytes) float work[2 * block];
    convert(srcMagn + at, work, count, firstFactor);
    convert(srcPhase + at, work + block, count, phaseFactor);
    const CartesianBlock<float> points(work, work + block, count);
    map<8>(merged, reinterpret_cast<ZepsComplex32f*>(work), count, points.re, points.im);
    convert(work, asReals(dst + at), 2 * count, RoundNear, lastFactor);
  });
  return StatusOk;
}

}  // namespace q3
