/*
 * Times conversions between number formats: plain casts, casts with a scale, rounding to integers,
 * packing and unpacking of 24-bit integers, and byte swaps. Small helpers, one for each kind of
 * conversion, pick the matching plain loop and pass it to race, which allocates the arrays,
 * gathers the peers and runs the contest; swapping does the same for functions that work in place.
 * The factor is 3 wherever there is one, and the loops express it both as a shift by 3 and as a
 * multiplication by 0.125, so these constants must change together.
 */
#include <cmath>

#include "support/volk.hpp"

namespace q3::bench {
namespace {

constexpr int len = 4096;
using Peers = std::vector<Contender>;

template <class From, class To>
PLAIN_LOOP void castLoop(const From* src, To* dst, int count) {
  for (int i = 0; i < count; ++i) {
    // A narrower target saturates, so 40000 becomes 32767 in int16_t. An unsigned target that is
    // not narrower only needs its negatives raised to 0, so -5 becomes 0. The remaining pairs are
    // cast directly.
    if constexpr (sizeof(To) < sizeof(From)) dst[i] = To(std::clamp<From>(src[i], minOf<To>, maxOf<To>));
    else if constexpr (std::is_unsigned_v<To>) dst[i] = std::max<From>(src[i], 0);
    else dst[i] = To(src[i]);
  }
}

template <class From, class To>
PLAIN_LOOP void scaleLoop(const From* src, To* dst, int count, To scale) {
  // The element is converted before it is multiplied, so the product is computed in the target's
  // precision.
  for (int i = 0; i < count; ++i) dst[i] = To(src[i]) * scale;
}

/// x * scale or x / 2^shift, to nearest with ties to even, within low..high.
template <class T>
auto rounded(T x, int shift, float scale, int64_t low, int64_t high) {
  // Floating-point input uses only scale and integer input only shift, so a caller must pass two
  // values that agree. Clamping before rounding is enough because both limits are whole numbers.
  if constexpr (std::floating_point<T>) return std::rint(std::clamp<T>(x * scale, low, high));
  else {
    using Wide = Int<std::clamp<size_t>(2 * sizeof(T), 4, 8)>;
    // The added term is half less one, plus one if the truncated quotient is odd. With shift 3, 28
    // (3.5) becomes 32 >> 3 = 4 and 36 (4.5) becomes 39 >> 3 = 4. The right shift rounds down, so
    // it works for negatives too: -12 (-1.5) becomes -9 >> 3 = -2. The shift must be at least 1.
    return std::clamp<Wide>((x + (Wide{1} << (shift - 1)) - 1 + (x >> shift & 1)) >> shift, low, high);
  }
}

template <class From, class To>
PLAIN_LOOP void roundLoop(const From* src, To* dst, int count, int shift, float scale) {
  for (int i = 0; i < count; ++i) dst[i] = To(rounded(src[i], shift, scale, minOf<To>, maxOf<To>));
}

template <class From, int low>
PLAIN_LOOP void packLoop(const From* src, uint8_t* dst, int count, int shift, float scale) {
  for (int i = 0; i < count; ++i, dst += 3) {
    // The range always spans 2^24 values from low: 0 to 16777215, or -8388608 to 8388607. The
    // lowest byte is stored first, so 0x123456 is written as 56 34 12 and -2 as FE FF FF.
    const auto v = int32_t(rounded(src[i], shift, scale, low, low + 0xFFFFFF));
    dst[0] = v, dst[1] = v >> 8, dst[2] = v >> 16;
  }
}

template <class To, class Top>
PLAIN_LOOP void unpackLoop(const uint8_t* src, To* dst, int count) {
  // Top decides the sign, because only the third byte goes through it. FE FF FF is 16777214 with
  // uint8_t, but with int8_t the last byte is -1, which shifts to -65536 and gives -2.
  for (int i = 0; i < count; ++i, src += 3) dst[i] = To(src[0] | src[1] << 8 | Top(src[2]) << 16);
}

template <class T>
PLAIN_LOOP void swapLoop(T* srcDst, int count) {
  for (int i = 0; i < count; ++i) {
    // One-byte elements stand for 24-bit values, so count is in groups of three bytes. Swapping
    // the outer two reverses a group, as the middle byte stays in place.
    if constexpr (sizeof(T) == 1) std::swap(srcDst[3 * i], srcDst[3 * i + 2]);
    else if constexpr (sizeof(T) == 2) srcDst[i] = __builtin_bswap16(srcDst[i]);
    else if constexpr (sizeof(T) == 4) srcDst[i] = __builtin_bswap32(srcDst[i]);
    else srcDst[i] = __builtin_bswap64(srcDst[i]);
  }
}

/// Ours with the given options against loop(src, dst) and the peers that more(src, dst) gives.
template <class From, class To, class Length, class... Option, class Loop, class More>
void race(const char* family, const char* name, ZepsStatus (*ours)(const From*, To*, Length, Option...), Loop loop,
          More more, std::type_identity_t<Option>... option) {
  // Option is deduced from the function pointer alone, thanks to type_identity_t, so a literal in
  // the call converts to the parameter's type instead of conflicting with it.
  workload(family, name, [=](Contest& contest) {
    // Three elements for each of the len values leave room for 24-bit formats, whose arrays are
    // counted in bytes. Floating-point sources ask for -1000 to 1000, which is -125 to 125 after
    // scaling, so even a signed 8-bit target does not saturate.
    const Array<From> src = std::integral<From> ? noise<From>(3 * len) : uniform<From>(3 * len, -1000, 1000);
    const Array<To> dst(3 * len);
    // Any VOLK variants come first in the list and the loop last. The loop's closure refers to
    // these local arrays, so the contest has to run before they go out of scope.
    Peers peers = more(src.data(), dst.data());
    peers.emplace_back("loop", [&] { loop(src.data(), dst.data()); });
    contest.run([&] { return ours(src, dst, len, option...); }, peers);
  });
}

constexpr auto noMore = [](auto, auto) { return Peers{}; };

/// The variants of a VOLK kernel, called as kernel(dst, src, argument..., len).
template <class Kernel, class... Argument>
auto volk(volk_func_desc_t variants(), Kernel kernel, Argument... argument) {
  return [=](auto* src, auto* dst) {
    // src and dst are captured by value, because the peers are called after this function has
    // returned.
    return volkPeers(variants(), [=](const char* variant) { kernel(dst, src, argument..., len, variant); });
  };
}

template <class From, class To, class Length, class More = decltype(noMore)>
void casting(const char* name, ZepsStatus (*ours)(const From*, To*, Length), More more = {}) {
  race(
      "Cast", name, ours, [](auto src, auto dst) { castLoop(src, dst, len); }, more);
}

template <class From, class To, class More = decltype(noMore)>
void scaling(const char* name, ZepsStatus (*ours)(const From*, To*, int, int), More more = {}) {
  race(
      "Scale", name, ours, [](auto src, auto dst) { scaleLoop(src, dst, len, To(0.125)); }, more, 3);
}

// The shift serves integer sources and the scale floating-point ones; both divide by 8.
constexpr auto plainRounding = [](auto src, auto dst) { roundLoop(src, dst, len, 3, 0.125f); };

template <class From, class To, class Length>
void rounding(const char* name, ZepsStatus (*ours)(const From*, To*, Length, ZepsRoundMode, int)) {
  // The mode comes before the factor, as in the function's own parameter list.
  race("Round", name, ours, plainRounding, noMore, RoundNear, 3);
}

template <int low, class From>
void packing(const char* name, ZepsStatus (*ours)(const From*, uint8_t*, int, int)) {
  race(
      "24-bit", name, ours, [](auto src, auto dst) { packLoop<From, low>(src, dst, len, 3, 0.125f); }, noMore, 3);
}

template <class Top, class To>
void unpacking(const char* name, ZepsStatus (*ours)(const uint8_t*, To*, int)) {
  race(
      "24-bit", name, ours, [](auto src, auto dst) { unpackLoop<To, Top>(src, dst, len); }, noMore);
}

template <class T>
void swapping(const char* name, ZepsStatus (*ours)(T*, int), volk_func_desc_t variants() = nullptr,
              std::type_identity_t<void (*)(T*, unsigned, const char*)> kernel = nullptr) {
  workload("SwapBytes", name, [=](Contest& contest) {
    // Swapping twice restores the data, so the contenders can keep working on one array without a
    // refill.
    const Array<T> array = noise<T>(3 * len);
    Peers peers = {{"loop", [&] { swapLoop(array.data(), len); }}};
    // Without a kernel, variants is null as well and must not be called.
    if (kernel)
      peers = volkPeers(
          variants(), [&](const char* variant) { kernel(array, len, variant); }, peers);
    contest.run([&] { return ours(array, len); }, peers);
  });
}

const Suite suite([] {
  casting("8s8u", zepsConvert_8s8u);
  casting("8s16s", zepsConvert_8s16s);
  casting("16s32s", zepsConvert_16s32s);
  casting("32s16s", zepsConvert_32s16s);
  casting("8u32f", zepsConvert_8u32f);
  casting("8s32f", zepsConvert_8s32f, volk(volk_8i_s32f_convert_32f_get_func_desc, volk_8i_s32f_convert_32f_manual, 1));
  casting("16s32f", zepsConvert_16s32f);
  casting("32s32f", zepsConvert_32s32f);
  casting("32s64f", zepsConvert_32s64f);
  casting("64s64f", zepsConvert_64s64f);
  casting("32f64f", zepsConvert_32f64f, volk(volk_32f_convert_64f_get_func_desc, volk_32f_convert_64f_manual));
  casting("64f32f", zepsConvert_64f32f, volk(volk_64f_convert_32f_get_func_desc, volk_64f_convert_32f_manual));

  // These VOLK kernels divide by their scalar, so 8 matches the loop's factor of 0.125.
  scaling("16s32f", zepsConvert_16s32f_Sfs,
          volk(volk_16i_s32f_convert_32f_get_func_desc, volk_16i_s32f_convert_32f_manual, 8));
  scaling("32s32f", zepsConvert_32s32f_Sfs,
          volk(volk_32i_s32f_convert_32f_get_func_desc, volk_32i_s32f_convert_32f_manual, 8));
  scaling("16s64f", zepsConvert_16s64f_Sfs);
  scaling("32s64f", zepsConvert_32s64f_Sfs);

  // The VOLK kernels from floating point to integers multiply by their scalar, so here it is 0.125
  // and not 8.
  race("Round beside VOLK", "32f8s", zepsConvert_32f8s_Sfs, plainRounding,
       volk(volk_32f_s32f_convert_8i_get_func_desc, volk_32f_s32f_convert_8i_manual, 0.125f), RoundNear, 3);
  race("Round beside VOLK", "32f16s", zepsConvert_32f16s_Sfs, plainRounding,
       volk(volk_32f_s32f_convert_16i_get_func_desc, volk_32f_s32f_convert_16i_manual, 0.125f), RoundNear, 3);
  race("Round beside VOLK", "32f32s", zepsConvert_32f32s_Sfs, plainRounding,
       volk(volk_32f_s32f_convert_32i_get_func_desc, volk_32f_s32f_convert_32i_manual, 0.125f), RoundNear, 3);
  rounding("32f8u", zepsConvert_32f8u_Sfs);
  rounding("32f16s", zepsConvert_32f16s_Sfs);
  rounding("32f32s", zepsConvert_32f32s_Sfs);
  rounding("64f8s", zepsConvert_64f8s_Sfs);
  rounding("64f16s", zepsConvert_64f16s_Sfs);
  rounding("64f32s", zepsConvert_64f32s_Sfs);
  rounding("64f64s", zepsConvert_64f64s_Sfs);
  rounding("8u8s", zepsConvert_8u8s_Sfs);
  rounding("16s8s", zepsConvert_16s8s_Sfs);
  rounding("64s32s", zepsConvert_64s32s_Sfs);
  // This function takes no rounding mode, so it bypasses rounding and gives race the factor alone.
  race("Round", "32s16s", zepsConvert_32s16s_Sfs, plainRounding, noMore, 3);
  // The peer is still plainRounding, which sends ties to even whatever mode our function is given,
  // so the two outputs may differ on exact halves.
  race("Round half away", "32f16u", zepsConvert_32f16u_Sfs, plainRounding, noMore, RoundFin, 3);
  race("Round half away", "64f32s", zepsConvert_64f32s_Sfs, plainRounding, noMore, RoundFin, 3);
  race("Round half away", "64f64s", zepsConvert_64f64s_Sfs, plainRounding, noMore, RoundFin, 3);

  unpacking<uint8_t>("24u32u", zepsConvert_24u32u);
  unpacking<int8_t>("24s32s", zepsConvert_24s32s);
  unpacking<int8_t>("24s32f", zepsConvert_24s32f);
  // The template argument is the lowest value of the 24-bit target: 0 for unsigned and -2^23 for
  // signed.
  packing<0>("32u24u", zepsConvert_32u24u_Sfs);
  packing<-0x800000>("32s24s", zepsConvert_32s24s_Sfs);
  packing<-0x800000>("32f24s", zepsConvert_32f24s_Sfs);

  swapping("16u", zepsSwapBytes_16u_I, volk_16u_byteswap_get_func_desc, volk_16u_byteswap_manual);
  swapping("24u", zepsSwapBytes_24u_I);
  swapping("32u", zepsSwapBytes_32u_I, volk_32u_byteswap_get_func_desc, volk_32u_byteswap_manual);
  swapping("64u", zepsSwapBytes_64u_I, volk_64u_byteswap_get_func_desc, volk_64u_byteswap_manual);
});

}  // namespace
}  // namespace q3::bench
