// Conversions between element types. The kernels exist for the pairs of types that the library exports, and give the
// results that zeps/convert.h describes. They accept a length of 0, and a dst at the address of src when its elements
// are no wider. Complex arrays go through asReals().
#pragma once

#include "convert/packed24.hpp"
#include "core/check.hpp"

namespace q3 {

template <class T>
concept IntegerElement = std::integral<T> || PackedElement<T>;

/// dst[i] = saturate(round(src[i] * 2^-scaleFactor)), whatever the thread's rounding mode.
template <std::floating_point From, IntegerElement To>
void convert(const From* src, To* dst, size_t len, ZepsRoundMode mode = RoundNear, int scaleFactor = 0);

/// dst[i] = saturate(round(src[i] * 2^-scaleFactor)) in a type that does not hold every value of From.
template <std::integral From, IntegerElement To>
void convert(const From* src, To* dst, size_t len, ZepsRoundMode mode, int scaleFactor);

/// dst[i] = saturate(src[i])
template <IntegerElement From, std::integral To>
void convert(const From* src, To* dst, size_t len);

/// dst[i] = src[i]. A double beyond the range of float gives the largest float of its sign.
template <class From, std::floating_point To>
void convert(const From* src, To* dst, size_t len);

/// dst[i] = src[i] * 2^-scaleFactor
template <std::integral From, std::floating_point To>
void convert(const From* src, To* dst, size_t len, int scaleFactor);

/// From float or int16_t. Every mode but RoundNear truncates.
template <class From>
void convertToHalf(const From* src, ZepsHalf* dst, size_t len, ZepsRoundMode mode = RoundNear);

void convertFromHalf(const ZepsHalf* src, float* dst, size_t len);

/// Every mode but RoundNear truncates.
void convertFromHalf(const ZepsHalf* src, int16_t* dst, size_t len, ZepsRoundMode mode, int scaleFactor);

template <IntegerElement T>
void swapBytes(const T* src, T* dst, size_t len);

}  // namespace q3
