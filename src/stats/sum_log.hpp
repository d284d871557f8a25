// The sum of logarithms: each block of up to 512 elements is one product of significands and one sum of exponents, and
// takes one logarithm.
#pragma once

#include <array>
#include <optional>

#include "simd/cast.hpp"
#include "simd/floating.hpp"
#include "stats/result.hpp"

namespace q3::stats {

namespace sumlog {

/// What a block holds. With anything but Ordinary its logarithm is not taken.
enum class Block { Ordinary = 0, Zero = 2, Negative = 4, NotFinite = 8 };

/// The logarithm of a block, or why there is none.
struct BlockResult {
  Block kind;
  double value = 0;
};

/// ln(4096 / n) = 2 atanh(z) with z = (4096 - n) / (4096 + n), in long double.
constexpr long double lnOfRatio(int n) {
  const long double z = (4096.0L - n) / (4096.0L + n), z2 = z * z;
  long double sum = 0, power = z;
  for (int k = 0; k < 40; ++k, power *= z2) sum += power / (2 * k + 1);
  return 2 * sum;
}

/// r_j = 1 / (1 + j / 64) rounded to a multiple of 2^-12, and -ln r_j as a part on the grid of 2^-42 and the rest.
struct LogRow {
  double r, high, low;
};

constexpr LogRow logRow(int j) {
  const int n = (2 * 4096 * 64 + 64 + j) / (2 * (64 + j));
  const double value = double(lnOfRatio(n)), high = double(int64_t(value * 0x1p42)) * 0x1p-42;
  return {n * 0x1p-12, high, value - high};
}

/// The rule, except for four rows whose parts are set.
constexpr auto logTable = [] {
  std::array<LogRow, 65> rows;
  for (int j = 0; j <= 64; ++j) rows[j] = logRow(j);
  rows[1] = {rows[1].r, 0x1.fbea8b13c0017p-7, 0x1.ec927b17e4e08p-50};
  rows[2] = {rows[2].r, 0x1.f7a9b16780006p-6, 0x1.42ad9271be7ddp-45};
  rows[32] = {rows[32].r, 0x1.9f123f4bf6806p-2, 0x1.6892015f2401bp-44};
  rows[64] = {rows[64].r, 0x1.62e42fefa37fdp-1, 0x1.ef35793c7672ep-45};
  return rows;
}();

/// ln 2 as the last row holds it, three units in the last place below the double nearest ln 2.
constexpr double lnTwoHigh = logTable[64].high, lnTwoLow = logTable[64].low;

/// ln(p * 2^e) for a positive normal p: with p = m 2^t, m in [1, 2), and r near 1 / m from the table,
/// ln(m) = -ln(r) + ln(1 + u) for u = m r - 1, ln(1 + u) = u - u^2 / 2 + u^3 / 3 - ... Each operation rounds once.
inline double blockLog(double p, int64_t e) {
  constexpr double k1 = 0x1.24998090dc54ap-3, k2 = -0x1.555c54dd57d7cp-3, k3 = 0x1.9999998867a5ep-3,
                   k4 = 0x1.555555555554fp-2, toIndex = 0x1.ffffffffff814p+41;
  const auto bits = std::bit_cast<uint64_t>(p);
  const int64_t t = int64_t(bits >> 52) - 1023 + e;
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  // The bits of m just below 2^-6, rounded: j = round(64 (m - 1)), from 0 to 64.
  const auto j = int((std::bit_cast<uint64_t>(m + toIndex) & 0x7F0) >> 4);
  const LogRow row = logTable[j];
  const double mHigh = std::bit_cast<double>(std::bit_cast<uint64_t>(m) & 0x7FFFFFFFFFE00000), mLow = m - mHigh;
  const double a = mHigh * row.r - 1, b = mLow * row.r, u = b + a;
  // Close to 1 the small part of u goes with the large one.
  const bool nearOne = 16 * j + 1024 * t == 0;
  const double tf = double(t);
  const double high = ((row.high + a) + tf * lnTwoHigh) + (nearOne ? b : 0.0);
  const double low = (row.low + tf * lnTwoLow) + (nearOne ? 0.0 : b);
  const double u2 = u * u, u5 = (u2 * u2) * u;
  const double p0 = ((k1 * u + k2) * u + k3) * u5, p1 = ((-0.25 * u + k4) * u - 0.5) * u2;
  return ((p0 + p1) + low) + high;
}

// Significands and exponents. A subnormal element is taken as the number it is: scaled into the normal range first.

/// For doubles, m in [1, 2) and the biased exponent.
struct DoubleParts {
  Doubles significand;
  Vec<int64_t> exponent;
};

template <bool subnormals = true>
Q3_INLINE DoubleParts partsOf(Doubles x) {
  auto bits = as<uint64_t>(x);
  Vec<int64_t> shift = {};
  if constexpr (subnormals) {
    const auto subnormal = (Vec<int64_t>)(bits >> 52 == 0);
    // Scaling only the subnormal lanes is exact and raises no flag.
    bits = subnormal ? as<uint64_t>(as<double>(bits & subnormal) * 0x1p64) : bits;
    shift = subnormal & 64;
  }
  return {as<double>((bits & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000), as<int64_t>(bits >> 52) - shift};
}

/// For floats, m in [0.5, 1) and the biased exponent.
struct FloatParts {
  Vec<float> significand;
  Vec<int32_t> exponent;
};

template <bool subnormals = true>
Q3_INLINE FloatParts partsOf(Vec<float> x) {
  auto bits = as<uint32_t>(x);
  Vec<int32_t> shift = {};
  if constexpr (subnormals) {
    const auto subnormal = (Vec<int32_t>)(bits >> 23 == 0);
    bits = subnormal ? as<uint32_t>(as<float>(bits & subnormal) * 0x1p32f) : bits;
    shift = subnormal & 32;
  }
  return {as<float>((bits & 0x007FFFFF) | 0x3F000000), as<int32_t>(bits >> 23) - shift};
}

/// The same for one float that is positive and normal.
Q3_INLINE float significandOf(float x) {
  return std::bit_cast<float>((std::bit_cast<uint32_t>(x) & 0x007FFFFF) | 0x3F000000);
}
Q3_INLINE int fieldOf(float x) { return int(std::bit_cast<uint32_t>(x) >> 23); }

/// Doubles. Four-element vectors take two products of lanes, in groups of sixteen and then eight; up to eight
/// elements are left to a scalar part, which is tested first and in order. Then the lane minima, kept with the
/// processor's rule, tell zeros from negative elements, and the exponent fields tell the rest. A block with a
/// subnormal element is taken again, with the scaling that it needs.
template <bool subnormals = false>
BlockResult blockOfDoubles(const double* src, size_t n) {
  const size_t vectorPart = n / 16 * 16 + (n % 16 >= 9 ? 8 : 0);
  Doubles a = splat(1.0), b = a, lowest = a;
  Vec<int64_t> exponents = {}, special = {};
  const auto take = [&](Doubles x) {
    const DoubleParts parts = partsOf<subnormals>(x);
    const auto field = as<int64_t>(as<uint64_t>(x) >> 52);
    exponents += parts.exponent;
    special |= (Vec<int64_t>)(field > 2046);
    lowest = min(lowest, x);
    return parts.significand;
  };
  size_t i = 0;
  for (; i + 16 <= vectorPart; i += 16) {
    const Doubles m0 = take(load<4>(src + i)), m1 = take(load<4>(src + i + 4));
    const Doubles m2 = take(load<4>(src + i + 8)), m3 = take(load<4>(src + i + 12));
    a = (m0 * m1) * a;
    b = (m2 * m3) * b;
  }
  if (i < vectorPart) {
    const Doubles m0 = take(load<4>(src + i)), m1 = take(load<4>(src + i + 4));
    a = a * (m0 * m1);
    i += 8;
  }
  const Doubles c = a * b;
  double product = (c[1] * c[3]) * (c[0] * c[2]);
  int64_t exponent = foldLanes(std::plus{}, exponents) - 1023 * int64_t(vectorPart);
  for (; i < n; ++i) {
    const double x = read(src + i);
    const auto bits = std::bit_cast<int64_t>(x);
    if (bits < 0) return {Block::Negative};
    if (bits == 0) return {Block::Zero};
    if (bits >= 0x7FF0000000000000) return {Block::NotFinite};
    const DoubleParts parts = partsOf(Doubles{x});
    product *= parts.significand[0];
    exponent += parts.exponent[0] - 1023;
  }
  const auto lowestBits = as<int64_t>(lowest);
  if (any(lowestBits == 0)) return {Block::Zero};
  if (any(lowestBits < 0)) return {Block::Negative};
  if (any(special)) return {Block::NotFinite};
  // Without zeros, negative and non-finite elements, the lane minima are the smallest elements.
  if (!subnormals && any(lowest < 0x1p-1022)) return blockOfDoubles<true>(src, n);
  return {Block::Ordinary, blockLog(product, exponent)};
}

/// Floats, in groups of sixteen, the last one filled up with 1.0f. Lane k of four double products takes elements k
/// and k + 4 of each eight, exactly or (`paired`) as their product in single precision. The bit patterns, as integers,
/// tell zeros, infinities and NaNs, and negative elements apart, in that order. A block with a subnormal element is
/// taken again, with the scaling that it needs.
template <bool paired, bool subnormals = false>
BlockResult blockOfFloats(const float* src, size_t n) {
  Doubles product = splat(1.0);
  Vec<int32_t> exponents = {}, lowest = splat<Vec<int32_t>>(0x7F7FFFFF), highest = lowest;
  const auto take = [&](Vec<float> x) {
    const FloatParts parts = partsOf<subnormals>(x);
    exponents += parts.exponent;
    lowest = min(lowest, as<int32_t>(x));
    highest = max(highest, as<int32_t>(x));
    return parts.significand;
  };
  const auto group = [&](Vec<float> first, Vec<float> second) {
    const Vec<float> m = take(first), mNext = take(second);
    if constexpr (paired) {
      const Vec<float> c = m * mNext;
      product = (product * toFloating<double>(half<0>(c))) * toFloating<double>(half<1>(c));
    } else {
      for (const Vec<float> h : {m, mNext})
        product = product * (toFloating<double>(half<0>(h)) * toFloating<double>(half<1>(h)));
    }
  };
  size_t i = 0;
  for (; i + 16 <= n; i += 16) group(load<8>(src + i), load<8>(src + i + 8));
  const size_t groups = (n + 15) / 16;
  if (i < n) {
    std::array<float, 16> last;
    last.fill(1.0f);
    std::copy_n(src + i, n - i, last.begin());
    group(load<8>(last.data()), load<8>(last.data() + 8));
  }
  if (any(lowest == 0)) return {Block::Zero};
  if (any(highest > 0x7F7FFFFF)) return {Block::NotFinite};
  if (any(lowest < 0)) return {Block::Negative};
  if (!subnormals && any(lowest < 0x00800000)) return blockOfFloats<paired, true>(src, n);
  const int64_t exponent = foldLanes(std::plus{}, exponents) - 126 * 16 * int64_t(groups);
  return {Block::Ordinary, blockLog((product[1] * product[3]) * (product[0] * product[2]), exponent)};
}

/// f = float(a_odd b_odd) * float(a_even b_even) for neighbouring pairs of 16-bit elements of a and b, one in each
/// 32-bit lane: the four values that one significand split serves.
template <class V>
Q3_INLINE Vec<float, lanesOf<V>> pairedProducts(V a, V b) {
  const auto even = [](V v) { return (v << 16) >> 16; };
  const auto toFloats = [](V v) {
    if constexpr (lanesOf<V> == 8) return toFloating<float>(v);
    else return Vec<float, 4>(_mm_cvtepi32_ps(raw(v)));
  };
  return toFloats((a >> 16) * (b >> 16)) * toFloats(even(a) * even(b));
}

/// 16-bit elements, 128 to 512 of them. Groups of 32 multiply the elements of their halves in pairs, and eight
/// single-precision products of lanes take the significands; a remainder of 17 or more takes sixteen elements as
/// four such values; the rest goes one at a time, in order.
inline BlockResult longBlockOf16s(const int16_t* src, size_t n) {
  Vec<float> products = splat(1.0f);
  Vec<int32_t> exponents = {};
  Vec<int16_t> lowest = splat<int16_t>(1);
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const Vec<int16_t> a = load<16>(src + i), b = load<16>(src + i + 16);
    lowest = min(lowest, min(a, b));
    const FloatParts f = partsOf<false>(pairedProducts(as<int32_t>(a), as<int32_t>(b)));
    products = products * f.significand;
    exponents += f.exponent;
  }
  int64_t exponent = foldLanes(std::plus{}, exponents) - 126 * 8 * int64_t(i / 32);
  double rest = 1;
  if (n - i >= 17) {
    const Vec<int16_t, 8> y = load<8>(src + i), z = load<8>(src + i + 8);
    const Vec<int16_t, 8> pairLowest = min(y, z);
    const auto anyLane = [](Vec<int16_t, 8> mask) { return _mm_movemask_epi8(raw(mask)) != 0; };
    if (anyLane(pairLowest == 0)) return {Block::Zero};
    if (anyLane(pairLowest < 0)) return {Block::Negative};
    const Vec<float, 4> f = pairedProducts(as<int32_t>(y), as<int32_t>(z));
    double m[4];
    for (int k = 0; k < 4; ++k) m[k] = significandOf(f[k]), exponent += fieldOf(f[k]) - 126;
    rest = (m[1] * m[3]) * (m[0] * m[2]);
    i += 16;
  }
  const Doubles d = toFloating<double>(half<0>(products)) * toFloating<double>(half<1>(products));
  double product = ((d[1] * d[3]) * (d[0] * d[2])) * rest;
  for (; i < n; ++i) {
    const int16_t x = read(src + i);
    if (x < 0) return {Block::Negative};
    if (x == 0) return {Block::Zero};
    product *= significandOf(float(x));
    exponent += fieldOf(float(x)) - 126;
  }
  if (any(lowest == 0)) return {Block::Zero};
  if (any(lowest < 0)) return {Block::Negative};
  return {Block::Ordinary, blockLog(product, exponent)};
}

/// 16-bit elements, 1 to 127 of them. Groups of sixteen give each of four single-precision lanes one value made of four
/// elements, and the rest go alone, the lanes rotating by one after each. The first zero or negative element in order
/// decides.
inline BlockResult shortBlockOf16s(const int16_t* src, size_t n) {
  float lanes[4] = {1, 1, 1, 1};
  size_t turn = 0;  // The lane in front.
  int64_t exponent = 0;
  const auto alone = [&](int16_t x) {
    lanes[turn++ % 4] *= significandOf(float(x));
    exponent += fieldOf(float(x)) - 126;
  };
  const auto firstSpecial = [&](size_t from, size_t to) -> std::optional<Block> {
    for (size_t k = from; k < to; ++k) {
      if (read(src + k) == 0) return Block::Zero;
      if (read(src + k) < 0) return Block::Negative;
    }
    return {};
  };
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const Vec<int16_t> x = load<16>(src + i);
    if (any(x <= 0)) return {*firstSpecial(i, i + 16)};
    const Vec<float, 4> f = pairedProducts(as<int32_t>(half<0>(x)), as<int32_t>(half<1>(x)));
    for (size_t k = 0; k < 4; ++k) lanes[k] *= significandOf(f[k]), exponent += fieldOf(f[k]) - 126;
  }
  if (auto special = firstSpecial(i, n)) return {*special};
  for (; i < n; ++i) alone(read(src + i));
  const auto at = [&](size_t position) { return double(lanes[(turn + position) % 4]); };
  return {Block::Ordinary, blockLog((at(0) * at(2)) * (at(1) * at(3)), exponent)};
}

}  // namespace sumlog

template <class T, class Out>
ZepsStatus sumLn(const T* src, int len, Out* sum) {
  using namespace sumlog;
  if (auto error = check(len, src, sum)) return error;
  using Limits = std::numeric_limits<Out>;
  constexpr size_t block = 512;
  double total = 0;
  for (size_t i = 0; i < size_t(len);) {
    const size_t left = size_t(len) - i;
    size_t count = std::min(left, block);
    BlockResult result;
    if constexpr (std::same_as<T, double>) result = blockOfDoubles(src + i, count);
    else if constexpr (std::same_as<T, float>) result = blockOfFloats<std::same_as<Out, float>>(src + i, count);
    else if (left <= 127) result = shortBlockOf16s(src + i, count = left);
    else result = longBlockOf16s(src + i, count);
    switch (result.kind) {
      // ln 0 is -infinity.
      case Block::Zero: return write(sum, -Limits::infinity()), StatusLogZero;
      case Block::Negative: return write(sum, -Limits::quiet_NaN()), StatusLogNegative;
      case Block::NotFinite: return write(sum, Limits::quiet_NaN()), StatusOk;
      case Block::Ordinary: total += result.value;
    }
    i += count;
  }
  write(sum, Out(total));
  return StatusOk;
}

}  // namespace q3::stats
