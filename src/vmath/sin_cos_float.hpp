// The sine and the cosine of a float at once.
#pragma once

#include "simd/cast.hpp"
#include "vmath/double_double.hpp"
#include "vmath/sin_cos_scalar.hpp"
#include "vmath/trig_reduce.hpp"

namespace q3::vmath {

/// |x| = n pi / 2 + r. Polynomials give sin r and cos r, and n modulo 4 says which is which and with what sign.
/// Worst error over every float: 0.56 ulp when computed in double, 2.19 ulp otherwise.
template <bool inDouble>
class FloatSinCos {
  using V = Vec<float>;
  using D = Vec<double>;

 public:
  static constexpr size_t blockVectors = 2;

  Fast<float, 2> fast(V x) const {
    const V a = abs(x);
    // The bound is the float just below 2^19, so 524288 is the first magnitude marked as rare.
    const Mask<V> rare = exceeds(a, 0x1.fffffep18f);
    if constexpr (inDouble) {
      const auto [low, high] = toDoubles(a);
      return fromHalves(x, reduceNear(low), reduceNear(high), rare);
    } else {
      const Rounded n = roundedProduct(a, 0x1.45f306p-1f);
      // Taking pi / 2 off in three parts keeps r accurate where a lies close to a multiple of it
      // and most leading digits cancel.
      const V r = subtractMultiple(a, n.value, std::array{0x1.921fb6p0f, -0x1.777a5cp-25f, -0x1.ee59dap-50f});
      return assemble(x, n.lowBits, sine(r), cosine(r), rare);
    }
  }

  // Reduces in double whatever inDouble says. Only magnitudes beyond the largest finite float stay
  // marked as rare.
  Fast<float, 2> fallback(V x) const {
    const V a = abs(x);
    const auto [low, high] = toDoubles(a);
    return fromHalves(x, reduceFar(low), reduceFar(high), exceeds(a, maxOf<float>));
  }

  Special<float, 2> special(float x) const { return sinCosOfNonFinite<2>(x); }

 private:
  struct Reduced {
    Vec<uint64_t> n;
    D r;
  };

  /// Row j serves 2^(23 + 8 j) <= |x| < 2^(31 + 8 j). It is 2 / pi without its first 8 j - 2 fraction bits, which would
  /// add only whole turns.
  static constexpr HiLo<double> twoOverPi[] = {
      {0x1.45f306dc9c883p-1, -0x1.6b01ec5417056p-55},   {0x1.7cc1b727220a9p-7, 0x1.3f84eafa3ea6ap-61},
      {0x1.836e4e44152ap-16, -0x1.ec54170565912p-71},   {0x1.b727220a94fe1p-23, 0x1.d5f47d4d37703p-78},
      {0x1.27220a94fe13bp-31, -0x1.05c1596447e49p-85},  {0x1.220a94fe13abfp-39, -0x1.c1596447e493bp-93},
      {0x1.529fc2757d1f5p-52, 0x1.a6ee06db14acdp-107},  {0x1.29fc2757d1f53p-56, 0x1.377036d8a5665p-110},
      {0x1.fc2757d1f534ep-64, -0x1.1f924eb53361ep-119}, {0x1.3abe8fa9a6eep-75, 0x1.b6c52b3278872p-129},
      {0x1.abe8fa9a6ee07p-79, -0x1.275a99b0ef1bfp-134}, {0x1.e8fa9a6ee06dbp-87, 0x1.4acc9e21c821p-143},
      {0x1.f534ddc0db629p-96, 0x1.664f10e41080ep-150},  {0x1.34ddc0db6295ap-104, -0x1.b0ef1bef7fac6p-158}};

  // Row 0 has lost no bits, so its high part serves as plain 2 / pi.
  static Reduced reduceNear(D a) {
    const Rounded n = roundedProduct(a, twoOverPi[0].hi);
    return {n.lowBits, subtractMultiple(a, n.value, std::array{halfPi<double>, halfPiLo})};
  }

  static Reduced reduceFar(D a) {
    // The clamp serves the row index alone, and the product below still takes a itself. Smaller
    // lanes get row 0 and infinity gets row 13, the last. For 2^40 the index is (40 - 23) / 8 = 2.
    const D clamped = min(max(a, splat(0x1p23)), splat(0x1p127));
    const auto [hi, lo] = lookUpRows(twoOverPi, ((unsignedBits(clamped) >> fractionBits<double>)-(1023 + 23)) / 8);
    const D product = a * hi, rest = fma(a, lo, fmsub(a, hi, product));
    const Rounded n = roundedProduct(product, 1);
    // The whole quarter turns go first, so that adding the small rest does not round it away
    // against a large product.
    return {n.lowBits, ((product - n.value) + rest) * halfPi<double>};
  }

  template <class R>
  static R sine(R r) {
    constexpr auto c = byType<Lane<R>>(
        std::array{-0x1.bd0e1ap-29f, -0x1.55554p-3f, 0x1.110606p-7f, -0x1.98fb9cp-13f},
        std::array{-0x1.bd0e1aa962554p-29, -0x1.55553f43c228bp-3, 0x1.110605167be08p-7, -0x1.98fb9c157ff94p-13});
    // c[0] is only a tiny correction to the linear term. Adding r last keeps the rounding error
    // small.
    return fma(horner(r * r, c), r, r);
  }

  template <class R>
  static R cosine(R r) {
    constexpr auto c = byType<Lane<R>>(std::array{1.0f, -0x1.ffff96p-2f, 0x1.553ba6p-5f, -0x1.63f9d6p-10f},
                                       std::array{0x1.ffffffff97c47p-1, -0x1.ffffffbdee95ep-2, 0x1.55553a875b0c5p-5,
                                                  -0x1.6c078624df59ap-10, 0x1.9906ffd58bf6dp-16});
    return horner(r * r, c);
  }

  static Fast<float, 2> fromHalves(V x, Reduced low, Reduced high, Mask<V> rare) {
    // Picks the low 32 bits of each 64-bit count, which is enough because assemble reads just the
    // bottom two.
    const auto n = permute(as<uint32_t>(low.n), as<uint32_t>(high.n), [](size_t i) { return 2 * i; });
    const Halves<D> r = {low.r, high.r};
    // Without inDouble the remainders are narrowed first and the polynomials run on floats.
    const auto evaluate = [&](auto f) { return inDouble ? toFloating<float>(both(f, r)) : f(toFloating<float>(r)); };
    return assemble(x, n, evaluate([](auto r) { return sine(r); }), evaluate([](auto r) { return cosine(r); }), rare);
  }

  static Fast<float, 2> assemble(V x, Vec<uint32_t> n, V sinR, V cosR, Mask<V> rare) {
    // Bit 0 of n moves to the sign of odd, bit 1 to that of lowerHalf, where signOf drops the
    // leftover bit 0. For x = 5, n = 3 and r = 0.288, so the sine is -cos r = -0.959 and the
    // cosine is sin r = 0.284.
    const V odd = as<float>(n << 31), lowerHalf = signOf(as<float>(n << 30));
    return {{flipSign(select(odd, cosR, sinR), flipSign(lowerHalf, signOf(x))),
             flipSign(select(odd, sinR, cosR), flipSign(lowerHalf, odd))},
            rare};
  }
};

}  // namespace q3::vmath
