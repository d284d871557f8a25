// Threads may share a specification. `scripts/test --thread` runs these under ThreadSanitizer.
#include <future>
#include <latch>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// run(src, dst, work) gives each of several threads at once the bits that it gives one alone.
template <class T>
void expectShareable(int len, int workSize, auto run) {
  constexpr int threads = 4, repeats = 20;
  const auto result = [=](int seed) {
    std::vector<T> dst(len);
    std::vector<uint8_t> work(workSize + 1);
    EXPECT_EQ(run(noise<T>(len, seed).data(), dst.data(), work.data()), StatusOk);
    return dst;
  };
  std::latch start(threads);
  std::vector<std::future<void>> running;
  for (int seed = 0; seed < threads; ++seed) {
    running.push_back(std::async(std::launch::async, [&, seed, alone = result(seed)] {
      start.arrive_and_wait();
      for (int i = 0; i < repeats; ++i) ASSERT_TRUE(sameBits(result(seed), alone)) << "length " << len;
    }));
  }
}

}  // namespace

TEST(Threads, ShareAnFft) {
  for (const int order : {4, 10, 16}) {
    int specSize, initSize, workSize;
    ASSERT_EQ(zepsFFTGetSize_C_32fc(order, NormNone, 0, &specSize, &initSize, &workSize), StatusOk);
    GuardedArray<uint8_t> memory(specSize), init(initSize);
    FftSpec* spec;
    ASSERT_EQ(zepsFFTInit_C_32fc(&spec, order, NormNone, 0, memory, init), StatusOk);
    expectShareable<ZepsComplex32f>(1 << order, workSize, [=](auto* src, auto* dst, uint8_t* work) {
      return zepsFFTFwd_CToC_32fc(src, dst, spec, work);
    });
  }
}

TEST(Threads, ShareADft) {
  for (const int len : {15, 1000, 1009}) {
    int specSize, initSize, workSize;
    ASSERT_EQ(zepsDFTGetSize_R_64f(len, NormNone, 0, &specSize, &initSize, &workSize), StatusOk);
    GuardedArray<uint8_t> memory(specSize), init(initSize);
    auto* spec = reinterpret_cast<DftSpec*>(memory.data());
    ASSERT_EQ(zepsDFTInit_R_64f(len, NormNone, 0, spec, init), StatusOk);
    expectShareable<double>(len, workSize, [=](auto* src, auto* dst, uint8_t* work) {
      return zepsDFTFwd_RToPack_64f(src, dst, spec, work);
    });
  }
}

TEST(Threads, ShareAFir) {
  constexpr int tapsLen = 200, len = 4096;
  for (const int algorithm : {AlgorithmDirect, AlgorithmFft}) {
    int specSize, workSize;
    ASSERT_EQ(zepsFIRSRGetSize(tapsLen, DataType32f, &specSize, &workSize), StatusOk);
    GuardedArray<uint8_t> memory(specSize);
    auto* spec = reinterpret_cast<FirSrSpec*>(memory.data());
    ASSERT_EQ(zepsFIRSRInit_32f(noise<float>(tapsLen).data(), tapsLen, algorithm, spec), StatusOk);
    expectShareable<float>(len, workSize, [=](auto* src, auto* dst, uint8_t* work) {
      return zepsFIRSR_32f(src, dst, len, spec, nullptr, nullptr, work);
    });
  }
}

}  // namespace q3::test
