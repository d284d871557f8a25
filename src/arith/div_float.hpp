// Floating-point quotients. As everywhere, the first source holds the divisors.
#pragma once

#include "simd/element.hpp"

namespace q3::arith {

ZepsStatus checkedDiv(const float* src1, const float* src2, float* dst, int len);
ZepsStatus checkedDiv(const double* src1, const double* src2, double* dst, int len);
ZepsStatus checkedDiv(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len);
ZepsStatus checkedDiv(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len);

template <std::floating_point T>
ZepsStatus checkedDivC(const T* src, T val, T* dst, int len);

template <ComplexElement T>
ZepsStatus checkedDivC(const T* src, T val, T* dst, int len);

ZepsStatus checkedDivCRev(const float* src, float val, float* dst, int len);

}  // namespace q3::arith
