// What the single-rate and multi-rate specifications have in common. A multi-rate one with both factors 1 is a
// single-rate one.
#pragma once

#include "core/arena.hpp"
#include "zeps/fir.h"
#include "zeps/transform.h"

namespace q3::fir {

enum class Rate : uint32_t { Single = 1, Multi };

/// Lies at the first multiple of 64 in the caller's memory, with the taps behind it in the order of their samples.
template <class Tap>
struct Spec {
  static constexpr int64_t reservedBytes = 128;

  Rate rate;
  int tapsLen;

  ZepsAlgorithm algorithm = AlgorithmDirect;
  FftSpec* fftSpec = nullptr;
  Tap* spectrum = nullptr;
  int fftLen = 0;

  int upFactor = 1, downFactor = 1;
  int firstPosition = 0;  ///< Of output 0, on the up-sampled grid on which input 0 lies at 0.

  static Spec* in(const void* memory) { return static_cast<Spec*>(alignUp(const_cast<void*>(memory), 64)); }
  Tap* taps() { return reinterpret_cast<Tap*>(reinterpret_cast<uint8_t*>(this) + reservedBytes); }
};

struct Sizes {
  int64_t spec, buffer;

  bool fit() const { return fitsInt(spec) && fitsInt(buffer); }

  ZepsStatus report(int* specSize, int* bufferSize) const {
    if (!fit()) return StatusStateTooLarge;
    write(specSize, int(spec)), write(bufferSize, int(buffer));
    return StatusOk;
  }
};

/// query(T{}) for the type that a code names.
template <class Query>
ZepsStatus withTapType(ZepsDataType type, Query query) {
  switch (type) {
    case DataType32f: return query(float{});
    case DataType64f: return query(double{});
    case DataType32fc: return query(ZepsComplex32f{});
    case DataType64fc: return query(ZepsComplex64f{});
    default: return StatusBadDataType;
  }
}

}  // namespace q3::fir
