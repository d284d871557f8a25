// The DFT engine beside FFTW, and the lengths at which they are compared.
#pragma once

#include "core/arena.hpp"
#include "support/fftw_rivals.hpp"
#include "transform/dft/dft.hpp"

namespace q3::bench {

// clang-format off
inline const std::vector<int> dftLengths = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
    // Smooth.
    24, 30, 48, 60, 96, 100, 120, 243, 360, 480, 625, 960, 1000, 1536, 1920, 3000, 6000, 10000, 15360, 48000,
    // With factors 7, 11 and 13.
    28, 77, 143, 176, 208, 343, 448, 1001, 2310, 5005, 44100,
    // Primes.
    17, 31, 47, 89, 97, 127, 257, 509, 1009, 4093, 10007};
// clang-format on

template <class T, Kind kind, Direction direction = Direction::Forward>
auto dftRivals(int len) {
  return Rivals<T, kind, direction, dft::DftEngineSpec<T>>(len, [=](auto& memory, auto& work) {
    int specSize, initSize, workSize;
    dft::getSize<T>(kind, len, NormNone, &specSize, &initSize, &workSize);
    memory.resize(specSize);
    work.resize(workSize);
    auto* spec = reinterpret_cast<dft::DftEngineSpec<T>*>(alignUp(memory.data(), 64));
    dft::init(kind, spec, len, NormNone, HintFast, std::vector<uint8_t>(initSize).data());
    return spec;
  });
}

}  // namespace q3::bench
