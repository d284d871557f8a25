// Times a workload beside its peers. Benchmarks live in namespace q3::bench.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "support/data.hpp"
#include "zeps.h"

/// Marks a peer written as a plain loop: compiled on its own at -O3, and free to fuse as the compiler would by default.
#define PLAIN_LOOP [[gnu::noipa, gnu::optimize("fp-contract=fast")]]

namespace q3::bench {

using test::noise;
using test::uniform;

/// An array aligned to 64 bytes, so that neither side's time depends on luck. It converts to T*.
template <class T>
class Array {
 public:
  explicit Array(size_t len) : Array(std::vector<T>(len)) {}
  Array(const std::vector<T>& values) : data_(new (alignment) T[values.size()]) { std::ranges::copy(values, data_); }
  Array(const Array&) = delete;
  ~Array() { operator delete[](data_, alignment); }

  T* data() const { return data_; }
  operator T*() const { return data_; }

 private:
  static constexpr std::align_val_t alignment{64};
  T* data_;
};

struct Contender {
  template <class Call>
  Contender(std::string name, Call call)
      : name(std::move(name)), repeat([call](int64_t times) mutable {
          for (int64_t i = 0; i < times; ++i) {
            if constexpr (std::is_void_v<decltype(call())>) call();
            else benchmark::DoNotOptimize(call());
            benchmark::ClobberMemory();
          }
        }) {}

  std::string name;
  std::function<void(int64_t times)> repeat;
};

class Contest {
 public:
  explicit Contest(benchmark::State& state) : state_(state) {}

  /// Reports the fastest peer's time over ours. All take short turns and each keeps its best, so that a disturbance
  /// of the machine favours nobody. A call of ours that fails is reported instead of timed.
  template <class Call>
  void run(Call ours, std::vector<Contender> peers) {
    if constexpr (std::same_as<decltype(ours()), ZepsStatus>)
      if (const ZepsStatus status = ours(); status < StatusOk) return fail(status);
    race({"zeps", ours}, std::move(peers));
  }

  /// Reports a failure, in place of a time.
  void fail(ZepsStatus status) { state_.SkipWithError(("status " + std::to_string(status)).c_str()); }

 private:
  void race(Contender ours, std::vector<Contender> peers);

  benchmark::State& state_;
};

/// Registers the workload "family/variant". `body` sets up its data and calls Contest::run() once. The table gives
/// each family's geometric mean.
void workload(const std::string& family, const std::string& variant, std::function<void(Contest&)> body);

/// One workload for each size.
void workloads(const std::string& family, const std::vector<int>& sizes, std::function<void(Contest&, int)> body);

/// A file registers its workloads in one of these: `const Suite suite([] { workloads(...); });`
struct Suite {
  explicit Suite(void (*registerWorkloads)()) { registerWorkloads(); }
};

}  // namespace q3::bench
