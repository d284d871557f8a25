// Double arithmetic whose operands keep their places in the instruction.
//
// Where more than one operand is NaN, the processor passes on one of them, chosen by its place in the instruction. A
// compiler may exchange the operands of a sum, or pick another form of a fused step, as its registers suit it, and so
// change which NaN a kernel passes on. Kernels whose NaNs must not move with the code around them use these.
#pragma once

#include "simd/vec.hpp"

namespace q3 {

/// a + b, with a the first source.
Q3_INLINE Vec<double> pinnedSum(Vec<double> a, Vec<double> b) {
  Vec<double> sum;
  asm("vaddpd %2, %1, %0" : "=x"(sum) : "x"(a), "xm"(b));
  return sum;
}

/// The fused forms that read their destination d: form 132 gives d s3 + s2, form 231 gives s2 s3 + d, and with
/// `negated` the product is subtracted.
template <int form, bool negated>
Q3_INLINE Vec<double> pinnedFused(Vec<double> d, Vec<double> s2, Vec<double> s3) {
  static_assert(form == 132 || form == 231);
  if constexpr (form == 132 && !negated) asm("vfmadd132pd %2, %1, %0" : "+x"(d) : "x"(s2), "xm"(s3));
  else if constexpr (form == 132) asm("vfnmadd132pd %2, %1, %0" : "+x"(d) : "x"(s2), "xm"(s3));
  else if constexpr (!negated) asm("vfmadd231pd %2, %1, %0" : "+x"(d) : "x"(s2), "xm"(s3));
  else asm("vfnmadd231pd %2, %1, %0" : "+x"(d) : "x"(s2), "xm"(s3));
  return d;
}

}  // namespace q3
