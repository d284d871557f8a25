// The FFT engine beside FFTW.
#pragma once

#include "support/fftw_rivals.hpp"

namespace q3::bench {

// The length goes to Rivals as 1 << order, so order 10 gives 1,024 points.
template <class T, Kind kind, Direction direction = Direction::Forward>
auto fftRivals(int order) {
  return Rivals<T, kind, direction, fft::FftEngineSpec<T>>(1 << order, [=](auto& memory, auto& work) {
    int specSize, initSize, workSize;
    fft::getSize<T>(kind, order, NormNone, &specSize, &initSize, &workSize);
    memory.resize(specSize);
    work.resize(workSize);
    fft::FftEngineSpec<T>* spec = nullptr;
    // The init buffer is a temporary that lasts until this statement ends, while memory and work
    // belong to the caller.
    fft::init(kind, &spec, order, NormNone, HintFast, memory.data(), std::vector<uint8_t>(initSize).data());
    return spec;
  });
}

}  // namespace q3::bench
