// The FFT engine in guarded blocks.
#pragma once

#include "support/transform_engine.hpp"

namespace q3::test {

template <class T>
Sizes sizesOf(Kind kind, int order) {
  Sizes sizes;
  // Sizes are asked for with NormNone whatever flag Engine later gives init, so they must not
  // depend on the flag.
  EXPECT_EQ(fft::getSize<T>(kind, order, NormNone, &sizes.spec, &sizes.init, &sizes.work), StatusOk);
  return sizes;
}

template <class T>
struct Engine : TransformEngine<T, fft::FftEngineSpec<T>> {
  // An order of 3 means 8 points. The callback builds the spec inside the memory it is handed.
  Engine(Kind kind, int order, ZepsNormFlag flag = NormNone)
      : Engine::TransformEngine(size_t{1} << order, sizesOf<T>(kind, order), [=](uint8_t* memory, uint8_t* initBuffer) {
          fft::FftEngineSpec<T>* spec = nullptr;
          EXPECT_EQ(fft::init(kind, &spec, order, flag, HintFast, memory, initBuffer), StatusOk);
          return spec;
        }) {}
};

}  // namespace q3::test
