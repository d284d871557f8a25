// A specification in blocks of exactly the reported sizes, and its transforms on guarded arrays.
#pragma once

#include "support/testing.hpp"
#include "transform/fft/fft.hpp"

namespace q3::test {

using fft::Direction, fft::Kind, fft::Packing;
using Precisions = testing::Types<float, double>;

struct Sizes {
  int spec = -1, init = -1, work = -1;

  bool operator==(const Sizes&) const = default;
};

template <class T>
Sizes sizesOf(Kind kind, int order) {
  Sizes sizes;
  EXPECT_EQ(fft::getSize<T>(kind, order, NormNone, &sizes.spec, &sizes.init, &sizes.work), StatusOk);
  return sizes;
}

/// Where a call's arrays lie.
struct Arrangement {
  bool inPlace = false;
  Placement placement = {};
};

template <class T>
class Engine {
 public:
  /// Every block starts just after a multiple of 64, where it has the least room.
  Engine(Kind kind, int order, ZepsNormFlag flag = NormNone)
      : length(size_t{1} << order),
        sizes_(sizesOf<T>(kind, order)),
        memory_(sizes_.spec, {1}),
        work_(sizes_.work, {1}) {
    const GuardedArray<uint8_t> initBuffer(sizes_.init, {1});
    EXPECT_EQ(fft::init(kind, &spec, order, flag, HintFast, memory_, sizes_.init ? initBuffer.data() : nullptr),
              StatusOk);
  }

  uint8_t* work() const { return sizes_.work ? work_.data() : nullptr; }

  template <Direction direction>
  std::vector<Complex<T>> interleaved(const std::vector<Complex<T>>& x, Arrangement how = {}) const {
    return call(x, length, how, [&](auto* src, auto* dst) { return fft::cToC<direction>(src, dst, spec, work()); });
  }

  /// In place, only the real parts are, so that the mixed case is covered too.
  template <Direction direction>
  std::vector<Complex<T>> split(const std::vector<Complex<T>>& x, Arrangement how = {}) const {
    const GuardedArray<T> srcIm(mapped([](Complex<T> z) { return z.im; }, x), how.placement),
        dstIm(length, how.placement);
    const auto re = call(mapped([](Complex<T> z) { return z.re; }, x), length, how, [&](const T* src, T* dst) {
      return fft::splitCToC<direction, T>(src, srcIm, dst, dstIm, spec, work());
    });
    return mapped([](T a, T b) { return Complex<T>{a, b}; }, re, dstIm.values());
  }

  template <Packing packing>
  std::vector<T> toPacked(const std::vector<T>& x, Arrangement how = {}) const {
    const size_t values = packing == Packing::Ccs ? 2 * (length / 2 + 1) : length;
    return call(x, values, how, [&](const T* src, T* dst) { return fft::rToPacked<packing>(src, dst, spec, work()); });
  }

  template <Packing packing>
  std::vector<T> fromPacked(const std::vector<T>& x, Arrangement how = {}) const {
    return call(x, length, how, [&](const T* src, T* dst) { return fft::packedToR<packing>(src, dst, spec, work()); });
  }

  const size_t length;
  fft::FftEngineSpec<T>* spec = nullptr;

 private:
  template <class E, class Transform>
  static std::vector<E> call(std::vector<E> x, size_t outputs, Arrangement how, Transform transform) {
    if (how.inPlace) x.resize(std::max(x.size(), outputs));
    const GuardedArray<E> src(x, how.placement), dst(how.inPlace ? 0 : outputs, how.placement);
    EXPECT_EQ(transform(src.data(), how.inPlace ? src.data() : dst.data()), StatusOk);
    if (!how.inPlace) {
      EXPECT_TRUE(sameBits(src, x)) << "the source changed";
    }
    std::vector<E> y = (how.inPlace ? src : dst).values();
    y.resize(outputs);
    return y;
  }

  Sizes sizes_;
  GuardedArray<uint8_t> memory_, work_;
};

}  // namespace q3::test
