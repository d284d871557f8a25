// An exported specification in blocks of exactly the reported sizes.
#pragma once

#include "support/transform_engine.hpp"

namespace q3::test {

/// A size query and its Init.
template <class Spec>
struct Family {
  static constexpr bool isFft = std::same_as<Spec, FftSpec>;

  decltype(&zepsFFTGetSize_C_32fc) getSize;
  std::conditional_t<isFft, decltype(&zepsFFTInit_C_32fc), decltype(&zepsDFTInit_C_32fc)> init;

  // An FFT takes the order, so 2048 becomes 11. The length must be a power of two: 96 would
  // quietly give order 5, which is 32 points.
  static int argument(int len) { return isFft ? std::countr_zero(unsigned(len)) : len; }

  Sizes sizes(int len, ZepsNormFlag flag) const {
    Sizes sizes;
    EXPECT_EQ(getSize(argument(len), flag, HintFast, &sizes.spec, &sizes.init, &sizes.work), StatusOk);
    return sizes;
  }
};

template <class Spec>
class Plan {
 public:
  Plan(Family<Spec> family, int len, ZepsNormFlag flag, Placement placement = {1})
      : sizes_(family.sizes(len, flag)), memory_(sizes_.spec, placement), work_(sizes_.work, placement) {
    // Needed during Init alone, so it goes when the constructor ends, while the specification and
    // work memory live as long as the plan.
    const GuardedArray<uint8_t> initBuffer(sizes_.init, placement);
    uint8_t* init = sizes_.init ? initBuffer.data() : nullptr;
    // An FFT's Init reports where the specification lies; a DFT's lies at the start of the memory.
    if constexpr (Family<Spec>::isFft)
      EXPECT_EQ(family.init(&spec, family.argument(len), flag, HintFast, memory_, init), StatusOk);
    else EXPECT_EQ(family.init(len, flag, HintFast, spec = reinterpret_cast<Spec*>(memory_.data()), init), StatusOk);
  }

  uint8_t* work() const { return sizes_.work ? work_.data() : nullptr; }

  Spec* spec;

 private:
  // Must stay declared before the arrays, whose lengths are read from it during construction.
  Sizes sizes_;
  GuardedArray<uint8_t> memory_, work_;
};

}  // namespace q3::test
