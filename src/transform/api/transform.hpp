// The exported FFT and DFT as templates, for other areas. Arguments, checks and statuses are those of zeps/transform.h.
// T is float or double.
#pragma once

#include "transform/api/small_backend.hpp"
#include "zeps/transform.h"

namespace q3::transform {

template <class Spec>
concept Specification = std::same_as<Spec, FftSpec> || std::same_as<Spec, DftSpec>;

template <class T, Kind kind>
ZepsStatus fftGetSize(int order, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize);

template <class T, Kind kind>
ZepsStatus fftInit(FftSpec** spec, int order, ZepsNormFlag flag, uint8_t* specMemory, uint8_t* initBuffer);

template <class T, Kind kind>
ZepsStatus dftGetSize(int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize);

template <class T, Kind kind>
ZepsStatus dftInit(int len, ZepsNormFlag flag, DftSpec* spec, uint8_t* initBuffer);

/// A descriptor with the backends for its kind of data, not yet committed.
template <class T, Kind kind>
TransformDescriptor describe(int64_t length, Pool pool);

/// What lies at the first multiple of 64 in a specification's memory.
struct SpecHeader {
  uint32_t identifier;
  TransformDescriptor descriptor;
};

template <class T, Kind kind, Specification Spec>
constexpr uint32_t identifierOf = (std::same_as<Spec, FftSpec> ? 5 : 15) + 3 * std::same_as<T, double> + int(kind);

/// The frame of every transform.
template <class T, Kind kind, Direction direction, Packing packing = Packing::Ccs, Specification Spec>
Q3_INLINE ZepsStatus run(const Spec* spec, Operands operands, uint8_t* work) {
  constexpr bool isFft = std::same_as<Spec, FftSpec>;
  if (!spec) return StatusNullPointer;
  const void* start = isFft ? spec : alignUp(spec, 64);
  if (read(static_cast<const uint32_t*>(start)) != identifierOf<T, kind, Spec>) return StatusStateMismatch;
  if (anyNull(operands.src, operands.dst)) return StatusNullPointer;
  if (kind == Kind::Split && anyNull(operands.srcIm, operands.dstIm)) return StatusNullPointer;

  const TransformDescriptor& descriptor = static_cast<const SpecHeader*>(start)->descriptor;
  // Only single-precision complex data have a backend besides the small one, and only for a few unscaled lengths from
  // 128 on. The small road is laid out straight, for the calls of a few points that it takes in nanoseconds.
  if (std::same_as<T, float> && kind == Kind::Complex && descriptor.currentBackend) [[unlikely]] {
    if (isFft && !work) return StatusNullPointer;
    return toStatus(descriptor.compute(direction, {operands.src, operands.dst}, work));
  }
  return SmallBackend<T, kind>::template run<direction, packing>(descriptor, operands, work);
}

template <Direction direction, ComplexElement Z, Specification Spec>
ZepsStatus cToC(const Z* src, Z* dst, const Spec* spec, uint8_t* work) {
  return run<Real<Z>, Kind::Complex, direction>(spec, {src, dst}, work);
}

template <Direction direction, class T, Specification Spec>
ZepsStatus splitCToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const Spec* spec, uint8_t* work) {
  return run<T, Kind::Split, direction>(spec, {srcRe, dstRe, srcIm, dstIm}, work);
}

/// Forward, from reals to a packed spectrum.
template <Packing packing, class T, Specification Spec>
ZepsStatus rToPacked(const T* src, T* dst, const Spec* spec, uint8_t* work) {
  return run<T, Kind::Real, Direction::Forward, packing>(spec, {src, dst}, work);
}

/// Inverse, from a packed spectrum to reals.
template <Packing packing, class T, Specification Spec>
ZepsStatus packedToR(const T* src, T* dst, const Spec* spec, uint8_t* work) {
  return run<T, Kind::Real, Direction::Inverse, packing>(spec, {src, dst}, work);
}

/// One of the transforms above with a single array, which it tests before the specification's kind.
template <class E>
Q3_INLINE ZepsStatus inPlace(ZepsStatus transform(const E*, E*, const FftSpec*, uint8_t*), E* srcDst,
                             const FftSpec* spec, uint8_t* work) {
  return srcDst ? transform(srcDst, srcDst, spec, work) : StatusNullPointer;
}

}  // namespace q3::transform
