// The binary expansion of 1 / (2 pi), with which huge angles are reduced exactly.
#pragma once

#include "simd/element.hpp"

namespace q3 {

/// The first 1,280 fraction bits, most significant first.
inline constexpr uint64_t inverseTwoPiWords[] = {
    0x28BE60DB9391054A, 0x7F09D5F47D4D3770, 0x36D8A5664F10E410, 0x7F9458EAF7AEF158, 0x6DC91B8E909374B8,
    0x01924BBA82746487, 0x3F877AC72C4A69CF, 0xBA208D7D4BAED121, 0x3A671C09AD17DF90, 0x4E64758E60D4CE7D,
    0x272117E2EF7E4A0E, 0xC7FE25FFF7816603, 0xFBCBC462D6829B47, 0xDB4D9FB3C9F2C26D, 0xD3D18FD9A797FA8B,
    0x5D49EEB1FAF97C5E, 0xCF41CE7DE294A4BA, 0x9AFED7EC47E35742, 0x1580CC11BF1EDAEA, 0xFC33EF0826BD0D87,
};

/// The 64 bits that follow the first `skipped` fraction bits: floor(2^(skipped + 64) / (2 pi)) mod 2^64.
/// `skipped` may be negative and must be below 1,216.
constexpr uint64_t inverseTwoPiBits(int skipped) {
  const auto word = [](int i) { return i < 0 ? 0 : inverseTwoPiWords[i]; };
  return uint64_t((UInt128(word(skipped >> 6)) << 64 | word((skipped >> 6) + 1)) << (skipped & 63) >> 64);
}

}  // namespace q3
