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

#include "zeps/status.h"
#include "zeps/types.h"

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

}  // namespace q3::vmath
