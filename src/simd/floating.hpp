// Floating-point lanes. The fused operations also take scalars, so one formula can serve a loop and its tail.
#pragma once

#include "simd/vec.hpp"

namespace q3 {

/// a * b + c, rounded once.
template <class V>
Q3_INLINE V fmadd(V a, V b, V c) {
  if constexpr (std::same_as<V, float>) return __builtin_fmaf(a, b, c);
  else if constexpr (std::same_as<V, double>) return __builtin_fma(a, b, c);
  else if constexpr (std::same_as<V, Vec<float, 4>>) return _mm_fmadd_ps(a, b, c);
  else if constexpr (std::same_as<V, Vec<double, 2>>) return _mm_fmadd_pd(a, b, c);
  else if constexpr (std::same_as<V, Vec<float>>) return _mm256_fmadd_ps(a, b, c);
  else return _mm256_fmadd_pd(a, b, c);
}

/// v, with nothing the compiler knows of it. A negation of a rounded result may otherwise move into its operands,
/// as -(a * b) into (-a) * b, which gives other bits when the rounding is directed: the two differ by the direction.
template <class V>
Q3_INLINE V opaque(V v) {
  asm("" : "+x"(v));
  return v;
}

/// The operations whose operand order inOrder() holds.
enum class Ordered { sum, product };

/// a + b or a * b, whose NaN is a's where both are NaN: the order of a stated sum or product. Written with the
/// operator, the operands may come out swapped, since the compiler takes both operations as commutative.
template <Ordered operation, class V>
Q3_INLINE V inOrder(V a, V b) {
  constexpr bool sum = operation == Ordered::sum;
  V r;
  if constexpr (std::same_as<V, float>) {
    if constexpr (sum) asm("vaddss %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
    else asm("vmulss %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
  } else if constexpr (std::same_as<V, double>) {
    if constexpr (sum) asm("vaddsd %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
    else asm("vmulsd %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
  } else if constexpr (std::same_as<Lane<V>, float>) {
    if constexpr (sum) asm("vaddps %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
    else asm("vmulps %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
  } else {
    if constexpr (sum) asm("vaddpd %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
    else asm("vmulpd %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
  }
  return r;
}

template <class V>
Q3_INLINE V sumInOrder(V a, V b) {
  return inOrder<Ordered::sum>(a, b);
}

template <class V>
Q3_INLINE V productInOrder(V a, V b) {
  return inOrder<Ordered::product>(a, b);
}

/// a * b - c, rounded once.
template <class V>
Q3_INLINE V fmsub(V a, V b, V c) {
  return fmadd(a, b, -c);
}

/// c - a * b, rounded once. Written as -a, a constant factor would take a second register for its negation.
template <class V>
Q3_INLINE V fnmadd(V a, V b, V c) {
  if constexpr (std::same_as<V, Vec<float>>) return _mm256_fnmadd_ps(a, b, c);
  else if constexpr (std::same_as<V, Vec<double>>) return _mm256_fnmadd_pd(a, b, c);
  else return fmadd(-a, b, c);
}

template <FloatVector V>
Q3_INLINE V sqrt(V v) {
  if constexpr (std::same_as<V, Vec<float>>) return _mm256_sqrt_ps(v);
  else return _mm256_sqrt_pd(v);
}

/// The bits of each lane, as a signed integer.
template <FloatVector V>
Q3_INLINE Mask<V> toBits(V v) {
  return (Mask<V>)v;
}

/// -0 in the lanes whose sign bit is set, +0 in the others.
template <FloatVector V>
Q3_INLINE V signOf(V v) {
  return (V)(toBits(v) & toBits(-V{}));
}

/// v with its sign inverted where `sign` is -0, and unchanged where it is +0.
template <FloatVector V>
Q3_INLINE V flipSign(V v, V sign) {
  return (V)(toBits(v) ^ toBits(sign));
}

template <FloatVector V>
Q3_INLINE V abs(V v) {
  return (V)(toBits(v) & ~toBits(-V{}));
}

template <std::floating_point T>
constexpr T abs(T x) {
  return T(__builtin_fabs(x));
}

template <FloatVector V>
Q3_INLINE V copySign(V magnitude, V sign) {
  return (V)(toBits(abs(magnitude)) | toBits(signOf(sign)));
}

}  // namespace q3
