// The filters as their difference equations state them, one sample after another. Results never depend on how a
// stream is cut into calls. Everywhere dst may be src.
#pragma once

#include "filter/iir/arithmetic.hpp"

namespace q3::iir {

/// The order of operations in a step. It fixes the last bits of the outputs.
enum class StepOrder {
  plain,             ///< Each product is complete, and rounded, before it is added.
  fused,             ///< With fused multiply-add. Only in double precision.
  delayFirst,        ///< A delay element enters halfway through a complex product. Not for a Section of doubles.
  negatedFeedback,   ///< As plain, with the products of the negated feedback taps added, which differs in the signs
                     ///< of complex zeros and, rounded upward or downward, in the last bits. Only for cascades of
                     ///< floats on 16-bit data and of complex floats.
  negatedImaginary,  ///< As plain, with each complex product formed through the negated imaginary part of its tap,
                     ///< which differs upward and downward. Only for low orders of complex floats on 16-bit data.
};

/// A filter in transposed direct form II:  y = b(0) x + d[0],  then  d[k - 1] = b(k) x - a(k) y + d[k].
template <class T>
struct Section {
  size_t order;
  const T* taps;  ///< b(0) to b(order), then a(1) to a(order).
  T* dlyLine;     ///< d[0] to d[order - 1]; d[order] stands for 0.
  StepOrder stepOrder;

  T b(size_t k) const { return taps[k]; }
  T a(size_t k) const { return taps[order + k]; }
};

constexpr size_t tapsPerBiquad = 5;

/// Second-order sections, each feeding the next. Their taps, and their delay lines, lie back to back.
template <class T>
struct Cascade {
  size_t numBq;
  const T* taps;
  T* dlyLine;
  StepOrder stepOrder;
};

template <class T>
void recurse(Section<T> section, const T* src, T* dst, size_t len);

/// Transposed direct form II, with two delay elements for each section.
template <class T>
void recurse(Cascade<T> cascade, const T* src, T* dst, size_t len);

/// Direct form I, with x[n-2], x[n-1], y[n-2] and y[n-1] for each section.
void recurseDirect(Cascade<float> cascade, const float* src, float* dst, size_t len);

}  // namespace q3::iir
