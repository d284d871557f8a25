// The kernels on complex vectors and packed spectra that other areas build on. They exist for float and double, those
// on complex vectors also for int16_t, and give the results that zeps/elementwise.h describes.
#pragma once

#include "simd/element.hpp"

namespace q3 {

/// dst[i] = conj(src[i]). dst may be src.
template <ComplexElement Z>
void conjugate(const Z* src, Z* dst, size_t len);

/// dst[i] = conj(src[len - 1 - i]). The arrays must not overlap.
template <ComplexElement Z>
void conjugateFlipped(const Z* src, Z* dst, size_t len);

/// The parts of each element. Either destination may be null.
template <ComplexElement Z>
void splitComplex(const Z* src, Real<Z>* re, Real<Z>* im, size_t len);

/// dst[i] = (re[i], im[i]). One source may be null, and then stands for zeros.
template <ComplexElement Z>
void mergeComplex(const Real<Z>* re, const Real<Z>* im, Z* dst, size_t len);

// Products of packed spectra of len >= 1 reals. dst may be either source.

/// x * y in Perm format, with nothing fused.
template <std::floating_point T>
void mulPerm(const T* x, const T* y, T* dst, size_t len);

/// x * y in Pack format. The products with y.re are fused, or those with x.re when dst is y.
template <std::floating_point T>
void mulPack(const T* x, const T* y, T* dst, size_t len);

/// x * conj(y) in Pack format.
template <std::floating_point T>
void mulPackConj(const T* x, const T* y, T* dst, size_t len);

enum class SpectrumLayout { perm, pack, ccs };

/// The whole spectrum of len >= 1 real samples from its packed half. dst may be at the address of src.
template <ComplexElement Z>
void expandSpectrum(SpectrumLayout layout, const Real<Z>* src, Z* dst, size_t len);

}  // namespace q3
