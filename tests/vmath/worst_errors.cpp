// Prints the worst error of each kernel whose name contains the given text: over every float for one argument in
// single precision, over a random sample otherwise. It takes minutes; the figures go into the kernels' comments.
//
//   vmath_worst_errors [TEXT] [THREADS]
#include <cstdio>
#include <future>
#include <thread>

#include "vmath/catalog.hpp"

namespace q3::test {
namespace {

// 2^18 batches of 2^14 make 2^32, so the float batches cover each bit pattern once; sampling stops
// at 2^11 batches.
constexpr uint32_t batchSize = 1 << 14, floatBatches = 1 << 18, sampledBatches = 1 << 11;

std::vector<float> consecutiveFloats(const Function<float>& function, uint32_t batch) {
  std::vector<float> values;
  values.reserve(batchSize);
  for (uint32_t i = 0; i < batchSize; ++i) {
    // The running index is the bit pattern itself. The last one is 2^32 - 1, which still fits.
    const auto x = std::bit_cast<float>(batch * batchSize + i);
    // A NaN fails both comparisons and is left out.
    if (x >= function.low && x <= function.high) values.push_back(x);
  }
  return values;
}

/// The worst errors in the batches first, first + step, ...
template <class T>
std::vector<WorstError<T>> surveyShare(const Function<T>& function, uint32_t first, uint32_t step) {
  std::vector<WorstError<T>> worst(function.kernels.size());
  if constexpr (std::same_as<T, float>) {
    if (function.arguments == 1) {
      for (uint32_t batch = first; batch < floatBatches; batch += step) {
        const std::vector<float> x = consecutiveFloats(function, batch);
        measure(function, x, x, worst);
      }
      return worst;
    }
  }
  for (uint32_t batch = first; batch < sampledBatches; batch += step) {
    // The numbers 2b and 2b + 1 are used by one batch and one argument only, however the batches
    // are split among threads.
    measure(function, sampleArguments(function, batchSize, 2 * batch),
            sampleArguments(function, batchSize, 2 * batch + 1), worst);
  }
  return worst;
}

template <class T>
void print(const Kernel<T>& kernel, WorstError<T> worst, int arguments) {
  std::printf("%-32s", kernel.name.c_str());
  if (kernel.accuracy == Accuracy::enhanced) std::printf("2^%.2f", std::log2(worst.error));
  else std::printf("%.3f ulp", worst.error);
  // With one argument the format has a single %a, and printf ignores the extra value.
  std::printf(arguments == 1 ? " at %a" : " at %a, %a", worst.first, worst.second);
  // A NaN error fails this comparison too and is reported.
  std::puts(worst.error < errorBound<T>(kernel.accuracy) ? "" : "  BEYOND ITS BOUND");
  std::fflush(stdout);
}

template <class T>
void survey(const std::string& text, uint32_t threads) {
  for (Function<T> function : catalog<T>()) {
    // An empty text is found in every name, so it keeps all kernels.
    std::erase_if(function.kernels, [&](const auto& kernel) { return kernel.name.find(text) == std::string::npos; });
    if (function.kernels.empty()) continue;
    std::vector<std::future<std::vector<WorstError<T>>>> shares;
    // Share t takes batches t, t + threads and so on, so the shares are disjoint and together
    // complete.
    for (uint32_t t = 0; t < threads; ++t)
      shares.push_back(std::async(std::launch::async, surveyShare<T>, function, t, threads));
    std::vector<WorstError<T>> worst(function.kernels.size());
    for (auto& share : shares) {
      // Merges kernel by kernel; on a tie the earlier share's argument stays.
      std::ranges::transform(worst, share.get(), worst.begin(),
                             [](auto a, auto b) { return a.error < b.error ? b : a; });
    }
    for (size_t k = 0; k < worst.size(); ++k) print(function.kernels[k], worst[k], function.arguments);
  }
}

}  // namespace
}  // namespace q3::test

int main(int argc, char** argv) {
  const std::string text = argc > 1 ? argv[1] : "";
  // Both atoi and hardware_concurrency can give 0, and a step of 0 would never end the batch
  // loops.
  const uint32_t threads = std::max(1, argc > 2 ? std::atoi(argv[2]) : int(std::thread::hardware_concurrency()));
  q3::test::survey<double>(text, threads);
  q3::test::survey<float>(text, threads);
}
