// The DFT engine in guarded blocks.
#pragma once

#include "core/arena.hpp"
#include "support/transform_engine.hpp"
#include "transform/dft/dft.hpp"

namespace q3::test {

using enum Direction;

// Queries the buffer sizes for a kind and length, then builds the spec through a callback given to
// the base class, with the same kind and length.
template <class T>
Sizes dftSizes(Kind kind, int len) {
  Sizes sizes;
  EXPECT_EQ(dft::getSize<T>(kind, len, NormNone, &sizes.spec, &sizes.init, &sizes.work), StatusOk);
  return sizes;
}

template <class T>
struct Dft : TransformEngine<T, dft::DftEngineSpec<T>> {
  Dft(Kind kind, int len, ZepsNormFlag flag = NormNone)
      : Dft::TransformEngine(len, dftSizes<T>(kind, len), [=](uint8_t* memory, uint8_t* initBuffer) {
          // The aligned address can lie past `memory`, so the callback returns `spec` rather than
          // leaving the caller to assume the start.
          auto* spec = reinterpret_cast<dft::DftEngineSpec<T>*>(alignUp(memory, 64));
          EXPECT_EQ(dft::init(kind, spec, len, flag, HintFast, initBuffer), StatusOk);
          return spec;
        }) {}
};

}  // namespace q3::test
