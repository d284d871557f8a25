// The elementary functions that the vector math computes.
#pragma once

#include "convert/convert.hpp"
#include "elementwise/blocks.hpp"
#include "vmath/vmath.hpp"

namespace q3 {

// The status of the vector math is returned unchanged, as in exponential and the float cubeRoot.
template <std::floating_point T>
ZepsStatus arctangent(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return vmath::atan<T, vmath::Accuracy::low>(src, dst, len);
}

template <std::floating_point T>
ZepsStatus exponential(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return vmath::exp<T, vmath::Accuracy::low>(src, dst, len);
}

template <std::floating_point T>
ZepsStatus logarithm(const T* src, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  // The kernel has already run over the array when its warning is translated: a singularity
  // becomes StatusLogZero, and any other warning StatusLogNegative.
  const ZepsStatus warning = vmath::ln<T, vmath::Accuracy::low>(src, dst, len);
  return warning == StatusOk ? StatusOk : warning == vmath::StatusSingularity ? StatusLogZero : StatusLogNegative;
}

inline ZepsStatus cubeRoot(const float* src, float* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return vmath::cbrt<float, vmath::Accuracy::low>(src, dst, len);
}

// Works through float in blocks of 2048 / 4 = 512 elements, so len 1000 takes blocks of 512 and
// 488. Integers beyond 24 significant bits may be rounded on the way in.
inline ZepsStatus cubeRoot(const int32_t* src, int16_t* dst, int len, int scaleFactor) {
  if (auto error = check(len, src, dst)) return error;
  forEachBlock<blockLength<float>>(len, [=](size_t at, size_t count) {
    alignas(vectorBytes) float work[blockLength<float>];
    convert(src + at, work, count);
    // Picks the float overload, in place on the block; rounding and scaling wait for the
    // conversion after it.
    cubeRoot(work, work, count);
    convert(work, dst + at, count, RoundNear, scaleFactor);
  });
  return StatusOk;
}

}  // namespace q3
