// Elementary functions of whole arrays, each at three levels of accuracy.
//
// Every function here behaves alike:
//  - It returns StatusBadLength when len < 1, and only then StatusNullPointer.
//  - Otherwise it writes every result, and returns the warning of the last element that had one, or StatusOk.
//  - A destination may be one of the sources.
//  - A result depends on its argument alone: not on its position, its neighbours or the caller's rounding and denormal
//    modes. No exception traps.
//  - A caller in the default mode finds all exception flags but the inexact one cleared. Any other caller gets its
//    MXCSR back as it was. The x87 flags are always cleared.
#pragma once

#include "simd/element.hpp"
#include "zeps/status.h"

namespace q3::vmath {

enum class Accuracy {
  low,       ///< Within 4 ulp: 21 correct bits in a float, 50 in a double.
  high,      ///< Below 1 ulp: 24 and 53 bits.
  enhanced,  ///< Enhanced performance: 11 and 26 bits.
};

// Two more warnings beside StatusOverflow and StatusUnderflow. No exported function passes them on.
constexpr auto StatusSingularity = ZepsStatus(18);  ///< An argument lay at a pole.
constexpr auto StatusDomainError = ZepsStatus(19);  ///< An argument lay outside the domain; its result is NaN.

// Trigonometric functions, for float and double. The sine and cosine of an infinity give StatusDomainError.

template <class T, Accuracy>
ZepsStatus sin(const T* src, T* dst, int len);

template <class T, Accuracy>
ZepsStatus cos(const T* src, T* dst, int len);

template <class T, Accuracy>
ZepsStatus sinCos(const T* src, T* dstSin, T* dstCos, int len);

template <class T, Accuracy>
ZepsStatus atan(const T* src, T* dst, int len);

/// The angle of the point (x, y), in [-pi, pi].
template <class T, Accuracy>
ZepsStatus atan2(const T* y, const T* x, T* dst, int len);

// Exponentials and logarithms, for float and double.

/// Warns with StatusOverflow, or with StatusUnderflow for any result below the normal range.
template <class T, Accuracy>
ZepsStatus exp(const T* src, T* dst, int len);

/// Warns with StatusSingularity at zero and StatusDomainError below it.
template <class T, Accuracy>
ZepsStatus ln(const T* src, T* dst, int len);

// Hyperbolic functions, for double. They warn with StatusOverflow.

template <class T, Accuracy>
ZepsStatus sinh(const T* src, T* dst, int len);

template <class T, Accuracy>
ZepsStatus cosh(const T* src, T* dst, int len);

// Powers and roots, for double. None reports overflow or underflow. The square roots of a negative number give
// StatusDomainError, and the reciprocals of zero StatusSingularity.

/// x^y. For y = 1/2, -1/2, 3/2 and -1, and at enhanced performance also for 1/3, -1/3 and 2/3, this is the function
/// below, with its special values. Otherwise a negative power of zero and a fractional power of a negative number give
/// StatusDomainError. Below high accuracy the powers up to the ninth are plain products, which round once per factor.
template <class T, Accuracy>
ZepsStatus powx(const T* src, T* dst, int len, T y);

template <class T, Accuracy>
ZepsStatus inverse(const T* src, T* dst, int len);

template <class T, Accuracy>
ZepsStatus sqrt(const T* src, T* dst, int len);

template <class T, Accuracy>
ZepsStatus inverseSqrt(const T* src, T* dst, int len);

/// x^(3/2)
template <class T, Accuracy>
ZepsStatus pow3o2(const T* src, T* dst, int len);

/// |z|, free of overflow and underflow in the squares.
template <class T, Accuracy>
ZepsStatus magnitude(const Complex<T>* src, T* dst, int len);

// Real cube roots. For double they exist at enhanced performance alone; cbrt() also exists for float, at every level.

template <class T, Accuracy>
ZepsStatus cbrt(const T* src, T* dst, int len);

template <class T, Accuracy>
ZepsStatus inverseCbrt(const T* src, T* dst, int len);

/// |x|^(2/3)
template <class T, Accuracy>
ZepsStatus pow2o3(const T* src, T* dst, int len);

}  // namespace q3::vmath
