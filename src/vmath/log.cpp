// The natural logarithm.
#include "vmath/frame.hpp"
#include "vmath/log_table.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;

/// ln(1024 / r)
constexpr auto exactLogs = tabulate<logRows>([](int row) { return -wide::log((firstReciprocal + row) / 1024.0); });

/// ln 2 in two parts that both have exact products with an exponent field.
constexpr DoubleDouble shortLn2 = {ln2Parts<double>[0], 0x1.cf79abc9ep-40};

/// ln(1024 / r) less the exponent bias times ln 2. The first and last rows cancel exactly for an x next to 1.
constexpr auto biasedLogs = tabulate<logRows>([](int row) -> DoubleDouble {
  if (row == 0) return {-1022 * shortLn2.hi, -1022 * shortLn2.lo};
  const Fixed hi = roundToMultiple(exactLogs[row], -40);
  return {to(hi) - 1023 * shortLn2.hi, to(exactLogs[row] - hi - 1023 * shortLn2.lo)};
});

/// For significands near 1 + j / 64. The high parts are multiples of 2^-42, and coarser ones the smaller they are.
constexpr auto coarseLogs = tabulate<65>([](int j) {
  const double reciprocal = nearestInt(0x1p11 / (1 + j / 64.0)) * 0x1p-11;
  const Fixed exact = -wide::log(reciprocal);
  const auto [hi, lo] = hiLo(exact, j == 0 ? 0 : roundToMultiple(exact, -43 - exponent(exact)));
  return LogRow{reciprocal, hi, lo};
});

/// ln x = k ln 2 + ln(1 + r) for |r| <= 1/3, without a table.
template <Accuracy accuracy>
Vec<float> ordinaryLog(Vec<float> x) {
  constexpr auto series =
      byAccuracy<accuracy>(std::array{-0.5f, 0x1.555dcep-2f, -0x1.000c3ap-2f, 0x1.95f702p-3f, -0x1.5126bp-3f,
                                      0x1.5b70d6p-3f, -0x1.36d444p-3f},
                           std::array{-0.5f, 0x1.555506p-2f, -0x1.fffefp-3f, 0x1.99d028p-3f, -0x1.559dccp-3f,
                                      0x1.1ed718p-3f, -0x1.f3113cp-4f, 0x1.1e66bap-3f, -0x1.08059p-3f},
                           std::array{-0.5f, 0x1.54e2cp-2f, -0x1.11d1fcp-2f, 0x1.c25266p-3f});
  const auto [m, k] = normalize(x, 2.0f / 3);
  const Vec<float> r = m - 1, logM = fma(r * horner(r, series), r, r);
  if constexpr (accuracy == high) return fma(k, ln2Parts<float>[0], fma(k, ln2Parts<float>[1], logM));
  else return fma(k, ln2<float>, logM);
}

template <Accuracy accuracy>
Vec<double> ordinaryLog(Vec<double> x) {
  if constexpr (accuracy == high) {
    const auto [r, t, row] = reduceLog(x);
    const auto [hi, lo] = lookUpRows(biasedLogs.data(), row);
    const Vec<double> field = exponentField(x);
    const auto [sum, error] = fastTwoSum(fma(field, shortLn2.hi, hi), t);
    return sum + (logCurvature<4>(t) + (fma(field, shortLn2.lo, lo) + error));
  } else {
    return plainLog<(accuracy == low ? 4 : 2)>(x);
  }
}

/// Rounded to a float, this is the correctly rounded logarithm of every subnormal float.
double subnormalLog(double x) {
  constexpr std::array series = {-0.5,
                                 0x1.5555555555613p-2,
                                 -0x1.0000000000262p-2,
                                 0x1.9999997b36c81p-3,
                                 -0x1.555555228b38fp-3,
                                 0x1.249c02481059dp-3,
                                 -0x1.000b405a2836dp-3};
  const auto [m, k] = unscale(x);
  const LogRow row = coarseLogs[nearestInt(64 * (m - 1))], two = coarseLogs.back();
  const double mHi = (m + 0x1p21) - 0x1p21;
  const double rHi = fma(mHi, row.reciprocal, -1), rLo = row.reciprocal * (m - mHi), r = rHi + rLo;
  return ((k * two.hi + row.hi) + rHi) + (((k * two.lo + row.lo) + rLo) + r * (r * horner(r, series)));
}

/// Worst errors:
///
///            high        low         enhanced
///   float    0.931 ulp   3.937 ulp   2^-12.79
///   double   0.715 ulp   1.563 ulp   2^-31.49
template <class T, Accuracy accuracy>
struct Ln {
  static constexpr size_t blockVectors = 3;

  Fast<T> fast(Vec<T> x) const { return {ordinaryLog<accuracy>(x), outside(x, smallestNormal<T>, infinity<T>)}; }

  Special<T> special(T x) const {
    if (x == 0) return {-infinity<T>, StatusSingularity};
    if (x < 0) return {quietNan<T>, StatusDomainError};
    return {isFinite(x) ? T(subnormalLog(x)) : x * x};
  }
};

}  // namespace

constexpr std::array<double, logRows> plainLogs = tabulate<logRows>([](int row) {
  return to(firstReciprocal + row > lastHalvingReciprocal ? exactLogs[row] : exactLogs[row] - wide::ln2);
});

template <class T, Accuracy accuracy>
ZepsStatus ln(const T* src, T* dst, int len) {
  return run(Ln<T, accuracy>{}, dst, len, src);
}

template ZepsStatus ln<float, low>(const float*, float*, int);
template ZepsStatus ln<float, high>(const float*, float*, int);
template ZepsStatus ln<float, enhanced>(const float*, float*, int);
template ZepsStatus ln<double, low>(const double*, double*, int);
template ZepsStatus ln<double, high>(const double*, double*, int);
template ZepsStatus ln<double, enhanced>(const double*, double*, int);

}  // namespace q3::vmath
