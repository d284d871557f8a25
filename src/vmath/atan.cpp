// The arctangent of one argument and of two.
//
// Each reduces its argument with atan q = atan c + atan((q - c) / (1 + c q)), where c may also be infinite, and then
// evaluates an odd polynomial.
#include "vmath/atan_scalar.hpp"
#include "vmath/frame.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;

// atan t = t + t^3 (c[0] + c[1] t^2 + ...), for |t| up to 0.375 (float) or 0.4375 (double).
template <class T>
constexpr auto highSeries = byType<T>(std::array{-0x1.5554d8p-2f, 0x1.995476p-3f, -0x1.1e9c9cp-3f, 0x1.5c2652p-4f},
                                      std::array{-0x1.5555555555552p-2, 0x1.9999999998f43p-3, -0x1.2492492441a21p-3,
                                                 0x1.c71c719f99f96p-4, -0x1.745d119677a4fp-4, 0x1.3b132b731e73ap-4,
                                                 -0x1.1108d326c68edp-4, 0x1.e12f1edf7c393p-5, -0x1.a9e755ca13d23p-5,
                                                 0x1.6ad5558fe19c9p-5, -0x1.04cd71f92185ep-5, 0x1.be4fbe6733718p-7});

// atan t = t (c[0] + c[1] t^2 + ...), for |t| <= 1.
template <class T>
constexpr auto enhancedSeries = byType<T>(std::array{0x1.ffe28ap-1f, -0x1.4d5146p-2f, 0x1.3c9036p-3f, -0x1.64904p-5f},
                                          std::array{0x1.ffffffeb5a845p-1, -0x1.55553391ce4c9p-2, 0x1.999069c08617cp-3,
                                                     -0x1.2414862594647p-3, 0x1.c0236e7018ba7p-4, -0x1.56fcd7489159ap-4,
                                                     0x1.d6ee2dace07afp-5, -0x1.f791909cb44c4p-6, 0x1.5e36a8ced7474p-7,
                                                     -0x1.c95b5ab286a02p-10});
template <class T>
constexpr auto lowSeries = byType<T>(std::array{1.0f, -0x1.555492p-2f, 0x1.996f3ep-3f, -0x1.22c3fp-3f, 0x1.b2c8e8p-4f,
                                                -0x1.30ec52p-4f, 0x1.578708p-5f, -0x1.fe4c62p-7f, 0x1.64598p-9f},
                                     std::array{0x1.0000000000000p0,   -0x1.55555555553c5p-2, 0x1.999999997ee34p-3,
                                                -0x1.2492491ee55c7p-3, 0x1.c71c707f7d5b5p-4,  -0x1.745d009bada94p-4,
                                                0x1.3b12a49295651p-4,  -0x1.11084009435ep-4,  0x1.e1749bd612dcfp-5,
                                                -0x1.ad261eaa09954p-5, 0x1.7ec0fbc50683bp-5,  -0x1.4efa2e563c1bcp-5,
                                                0x1.169980cb6ad4fp-5,  -0x1.a5e83b081f69cp-6, 0x1.14f4c661116a5p-6,
                                                -0x1.2b2ec618e4badp-7, 0x1.f5a1dae82afb3p-9,  -0x1.2e67c93954c23p-10,
                                                0x1.ced0a36665209p-13, -0x1.4fdb537abc7a3p-16});

/// Improves an estimate r of 1 / d as far as the accuracy needs.
template <Accuracy accuracy, FloatVector V>
Q3_INLINE V refineReciprocal(V r, V d) {
  constexpr bool isFloat = std::same_as<V, Vec<float>>;
  if (isFloat && accuracy == enhanced) return r * fma(-r, d, 2);
  const V e = fma(-r, d, 1);
  r = fma(fma(e, e, e), r, r);
  return isFloat || accuracy == enhanced ? r : fma(fma(-r, d, 1), r, r);
}

/// The ratios at which high accuracy changes to the next of its five nodes.
template <class T>
constexpr auto nodeBounds = byType<T>(std::array{0.375f, 0.72f, 1.75f, 2.6875f},
                                      std::array{0.4375, 0.6875, 1.1875, 2.4375});

/// atan(y / x) = hi + lo + atan(numerator / denominator)
template <class V>
struct Reduced {
  V numerator, denominator, hi, lo;
};

/// Reduces y / x, both positive, at its node.
template <FloatVector V, class T = Lane<V>>
Q3_INLINE Reduced<V> reduceAtNode(V y, V x) {
  // The node 0 needs no column. The last one is infinite, and 1 stands in for it.
  constexpr auto c = byType<T>(std::array{0.5f, 1.0f, 2.0f, 1.0f}, std::array{0.5, 1.0, 1.5, 1.0});
  constexpr auto hi =
      byType<T>(std::array{0x1.dac67p-2f, 0x1.921fbp-1f, 0x1.1b6e2p0f, 0x1.921fbp0f},
                std::array{0x1.dac670561bb4fp-2, halfPi<double> / 2, 0x1.f730bd281f69bp-1, halfPi<double>});
  constexpr auto lo = byType<T>(std::array{0x1.586edp-28f, 0x1.5110bp-23f, -0x1.b451p-22f, 0x1.5110bp-22f},
                                std::array{0x1.a2b7f222f65e2p-56, halfPiLo / 2, 0x1.007887af0cbbdp-56, halfPiLo});
  // Doubles are compared on their upper words alone.
  const auto beyond = [&](size_t k) -> Mask<V> {
    const V bound = x * nodeBounds<T>[k];
    if constexpr (std::same_as<T, float>) return k < 3 ? y >= bound : y > bound;
    else return toBits(y) > (toBits(bound) | 0xFFFFFFFF);
  };
  const Mask<V> first = beyond(0), second = beyond(1), third = beyond(2), last = beyond(3);
  // Each mask implies the ones before it, so their sum counts down from the first column.
  const auto column = as<int32_t>(second) + as<int32_t>(third) + as<int32_t>(last);
  const auto index = byType<T>(-column, (laneIndices<Vec<int32_t>> & 1) - 2 * column);
  const auto pick = [&](const std::array<T, 4>& row) {
    const V entries = generateLanes<V>([&](size_t i) { return row[i % 4]; });
    return keep(first, as<T>(_mm256_permutevar8x32_ps(as<float>(entries), raw(index))));
  };
  const V node = pick(c);
  return {fnmadd(node, x, keep(~last, y)), fmadd(node, y, keep(~last, x)), pick(hi), pick(lo)};
}

/// hi + atan t + lo, for a small lo.
template <FloatVector V>
Q3_INLINE V sumAtNode(V hi, V t, V lo) {
  const V square = t * t;
  return hi + (t + fma(t, square * evenOdd(square, highSeries<Lane<V>>), lo));
}

/// offset + atan t, for |t| <= 1.
template <Accuracy accuracy, FloatVector V, class T = Lane<V>>
Q3_INLINE V sumInUnitRange(V offset, V t) {
  const V s = t * t;
  if constexpr (accuracy == enhanced) {
    return fma(t, evenOdd(s, enhancedSeries<T>), offset);
  } else if constexpr (std::same_as<T, float>) {
    return fma(t, evenOdd(s, lowSeries<T>), offset);
  } else {
    constexpr auto c = lowSeries<T>;
    const V s2 = s * s, s4 = s2 * s2;
    const V upper = fma(s, horner<3, 4>(s4, c), horner<2, 4>(s4, c));
    const V lower = fma(s, horner<1, 4>(s4, c), s4 * horner<4, 4>(s4, c));
    return fma(t, fma(s2, upper, lower), t) + offset;
  }
}

/// The magnitudes that neither overflow nor underflow in a reduction.
template <class T>
constexpr T smallest = byType<T>(0x1p-125f, 0x1p-1020);
template <class T>
constexpr T tooLarge = byType<T>(0x1p123f, 0x1p993);

/// Worst errors, over every float and over 2^25 doubles:
///
///            high       low        enhanced
///   float    0.83 ulp   2.47 ulp   2^-12.1
///   double   0.74 ulp   2.45 ulp   2^-28.6
template <class T, Accuracy accuracy>
struct Atan {
  using V = Vec<T>;
  static constexpr size_t blockVectors = 2;

  Fast<T> fast(V x) const {
    const V a = abs(x);
    if constexpr (accuracy == high) return {flipSign(atNode(a), signOf(x)), outside(a, smallest<T>, tooLarge<T>)};
    else if constexpr (accuracy == enhanced) return {inUnitRange(x), a == infinity<T>};
    else if constexpr (std::same_as<T, float>) return {inUnitRange(x)};
    else return {flipSign(atQuarter(a), signOf(x))};
  }

  /// For NaNs and for magnitudes so extreme that the result is x or pi / 2.
  Special<T> special(T x) const requires(accuracy != low) {
    return {x != x ? x + x : x > 1 ? halfPi<T> : x < -1 ? -halfPi<T> : x};
  }

  static V atNode(V a) {
    const auto [n, d, hi, lo] = reduceAtNode(a, splat(T{1}));
    const V r = refineReciprocal<high>(reciprocalEstimate(d), d), t = r * n;
    return sumAtNode(hi, t, r * fnmadd(t, d, n) + lo);
  }

  /// atan x = +-pi / 2 + atan(-1 / x) beyond 1.
  static V inUnitRange(V x) {
    const Mask<V> large = exceeds(abs(x), 1);
    const V offset = flipSign(keep(large, splat(halfPi<T>)), signOf(x));
    if constexpr (accuracy == enhanced) {
      return sumInUnitRange<enhanced>(offset, select(large, -refineReciprocal<enhanced>(reciprocalEstimate(x), x), x));
    } else {
      const V t = select(large, -1 / x, x), s = t * t, s2 = s * s;
      return fma(fma(fma(s, horner<2, 2>(s2, lowSeries<T>), horner<1, 2>(s2, lowSeries<T>)), s, 1), t, offset);
    }
  }

  /// The node is the nearest multiple of 1/4, or infinite from 7.875 on.
  static V atQuarter(V a) {
    constexpr std::array c = {-0x1.555555555554dp-2, 0x1.999999998741ep-3,  -0x1.249248eef04dap-3,
                              0x1.c71bfeff916ap-4,   -0x1.74257c46790ccp-4, 0x1.2e9b9f5c4fe97p-4};
    constexpr double shifter = roundingShifter<double> / 4;
    const V shifted = a + shifter, node = shifted - shifter;
    const Mask<V> large = a >= 7.875;
    const V base = select(large, halfPi<T>, lookUp(atanOfQuarters.data(), unsignedBits(shifted) % 32));
    const V t = select(large, -1, a - node) / select(large, min(a, splat(0x1p128)), fma(node, a, 1));
    const V s = t * t, s2 = s * s;
    const V p = fma(fma(fma(s, c[5], c[4]), s2, fma(s, c[3], c[2])), s2, fma(s, c[1], c[0]));
    return fma(p, s * t, t) + base;
  }
};

/// Worst errors, over 2^25 pairs:
///
///            high       low        enhanced
///   float    0.87 ulp   3.22 ulp   2^-12.1
///   double   0.86 ulp   2.47 ulp   2^-28.6
template <class T, Accuracy accuracy>
struct Atan2 {
  using V = Vec<T>;
  static constexpr size_t blockVectors = 2;
  static constexpr bool isFloat = std::same_as<T, float>;

  Fast<T> fast(V y, V x) const {
    constexpr T least = isFloat && accuracy == high ? 2 * smallest<T> : smallest<T>;
    const Mask<V> rare = outside(abs(y), least, tooLarge<T>) | outside(abs(x), least, tooLarge<T>);
    if constexpr (accuracy == high) return {atNode(y, x), rare};
    else return {inQuadrant(inUnitRange(abs(y), abs(x)), y, x), rare};
  }

  /// Points on an axis, which are too common for scalar code.
  Fast<T> fallback(V y, V x) const {
    const Mask<V> onAxis = ((y == 0) & (x == x)) | ((x == 0) & (y == y));
    return {inQuadrant(keep(y != 0, splat(halfPi<T>)), y, x), ~onAxis};
  }

  Special<T> special(T y, T x) const { return {y != y ? y + y : x != x ? x + x : T(atan2OfExtremes(y, x))}; }

  /// Mirrors an angle of the first quadrant into that of (x, y).
  static V inQuadrant(V angle, V y, V x, T pi = 2 * halfPi<T>) {
    return flipSign(flipSign(angle, signOf(x)) + keep(toBits(x) < 0, splat(pi)), signOf(y));
  }

  static V atNode(V y, V x) {
    constexpr T piHi = byType<T>(0x1.921fcp1f, 2 * halfPi<T>), piLo = byType<T>(-0x1.5777a6p-20f, 0x1.1a64p-53);
    const auto [n, d, hi, lo] = reduceAtNode(abs(y), abs(x));
    const V r = refineReciprocal<high>(wideReciprocalEstimate(d), d);
    V t = r * n;
    if (isFloat) t = fma(r, fnmadd(t, d, n), t);
    const V small = (r * fnmadd(t, d, n) + lo) - keep(toBits(x) < 0, splat(piLo));
    return inQuadrant(sumAtNode(hi, t, small), y, x, piHi);
  }

  /// atan(y / x) = pi / 2 + atan(-x / y) above the diagonal.
  static V inUnitRange(V y, V x) {
    const Mask<V> steep = y >= x;
    const V n = select(steep, -x, y), d = max(y, x);
    const V t = accuracy == low ? n / d : n * refineReciprocal<enhanced>(wideReciprocalEstimate(d), d);
    return sumInUnitRange<accuracy>(keep(steep, splat(halfPi<T>)), t);
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus atan(const T* src, T* dst, int len) {
  return run(Atan<T, accuracy>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus atan2(const T* y, const T* x, T* dst, int len) {
  return run(Atan2<T, accuracy>{}, dst, len, y, x);
}

template ZepsStatus atan<float, low>(const float*, float*, int);
template ZepsStatus atan<float, high>(const float*, float*, int);
template ZepsStatus atan<float, enhanced>(const float*, float*, int);
template ZepsStatus atan<double, low>(const double*, double*, int);
template ZepsStatus atan<double, high>(const double*, double*, int);
template ZepsStatus atan<double, enhanced>(const double*, double*, int);

template ZepsStatus atan2<float, low>(const float*, const float*, float*, int);
template ZepsStatus atan2<float, high>(const float*, const float*, float*, int);
template ZepsStatus atan2<float, enhanced>(const float*, const float*, float*, int);
template ZepsStatus atan2<double, low>(const double*, const double*, double*, int);
template ZepsStatus atan2<double, high>(const double*, const double*, double*, int);
template ZepsStatus atan2<double, enhanced>(const double*, const double*, double*, int);

}  // namespace q3::vmath
