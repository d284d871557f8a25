/*
 * Times ascending sorts, an index sort and a top-k selection beside standard algorithms, and the
 * plain sorts beside Highway's too. The Suite at the end registers the workloads during static
 * initialisation, and their bodies run later, from main(). A body owns the keys, buffers and
 * results of one length, and its contenders share them in turn. Each in-place sort therefore
 * starts from a new copy of its keys and pays for that copy within its time.
 */
#include <hwy/contrib/sort/vqsort.h>
#include <hwy/targets.h>

#include <algorithm>
#include <numeric>

#include "support/contest.hpp"

namespace q3::bench {
namespace {

const std::vector<int> sizes = {10000, 100000, 1000000};

/// Random keys that differ from call to call: a branch predictor can learn the sort of one short array by heart.
template <class T>
class FreshKeys {
 public:
  // The pool exceeds one array by spare keys, so a window of len_ keys fits at each offset from 0
  // to spare - 1.
  explicit FreshKeys(int len) : len_(len), pool_(noise<T>(len + spare)), work_(len) {}

  // The step is odd and spare is a power of two, so all 2^20 offsets come up before one repeats.
  // The first is 77777, and the 14th wraps to 1088878 - 1048576 = 40302.
  const T* next() { return pool_ + (at_ = (at_ + 77777) % spare); }
  // copy_n() returns the end of the copy, hence the step back by len_. The next call overwrites
  // the same work array.
  T* nextCopy() { return std::copy_n(next(), len_, work_.data()) - len_; }

 private:
  static constexpr int spare = 1 << 20;
  int len_, at_ = 0;
  Array<T> pool_, work_;
};

/// Highway's vector quicksort, held to AVX2 through its own choice of targets.
class VectorQuicksort {
 public:
  VectorQuicksort() {
    hwy::DisableTargets(avx512);
    const int64_t targets = hwy::SupportedTargets();
    // Highway gives better targets lower bits, so the lowest set bit is the best one: 0b1100 &
    // -0b1100 leaves 0b0100.
    name_ = std::string("vqsort ") + hwy::TargetName(targets & -targets);
    // SupportedTargets() chooses among all the processor's targets for the next call, so they are held again.
    hwy::DisableTargets(avx512);
  }

  template <class T>
  void operator()(T* keys, int len) const {
    sorter_(keys, size_t(len), hwy::SortAscending());
  }

  /// Names the target that runs.
  const std::string& name() const { return name_; }

 private:
  static constexpr int64_t avx512 = HWY_AVX3 | HWY_AVX3_DL;
  std::string name_;
  hwy::Sorter sorter_;
};

/// Ascending sorts of 32-bit keys beside std::sort and the vector quicksort.
template <class T, class Sort>
void againstPeerSorts(const std::string& family, Sort ours) {
  workloads(family, sizes, [=](Contest& contest, int len) {
    static const VectorQuicksort vqsort;
    FreshKeys<T> keys(len);
    const Array<uint8_t> buffer(4 * len + 20576);
    const auto stdSort = [&] {
      T* work = keys.nextCopy();
      std::sort(work, work + len);
    };
    contest.run([&] { return ours(keys.nextCopy(), len, buffer); },
                {{"std::sort", stdSort}, {vqsort.name(), [&] { vqsort(keys.nextCopy(), len); }}});
  });
}

const Suite suite([] {
  againstPeerSorts<int32_t>("SortRadixAscend_32s", zepsSortRadixAscend_32s_I);
  againstPeerSorts<float>("SortRadixAscend_32f", zepsSortRadixAscend_32f_I);
  againstPeerSorts<int32_t>("SortAscend_32s",
                            [](int32_t* keys, int len, uint8_t*) { return zepsSortAscend_32s_I(keys, len); });
  againstPeerSorts<float>("SortAscend_32f",
                          [](float* keys, int len, uint8_t*) { return zepsSortAscend_32f_I(keys, len); });

  workloads("SortRadixIndexAscend_32s", sizes, [](Contest& contest, int len) {
    FreshKeys<int32_t> keys(len);
    const Array<int> index(len);
    const Array<uint8_t> buffer(4 * len + 20576);
    const auto stableSort = [&] {
      // Refilled for each call, or the sort would start from the order that the last call left.
      std::iota(index.data(), index + len, 0);
      std::stable_sort(index.data(), index + len, [src = keys.next()](int i, int j) { return src[i] < src[j]; });
    };
    contest.run([&] { return zepsSortRadixIndexAscend_32s(keys.next(), 4, index, len, buffer); },
                {{"std::stable_sort", stableSort}});
  });

  for (int k : {10, 1000}) {
    workloads("TopK_32f of " + std::to_string(k), sizes, [k](Contest& contest, int len) {
      FreshKeys<float> keys(len);
      const Array<float> values(k);
      const Array<int64_t> indices(k);
      const Array<uint8_t> buffer(24 * k + 768);
      const auto ours = [&] {
        zepsTopKInit_32f(values, indices, k);
        return zepsTopK_32f(keys.next(), 0, 4, len, values, indices, k, 0, buffer);
      };
      const auto partialSort = [&] {
        const float* src = keys.next();
        // Yields the k largest values in descending order, without their indices, and leaves the
        // source unchanged.
        std::partial_sort_copy(src, src + len, values.data(), values + k, std::greater{});
      };
      contest.run(ours, {{"std::partial_sort_copy", partialSort}});
    });
  }
});

}  // namespace
}  // namespace q3::bench
