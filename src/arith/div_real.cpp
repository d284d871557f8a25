#include "arith/arith.hpp"
#include "arith/div_float.hpp"
#include "simd/integer.hpp"
#include "simd/shuffle.hpp"

namespace q3::arith {
namespace {

/// a / b. A zero b of either sign sets the warning and gives the infinity of a's sign, or `nan` for 0 and NaN.
template <FloatVector V>
Q3_INLINE V ieeeQuotient(V b, V a, V nan, ZepsStatus& status) {
  const Mask<V> isZero = b == 0;
  if (!any(isZero)) [[likely]]
    return a / b;
  status = StatusDivByZeroWarning;
  const V infinity = copySign(splat<V>(std::numeric_limits<Lane<V>>::infinity()), a);
  return isZero ? (abs(a) > 0 ? infinity : nan) : a / (isZero ? splat<V>(1) : b);
}

template <class T, class Dividend>
Q3_INLINE ZepsStatus divideEach(const T* divisor, Dividend dividend, T* dst, size_t len, T nan) {
  ZepsStatus status = StatusOk;
  map([&](Vec<T> b, Vec<T> a) { return ieeeQuotient(b, a, splat(nan), status); }, dst, len, divisor, dividend);
  return status;
}

/// Where x is finite. NaN compares false.
template <FloatVector V>
Q3_INLINE Mask<V> finite(V x) {
  return abs(x) <= splat<V>(maxOf<Lane<V>>);
}

/// Where |x| is normal, or reaches `limit` from below.
template <FloatVector V>
Q3_INLINE Mask<V> normalBelow(V x, Lane<V> limit) {
  using Bits = Lane<Mask<V>>;
  return within(toBits(abs(x)), std::bit_cast<Bits>(std::numeric_limits<Lane<V>>::min()), std::bit_cast<Bits>(limit));
}

// Double precision: groups of eight elements that share one division for each four divisors.

using Group = Halves<Vec<double>>;
constexpr size_t groupLanes = 8;

/// 1 / (b0 b4), 1 / (b1 b5), 1 / (b2 b6) and 1 / (b3 b7), from one reciprocal of the products P0 = (b0 b4)(b2 b6) and
/// P1 = (b1 b5)(b3 b7) for each two of them, where both products are normal. No division is made otherwise.
struct Inverse {
  Vec<double> pairs;
  bool shared;
};

Q3_INLINE Inverse inversePairs(Group b) {
  const Vec<double> pairs = b.low * b.high, otherPairs = swapHalves(pairs), products = pairs * otherPairs;
  if (!all(normalBelow(products, __builtin_inf()))) [[unlikely]]
    return {products, false};
  return {otherPairs * (1 / products), true};
}

/// To a multiple of four units in the last place, halves away from zero. A NaN of a NaN dividend only loses its two
/// lowest bits.
Q3_INLINE Vec<double> coarsened(Vec<double> q, Mask<Vec<double>> increment = splat<Mask<Vec<double>>>(2)) {
  return as<double>((toBits(q) + increment) & ~3);
}

/// The sign-free upper 32 bits of a group's elements, in some order.
Q3_INLINE Vec<int32_t> upperBits(Group x) {
  return as<int32_t>(unzip<1>(as<float>(x.low), as<float>(x.high))) & INT32_MAX;
}

constexpr int32_t upperBitsOf(double x) { return int32_t(std::bit_cast<int64_t>(x) >> 32); }

/// a0 / b0 = b4 / (b0 b4) * a0, and so on, coarsened. Otherwise each element gets its IEEE quotient, and a zero
/// divisor the dividend's own bits made a quiet NaN, or infinity.
Q3_INLINE Group groupQuotients(Inverse inverse, Group b, Group a, ZepsStatus& status) {
  if (inverse.shared) [[likely]] {
    const Group shared{b.high * inverse.pairs * a.low, b.low * inverse.pairs * a.high};
    // Infinities, NaN and the largest finite magnitudes, where coarsening needs more care, are rare.
    if (!any(upperBits(shared) > upperBitsOf(maxOf<double>) - 1)) [[likely]]
      return {coarsened(shared.low), coarsened(shared.high)};
    // Coarsening would take the two largest finite magnitudes to infinity; those keep their IEEE quotients.
    const auto part = [](Vec<double> q, Vec<double> b, Vec<double> a) {
      const auto largest =
          within(toBits(abs(q)), std::bit_cast<int64_t>(maxOf<double>) - 1, std::bit_cast<int64_t>(__builtin_inf()));
      return largest ? a / (largest ? b : splat<Vec<double>>(1)) : coarsened(q, (a == a) & 2);
    };
    return {part(shared.low, b.low, a.low), part(shared.high, b.high, a.high)};
  }
  const auto nanOf = [](Vec<double> x) { return as<double>(toBits(x) | toBits(splat(quietNan<double>))); };
  return {ieeeQuotient(b.low, a.low, nanOf(a.low), status), ieeeQuotient(b.high, a.high, nanOf(a.high), status)};
}

/// For one whole group or more. The divisions run a group ahead, or the products that wait for them would fill the
/// processor's queues.
Q3_INLINE void divideGroups(const double* divisor, const double* dividend, double* dst, size_t len,
                            ZepsStatus& status) {
  Group b = load<groupLanes>(divisor);
  Inverse inverse = inversePairs(b);
  size_t i = 0;
#pragma GCC unroll 2
  for (; i + groupLanes < len; i += groupLanes) {
    const Group next = load<groupLanes>(divisor + i + groupLanes);
    const Inverse nextInverse = inversePairs(next);
    store(dst + i, groupQuotients(inverse, b, load<groupLanes>(dividend + i), status));
    b = next, inverse = nextInverse;
  }
  store(dst + i, groupQuotients(inverse, b, load<groupLanes>(dividend + i), status));
}

}  // namespace

ZepsStatus checkedDiv(const float* src1, const float* src2, float* dst, int len) {
  if (auto error = check(len, src1, src2, dst)) return error;
  return divideEach(src1, src2, dst, len, std::bit_cast<float>(0x7FBFFFFF));
}

ZepsStatus checkedDiv(const double* src1, const double* src2, double* dst, int len) {
  if (auto error = check(len, src1, src2, dst)) return error;
  const size_t rest = size_t(len) % groupLanes, grouped = len - rest;
  ZepsStatus status = divideEach(src1 + grouped, src2 + grouped, dst + grouped, rest, quietNan<double>);
  if (grouped) divideGroups(src1, src2, dst, grouped, status);
  return status;
}

ZepsStatus checkedDivCRev(const float* src, float val, float* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  return divideEach(src, Constant{val}, dst, len, quietNan<float>);
}

template <std::floating_point T>
ZepsStatus checkedDivC(const T* src, T val, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  if (val == 0) return StatusDivideByZero;
  // An overflow gives infinity or the largest finite number, by the rounding mode.
  const T reciprocal = 1 / val;
  if (reciprocal >= maxOf<T> || reciprocal <= minOf<T>) [[unlikely]]
    map(std::divides{}, dst, len, src, Constant{val});
  else mulC(src, reciprocal, dst, len);
  return StatusOk;
}

template ZepsStatus checkedDivC(const float*, float, float*, int);
template ZepsStatus checkedDivC(const double*, double, double*, int);

}  // namespace q3::arith
