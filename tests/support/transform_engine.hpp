// A specification of the FFT or the DFT engine in blocks of exactly the reported sizes, and its transforms on guarded
// arrays.
#pragma once

#include "support/testing.hpp"
#include "transform/fft/fft.hpp"

namespace q3::test {

using fft::Direction, fft::Kind, fft::Packing;
using Precisions = testing::Types<float, double>;

struct Sizes {
  int spec = -1, init = -1, work = -1;

  bool operator==(const Sizes&) const = default;
  friend std::ostream& operator<<(std::ostream& out, Sizes s) {
    return out << s.spec << ", " << s.init << ", " << s.work;
  }
};

/// Where a call's arrays lie.
struct Arrangement {
  bool inPlace = false;
  Placement placement = {};
};

/// The values of a real signal's spectrum in a packed order.
template <Packing packing>
std::vector<long double> packed(const std::vector<ExactComplex>& spectrum) {
  const size_t n = spectrum.size();
  std::vector<long double> values = {spectrum[0].real()};
  if (packing == Packing::Ccs) values.push_back(0);
  if (n % 2 == 0 && packing == Packing::Perm) values.push_back(spectrum[n / 2].real());
  for (size_t k = 1; 2 * k < n; ++k) values.insert(values.end(), {spectrum[k].real(), spectrum[k].imag()});
  if (n % 2 == 0 && packing != Packing::Perm) values.push_back(spectrum[n / 2].real());
  if (n % 2 == 0 && packing == Packing::Ccs) values.push_back(0);
  return values;
}

/// The type of the specification picks the engine.
template <class T, class Spec>
class TransformEngine {
 public:
  /// Every block starts just after a multiple of 64, where it has the least room. init(memory, initBuffer) returns
  /// the specification that it has built.
  TransformEngine(size_t length, Sizes sizes, auto init)
      : length(length), memory_(sizes.spec, {1}), work_(sizes.work, {1}) {
    const GuardedArray<uint8_t> initBuffer(sizes.init, {1});
    spec = init(memory_.data(), sizes.init ? initBuffer.data() : nullptr);
  }

  uint8_t* work() const { return work_.size() ? work_.data() : nullptr; }

  template <Direction direction>
  std::vector<Complex<T>> interleaved(const std::vector<Complex<T>>& x, Arrangement how = {}) const {
    return call(x, length, how, [&](auto* src, auto* dst) { return cToC<direction>(src, dst, spec, work()); });
  }

  /// In place, only the real parts are, so that the mixed case is covered too.
  template <Direction direction>
  std::vector<Complex<T>> split(const std::vector<Complex<T>>& x, Arrangement how = {}) const {
    const GuardedArray<T> srcIm(mapped([](Complex<T> z) { return z.im; }, x), how.placement),
        dstIm(length, how.placement);
    const auto re = call(mapped([](Complex<T> z) { return z.re; }, x), length, how, [&](const T* src, T* dst) {
      return splitCToC<direction, T>(src, srcIm, dst, dstIm, spec, work());
    });
    return mapped([](T a, T b) { return Complex<T>{a, b}; }, re, dstIm.values());
  }

  template <Packing packing>
  std::vector<T> toPacked(const std::vector<T>& x, Arrangement how = {}) const {
    const size_t values = packing == Packing::Ccs ? 2 * (length / 2 + 1) : length;
    return call(x, values, how, [&](const T* src, T* dst) { return rToPacked<packing>(src, dst, spec, work()); });
  }

  template <Packing packing>
  std::vector<T> fromPacked(const std::vector<T>& x, Arrangement how = {}) const {
    return call(x, length, how, [&](const T* src, T* dst) { return packedToR<packing>(src, dst, spec, work()); });
  }

  const size_t length;
  Spec* spec;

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

  GuardedArray<uint8_t> memory_, work_;
};

}  // namespace q3::test
