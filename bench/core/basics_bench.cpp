/*
 * Times elementwise basics against plain loops: reversal, bitwise and shift operations with a
 * constant, and many forms of thresholding. Most workloads describe the peer as a rule for one
 * element, which plainMap applies to the array, while the library function gets the same
 * constants. against runs a pair that takes a source and a destination, and withConstant and
 * threshold adapt their functions to it. inPlace stands apart because its data must be restored
 * before each call.
 */
#include <algorithm>
#include <cmath>

#include "support/contest.hpp"

namespace q3::bench {
namespace {

const std::vector<int> sizes = {64, 4096, 1'000'000};

template <class T, class Rule>
PLAIN_LOOP void plainMap(const T* src, T* dst, int len, Rule rule) {
  // Each element depends only on the one at the same index, so src and dst may be the same array,
  // as they are in inPlace.
  for (int i = 0; i < len; ++i) dst[i] = rule(src[i]);
}

template <class T>
PLAIN_LOOP void plainAnd(const T* src1, const T* src2, T* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = src1[i] & src2[i];
}

template <class T>
PLAIN_LOOP void plainFlip(const T* src, T* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = src[len - 1 - i];
}

template <class T>
PLAIN_LOOP void plainFlipInPlace(T* srcDst, int len) {
  // Stopping at len / 2 matters, since going on would swap the pairs back. With an odd length the
  // middle element stays: for 5 elements only 0 with 4 and 1 with 3 are exchanged.
  for (int i = 0; i < len / 2; ++i) std::swap(srcDst[i], srcDst[len - 1 - i]);
}

/// The squared magnitude, in the type of its parts or wider for integers.
template <class T>
auto squaredMagnitude(T z) {
  using Square = std::conditional_t<std::integral<Real<T>>, double, Real<T>>;
  // Integer parts are squared in double, where the sum of two 16-bit squares, at most 2^31, is
  // exact.
  return Square(z.re) * z.re + Square(z.im) * z.im;
}

/// Both contenders take (src, dst, len).
template <class T>
void against(const std::string& family, auto ours, auto loop) {
  workloads(family, sizes, [=](Contest& contest, int len) {
    const Array<T> src = noise<T>(len), dst(len);
    contest.run([&] { return ours(src.data(), dst.data(), len); },
                {{"-O3 loop", [&] { loop(src.data(), dst.data(), len); }}});
  });
}

template <class T>
void flips(const std::string& type, auto flip, auto flipInPlace) {
  against<T>("Flip_" + type, flip, [](T* src, T* dst, int len) { plainFlip(src, dst, len); });
  // In-place functions ignore the source and work on dst, which carries its contents over from one
  // call to the next.
  against<T>(
      "Flip_" + type + "_I", [=](T*, T* dst, int len) { return flipInPlace(dst, len); },
      [](T*, T* dst, int len) { plainFlipInPlace(dst, len); });
}

/// The loop, like the library, learns its constant only at run time.
template <class T, class C>
void withConstant(const std::string& family, ZepsStatus (*ours)(const T*, C, T*, int), int constant, auto rule) {
  against<T>(
      family, [=](T* src, T* dst, int len) { return ours(src, constant, dst, len); },
      [=](T* src, T* dst, int len) { plainMap(src, dst, len, [=, c = C(constant)](T x) { return rule(x, c); }); });
}

template <class T, class... Level>
void threshold(const std::string& family, ZepsStatus (*ours)(const T*, T*, int, Level...), auto rule,
               std::type_identity_t<Level>... level) {
  // The levels are typed by the function's signature and reach the rule in the same order, so a
  // rule's parameters must follow that of the library function.
  against<T>(
      "Threshold_" + family, [=](T* src, T* dst, int len) { return ours(src, dst, len, level...); },
      [=](T* src, T* dst, int len) { plainMap(src, dst, len, [=](T x) { return rule(x, level...); }); });
}

/// In place on new data at each call, as a caller who limits each block it receives: both contenders copy it in
/// first. How many elements change depends on the level.
template <class T, class... Level>
void inPlace(const std::string& family, ZepsStatus (*ours)(T*, int, Level...), auto rule,
             std::type_identity_t<Level>... level) {
  workloads("Threshold_" + family, sizes, [=](Contest& contest, int len) {
    const Array<T> fresh = noise<T>(len), work(len);
    // Without the refill, every call after the first would find data that is already limited. The
    // copy is part of the measured time on both sides.
    const auto refill = [&] { std::copy_n(fresh.data(), len, work.data()); };
    contest.run(
        [&] {
          refill();
          return ours(work, len, level...);
        },
        {{"-O3 loop", [&] {
            refill();
            plainMap(work.data(), work.data(), len, [=](T x) { return rule(x, level...); });
          }}});
  });
}

template <class T>
T scaledToLevel(T z, Real<T> level, bool greater) {
  const auto m = squaredMagnitude(z);
  // The negated comparisons also return z unchanged when m is NaN. The test for 0 belongs to the
  // second case only and prevents a division by zero; in the first, m exceeds a square and cannot
  // be 0.
  if (greater ? !(m > level * level) : !(m < level * level) || m == 0) return z;
  // The direction is kept and the magnitude becomes level: 3 + 4i with level 1 has m = 25, so
  // factor is 0.2 and the result 0.6 + 0.8i.
  const auto factor = level / std::sqrt(m);
  return {Real<T>(z.re * factor), Real<T>(z.im * factor)};
}

const Suite suite([] {
  flips<uint8_t>("8u", zepsFlip_8u, zepsFlip_8u_I);
  flips<uint16_t>("16u", zepsFlip_16u, zepsFlip_16u_I);
  flips<float>("32f", zepsFlip_32f, zepsFlip_32f_I);
  flips<double>("64f", zepsFlip_64f, zepsFlip_64f_I);
  flips<ZepsComplex64f>("64fc", zepsFlip_64fc, zepsFlip_64fc_I);

  // The destination is also the second operand, which makes the loop an in-place AND like the
  // function beside it.
  against<uint8_t>("And_8u_I", zepsAnd_8u_I, [](auto* src, auto* dst, int len) { plainAnd(src, dst, dst, len); });
  against<uint32_t>("And_32u_I", zepsAnd_32u_I, [](auto* src, auto* dst, int len) { plainAnd(src, dst, dst, len); });
  withConstant("XorC_8u", zepsXorC_8u, 0x5A, std::bit_xor{});
  withConstant("OrC_32u", zepsOrC_32u, 0x5A, std::bit_or{});

  // Narrow types are shifted as int and cut back when stored: for uint8_t, 0xFF << 3 is 0x7F8 and
  // leaves 0xF8.
  const auto left = [](auto x, int count) { return x << count; };
  const auto right = [](auto x, int count) { return x >> count; };
  withConstant("LShiftC_8u", zepsLShiftC_8u, 3, left);
  withConstant("LShiftC_32s", zepsLShiftC_32s, 3, left);
  withConstant("RShiftC_16s", zepsRShiftC_16s, 3, right);
  withConstant("RShiftC_32s", zepsRShiftC_32s, 3, right);

  // The direction of the comparison decides what a NaN becomes. Here it yields level, in replace
  // it yields value, and in replaceOutside lowValue.
  const auto raise = [](auto x, auto level) { return x > level ? x : level; };
  const auto replace = [](auto x, auto level, auto value) { return level <= x ? x : value; };
  const auto replaceOutside = [](auto x, auto low, auto lowValue, auto high, auto highValue) {
    const auto capped = x > high ? highValue : x;
    return low <= x ? capped : lowValue;
  };
  // max needs its type spelled out because -level is an int when level is an int16_t. A NaN passes
  // through.
  const auto clamp = [](auto x, auto level) { return std::max<decltype(x)>(std::min(x, level), -level); };
  const auto replaceSmall = [](auto x, auto level, auto value) { return std::abs(x) < level ? value : x; };
  threshold("LT_16s", zepsThreshold_LT_16s, raise, 100);
  threshold("LT_32f", zepsThreshold_LT_32f, raise, 0.5);
  threshold("LT_64f", zepsThreshold_LT_64f, raise, 0.5);
  threshold("LTVal_16s", zepsThreshold_LTVal_16s, replace, 100, 7);
  threshold("LTVal_32f", zepsThreshold_LTVal_32f, replace, 0.5, 7);
  threshold("LTValGTVal_32s", zepsThreshold_LTValGTVal_32s, replaceOutside, -100, 5, 100, 7);
  threshold("LTValGTVal_64f", zepsThreshold_LTValGTVal_64f, replaceOutside, -0.5, 5, 0.5, 7);
  threshold("GTAbs_16s", zepsThreshold_GTAbs_16s, clamp, 100);
  threshold("GTAbs_32f", zepsThreshold_GTAbs_32f, clamp, 0.5);
  threshold(
      "LTAbs_64f", zepsThreshold_LTAbs_64f,
      [](double x, double level) { return std::copysign(level > std::abs(x) ? level : std::abs(x), x); }, 0.5);
  threshold("LTAbsVal_32s", zepsThreshold_LTAbsVal_32s, replaceSmall, 100, 7);
  threshold("LTAbsVal_32f", zepsThreshold_LTAbsVal_32f, replaceSmall, 0.5, 7);

  // Small magnitudes are raised to level before the division, which bounds the result by 1 /
  // level: -0.25 with level 0.5 gives -2. With level 0 this is a plain reciprocal, infinite at 0.
  const auto inverse = [](auto x, auto level) { return 1 / std::copysign(std::max(std::abs(x), level), x); };
  const auto complexInverse = [](auto z, auto level) {
    // For a magnitude of at least level the divisor is its square, giving the ordinary inverse,
    // the conjugate over the squared magnitude. Below that the result has magnitude 1 / level: 0.3
    // + 0.4i with level 1 is divided by 0.5 and gives 0.6 - 0.8i.
    const auto magnitude = std::sqrt(squaredMagnitude(z)), divisor = magnitude * std::max(magnitude, level);
    return decltype(z){z.re / divisor, -z.im / divisor};
  };
  threshold("LTInv_32f", zepsThreshold_LTInv_32f, inverse, 0.5);
  threshold("LTInv_64f", zepsThreshold_LTInv_64f, inverse, 0.5);
  threshold("LTInv_64f_level0", zepsThreshold_LTInv_64f, inverse, 0);
  threshold("LTInv_32fc", zepsThreshold_LTInv_32fc, complexInverse, 0.5);
  threshold("LTInv_64fc", zepsThreshold_LTInv_64fc, complexInverse, 0.5);
  threshold("LTInv_64fc_level0", zepsThreshold_LTInv_64fc, complexInverse, 0);

  const auto lower = [](auto x, auto level) { return x < level ? x : level; };
  const auto replaceLarge = [](auto x, auto level, auto value) { return x > level ? value : x; };
  // Comparing with both level and -level avoids an absolute value, which would overflow for the
  // smallest int32_t. Zero counts as positive and becomes level.
  const auto raiseMagnitude = [](int32_t x, int32_t level) {
    return x >= level || x <= -level ? x : x < 0 ? -level : level;
  };
  // Unlike raise, this rule keeps a NaN.
  inPlace(
      "LT_32f_I", zepsThreshold_LT_32f_I, [](float x, float level) { return x < level ? level : x; }, 0.5);
  inPlace("GT_32f_I", zepsThreshold_GT_32f_I, lower, 0.99);
  inPlace("GTVal_32f_I", zepsThreshold_GTVal_32f_I, replaceLarge, 0.5, 7);
  // The levels of the 32s workloads cut off very different shares of the int32_t range: half of it
  // lies below 0, about 1.1% above 2100000000, half outside -2^30 to 2^30, and 1/128 has a
  // magnitude below 2^24.
  inPlace("LT_32s_I", zepsThreshold_LT_32s_I, raise, 0);
  inPlace("GT_32s_I", zepsThreshold_GT_32s_I, lower, 2'100'000'000);
  inPlace("LTValGTVal_32s_I", zepsThreshold_LTValGTVal_32s_I, replaceOutside, -1 << 30, 5, 1 << 30, 7);
  inPlace("LTAbs_32s_I", zepsThreshold_LTAbs_32s_I, raiseMagnitude, 1 << 24);
  // The scaling is done in float and the casts then drop the fraction: 32767 + 32767i has a
  // magnitude of about 46340, and each part becomes 21213.
  inPlace(
      "GT_16sc_I", zepsThreshold_GT_16sc_I,
      [](ZepsComplex16s z, int16_t level) {
        const ZepsComplex32f scaled = scaledToLevel(ZepsComplex32f{z.re, z.im}, float(level), true);
        return ZepsComplex16s{int16_t(scaled.re), int16_t(scaled.im)};
      },
      30000);
  inPlace(
      "GT_32fc_I", zepsThreshold_GT_32fc_I, [](auto z, float level) { return scaledToLevel(z, level, true); }, 0.5);
  inPlace(
      "GT_64fc_I", zepsThreshold_GT_64fc_I, [](auto z, double level) { return scaledToLevel(z, level, true); }, 1.3);
  // Comparing squares avoids the root. A magnitude equal to level is kept.
  inPlace(
      "LTVal_64fc_I", zepsThreshold_LTVal_64fc_I,
      [](ZepsComplex64f z, double level, ZepsComplex64f value) {
        return squaredMagnitude(z) < level * level ? value : z;
      },
      0.1, ZepsComplex64f{7, 0});
});

}  // namespace
}  // namespace q3::bench
