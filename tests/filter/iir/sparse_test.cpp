/*
 * Holds a float filter with sparse taps to a scalar model, bit for bit, and checks which
 * descriptions are refused. A description lists the input delays and then the output delays, with
 * one tap for each in the same order. The size query and Init come first, then calls that share
 * one state, so a stream cut into uneven pieces must give what the model gives in a single pass.
 */
#include "filter/iir/filters.hpp"

namespace q3::test {
namespace {

using Positions = std::vector<int32_t>;

Positions joined(Positions fir, const Positions& iir) {
  fir.insert(fir.end(), iir.begin(), iir.end());
  return fir;
}

// Each output starts from 0 and takes one fused step per tap, the last position first and inputs
// before outputs; another order would round differently. The history is newest first, inputs and
// then outputs: at n = 2 a delay of 3 reads past[0], the input just before the stream.
std::vector<float> sparseReference(const std::vector<float>& taps, const Positions& fir, const Positions& iir,
                                   const std::vector<float>& past, const std::vector<float>& x) {
  std::vector<float> y(x.size());
  for (int n = 0; n < int(x.size()); ++n) {
    for (int j = fir.size(); j--;) y[n] = std::fma(taps[j], n >= fir[j] ? x[n - fir[j]] : past[fir[j] - n - 1], y[n]);
    for (int j = iir.size(); j--;) {
      const float earlier = n >= iir[j] ? y[n - iir[j]] : past[fir.back() + iir[j] - n - 1];
      y[n] = std::fma(taps[fir.size() + j], earlier, y[n]);
    }
  }
  return y;
}

}  // namespace

TEST(Sparse, HasOneOrderOfOperationsHoweverTheStreamIsCut) {
  const std::pair<Positions, Positions> cases[] = {
      {{0}, {1}}, {{0, 3, 7}, {2, 5}}, {{1, 101}, {7, 8, 33}}, {{5}, {8, 63}}, {{0, 2, 4, 700}, {64, 65, 1500}}};
  for (const auto& [fir, iir] : cases) {
    for (bool fromZeros : {false, true}) {
      // At most three feedback taps of magnitude up to 0.3 add up to no more than 0.9, so the
      // recursion stays stable.
      const auto taps = uniform<float>(fir.size() + iir.size(), -0.3, 0.3), input = noise<float>(4000);
      const auto past = fromZeros ? std::vector<float>(fir.back() + iir.back()) : noise<float>(fir.back() + iir.back());
      int size;
      ASSERT_EQ(zepsIIRSparseGetStateSize_32f(fir.size(), iir.size(), fir.back(), iir.back(), &size), StatusOk);
      const GuardedArray<uint8_t> memory(size, {1});
      ZepsIirSparseState* state;
      ASSERT_EQ(zepsIIRSparseInit_32f(&state, taps.data(), joined(fir, iir).data(), fir.size(), iir.size(),
                                      fromZeros ? nullptr : past.data(), memory),
                StatusOk);

      std::vector<float> output;
      for (size_t call = 0; output.size() < input.size(); ++call) {
        const size_t at = output.size(), len = std::min(unevenCuts[call % unevenCuts.size()], input.size() - at);
        const GuardedArray<float> src(std::vector(&input[at], &input[at] + len), placements[call % 3]), dst(len);
        ASSERT_EQ(zepsIIRSparse_32f(src, dst, len, state), StatusOk);
        output.insert(output.end(), dst.begin(), dst.end());
      }
      EXPECT_TRUE(sameBits(output, sparseReference(taps, fir, iir, past, input))) << iir.back();
      EXPECT_EQ(zepsIIRSparse_32f(input.data(), output.data(), 0, state), StatusBadLength);
    }
  }
}

TEST(Sparse, ChecksItsDescription) {
  int size = 0;
  EXPECT_EQ(zepsIIRSparseGetStateSize_32f(0, 1, 0, 1, nullptr), StatusNullPointer);
  // The count of 0 is reported ahead of the negative position.
  EXPECT_EQ(zepsIIRSparseGetStateSize_32f(0, 1, -1, 1, &size), StatusBadIirOrder);
  EXPECT_EQ(zepsIIRSparseGetStateSize_32f(1, -1, 0, 1, &size), StatusBadIirOrder);
  EXPECT_EQ(zepsIIRSparseGetStateSize_32f(1, 1, 0, -1, &size), StatusBadSparseTaps);
  EXPECT_EQ(zepsIIRSparseGetStateSize_32f(1, 1, INT_MAX, INT_MAX, &size), StatusStateTooLarge);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(zepsIIRSparseGetStateSize_32f(5, 0, 10, 0, &size), StatusOk);
  EXPECT_EQ(size, 240);

  // The descriptions below must be refused before Init writes anything here.
  const GuardedArray<uint8_t> memory(16);
  const auto init = [&](const Positions& fir, const Positions& iir) {
    ZepsIirSparseState* state;
    const float taps[4] = {};
    return zepsIIRSparseInit_32f(&state, taps, joined(fir, iir).data(), fir.size(), iir.size(), nullptr, memory);
  };
  // Both lists are empty, and a null data() of the joined vector is answered before the counts.
  EXPECT_EQ(init({}, {}), StatusNullPointer);
  EXPECT_EQ(init({0}, {}), StatusBadIirOrder);
  EXPECT_EQ(init({-1}, {1}), StatusBadSparseTaps);
  // A feedback delay of 0 would make an output depend on itself.
  EXPECT_EQ(init({0}, {0}), StatusBadSparseTaps);
  EXPECT_EQ(init({2, 2}, {1}), StatusBadSparseTaps);
  EXPECT_EQ(init({0}, {3, 2}), StatusBadSparseTaps);
  EXPECT_EQ(init({0}, {INT_MAX}), StatusStateTooLarge);
  EXPECT_TRUE(memory.untouched());
  EXPECT_EQ(zepsIIRSparse_32f(nullptr, nullptr, 0, nullptr), StatusNullPointer);
}

}  // namespace q3::test
