/*
 * Pins sine and cosine bit for bit, both from their separate kernels and from sinCos, which
 * delivers the two in one call. Small adapters make each half of sinCos look like a kernel with
 * one output, so the same rows can drive the lone and the paired form. Special values and huge
 * arguments must agree across all levels and both forms. The later lists differ by level and form,
 * because there the last bits depend on the method.
 */
#include "vmath/worked_values.hpp"

namespace q3::test {
namespace {

using enum Accuracy;
using vmath::StatusDomainError;

template <class T, Accuracy accuracy>
ZepsStatus pairedSin(const T* src, T* dst, int len) {
  // The unwanted cosines go to a temporary vector, which lives until the end of the full
  // expression and so outlasts the call.
  return vmath::sinCos<T, accuracy>(src, dst, std::vector<T>(len).data(), len);
}

template <class T, Accuracy accuracy>
ZepsStatus pairedCos(const T* src, T* dst, int len) {
  return vmath::sinCos<T, accuracy>(src, std::vector<T>(len).data(), dst, len);
}

/// Rows that hold for the sine and the cosine at every accuracy, alone or paired.
template <class T, Accuracy accuracy>
void expectEverywhere(const std::vector<Worked<T>>& sines, const std::vector<Worked<T>>& cosines) {
  // Both forms have the same signature, so one list can hold them, and each row must give
  // identical bits from either.
  for (auto sine : {vmath::sin<T, accuracy>, pairedSin<T, accuracy>}) expectWorked<T>(sine, sines);
  for (auto cosine : {vmath::cos<T, accuracy>, pairedCos<T, accuracy>}) expectWorked<T>(cosine, cosines);
}

template <class T>
void expectEverywhere(const std::vector<Worked<T>>& sines, const std::vector<Worked<T>>& cosines) {
  // The explicit second template argument selects the overload above, so this one does not call
  // itself.
  expectEverywhere<T, low>(sines, cosines);
  expectEverywhere<T, high>(sines, cosines);
  expectEverywhere<T, enhanced>(sines, cosines);
}

template <class T>
void expectSpecialValues() {
  constexpr T tiny = std::numeric_limits<T>::denorm_min();
  // An infinity has no sine: it gives a negative NaN and a domain error. A NaN argument is no
  // error and keeps its own sign.
  const std::vector<Worked<T>> nonFinite = {{inf<T>, -quietNan<T>, StatusDomainError},
                                            {-inf<T>, -quietNan<T>, StatusDomainError},
                                            {signallingNan<T>, quietedNan<T>},
                                            {-quietedNan<T>, -quietedNan<T>}};
  expectEverywhere<T>(nonFinite, nonFinite);
  // The sine of the smallest subnormal is that number itself, and a negative zero stays negative.
  // The cosine drops the sign.
  expectEverywhere<T>({{0, 0}, {-T{0}, -T{0}}, {-tiny, -tiny}}, {{0, 1}, {-T{0}, 1}});
}

TEST(SinCos, SpecialValues) {
  expectSpecialValues<float>();
  expectSpecialValues<double>();
}

// The float and the double that lie nearest to an odd multiple of pi / 2.
constexpr float hardFloat = 16367173 * 0x1p72f;
// It is near 2^849.5 and its cosine near 2^-61, so a remainder good to 53 bits takes some 960 bits
// of pi. A reduction with fewer would lose the answer entirely.
constexpr double hardDouble = 6381956970095103 * 0x1p797;

TEST(SinCos, ReducesHugeArgumentsExactly) {
  // The sine of twice hardFloat is 2 sin cos with a sine of 1, hence twice the cosine in the
  // second list: -3.2295395e-9 against -1.6147698e-9.
  expectEverywhere<float>({{1e10f, -0.48750603f}, {2 * hardFloat, -3.2295395e-9f}, {-maxOf<float>, 0.5218765f}},
                          {{1e10f, 0.87311965f}, {hardFloat, -1.6147698e-9f}});
  // Arguments right next to 2^30 sit beside the huge ones, so a change of reduction method there
  // cannot shift a result unnoticed.
  expectEverywhere<double>({{0x1.0000000000001p24, -0.7795636708845428},
                            {0x1.fffffffffffffp29, -0.617326508828835},
                            {0x1p30, -0.6173264150460421},
                            {1e22, -0.8522008497671888},
                            {-1e300, 0.8178819121159085},
                            {hardDouble, 1},
                            {maxOf<double>, 0.004961954789184062}},
                           {{0x1p23 + 2, -0.017779823235824894},
                            {0x1p30 - 1, -0.09440259384870735},
                            {0x1p30, 0.7867071229411882},
                            {1e22, 0.523214785395139},
                            {-1e300, -0.5753861119575491},
                            {hardDouble, -4.687165924254628e-19},
                            {maxOf<double>, -0.9999876894265599}});
}

// The last bits tell the coefficient sets and the orders of summation apart. Each list has both sides of its limit.

constexpr float piFloat = 3.1415927f, afterTenThousand = 10000.0009765625f;
// This double lies 1.22e-16 below pi, while piFloat lies 8.74e-8 above it. Near pi the sine equals
// the distance, which explains the opposite signs in the rows below.
constexpr double pi = 3.141592653589793;

TEST(Sin, LastBits) {
  // The float right after 1e4, where the spacing is 2^-10.
  const Worked<float> large = {afterTenThousand, -0.30654409527778625f};
  expectWorked<float>(
      vmath::sin<float, high>,
      {{1, 0.8414709568023682f}, {piFloat, -8.742277657347586e-8f}, {1e4f, -0.3056143820285797f}, large});
  expectWorked<float>(vmath::sin<float, low>, {{piFloat, -8.742277657347586e-8f}, {1e4f, -0.3056143820285797f}, large});
  // The sine of 1 is off by 7e-5 here, a relative 8.3e-5, which the 2^-11 of this level covers.
  expectWorked<float>(vmath::sin<float, enhanced>, {{0.5f, 0.47943931818008423f},
                                                    {1, 0.8415409326553345f},
                                                    {piFloat / 2, 0.9999982118606567f},
                                                    {2, 0.9093011021614075f},
                                                    large});
  // The last two arguments are neighbours, 2^-36 apart. The sine falls by 1.054e-11 between them,
  // which is that step times the cosine, -0.724, so the results continue smoothly across the
  // limit.
  expectWorked<double>(vmath::sin<double, high>, {{-pi, -1.2246467991473532e-16},
                                                  {4.571775941550487, -0.9901302647998682},
                                                  {65536.00349206588, 0.6895405447410413},
                                                  {65536.0034920659, 0.6895405447305021}});
  expectWorked<double>(vmath::sin<double, low>, {{0.5, 0.47942553860420295},
                                                 {pi / 2, 1},
                                                 {pi, 1.2246467991473532e-16},
                                                 {100, -0.5063656411097587},
                                                 {0x1p24, -0.7795636732177779}});
  expectWorked<double>(vmath::sin<double, enhanced>,
                       {{1, 0.8414709796697977}, {pi, 1.224646799147353e-16}, {0x1p24, -0.7795636681736432}});
}

TEST(Cos, LastBits) {
  const Worked<float> large = {afterTenThousand, -0.951856434f};
  expectWorked<float>(vmath::cos<float, high>,
                      {{piFloat, -1}, {1e4f, -0.952155352f}, large, {maxOf<float>, 0.853021026f}});
  expectWorked<float>(vmath::cos<float, low>, {{0x1p-25f, 1}, {piFloat, -0.99999994f}, {1e4f, -0.952155352f}, large});
  // At 2^-25 the result is exactly 1, but at 2^-24 it is already 0.999997318, a relative error of
  // 2.7e-6. The jump belongs to the expected values.
  expectWorked<float>(vmath::cos<float, enhanced>,
                      {{0x1p-25f, 1}, {0x1p-24f, 0.999997318f}, {1e4f, -0.952077389f}, large});
  expectWorked<double>(vmath::cos<double, high>, {{pi / 2, 6.123233995736766e-17},
                                                  {65536.00349206588, -0.724247082947683},
                                                  {65536.0034920659, -0.7242470829577171}});
  expectWorked<double>(vmath::cos<double, low>,
                       {{0x1p-53, 1}, {pi / 2, 6.123233995736766e-17}, {pi, -1}, {0x1p23 + 1, -0.8509444499937001}});
  // The cosine of 2^-53 is exactly 1, yet that of pi misses -1 by some 1.8e-15.
  expectWorked<double>(vmath::cos<double, enhanced>,
                       {{0x1p-53, 1}, {pi / 2, 6.123233995736765e-17}, {pi, -0.9999999999999982}});
}

template <class T, Accuracy accuracy>
void expectPairs(const std::vector<std::array<T, 3>>& rows) {
  for (const auto [x, sine, cosine] : rows) {
    // Each row is also tried with -x: the sine must change only its sign and the cosine must not
    // change at all.
    expectWorked<T>(pairedSin<T, accuracy>, {{x, sine}, {-x, -sine}});
    expectWorked<T>(pairedCos<T, accuracy>, {{x, cosine}, {-x, cosine}});
  }
}

TEST(SinCos, LastBits) {
  expectPairs<float, high>({{0.75f, 0.6816388f, 0.73168886f},
                            {1, 0.84147096f, 0.5403023f},
                            {0x1.fffffep18f, 0.13673332f, 0.9906079f},
                            {0x1p19f, 0.16761802f, 0.985852f}});
  // One list for two levels: at these arguments the paired float kernels for low and enhanced give
  // the same bits.
  const std::vector<std::array<float, 3>> lesser = {
      {1, 0.841471f, 0.5403023f},          {piFloat / 2, 1, -4.371139e-8f},
      {2.5f, 0.59847218f, -0.80114365f},   {0x1.fffffep18f, 0.13673332f, 0.9906079f},
      {0x1p19f, 0.16761802f, 0.98585206f}, {maxOf<float>, -0.5218765f, 0.8530211f}};
  expectPairs<float, low>(lesser);
  expectPairs<float, enhanced>(lesser);
  // The sine alone gives ...682 for this argument at the same level, the paired one ...681, so the
  // two forms round differently.
  expectWorked<double>(pairedSin<double, high>, {{4.571775941550487, -0.9901302647998681}});
  expectPairs<double, high>({{4.5, -0.977530117665097, -0.2107957994307797},
                             {4.71238898038469, -1, -1.8369701987210297e-16},
                             {65536.00349206588, 0.6895405447410413, -0.724247082947683},
                             {65536.0034920659, 0.6895405447305021, -0.7242470829577171}});
  // Paired, even 1e-300 has a cosine one step below 1, unlike the lone low kernel, which gives 1
  // at 2^-53. A test comparing the two forms must allow for this.
  expectPairs<double, low>({{1e-300, 1e-300, 0.9999999999999999},
                            {1, 0.8414709848078965, 0.5403023058681397},
                            {4.5, -0.9775301176650971, -0.21079579943077975},
                            {pi, 1.2246467991473532e-16, -0.9999999999999999},
                            {0x1p23, 0.4322482022567978, -0.9017546737587592},
                            {8388608.000000002, 0.4322482005771488, -0.9017546745638844}});
  // At 2^23 this level and low still differ, but for the next double, 8388608.000000002, both
  // lists expect the same bits.
  expectPairs<double, enhanced>({{1e-300, 1e-300, 0.9999999999999982},
                                 {4.5, -0.9775301227614369, -0.2107958000631167},
                                 {0x1p23, 0.4322482052088729, -0.9017546731800687},
                                 {8388608.000000002, 0.4322482005771488, -0.9017546745638844}});
}

}  // namespace
}  // namespace q3::test
