// The sine, the cosine, and both at once in double precision.
//
// Ordinary arguments are reduced by multiples of pi and go into one odd polynomial; at high accuracy, doubles use the
// table instead. Large arguments are reduced exactly and use the table, or scalar code for enhanced doubles.
#include "core/scalar/double_bits.hpp"
#include "vmath/sin_cos_float.hpp"
#include "vmath/sin_cos_scalar.hpp"
#include "vmath/sine_table.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;

enum class Wanted { sine, cosine, both };

/// pi as a sum of parts. High accuracy works on floats in double precision.
template <class T, Accuracy accuracy>
constexpr auto piParts() {
  constexpr auto parts = byType<T>(std::array{0x1.921fb6p1f, -0x1.777a5cp-24f, -0x1.ee59dap-49f},
                                   std::array{0x1.921fb54442d18p1, 0x1.1a62633145c06p-53, 0x1.c1cd129024e09p-106});
  if constexpr (accuracy == high) return std::array{0x1.921fb5444p1, 0x1.68c234c4c6629p-38};
  else if constexpr (accuracy == low) return parts;
  else return std::array{parts[0], parts[1]};
}

/// c in sin r = r + r^3 (c[0] + c[1] r^2 + ...) for |r| <= pi / 2. The sets that look alike are meant to differ.
template <class T, Accuracy accuracy, Wanted wanted>
constexpr auto sineCoefficients() {
  constexpr bool sine = wanted == Wanted::sine;
  if constexpr (accuracy == high) {
    return std::array{-0x1.55554bc836587p-3, 0x1.110ed3804ca96p-7, -0x1.9f6ffeea73463p-13, 0x1.5dbdf0e4c7deep-19};
  } else if constexpr (accuracy == enhanced) {
    return byType<T>(
        std::array{sine ? -0x1.53ce5ep-3f : -0x1.53ce7ep-3f, 0x1.f08a48p-8f},
        std::array{-0x1.55554ad3eaf1fp-3, 0x1.110ea968a0185p-7, -0x1.9f67d9395d587p-13, 0x1.5d4567512bbd5p-19});
  } else if constexpr (std::same_as<T, float>) {
    return sine ? std::array{-0x1.55554cp-3f, 0x1.110eccp-7f, -0x1.9f6ffep-13f, 0x1.5dbdfp-19f}
                : std::array{-0x1.55554cp-3f, 0x1.110ec8p-7f, -0x1.9f6d9ep-13f, 0x1.5d866ap-19f};
  } else if constexpr (sine) {
    return std::array{-0x1.55555555554a8p-3,  0x1.111111110a573p-7,  -0x1.a01a019a659ddp-13, 0x1.71de3806add1ap-19,
                      -0x1.ae6355aaa4a53p-26, 0x1.60e6bee01d83ep-33, -0x1.9f1517e9f65fp-41};
  } else {
    std::array c = {-0x1.55555555554a7p-3,  0x1.111111110a4a8p-7, -0x1.a01a019a5b87bp-13, 0x1.71de38030feap-19,
                    -0x1.ae63546002231p-26, 0x1.60e6857a2f22p-33, -0x1.9f0d60811aac8p-41};
    if (wanted == Wanted::both) c[1] = 0x1.111111110a4a6p-7, c[2] = -0x1.a01a019a5b86dp-13;
    return c;
  }
}

/// Worst errors, over every float and over 2^25 doubles:
///
///                   high       low        enhanced
///   float sin       0.61 ulp   2.37 ulp   2^-12.4
///   float cos       0.61 ulp   2.36 ulp   2^-12.4
///   double sin      0.51 ulp   3.35 ulp   2^-27.1
///   double cos      0.51 ulp   3.37 ulp   2^-27.1
///   double sinCos   0.51 ulp   3.35 ulp   2^-27.1
template <class T, Accuracy accuracy, Wanted wanted>
class SinCos {
  using V = Vec<T>;
  static constexpr size_t outputs = wanted == Wanted::both ? 2 : 1;
  using Result = Fast<T, outputs>;

  static constexpr bool isFloat = std::same_as<T, float>;
  static constexpr bool alwaysTable = !isFloat && accuracy == high, neverTable = !isFloat && accuracy == enhanced;

 public:
  static constexpr size_t blockVectors = alwaysTable ? 1 : 3;

  Result fast(V x) const {
    const Mask<V> rare = exceeds(abs(x), limit());
    if constexpr (alwaysTable) return fromTable(x, reduceNear(abs(x)), rare);
    else if constexpr (wanted == Wanted::sine) return {sine(x), rare};
    else if constexpr (wanted == Wanted::cosine) return {cosine(x), rare};
    else return both(x, rare);
  }

  Result fallback(V x) const requires(!neverTable) {
    return fromTable(x, reduceFar(abs(x)), exceeds(abs(x), maxOf<T>));
  }

  Special<T, outputs> special(T x) const {
    if constexpr (neverTable) {
      if (scalar::isFinite(x)) {
        const auto [sine, cosine] = sinCosOfLarge(x);
        if constexpr (wanted == Wanted::both) return {{sine, cosine}};
        else return {wanted == Wanted::sine ? sine : cosine};
      }
    }
    return sinCosOfNonFinite<outputs>(x);
  }

 private:
  static constexpr T inversePi = byType<T>(0x1.45f306p-2f, 0x1.45f306dc9c883p-2);
  static constexpr auto pi = piParts<T, accuracy>();

  /// The largest magnitude that the first stage takes.
  static constexpr T limit() {
    if (isFloat) return 10000;
    if (alwaysTable) return T(nearLimit);
    return wanted == Wanted::sine ? 0x1p24 : wanted == Wanted::both ? 0x1p23 : 0x1p23 + halfPi<T>;
  }

  template <class R>
  static R sinePolynomial(R r) {
    const R square = r * r, p = horner(square, sineCoefficients<T, accuracy, wanted>());
    R linear = r;
    if constexpr (isFloat && accuracy == enhanced) linear *= 0x1.fff0f8p-1f;
    if constexpr (wanted == Wanted::cosine && accuracy != high) return fma(square * r, p, linear);
    else return fma(square * p, r, linear);
  }

  /// sin(a - n pi)
  static V sineOfRemainder(V a, V n) {
    const auto evaluate = [](auto a, auto n) { return sinePolynomial(subtractMultiple(a, n, pi)); };
    if constexpr (accuracy != high) return evaluate(a, n);
    else return toFloating<float>(q3::both(evaluate, toDoubles(a), toDoubles(n)));
  }

  /// sin a = (-1)^n sin(a - n pi)
  static V sine(V x) {
    const Rounded n = roundedProduct(abs(x), inversePi);
    return flipSign(sineOfRemainder(abs(x), n.value), flipSign(signOf(x), paritySign(n)));
  }

  /// cos a = sin(a + pi / 2) = (-1)^n sin(a - (n - 1/2) pi), for a of either sign.
  static V cosine(V x) {
    const V a = isFloat ? abs(x) : -abs(x), advanced = a + halfPi<T>;
    const Rounded n = roundedProduct(advanced, inversePi);
    const V y = flipSign(sineOfRemainder(a, n.value - T(0.5)), paritySign(n));
    return accuracy == high ? y : select(advanced == halfPi<T>, 1, y);
  }

  /// The cosine has a remainder of its own, a quarter turn from the sine's, and so stays accurate near its zeros.
  static Result both(V x, Mask<V> rare) {
    const V a = abs(x);
    const Rounded n = roundedProduct(a, inversePi);
    const V side = signOf(subtractMultiple(a, n.value, std::array{pi[0], pi[1]}));
    const V y = sineOfRemainder(a, n.value + flipSign(splat(T(0.5)), side));
    return {{sine(x), select(x == 0, 1, flipSign(y, flipSign(-side, paritySign(n))))}, rare};
  }

  static Result fromTable(V x, Angle<T> angle, Mask<V> rare) {
    constexpr auto order = isFloat ? Summation::floats : outputs == 1 ? Summation::doubles : Summation::pairedDoubles;
    const V sine = flipSign(tableSine<order>(angle, 0), signOf(x)), cosine = tableSine<order>(angle, 1);
    if constexpr (wanted == Wanted::both) return {{sine, cosine}, rare};
    else return {wanted == Wanted::sine ? sine : cosine, rare};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus sin(const T* src, T* dst, int len) {
  return run(SinCos<T, accuracy, Wanted::sine>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus cos(const T* src, T* dst, int len) {
  return run(SinCos<T, accuracy, Wanted::cosine>{}, dst, len, src);
}

template <class T, Accuracy accuracy>
ZepsStatus sinCos(const T* src, T* dstSin, T* dstCos, int len) {
  using Kernel =
      std::conditional_t<std::same_as<T, float>, FloatSinCos<accuracy == high>, SinCos<T, accuracy, Wanted::both>>;
  return run(Kernel{}, std::array{dstSin, dstCos}, len, src);
}

template ZepsStatus sin<float, low>(const float*, float*, int);
template ZepsStatus sin<float, high>(const float*, float*, int);
template ZepsStatus sin<float, enhanced>(const float*, float*, int);
template ZepsStatus sin<double, low>(const double*, double*, int);
template ZepsStatus sin<double, high>(const double*, double*, int);
template ZepsStatus sin<double, enhanced>(const double*, double*, int);

template ZepsStatus cos<float, low>(const float*, float*, int);
template ZepsStatus cos<float, high>(const float*, float*, int);
template ZepsStatus cos<float, enhanced>(const float*, float*, int);
template ZepsStatus cos<double, low>(const double*, double*, int);
template ZepsStatus cos<double, high>(const double*, double*, int);
template ZepsStatus cos<double, enhanced>(const double*, double*, int);

template ZepsStatus sinCos<float, low>(const float*, float*, float*, int);
template ZepsStatus sinCos<float, high>(const float*, float*, float*, int);
template ZepsStatus sinCos<float, enhanced>(const float*, float*, float*, int);
template ZepsStatus sinCos<double, low>(const double*, double*, double*, int);
template ZepsStatus sinCos<double, high>(const double*, double*, double*, int);
template ZepsStatus sinCos<double, enhanced>(const double*, double*, double*, int);

}  // namespace q3::vmath
