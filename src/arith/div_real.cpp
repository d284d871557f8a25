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

using Group = Halves<Vec<double>>;
constexpr size_t groupLanes = 8;

/// The sign-free upper 32 bits of a group's elements, in some order.
Q3_INLINE Vec<int32_t> upperBits(Group x) {
  return as<int32_t>(unzip<1>(as<float>(x.low), as<float>(x.high))) & INT32_MAX;
}

constexpr int32_t upperBitsOf(double x) { return int32_t(std::bit_cast<int64_t>(x) >> 32); }

/// 1 / (b0 b4), 1 / (b1 b5), 1 / (b2 b6) and 1 / (b3 b7), from one reciprocal of four divisors for each two of them.
/// NaN if a product of the divisors could leave the range.
Q3_INLINE Vec<double> inversePairs(Group b) {
  if (!all(within(upperBits(b), upperBitsOf(0x1p-250), upperBitsOf(0x1p250) + 1))) [[unlikely]]
    return splat(quietNan<double>);
  const Vec<double> pairs = b.low * b.high, otherPairs = swapHalves(pairs);
  return otherPairs * (1 / (pairs * otherPairs));
}

/// To a multiple of four units in the last place, halves away from zero.
Q3_INLINE Vec<double> coarsened(Vec<double> x) { return as<double>((toBits(x) + 2) & ~3); }

/// a0 / b0 = b4 / (b0 b4) * a0, and so on. If any of these is not safely finite, the group gets IEEE quotients.
Q3_INLINE Group groupQuotients(Vec<double> inverse, Group b, Group a, ZepsStatus& status) {
  const Group shared{b.high * inverse * a.low, b.low * inverse * a.high};
  if (!any(upperBits(shared) > upperBitsOf(maxOf<double>) - 1)) [[likely]]
    return {coarsened(shared.low), coarsened(shared.high)};
  // Here the NaN of a zero divisor is the dividend's own bits, made a quiet NaN.
  const auto nanOf = [](Vec<double> x) { return as<double>(toBits(x) | toBits(splat(quietNan<double>))); };
  return {ieeeQuotient(b.low, a.low, nanOf(a.low), status), ieeeQuotient(b.high, a.high, nanOf(a.high), status)};
}

/// For one whole group or more. The divisions run a group ahead, or the products that wait for them would fill the
/// processor's queues.
Q3_INLINE void divideGroups(const double* divisor, const double* dividend, double* dst, size_t len,
                            ZepsStatus& status) {
  Group b = load<groupLanes>(divisor);
  Vec<double> inverse = inversePairs(b);
  size_t i = 0;
#pragma GCC unroll 2
  for (; i + groupLanes < len; i += groupLanes) {
    const Group next = load<groupLanes>(divisor + i + groupLanes);
    const Vec<double> nextInverse = inversePairs(next);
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
