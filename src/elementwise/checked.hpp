// The kernels on complex vectors and packed spectra behind their argument checks.
#pragma once

#include "core/check.hpp"
#include "elementwise/elementwise.hpp"

namespace q3 {

/// The usual checks, then kernel(array..., len).
template <class Kernel, class... T>
ZepsStatus checkedCall(Kernel kernel, int len, T*... array) {
  if (auto error = check(len, array...)) return error;
  kernel(array..., len);
  return StatusOk;
}

/// The real (0) or imaginary (1) parts.
template <size_t which, class Z>
ZepsStatus checkedPart(const Z* src, Real<Z>* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  splitComplex(src, which ? nullptr : dst, which ? dst : nullptr, len);
  return StatusOk;
}

template <class Z>
ZepsStatus checkedMerge(const Real<Z>* re, const Real<Z>* im, Z* dst, int len) {
  if (auto error = check(len, dst)) return error;
  if (!re && !im) return StatusNullPointer;
  mergeComplex(re, im, dst, len);
  return StatusOk;
}

template <class T, class Z>
ZepsStatus checkedExpand(SpectrumLayout layout, const T* src, Z* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  expandSpectrum(layout, asReals(src), dst, len);
  return StatusOk;
}

}  // namespace q3
