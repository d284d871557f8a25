// The exponential.
#include "vmath/exp_reduce.hpp"
#include "vmath/frame.hpp"

namespace q3::vmath {
namespace {

using enum Accuracy;

/// 2^(j / steps) = hi (1 + lo)
template <class T, size_t steps>
constexpr auto correctedPowersOfTwo = wide::tabulatePowersOfTwo<steps>([](Fixed power) {
  // lo is a relative correction, so it can simply be added to e^r - 1 before the product with hi.
  const T hi = wide::to<T>(power);
  return HiLo<T>{hi, wide::to<T>(power / hi - 1)};
});

/// Without a table: e^x = 2^n e^r for |r| <= ln 2 / 2.
template <Accuracy accuracy>
Vec<float> ordinaryExp(Vec<float> x) requires(accuracy != high) {
  // For x = 1, n is 1 and r is 1 - ln 2 = 0.307, which gives 2 * 1.359 = 2.718.
  const Rounded n = countSteps<1>(x);
  if constexpr (accuracy == low) {
    constexpr std::array series = {1.0f,           0x1.fffffcp-1f, 0x1.fffe68p-2f,
                                   0x1.555958p-3f, 0x1.570724p-5f, 0x1.0fb3fcp-7f};
    return addToExponent(horner(subtractSteps<1>(x, n), series), n.lowBits);
  } else {
    // Subtracting ln 2 in one part leaves an error in r that grows with n; the low variant above
    // uses two parts and a longer polynomial.
    constexpr std::array series = {1.0f, 0x1.0007bcp0f, 0x1.01e5acp-1f, 0x1.52c758p-3f};
    return addToExponent(horner(subtractSteps<1>(x, n, std::array{ln2<float>}), series), n.lowBits);
  }
}

/// With a table of four rows, which fits a register.
template <Accuracy accuracy>
Vec<float> ordinaryExp(Vec<float> x) requires(accuracy == high) {
  using V = Vec<float>;
  constexpr auto powers = correctedPowersOfTwo<float, 4>;
  // The permutation picks within each half of the register by the two lowest bits of an index. The
  // four rows are therefore repeated in both halves, and n needs no masking.
  constexpr V his = generateLanes<V>([=](size_t i) { return powers[i % 4].hi; });
  constexpr V los = generateLanes<V>([=](size_t i) { return powers[i % 4].lo; });
  constexpr std::array series = {0x1.fffffep-2f, 0x1.557624p-3f, 0x1.557624p-5f};
  const Rounded n = countSteps<4>(x);
  // subtractSteps() divides the parts by 4, so they are given four times too large. For x = 1, n
  // is 6 and r is about -0.0397: row 2, octave 1, and thus 2^1.5 * e^r.
  const V r = subtractSteps<4>(x, n, std::array{4 * 0x1.62ep-3f, 4 * 0x1.0bfbe8p-17f});
  const V power = addToExponent<V>(_mm256_permutevar_ps(his, raw(n.lowBits)), n.lowBits / 4);
  // Computes power * (1 + small), where small holds e^r - 1 and the table's correction. Adding the
  // large term last, in one fma, keeps the earlier rounding errors small.
  return fma(r + fma(horner(r, series), r * r, _mm256_permutevar_ps(los, raw(n.lowBits))), power, power);
}

template <Accuracy accuracy>
Vec<double> ordinaryExp(Vec<double> x) {
  // |r| is at most about ln 2 / (2 steps), so a larger table allows a shorter polynomial: degree 3
  // with 1024 rows, but degree 5 with 64.
  constexpr int steps = accuracy == low ? 1024 : accuracy == high ? 64 : 128;
  const Rounded n = countSteps<steps>(x);
  const auto row = n.lowBits % steps;
  Vec<double> y;
  if constexpr (accuracy == high) {
    constexpr std::array series = {0x1.fffffffffdb3bp-2, 0x1.555555555653ep-3, 0x1.555573f218b93p-5,
                                   0x1.111112d9f549bp-7};
    const Vec<double> r = subtractSteps<steps>(x, n);
    // Here lo is an absolute remainder, not the relative one of correctedPowersOfTwo, so it is
    // added after e^r - 1 has been multiplied by hi.
    const auto [hi, lo] = lookUpRows(splitPowersOfTwo<steps>.data(), row);
    y = hi + fma(fma(horner(r, series), r * r, r), hi, lo);
  } else if constexpr (accuracy == low) {
    // The first part has 31 significant bits and |n| stays below 2^20 in the ordinary range, so
    // their product is exact.
    const Vec<double> r = subtractSteps<steps>(x, n, std::array{0x1.62e42fecp-1, 0x1.d1cf79abc9e3bp-32});
    y = lookUp(powersOfTwo<steps>.data(), row) *
        horner(r, std::array{1.0, 1.0, 0x1.0000001ebfbep-1, 0x1.5555555555556p-3});
  } else {
    const Vec<double> r = subtractSteps<steps>(x, n, std::array{ln2<double>});
    y = lookUp(powersOfTwo<steps>.data(), row) * horner(r, std::array{1.0, 1.0, 0x1.ffffc2808f7e8p-2});
  }
  // Whole octaves go straight into the exponent bits, which is valid only while the result is
  // normal. The limit in Exp::fast() ensures that for every lane that is kept.
  return addToExponent(y, n.lowBits / steps);
}

/// The smallest argument whose exponential is a normal number.
template <class T>
constexpr T lastNormal = byType<T>(-0x1.5d589ep6f, -0x1.6232bdd7abcd2p9);

/// e^x near overflow or underflow.
double extremeExp(double x) {
  // The result is 2^octave * hi * (1 + excess) * (1 + lo), with the tiny product excess * lo
  // dropped. Just below overflow the octave can reach 1024, which powerOfTwo() cannot represent;
  // timesPowerOfTwo() therefore applies it in two factors.
  const ScalarExp e(x);
  const auto [hi, lo] = correctedPowersOfTwo<double, ScalarExp::steps>[e.row];
  const double rest = hi * (e.excess + lo);
  if (x >= lastNormal<double>) return timesPowerOfTwo(hi + rest, e.octave);

  // The head of a large subnormal result is scaled down exactly, so that only its tail is rounded.
  const double scale = powerOfTwo(e.octave + 60);
  const auto [sum, error] = fastTwoSum(hi * scale, rest * scale);
  // Such a result is below 2^-1032 and keeps at most 42 bits, so the earlier rounding of sum to 53
  // bits hardly counts beside the final one.
  if (e.octave <= -1033) return sum * 0x1p-60;
  // Adding and subtracting big rounds sum to about 20 bits. Scaled by 2^-60, that head is still a
  // multiple of 2^-1074, hence exact, and so is the final addition. The compiler must not simplify
  // (sum + big) - big.
  const double big = sum * 0x1.8p32, head = (sum + big) - big;
  return head * 0x1p-60 + ((sum - head) + error) * 0x1p-60;
}

/// The same in single precision throughout.
float extremeExp(float x) {
  constexpr std::array series = {0x1.000002p0f,  0x1.000002p0f,  0x1.fffd0ap-2f,
                                 0x1.55538cp-3f, 0x1.57636cp-5f, 0x1.12a1dep-7f};
  const int n = nearestInt(x * log2OfE<float>);
  const float r = (x - n * ln2Parts<float>[0]) - n * ln2Parts<float>[1];
  // powerOfTwo() returns a double, so the product cannot underflow even at n = -150, and a
  // subnormal result is rounded to float just once, by the conversion.
  return float(horner(r, series) * powerOfTwo(n));
}

/// Worst errors:
///
///            high        low         enhanced
///   float    0.749 ulp   2.637 ulp   2^-12.71
///   double   0.522 ulp   3.052 ulp   2^-28.17
template <class T, Accuracy accuracy>
struct Exp {
  Fast<T> fast(Vec<T> x) const {
    // One test on |x| covers both ends and also catches some arguments with ordinary results: for
    // double, 709 exceeds the limit but not lastFinite, and special() computes it.
    constexpr T limit = byType<T>(0x1.5d589ep6f, 0x1.6232affffffffp9);
    return {ordinaryExp<accuracy>(x), exceeds(abs(x), limit)};
  }

  Special<T> special(T x) const {
    constexpr T lastFinite = byType<T>(0x1.62e42ep6f, 0x1.62e42fefa39efp9);
    constexpr T lastNonzero = byType<T>(-0x1.9fe368p6f, -0x1.74910d52d3051p9);
    // This must precede the next test, whose x * x would turn minus infinity into plus infinity.
    // The zero is exact here and carries no warning.
    if (x == -infinity<T>) return {0};
    if (!isFinite(x)) return {x * x};
    if (x > lastFinite) return {infinity<T>, StatusOverflow};
    if (x < lastNonzero) return {0, StatusUnderflow};
    // The high variant computes floats in double precision as well. A subnormal result is returned
    // as it is, but still reports underflow.
    return {accuracy == high ? T(extremeExp(double{x})) : extremeExp(x),
            x < lastNormal<T> ? StatusUnderflow : StatusOk};
  }
};

}  // namespace

template <class T, Accuracy accuracy>
ZepsStatus exp(const T* src, T* dst, int len) {
  return run(Exp<T, accuracy>{}, dst, len, src);
}

template ZepsStatus exp<float, low>(const float*, float*, int);
template ZepsStatus exp<float, high>(const float*, float*, int);
template ZepsStatus exp<float, enhanced>(const float*, float*, int);
template ZepsStatus exp<double, low>(const double*, double*, int);
template ZepsStatus exp<double, high>(const double*, double*, int);
template ZepsStatus exp<double, enhanced>(const double*, double*, int);

}  // namespace q3::vmath
