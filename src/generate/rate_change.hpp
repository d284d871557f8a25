// Up- and down-sampling by an integer factor, with no filter. Samples move bit for bit.
#pragma once

#include "core/memory.hpp"
#include "elementwise/elementwise.hpp"

namespace q3::generate {

/// Two neighbouring elements seen as one complex value, whose parts the vector kernels can merge and split.
template <class T>
using Pair = q3::detail::OfSize<sizeof(T), void, ZepsComplex16s, ZepsComplex32f, ZepsComplex64f, void>;

template <class T>
ZepsStatus checkSampling(const T* src, int srcLen, T* dst, int* dstLen, int factor, const int* phase) {
  if (auto error = check(srcLen, src, dst, dstLen, phase)) return error;
  if (factor < 1) return StatusBadSampleFactor;
  return read(phase) < 0 || read(phase) >= factor ? StatusBadSamplePhase : StatusOk;
}

template <class T>
ZepsStatus sampleUp(const T* src, int srcLen, T* dst, int* dstLen, int factor, const int* phasePointer) {
  if (auto error = checkSampling(src, srcLen, dst, dstLen, factor, phasePointer)) return error;
  const size_t len = srcLen, phase = read(phasePointer);
  write(dstLen, int(len * factor));
  if (factor == 1) return copy(src, dst, len), StatusOk;
  if constexpr (!std::is_void_v<Pair<T>>) {
    const auto* parts = reinterpret_cast<const Real<Pair<T>>*>(src);
    if (factor == 2)
      return mergeComplex(phase ? nullptr : parts, phase ? parts : nullptr, reinterpret_cast<Pair<T>*>(dst), len),
             StatusOk;
  }
  // In chunks, so that the zeros are still in the cache when the samples follow.
  constexpr size_t chunk = 1024;
  for (size_t first = 0; first < len; first += chunk) {
    const size_t end = std::min(first + chunk, len);
    zero(dst + first * factor, (end - first) * factor);
    for (size_t i = first; i < end; ++i) write(dst + i * factor + phase, read(src + i));
  }
  return StatusOk;
}

template <class T>
ZepsStatus sampleDown(const T* src, int srcLen, T* dst, int* dstLen, int factor, int* phase) {
  if (auto error = checkSampling(src, srcLen, dst, dstLen, factor, phase)) return error;
  int64_t at = read(phase), count = 0;
  if (factor == 1) copy(src, dst, srcLen), at = count = srcLen;
  if constexpr (!std::is_void_v<Pair<T>>) {
    if (factor == 2) {
      count = (srcLen - at) / 2;
      splitComplex(reinterpret_cast<const Pair<T>*>(src + at), reinterpret_cast<Real<Pair<T>>*>(dst), nullptr, count);
      at += 2 * count;
    }
  }
  for (; at < srcLen; at += factor) write(dst + count++, read(src + at));
  write(dstLen, int(count));
  write(phase, int(at - srcLen));
  return StatusOk;
}

}  // namespace q3::generate
