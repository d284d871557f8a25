// w(n) = I0(|alpha| sqrt(n (len - 1 - n))) / I0(|alpha| (len - 1) / 2)
#include <array>

#include "generate/window.hpp"

namespace q3::generate {
namespace {

// I0(x) is a polynomial in (x / limit)^2 below the limit, and above it e^x / sqrt(x) times one in limit / x.

/// The coefficients in single precision, each the nearest whatever the caller's rounding mode.
template <size_t terms>
constexpr std::array<float, terms> singles(const double (&c)[terms]) {
  std::array<float, terms> rounded;
  for (size_t i = 0; i < terms; ++i) rounded[i] = float(c[i]);
  return rounded;
}

/// Abramowitz and Stegun 9.8.1 and 9.8.2. Good to 5e-7.
struct ShortSeries {
  static constexpr double limit = 3.75;
  static constexpr double small[] = {1, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
  static constexpr double large[] = {0.39894228,  0.01328592, 0.00225319,  -0.00157565, 0.00916281,
                                     -0.02057706, 0.02635537, -0.01647633, 0.00392377};
  static constexpr auto smallSingles = singles(small);
  static constexpr auto largeSingles = singles(large);
};

/// For double-precision data. Good to 5.5e-6.
struct LongSeries {
  static constexpr double limit = 4;
  static constexpr double small[] = {0.9999999985, 4.0000001935, 3.9999959541, 1.777809969,
                                     0.4443189384, 0.0713758187, 0.0075942968, 0.0008267816};
  static constexpr double large[] = {0.3989422809,  0.0124667783,  0.0017623668,  0.00026,      0.0022585672,
                                     -0.0128314822, 0.0495811118,  -0.1209940805, 0.1895476618, -0.1867783276,
                                     0.1113315511,  -0.0366694767, 0.0051246015};
};

/// By Horner's rule, from the highest power down; c holds doubles, or floats for single-precision lanes.
template <bool fused = true, class V, class Coefficients>
Q3_INLINE V polynomial(V x, const Coefficients& c) {
  constexpr size_t terms = sizeof(c) / sizeof(c[0]);
  V sum = splat<V>(c[terms - 1]);
  for (size_t i = terms - 1; i-- > 0;) sum = fused ? fmadd(sum, x, splat<V>(c[i])) : sum * x + splat<V>(c[i]);
  return sum;
}

template <class Series>
double bessel(double x) {
  const double t = x * (1 / Series::limit);
  if (x < Series::limit) return polynomial(splat(t * t), Series::small)[0];
  return expOne(x) * polynomial(splat(Series::limit / x), Series::large)[0] / sqrtOne(x);
}

/// For x from the limit up to 308. e^x = 2^k e^r, with e^r = 1 + r + r c / (2 - c).
template <bool>
Vec<double> largeBessel(Vec<double> x) {
  constexpr double series[] = {0.16666666666666602, -0.0027777777777015593, 6.613756321437934e-05,
                               -1.6533902205465252e-06, 4.1381367970572385e-08};
  const auto shifted = x * 1.4426950408889634 + 0x1.8p52, k = shifted - 0x1.8p52;
  const auto high = x - k * 0.6931471803691238, low = k * 1.9082149292705877e-10, r = high - low;
  const auto c = r - r * r * polynomial(r * r, series);
  const auto exp = as<double>(as<uint64_t>(1 - ((low - r * c / (2 - c)) - high)) + (as<uint64_t>(shifted) << 52));
  return polynomial(LongSeries::limit / x, LongSeries::large) * (exp / sqrt(x));
}

/// k, the integer nearest x log2(e), and the float whose low bits hold it.
struct NearestPower {
  Vec<float> shifted, k;
};

Q3_INLINE NearestPower nearestPower(Vec<float> x) {
  const Vec<float> shifted = x * std::numbers::log2e_v<float> + 0x1.8p23f;
  return {shifted, shifted - 0x1.8p23f};
}

/// Whether 2^k is a float, as the exponent field that largeBessel() builds it in: k up to 127, x below 88.38 or so.
Q3_INLINE bool powerFits(float x) { return !(nearestPower(splat<Vec<float>>(x)).k[0] >= 128); }

/// For x from the limit while powerFits(x). e^x = 2^k e^s, with a Pade approximant for e^s and refined estimates for
/// the quotients.
template <bool fused>
Vec<float> largeBessel(Vec<float> x) {
  using V = Vec<float>;
  const auto reciprocal = [](V v) { return V(_mm256_rcp_ps(v)) * (2 - v * _mm256_rcp_ps(v)); };
  const auto [shifted, k] = nearestPower(x);
  const V s = (x - 0.693359375f * k) + 0.00021219444f * k, even = 120 + 12 * (s * s), odd = s * (60 + s * s);
  const V exp = (even + odd) * reciprocal(even - odd) * as<float>((as<uint32_t>(shifted) + 127) << 23);
  const V q = _mm256_rsqrt_ps(x);
  return polynomial<fused>(3.75f * reciprocal(x), ShortSeries::largeSingles) * exp * (0.5f * q * (3 - x * (q * q)));
}

template <class Series, bool fused, FloatVector V>
V bessel(V x) {
  constexpr Lane<V> limit = Series::limit;
  constexpr Lane<V> inverseLimit = 1 / Series::limit;
  const V t = x * inverseLimit;
  V small;
  if constexpr (std::same_as<Lane<V>, float>) small = polynomial<fused>(t * t, Series::smallSingles);
  else small = polynomial<fused>(t * t, Series::small);
  return any(x >= limit) ? (x >= limit ? largeBessel<fused>(max(x, splat(limit))) : small) : small;
}

}  // namespace

template <class T>
ZepsStatus winKaiser(const T* src, T* dst, int len, Parameter<T> alpha) {
  using W = Parameter<T>;
  using R = Real<T>;
  using Series = std::conditional_t<std::same_as<W, double>, LongSeries, ShortSeries>;
  if (auto error = check(len, src, dst)) return error;
  const int last = len - 1;
  if (last * 0.5 * abs(alpha) > (std::same_as<R, float> ? 38 : 308)) return StatusBadKaiserAlpha;
  const double beta = abs(W(last) * alpha * 0.5), norm = 1 / bessel<Series>(beta);

  // The kernel's weights, for a vector of indices. The centre's argument is the largest.
  const auto argumentAt = [=](Vec<W> n) { return abs(alpha * sqrt((W(last) - n) * n)); };
  const auto weightsAt = [=](Vec<W> n) {
    constexpr bool fused = std::same_as<T, float> || std::same_as<W, double>;
    return bessel<Series, fused>(argumentAt(n)) * W(norm);
  };
  // The single-precision kernel serves while e^beta and e^x at the centre have their powers of two.
  bool kernelFits = true;
  if constexpr (std::same_as<W, float>) {
    kernelFits = powerFits(float(beta)) && powerFits(argumentAt(splat<Vec<W>>(W(len / 2)))[0]);
  }
  // Some pairs are weighed in double precision: the innermost at certain lengths, and all beyond the kernel's range.
  // The kernels of some forms reach the centre of certain lengths, and weigh it too.
  constexpr bool inPairs = ComplexElement<T> && std::same_as<W, float>;
  int vectorPairs = len / 2;
  bool weighsCentre = false;
  if (std::same_as<W, float> && !std::same_as<T, float> && (len < 4 || !kernelFits)) {
    vectorPairs = 0;
  } else if (std::same_as<T, int16_t>) {
    vectorPairs -= len % 8 / 2 == 1;
    weighsCentre = len % 8 == 5 || len % 8 == 7;
  } else if (inPairs) {
    vectorPairs -= src != dst && len % 4 / 2 == 1;
    weighsCentre = src == dst && len % 4 == 3;
  }

  applyWindow(src, dst, len, vectorPairs, [=](W* weights, size_t first, size_t count) {
    using V = Vec<W>;
    for (size_t i = 0; i < count; i += lanesOf<V>)
      store(weights + i, weightsAt(min(W(first + i) + laneIndices<V>, splat(W(last)))));
  });
  for (int n = vectorPairs; n < len / 2; ++n) {
    const double weight = bessel<Series>(abs(sqrtOne(double(n) * (last - n)) * alpha)) * norm;
    for (int at : {n, last - n}) {
      for (size_t part = 0; part < partsOf<T>; ++part)
        write(asReals(dst + at) + part, toSample<R>(read(asReals(src + at) + part) * weight));
    }
  }
  if (weighsCentre) weighCentre(src, dst, len, weightsAt(splat(W(len / 2)))[0]);
  return StatusOk;
}

#define INSTANTIATE(T) template ZepsStatus winKaiser(const T*, T*, int, Parameter<T>)
Q3_FOR_WINDOW_TYPES(INSTANTIATE);

}  // namespace q3::generate
