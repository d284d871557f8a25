#include <cmath>

#include "arith/arith.hpp"
#include "arith/div_float.hpp"
#include "core/fp_control.hpp"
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
  return isZero ? (((a == a) & (a != 0)) ? infinity : nan) : a / (isZero ? splat<V>(1) : b);
}

template <class T, class Dividend>
Q3_INLINE ZepsStatus divideEach(const T* divisor, Dividend dividend, T* dst, size_t len, T nan) {
  ZepsStatus status = StatusOk;
  map([&](Vec<T> b, Vec<T> a) { return ieeeQuotient(b, a, splat(nan), status); }, dst, len, divisor, dividend);
  return status;
}

/// Where x is infinite or NaN, by its exponent bits: a floating comparison would raise invalid for NaN.
template <FloatVector V>
Q3_INLINE Mask<V> notFinite(V x) {
  const Mask<V> exponent = toBits(splat<V>(std::numeric_limits<Lane<V>>::infinity()));
  return (toBits(x) & exponent) == exponent;
}

template <FloatVector V>
Q3_INLINE Mask<V> finite(V x) {
  return ~notFinite(x);
}

/// Where |x| is normal, or reaches `limit` from below.
template <FloatVector V>
Q3_INLINE Mask<V> normalBelow(V x, Lane<V> limit) {
  using Bits = Lane<Mask<V>>;
  return within(toBits(abs(x)), std::bit_cast<Bits>(std::numeric_limits<Lane<V>>::min()), std::bit_cast<Bits>(limit));
}

constexpr float infinity = __builtin_inff();

// Single precision: the processor's estimate r of 1 / b, within 1.5 * 2^-12, refined by one third-order step
// r (1 + e + e^2) with e = 1 - r b. The estimate is infinite for a subnormal b, which would give NaN, and 0 from about
// 2^126 on, which would give 0 for every finite a; those lanes, and those where the refined quotient of a finite
// dividend leaves the range, take the IEEE quotient instead.

/// Whether a lane takes the IEEE quotient for the reasons above, or because its divisor is zero.
Q3_INLINE Mask<Vec<float>> rareLanes(Vec<float> b, Vec<float> r, Vec<float> a, Vec<float> q) {
  return (b == 0) | ~normalBelow(r, infinity) | (finite(a) & ~finite(q));
}

/// Where the refinement is applied to the reciprocal before the dividend, or to the first quotient a r.
enum class Order { reciprocalFirst, quotientFirst };

/// The refined quotient, with e formed and the step taken by fused operations.
template <Order order>
Q3_INLINE Vec<float> refined(Vec<float> r, Vec<float> e, Vec<float> a) {
  if constexpr (order == Order::reciprocalFirst) return a * fmadd(e, fmadd(e, r, r), r);
  const Vec<float> first = a * r;
  return fmadd(e, fmadd(e, first, first), first);
}

/// Whether the quick quotients stand: the estimate is 0 for the largest divisors, and a zero, subnormal or NaN divisor,
/// an infinite dividend and a quotient out of range all leave a quotient that is not finite.
Q3_INLINE bool quick(Vec<float> r, Vec<float> q) { return !any((r == 0) | notFinite(q)); }

/// a / b.
template <Order order>
Q3_INLINE Vec<float> estimatedQuotient(Vec<float> b, Vec<float> a, ZepsStatus& status) {
  using V = Vec<float>;
  const V r = _mm256_rcp_ps(b), q = refined<order>(r, fnmadd(r, b, splat<V>(1)), a);
  if (quick(r, q)) [[likely]]
    return q;
  // A zero divisor takes part as 1, and a vanishing estimate multiplies a divisor of 0.
  const V one = splat<V>(1), divisor = b == 0 ? one : b, estimate = _mm256_rcp_ps(divisor);
  V exact = refined<order>(estimate, fnmadd(estimate, estimate == 0 ? V{} : divisor, one), a);
  // An infinite dividend keeps the infinity of the quotient's sign.
  if constexpr (order == Order::quotientFirst) exact = abs(a) == infinity ? a * estimate : exact;
  // The other lanes divide 1 by 1, which raises no flag.
  const Mask<V> rare = rareLanes(b, estimate, a, exact);
  const V nan = splat(std::bit_cast<float>(0x7FBFFFFF));
  return rare ? ieeeQuotient(rare ? b : one, rare ? a : one, nan, status) : exact;
}

/// Blocks of 16 refine the reciprocal first, and the eight that may follow them and the last elements the quotient.
ZepsStatus divideEstimated(const float* divisor, const float* dividend, float* dst, size_t len) {
  ZepsStatus status = StatusOk;
  const auto inBlocks = [&status](Vec<float> b, Vec<float> a) {
    return estimatedQuotient<Order::reciprocalFirst>(b, a, status);
  };
  const auto alone = [&status](Vec<float> b, Vec<float> a) {
    return estimatedQuotient<Order::quotientFirst>(b, a, status);
  };
  const size_t blocks = len / 16 * 16;
  mapUpward(inBlocks, dst, blocks, divisor, dividend);
  mapUpward(alone, dst + blocks, len - blocks, divisor + blocks, dividend + blocks);
  return status;
}

// The constant over each element, without fused operations, in groups of four that test their divisors for zero on
// their own, and blocks of eight that refine r v rather than r.

/// v / x for eight lanes: by the block rule, or for `inGroups` or where a lane holds a zero divisor, by the group rule.
/// Each four lanes test their own divisors: in a four with a zero divisor, a zero gives infinity by the sign of v, or
/// the default NaN for a v of 0 or NaN, a NaN gives the default NaN, and the other divisors the IEEE quotient.
template <bool inGroups>
Q3_INLINE Vec<float> reversedQuotient(Vec<float> x, Vec<float> v, ZepsStatus& status) {
  using V = Vec<float>;
  const auto groupRule = [v](V r, V e) { return v * (r + (e * r + r) * e); };
  const auto blockRule = [v](V r, V e) {
    const V t = r * v;
    return t + (e * t + t) * e;
  };
  V r = _mm256_rcp_ps(x), q = inGroups ? groupRule(r, 1 - x * r) : blockRule(r, 1 - x * r);
  if (quick(r, q)) [[likely]]
    return q;
  const Mask<V> isZero = x == 0;
  const uint32_t zeros = laneBits(isZero);
  const V divisor = isZero ? splat<V>(1) : x;
  r = _mm256_rcp_ps(divisor);
  const V e = 1 - (r == 0 ? V{} : divisor) * r;
  q = inGroups || zeros ? groupRule(r, e) : blockRule(r, e);
  if (zeros) status = StatusDivByZeroWarning;
  const Mask<V> lowHalf = laneIndices<Mask<V>> < 4, none{};
  const Mask<V> zeroGroups = (zeros & 0x0F ? lowHalf : none) | (zeros & 0xF0 ? ~lowHalf : none);
  // An infinite constant over a divisor whose estimate is 0 keeps the NaN of infinity times 0.
  const Mask<V> stated = (r == 0) & (abs(v) == infinity);
  const Mask<V> divided = (rareLanes(x, r, v, q) & ~stated & ~zeroGroups) | (zeroGroups & ~isZero & (x == x));
  // The other lanes divide v by 1, which raises no flag.
  const V ieee = v / (divided ? x : splat<V>(1)), nan = splat(std::numeric_limits<float>::quiet_NaN());
  // The sign of v, but NaN for a v of 0 or NaN, by quiet comparisons.
  const V exceptional = ((v == v) & (v != 0)) ? copySign(splat(infinity), v) : nan;
  return divided ? ieee : zeroGroups ? (isZero ? exceptional : nan) : q;
}

ZepsStatus divideReversed(const float* divisor, float val, float* dst, size_t len) {
  ZepsStatus status = StatusOk;
  const Vec<float> v = splat<Vec<float>>(val);
  const size_t blocks = len / 8 * 8;
  mapUpward([&](Vec<float> x) { return reversedQuotient<false>(x, v, status); }, dst, blocks, divisor);
  // Groups of four, two and one, whose other lanes hold the divisor 1.
  for (size_t i = blocks, group = 4; group; group /= 2) {
    if (len - i < group) continue;
    alignas(32) float x[8] = {1, 1, 1, 1, 1, 1, 1, 1}, q[8];
    std::memcpy(x, divisor + i, group * sizeof(float));
    store(q, reversedQuotient<true>(load<8>(x), v, status));
    std::memcpy(dst + i, q, group * sizeof(float));
    i += group;
  }
  return status;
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

/// Where a shared reciprocal c of b strays more than 2^-49 from 1 / b, as it does only where a product on the way left
/// the range; elsewhere its quotient lies within a few units in the last place of the IEEE one. NaN strays.
constexpr double reciprocalTolerance = 0x1p-49;

Q3_INLINE Mask<Vec<double>> strays(Vec<double> c, Vec<double> b) {
  return ~(abs(fmsub(c, b, splat<Vec<double>>(1))) <= splat<Vec<double>>(reciprocalTolerance));
}

/// Whether no shared reciprocal strays. Divisors from 2^-255 to 2^255 keep every product and reciprocal on the way
/// well inside the range, which needs no further test.
Q3_INLINE bool faithful(Group c, Group b) {
  if (all(within(upperBits(b), upperBitsOf(0x1p-255), upperBitsOf(0x1p255)))) [[likely]]
    return true;
  return !any(strays(c.low, b.low) | strays(c.high, b.high));
}

/// The shared reciprocals that a group gives, b4 / (b0 b4) and so on.
Q3_INLINE Group sharedReciprocals(Inverse inverse, Group b) { return {b.high * inverse.pairs, b.low * inverse.pairs}; }

/// a0 / b0 = b4 / (b0 b4) * a0, and so on, with the reciprocals c, before coarsening.
Q3_INLINE Group sharedProducts(Group c, Group a) { return {c.low * a.low, c.high * a.high}; }

/// The shared products q = c a coarsened. Coarsening would take the two largest finite magnitudes to infinity, and a
/// product that overflows may stand for a finite quotient: those take the IEEE quotient, which is the same infinity
/// where a factor is infinite.
Q3_INLINE Group sharedQuotients(Group q, Group b, Group a) {
  const auto part = [](Vec<double> q, Vec<double> b, Vec<double> a) {
    const auto top =
        within(toBits(abs(q)), std::bit_cast<int64_t>(maxOf<double>) - 1, std::bit_cast<int64_t>(__builtin_inf()) + 1);
    return top ? a / (top ? b : splat<Vec<double>>(1)) : coarsened(q, (a == a) & 2);
  };
  return {part(q.low, b.low, a.low), part(q.high, b.high, a.high)};
}

/// Writes the quotients of a group: the IEEE ones where a lane product is not normal, and a zero divisor the dividend's
/// own bits made a quiet NaN, or infinity; otherwise the shared ones, coarsened, unless a shared reciprocal strays or a
/// product is infinite or one of the two largest finite magnitudes, which this leaves to divideApart().
/// @return whether it wrote them.
Q3_INLINE bool divideCommon(Inverse inverse, Group b, const double* dividend, double* dst, ZepsStatus& status) {
  const Group a = load<groupLanes>(dividend);
  if (!inverse.shared) [[unlikely]] {
    const auto nanOf = [](Vec<double> x) { return as<double>(toBits(x) | toBits(splat(quietNan<double>))); };
    store(dst,
          Group{ieeeQuotient(b.low, a.low, nanOf(a.low), status), ieeeQuotient(b.high, a.high, nanOf(a.high), status)});
    return true;
  }
  const Group c = sharedReciprocals(inverse, b);
  if (!faithful(c, b)) [[unlikely]]
    return false;
  const Group q = sharedProducts(c, a);
  // Infinities, NaN and the largest finite magnitudes, where coarsening needs care, are rare. A NaN dividend gives a
  // quiet NaN, which only loses its two lowest bits, and an infinite one infinity; the others go apart.
  if (const Vec<int32_t> upper = upperBits(q); any(upper > upperBitsOf(maxOf<double>) - 1)) [[unlikely]] {
    const Vec<int32_t> top = (upper > upperBitsOf(maxOf<double>) - 1) & (upper < upperBitsOf(quietNan<double>));
    if (any(top & (upperBits(a) < upperBitsOf(__builtin_inf())))) return false;
    store(dst, Group{coarsened(q.low, (a.low == a.low) & 2), coarsened(q.high, (a.high == a.high) & 2)});
    return true;
  }
  store(dst, Group{coarsened(q.low), coarsened(q.high)});
  return true;
}

/// For one whole group or more from `i`, up to the first group that it leaves to divideApart(), unwritten.
/// The divisions run a group ahead, or the products that wait for them would fill the processor's queues.
/// @return where it stopped: that group, or len.
Q3_INLINE size_t divideUpToApart(const double* divisor, const double* dividend, double* dst, size_t i, size_t len,
                                 ZepsStatus& status) {
  Group b = load<groupLanes>(divisor + i);
  Inverse inverse = inversePairs(b);
#pragma GCC unroll 2
  for (; i + groupLanes < len; i += groupLanes) {
    const Group next = load<groupLanes>(divisor + i + groupLanes);
    const Inverse nextInverse = inversePairs(next);
    if (!divideCommon(inverse, b, dividend + i, dst + i, status)) [[unlikely]]
      return i;
    b = next, inverse = nextInverse;
  }
  return divideCommon(inverse, b, dividend + i, dst + i, status) ? len : i;
}

using GroupMask = Halves<Mask<Vec<double>>>;

/// Where a shared quotient s is put off by its reciprocal c, which strays: NaN for a dividend that is not, infinite
/// where a / b is finite, or more than four units in the last place from a / b. A stray c can still leave s right, as
/// where both overflow, and there s stands.
Q3_INLINE Mask<Vec<double>> putOff(Vec<double> s, Vec<double> c, Vec<double> b, Vec<double> a) {
  const Vec<double> ieee = a / b;
  const Mask<Vec<double>> units = toBits(abs(s)) - toBits(abs(ieee));
  return strays(c, b) & (a == a) & ((units > 4) | (units < -4) | (~finite(s) & finite(ieee)));
}

/// x where `use` holds, and 1 elsewhere, which a product or quotient takes without raising a flag.
Q3_INLINE Vec<double> onlyWhere(Mask<Vec<double>> use, Vec<double> x) { return use ? x : splat<Vec<double>>(1); }

/// The shared quotients of the elements that `off` leaves out, and a / b for the others. A step that serves only
/// one of the others works on ones, so that it raises no flag.
Q3_INLINE Group keptOrDivided(Group c, Group b, Group a, GroupMask off) {
  const Group keptC{onlyWhere(~off.low, c.low), onlyWhere(~off.high, c.high)};
  const Group keptA{onlyWhere(~off.low, a.low), onlyWhere(~off.high, a.high)};
  const Group s = sharedQuotients(sharedProducts(keptC, keptA), b, keptA);
  const auto part = [](Mask<Vec<double>> divided, Vec<double> s, Vec<double> b, Vec<double> a) {
    return divided ? onlyWhere(divided, a) / onlyWhere(divided, b) : s;
  };
  return {part(off.low, s.low, b.low, a.low), part(off.high, s.high, b.high, a.high)};
}

/// The shared quotients of a group with a product at the top, or a / b where a shared reciprocal strays and puts
/// its quotient off. Which those are is judged with every exception masked and the flags put back, since that forms
/// both; then only the shared quotients that it keeps and the divisions that replace the others are formed. Out of
/// line, away from the common loop.
[[gnu::noinline, gnu::cold]] void divideApart(const double* divisor, const double* dividend, double* dst) {
  const Group b = load<groupLanes>(divisor), a = load<groupLanes>(dividend);
  const Group c = sharedReciprocals(inversePairs(b), b);
  if (faithful(c, b)) return store(dst, sharedQuotients(sharedProducts(c, a), b, a));
  const GroupMask off = withMxcsr(mxcsr::masks, mxcsr::masks | mxcsr::flags, [=] {
    const Group s = sharedQuotients(sharedProducts(c, a), b, a);
    return GroupMask{putOff(s.low, c.low, b.low, a.low), putOff(s.high, c.high, b.high, a.high)};
  });
  store(dst, isolated([=] { return keptOrDivided(c, b, a, off); }));
}

Q3_INLINE void divideGroups(const double* divisor, const double* dividend, double* dst, size_t len,
                            ZepsStatus& status) {
  for (size_t i = 0; i < len; i += groupLanes) {
    i = divideUpToApart(divisor, dividend, dst, i, len, status);
    if (i < len) divideApart(divisor + i, dividend + i, dst + i);
  }
}

}  // namespace

ZepsStatus checkedDiv(const float* src1, const float* src2, float* dst, int len) {
  if (auto error = check(len, src1, src2, dst)) return error;
  return divideEstimated(src1, src2, dst, len);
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
  return divideReversed(src, val, dst, len);
}

template <std::floating_point T>
ZepsStatus checkedDivC(const T* src, T val, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  if (val == 0) return StatusDivideByZero;
  // An overflow gives infinity or the largest finite number, by the rounding mode. The largest stands for the true
  // reciprocal where it lies within a unit in the last place of it, as for val = 2^-1024 (2^-128 in float).
  // The comparisons are quiet, and the error is formed only where the reciprocal overflowed, so that a NaN or infinite
  // val raises no invalid.
  const T reciprocal = 1 / val;
  const auto faithful = [&] {
    return std::islessequal(std::abs(fmsub(reciprocal, val, T(1))), std::numeric_limits<T>::epsilon());
  };
  if (std::isgreaterequal(std::abs(reciprocal), maxOf<T>) && !faithful()) [[unlikely]]
    map(std::divides{}, dst, len, src, Constant{val});
  else mulC(src, reciprocal, dst, len);
  return StatusOk;
}

template ZepsStatus checkedDivC(const float*, float, float*, int);
template ZepsStatus checkedDivC(const double*, double, double*, int);

}  // namespace q3::arith
