// a / b = a conj(b) / |b|^2, with no fused operation. An element whose quotient would come out far from the true one
// because a step leaves the range is computed in the next wider type.
#include "arith/arith.hpp"
#include "arith/div_float.hpp"
#include "simd/integer.hpp"
#include "simd/shuffle.hpp"

namespace q3::arith {
namespace {

template <class F>
constexpr F leastNormal = std::numeric_limits<F>::min();

/// Where x is normal and below `limit`. Comparing the bits rejects NaN too.
template <FloatVector V>
Q3_INLINE Mask<V> normalBelow(V x, Lane<V> limit) {
  using Bits = Lane<Mask<V>>;
  return within(toBits(x), std::bit_cast<Bits>(leastNormal<Lane<V>>), std::bit_cast<Bits>(limit));
}

/// The bits of |x| or'ed with those of |y|, which lie below a power of two exactly where both magnitudes do.
template <FloatVector V>
Q3_INLINE Mask<V> combinedMagnitudes(V x, V y) {
  return (toBits(x) | toBits(y)) & ~toBits(-V{});
}

/// A divisor whose squared magnitude is normal is at least 2^-63 (single) or 2^-511 (double) in magnitude, so a
/// conj(b) can fall below the normal range only where neither part of a reaches that.
template <class F>
constexpr F tinyDividend = std::same_as<F, float> ? 0x1p-63 : 0x1p-511;

/// A numerator whose larger part reaches this has lost at most three bits below the normal range, which keeps the
/// quotient within a few units in the last place.
template <class F>
constexpr F leastFaithful = leastNormal<F> * 0x1p-3;

/// 1 / norm from the processor's estimate and one Newton step.
Q3_INLINE Vec<float> estimatedReciprocal(Vec<float> norm) {
  const Vec<float> estimate = _mm256_rcp_ps(norm);
  return (2 - norm * estimate) * estimate;
}

/// Where the reciprocal of a norm holds its digits: the norm is normal and below the largest finite value, which a
/// directed mode leaves for an overflow. The estimate promises no more than its relative error, so near 2^126 it may
/// already be below the normal range, where it reads as 0; a normal estimate shows the norm to be normal too.
template <FloatVector V>
Q3_INLINE Mask<V> invertible(V norm) {
  if constexpr (std::same_as<V, Vec<float>>) return normalBelow(_mm256_rcp_ps(norm), __builtin_inff());
  else return normalBelow(norm, maxOf<double>);
}

/// 1 / norm. The floor keeps a zero divisor from raising an exception.
Q3_INLINE Vec<double> ownReciprocal(Vec<double> norm) { return 1 / max(splat(leastNormal<double>), norm); }

/// 1 / norm as other / (norm * other), for blocks in which every such product of a pair's norms is normal.
/// Neighbouring elements lie two lanes apart.
Q3_INLINE Vec<double> pairedReciprocal(Vec<double> norm) {
  const Vec<double> other = swapHalves(norm);
  return other * (1 / (norm * other));
}

/// 1 / norm shared by a pair wherever the product of its norms is normal, and otherwise alone.
Q3_INLINE Vec<double> sharedOrAlone(Vec<double> norm) {
  const Vec<double> other = swapHalves(norm), product = norm * other;
  return normalBelow(product, __builtin_inf()) ? other * ownReciprocal(product) : ownReciprocal(norm);
}

/// The weight of the last place of the largest finite value.
template <class F>
constexpr F largestUnit = [] {
  using Bits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
  constexpr Bits mantissa = (Bits{1} << (std::numeric_limits<F>::digits - 1)) - 1;
  return std::bit_cast<F>(std::bit_cast<Bits>(maxOf<F>) & ~mantissa) * std::numeric_limits<F>::epsilon();
}();

/// Where x y overflowed to the largest finite value, as a directed mode has it: the exact product lies a unit in the
/// last place or more beyond. The other lanes form a residual of zeros, which raises no exception.
template <FloatVector V>
Q3_INLINE Mask<V> overflowedToLargest(V x, V y) {
  const V product = x * y;
  const Mask<V> largest = abs(product) == splat<V>(maxOf<Lane<V>>);
  const V residual = fmsub(V(toBits(x) & largest), V(toBits(y) & largest), V(toBits(product) & largest));
  return flipSign(residual, signOf(product)) >= splat<V>(largestUnit<Lane<V>>);
}

template <auto reciprocal>
constexpr bool sharesDivision = false;
template <>
constexpr bool sharesDivision<pairedReciprocal> = true;

/// Where the norms of a pair that shares its division multiply to a normal number short of the largest finite value,
/// which a directed mode leaves for an overflow; everywhere for the other reciprocals.
template <auto reciprocal, FloatVector V>
Q3_INLINE Mask<V> sharedInRange(V norm) {
  if constexpr (sharesDivision<reciprocal>) return normalBelow(norm * swapHalves(norm), maxOf<double>);
  else return ~Mask<V>{};
}

/// Where that product overflowed to the largest finite value in a directed mode, which takes the shared reciprocals as
/// far from the true ones as the true product lies beyond.
template <auto reciprocal, FloatVector V>
Q3_INLINE Mask<V> productOverflowed(V norm) {
  if constexpr (sharesDivision<reciprocal>) return overflowedToLargest(norm, swapHalves(norm));
  else return Mask<V>{};
}

/// The elements of one step: as many as fill a vector with their real parts.
template <class T>
using Block = Halves<Vec<T>>;

template <class T>
constexpr size_t blockLanes = sizeof(Block<T>) / sizeof(T);

/// The element whose parts lie in `lane` of the split parts, which exchange the two middle quarters.
template <class T>
constexpr size_t elementOf(size_t lane) {
  constexpr size_t quarter = blockLanes<T> / 4;
  return lane / quarter % 3 ? lane ^ (3 * quarter) : lane;
}

/// Mends the quotients of the lanes in `rare`.
/// @return whether a divisor was zero.
template <class T>
[[gnu::noinline]] bool mendQuotients(uint32_t rare, const T* divisors, const T* dividends, T* quotients) {
  constexpr auto nan = std::numeric_limits<Real<T>>::quiet_NaN();
  bool metZero = false;
  for (; rare; rare &= rare - 1) {
    const size_t i = elementOf<T>(std::countr_zero(rare));
    const T b = divisors[i], a = dividends[i];
    if (b.re == 0 && b.im == 0) {
      // A part whose numerator is NaN already keeps that NaN: of the two products, each 0 or NaN here, the first
      // that is NaN, as the processor's sum would take it.
      const auto numerator = [](Real<T> first, Real<T> second) {
        return first != first ? first : second != second ? second : nan;
      };
      quotients[i] = {numerator(b.re * a.re, a.im * b.im), numerator(b.re * a.im, b.im * a.re)};
      metZero = true;
    } else if (isFinite(a) && isFinite(b)) {
      quotients[i] = widerQuotient(b, a);
    }
  }
  return metZero;
}

/// Whether a part is off the true one: NaN where that is not, infinite where it is finite, or more than four units in
/// the last place from it.
template <std::floating_point F>
bool isOff(F part, F truth) {
  if (part != part || truth != truth) return part != part && truth == truth;
  if (!isFinite(part) && isFinite(truth)) return true;
  using Bits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
  constexpr Bits sign = Bits{1} << (8 * sizeof(F) - 1);
  const Bits x = std::bit_cast<Bits>(part), y = std::bit_cast<Bits>(truth), ux = x & ~sign, uy = y & ~sign;
  const Bits units = (x ^ y) & sign ? ux + uy : ux > uy ? ux - uy : uy - ux;
  return units > 4;
}

/// Keeps the parts of the quotients in `lanes` that the wider quotient shows to be right, and takes the others from
/// `alone`.
template <class T>
[[gnu::noinline]] void keepRightParts(uint32_t lanes, const T* divisors, const T* dividends, const T* alone,
                                      T* quotients) {
  for (; lanes; lanes &= lanes - 1) {
    const size_t i = elementOf<T>(std::countr_zero(lanes));
    const T truth = widerQuotient(divisors[i], dividends[i]);
    if (isOff(quotients[i].re, truth.re)) quotients[i].re = alone[i].re;
    if (isOff(quotients[i].im, truth.im)) quotients[i].im = alone[i].im;
  }
}

/// The operands of a block, split into their parts, and the numerator and squared magnitude of each quotient.
template <class T>
struct Terms {
  using V = Vec<T>;
  V bRe, bIm, aRe, aIm, norm, re, im;

  Q3_INLINE Terms(Block<T> b, Block<T> a)
      : bRe(unzip<0>(b.low, b.high)),
        bIm(unzip<1>(b.low, b.high)),
        aRe(unzip<0>(a.low, a.high)),
        aIm(unzip<1>(a.low, a.high)),
        norm(bRe * bRe + bIm * bIm),
        re(bRe * aRe + bIm * aIm),
        im(bRe * aIm - bIm * aRe) {}

  Q3_INLINE Block<T> quotients(V reciprocal) const {
    const V qRe = re * reciprocal, qIm = im * reciprocal;
    return {zipLow(qRe, qIm), zipHigh(qRe, qIm)};
  }

  /// Where a is so small that a part of its numerator may fall below the normal range.
  Q3_INLINE Mask<V> tiny() const {
    return within(combinedMagnitudes(aRe, aIm), 1, std::bit_cast<Lane<Mask<V>>>(tinyDividend<Real<T>>));
  }
};

template <class T>
constexpr uint32_t everyLane = (1 << blockLanes<T>)-1;

/// The quotients of a block with the lanes mended where a step left the range. A sum or product that overflows gives
/// infinity, or the largest finite value in a directed mode. A zero dividend is exact.
/// The halves come in registers each, which keeps the common path from storing them.
template <class T, auto reciprocal, class V = Vec<T>>
[[gnu::noinline, gnu::cold]] Block<T> mendedBlock(V bLow, V bHigh, V aLow, V aHigh, ZepsStatus& status) {
  using Bits = Lane<Mask<V>>;
  const Block<T> b{bLow, bHigh}, a{aLow, aHigh};
  const Terms<T> t(b, a);
  // A pair whose product of norms is not normal divides each element alone.
  const Block<T> quotients = [&] {
    if constexpr (sharesDivision<reciprocal>) return t.quotients(sharedOrAlone(t.norm));
    else return t.quotients(reciprocal(t.norm));
  }();
  const auto ordinary = invertible(t.norm) & (max(abs(t.re), abs(t.im)) < splat<V>(maxOf<Real<T>>));
  // Digits that matter are lost only where both parts of a conj(b) lie well below the normal range as well.
  const auto lost = t.tiny() & (combinedMagnitudes(t.re, t.im) < std::bit_cast<Bits>(leastFaithful<Real<T>>));
  const auto overflowed = overflowedToLargest(t.bRe, t.aRe) | overflowedToLargest(t.bIm, t.aIm) |
                          overflowedToLargest(t.bRe, t.aIm) | overflowedToLargest(t.bIm, t.aRe);
  const uint32_t rare = laneBits(ordinary & ~lost & ~overflowed) ^ everyLane<T>;
  const uint32_t pairOverflowed = laneBits(productOverflowed<reciprocal>(t.norm)) & ~rare;
  if (!rare && !pairOverflowed) return quotients;
  T divisors[blockLanes<T>], dividends[blockLanes<T>], mended[blockLanes<T>];
  store(divisors, b), store(dividends, a), store(mended, quotients);
  if constexpr (sharesDivision<reciprocal>) {
    // The parts that the overflow leaves off come from the element divided alone.
    if (pairOverflowed) {
      T alone[blockLanes<T>];
      store(alone, t.quotients(ownReciprocal(t.norm)));
      keepRightParts(pairOverflowed, divisors, dividends, alone, mended);
    }
  }
  if (rare && mendQuotients(rare, divisors, dividends, mended)) status = StatusDivByZeroWarning;
  return load<blockLanes<T>>(mended);
}

template <class T, auto reciprocal>
Q3_INLINE Block<T> blockQuotients(Block<T> b, Block<T> a, ZepsStatus& status) {
  using V = Vec<T>;
  const Terms<T> t(b, a);
  // An overflowing product in a directed mode stands at the largest finite value, and a smaller one of the other sign
  // brings their sum below it, far from the true part. Where that sum falls below half the largest value, the other
  // part's two products, whose product is the same, add up past the range; so where both parts stay below that half,
  // no product overflowed.
  const auto below = max(abs(t.re), abs(t.im)) < splat<V>(maxOf<Real<T>> / 2);
  const auto inRange = [&] {
    return laneBits(invertible(t.norm) & sharedInRange<reciprocal>(t.norm) & below & ~t.tiny()) == everyLane<T>;
  };
  if constexpr (sharesDivision<reciprocal>) {
    // The shared division waits for the test, which keeps a product of norms that is not normal from raising an
    // exception.
    if (inRange()) [[likely]]
      return t.quotients(reciprocal(t.norm));
  } else {
    const Block<T> quotients = t.quotients(reciprocal(t.norm));
    if (inRange()) [[likely]]
      return quotients;
  }
  return mendedBlock<T, reciprocal>(b.low, b.high, a.low, a.high, status);
}

template <auto reciprocal, class T>
Q3_FLATTEN ZepsStatus divide(const T* divisor, const T* dividend, T* dst, size_t len) {
  ZepsStatus status = StatusOk;
  const auto quotients = [&](Block<T> b, Block<T> a) { return blockQuotients<T, reciprocal>(b, a, status); };
  mapUpward<blockLanes<T>>(quotients, dst, len, divisor, dividend);
  return status;
}

}  // namespace

ZepsStatus checkedDiv(const ZepsComplex32f* src1, const ZepsComplex32f* src2, ZepsComplex32f* dst, int len) {
  if (auto error = check(len, src1, src2, dst)) return error;
  return divide<estimatedReciprocal>(src1, src2, dst, len);
}

ZepsStatus checkedDiv(const ZepsComplex64f* src1, const ZepsComplex64f* src2, ZepsComplex64f* dst, int len) {
  if (auto error = check(len, src1, src2, dst)) return error;
  const size_t paired = len & ~1;
  const ZepsStatus status = divide<pairedReciprocal>(src1, src2, dst, paired);
  if (len % 2 == 0) return status;
  // A last element alone whose squared magnitude is NaN gets the default NaN in both parts.
  const ZepsComplex64f last = read(src1 + paired);
  if (last.re != last.re || last.im != last.im) {
    write(dst + paired, {quietNan<double>, quietNan<double>});
    return status;
  }
  return std::max(status, divide<ownReciprocal>(src1 + paired, src2 + paired, dst + paired, 1));
}

template <ComplexElement T>
ZepsStatus checkedDivC(const T* src, T val, T* dst, int len) {
  if (auto error = check(len, src, dst)) return error;
  if (val.re == 0 && val.im == 0) return StatusDivideByZero;
  // The floor keeps a vanishing norm from raising an exception; such a norm takes the wider type anyway, as does one
  // that overflows to the largest finite value in a directed mode. The reciprocal of a normal norm loses at most two
  // bits.
  const Real<T> norm = squaredMagnitude(val), reciprocal = 1 / std::max(norm, leastNormal<Real<T>>);
  if ((__builtin_isnormal(norm) && norm < maxOf<Real<T>>) || !isFinite(val)) [[likely]] {
    mulC(src, {val.re * reciprocal, -(val.im * reciprocal)}, dst, len);
  } else {
    for (int i = 0; i < len; ++i) write(dst + i, widerQuotient(val, read(src + i)));
  }
  return StatusOk;
}

template ZepsStatus checkedDivC(const ZepsComplex32f*, ZepsComplex32f, ZepsComplex32f*, int);
template ZepsStatus checkedDivC(const ZepsComplex64f*, ZepsComplex64f, ZepsComplex64f*, int);

}  // namespace q3::arith
