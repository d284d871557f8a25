#include "transform/api/half_precision.hpp"

#include <numbers>

#include "convert/convert.hpp"
#include "vmath/vmath.hpp"
#include "zidezor.h"

namespace q3::transform::binary16 {
namespace {

/// Lies at the caller's pointer itself, at any address. The single-precision specification follows.
template <class Spec>
struct Header {
  static constexpr bool isFft = std::same_as<Spec, FftSpec>;
  static constexpr uint32_t expected = isFft ? 4 : 12;

  /// The work buffer holds the inner transform's own, then one copy of the data for an FFT and two for a DFT.
  static constexpr int64_t reservedBytes = isFft ? 24 : 48, workPerPoint = isFft ? 8 : 16;

  uint32_t identifier;
  const Spec* inner;
  int len, innerWorkSize;
};
static_assert(sizeof(Header<FftSpec>) == 24);

/// The work size of one order more would not fit an int.
constexpr int highestOrder = 27;

struct Sizes {
  int spec, init, work;
};

/// What the single-precision query writes to `sizes`, and its status.
template <class Spec>
ZepsStatus query(int len, ZepsNormFlag flag, Sizes& sizes) {
  using H = Header<Spec>;
  const auto query =
      H::isFft ? transform::fftGetSize<float, Kind::Complex> : transform::dftGetSize<float, Kind::Complex>;
  return query(H::isFft ? std::countr_zero(unsigned(len)) : len, flag, &sizes.spec, &sizes.init, &sizes.work);
}

template <class Spec>
bool fits(int len, Sizes sizes) {
  using H = Header<Spec>;
  return fitsInt(std::max(sizes.spec + H::reservedBytes, sizes.work + H::workPerPoint * len));
}

/// The single-precision sizes, provided that ours fit as well.
template <class Spec>
ZepsStatus innerSizes(int len, ZepsNormFlag flag, Sizes& sizes) {
  if (auto error = query<Spec>(len, flag, sizes)) return error;
  return fits<Spec>(len, sizes) ? StatusOk : StatusBadLength;
}

/// Ours are added to what the single-precision query leaves in the outputs, as 32-bit sums, also when it refuses;
/// only where it accepts and the sums would not fit an int is nothing written.
template <class Spec>
ZepsStatus reportSizes(int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  using H = Header<Spec>;
  Sizes sizes = {read(specSize), read(initSize), read(workSize)};
  const ZepsStatus status = query<Spec>(len, flag, sizes);
  if (status == StatusOk && !fits<Spec>(len, sizes)) return H::isFft ? StatusBadFftOrder : StatusBadLength;
  const auto sum = [](int size, int64_t ours) { return int(uint32_t(size) + uint32_t(ours)); };
  write(specSize, sum(sizes.spec, H::reservedBytes));
  write(initSize, sizes.init);
  write(workSize, sum(sizes.work, H::workPerPoint * len));
  return status;
}

template <class Spec>
void writeHeader(void* memory, const Spec* inner, int len, Sizes sizes) {
  write(static_cast<Header<Spec>*>(memory), {Header<Spec>::expected, inner, len, sizes.work});
}

/// Once the single-precision Init has begun to write, a failure leaves a specification that no transform takes.
ZepsStatus refused(void* memory, ZepsStatus error) {
  write(static_cast<uint32_t*>(memory), 0u);
  return error;
}

/// A power of two from 4 to 4096, or 12 m for an m up to 273 with no prime factor above 5.
constexpr bool isDirectLength(int len) {
  if (len < 4 || len > 4096) return false;
  if (len % 12 != 0) return std::has_single_bit(unsigned(len));
  int m = len / 12;
  for (int prime : {2, 3, 5}) {
    while (m % prime == 0) m /= prime;
  }
  return m == 1 && len <= 12 * 273;
}

/// Neighbouring bins are summed side by side, each in the order of its terms.
constexpr int binsAtOnce = 256;

void directBins(Direction direction, const ZepsComplex16f* src, int len, int first, int bins, ZepsComplex16f* dst) {
  const double inverseLen = 1.0 / len;
  float angle[binsAtOnce], sin[binsAtOnce], cos[binsAtOnce];
  ZepsComplex32f sums[binsAtOnce] = {};
  for (int j = 0; j < len; ++j) {
    // The angle is not reduced. Short and long transforms round it differently.
    const double second = len <= 64 ? j : inverseLen, third = len <= 64 ? inverseLen : j;
    for (int k = 0; k < bins; ++k) angle[k] = float((first + k) * (2 * std::numbers::pi) * second * third);
    vmath::sinCos<float, vmath::Accuracy::enhanced>(angle, sin, cos, bins);
    ZepsComplex32f x;
    convertFromHalf(asReals(src + j), asReals(&x), 2);
    for (int k = 0; k < bins; ++k) {
      const auto [re, im] = sums[k];
      if (direction == Direction::Forward) {
        sums[k] = {re + fmadd(x.re, cos[k], sin[k] * x.im), im + fmsub(x.im, cos[k], sin[k] * x.re)};
      } else {
        sums[k] = {fnmadd(sin[k], x.im, fmadd(cos[k], x.re, re)), fmadd(sin[k], x.re, fmadd(x.im, cos[k], im))};
      }
    }
  }
  convertToHalf(asReals(sums), asReals(dst + first), 2 * bins);
}

}  // namespace

ZepsStatus fftGetSize(int order, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  if (anyNull(specSize, initSize, workSize)) return StatusNullPointer;
  if (order < 0 || order > 30) return StatusBadFftOrder;
  if (!fft::isNormFlag(flag)) return StatusBadNormFlag;
  return reportSizes<FftSpec>(1 << order, flag, specSize, initSize, workSize);
}

ZepsStatus fftInit(FftSpec** spec, int order, ZepsNormFlag flag, uint8_t* specMemory, uint8_t* initBuffer) {
  if (anyNull(spec, specMemory)) return StatusNullPointer;
  if (order < 0 || order > 30) return StatusBadFftOrder;
  if (!fft::isNormFlag(flag)) return StatusBadNormFlag;
  // The modes stay on from here, also after a failure.
  zepSetFlushToZero(1);
  zepSetDenormAreZeros(1);
  if (order > highestOrder) return StatusBadFftOrder;
  Sizes sizes;
  if (auto error = innerSizes<FftSpec>(1 << order, flag, sizes)) return error;

  FftSpec* inner;
  uint8_t* innerMemory = specMemory + sizeof(Header<FftSpec>);
  if (auto error = transform::fftInit<float, Kind::Complex>(&inner, order, flag, innerMemory, initBuffer)) {
    return refused(specMemory, error);
  }
  writeHeader(specMemory, inner, 1 << order, sizes);
  write(spec, reinterpret_cast<FftSpec*>(specMemory));
  return StatusOk;
}

ZepsStatus dftGetSize(int len, ZepsNormFlag flag, int* specSize, int* initSize, int* workSize) {
  if (auto error = check(len, specSize, initSize, workSize)) return error;
  return reportSizes<DftSpec>(len, flag, specSize, initSize, workSize);
}

ZepsStatus dftInit(int len, ZepsNormFlag flag, DftSpec* spec, uint8_t* initBuffer) {
  if (auto error = check(len, spec)) return error;
  if (!fft::isNormFlag(flag)) return StatusBadNormFlag;
  Sizes sizes;
  if (auto error = innerSizes<DftSpec>(len, flag, sizes)) return error;
  auto* inner = reinterpret_cast<DftSpec*>(reinterpret_cast<uint8_t*>(spec) + sizeof(Header<DftSpec>));
  if (auto error = transform::dftInit<float, Kind::Complex>(len, flag, inner, initBuffer)) return refused(spec, error);
  writeHeader(spec, inner, len, sizes);
  return StatusOk;
}

template <Specification Spec>
ZepsStatus cToC(Direction direction, const ZepsComplex16f* src, ZepsComplex16f* dst, const Spec* spec, uint8_t* work) {
  if (!spec) return StatusNullPointer;
  const auto header = read(reinterpret_cast<const Header<Spec>*>(spec));
  if (header.identifier != header.expected) return StatusStateMismatch;
  if (anyNull(src, dst, work)) return StatusNullPointer;

  auto* input = reinterpret_cast<ZepsComplex32f*>(work + header.innerWorkSize);
  auto* output = header.isFft ? input : input + header.len;
  convertFromHalf(asReals(src), asReals(input), 2 * size_t(header.len));
  const ZepsStatus status = direction == Direction::Forward
                                ? transform::cToC<Direction::Forward>(input, output, header.inner, work)
                                : transform::cToC<Direction::Inverse>(input, output, header.inner, work);
  convertToHalf(asReals(output), asReals(dst), 2 * size_t(header.len));
  return status;
}

template ZepsStatus cToC(Direction, const ZepsComplex16f*, ZepsComplex16f*, const FftSpec*, uint8_t*);
template ZepsStatus cToC(Direction, const ZepsComplex16f*, ZepsComplex16f*, const DftSpec*, uint8_t*);

ZepsStatus direct(Direction direction, const ZepsComplex16f* src, ZepsComplex16f* dst, int len) {
  if (anyNull(src, dst)) return StatusNullPointer;
  if (!isDirectLength(len)) return StatusBadLength;
  for (int first = 0; first < len; first += binsAtOnce) {
    directBins(direction, src, len, first, std::min(binsAtOnce, len - first), dst);
  }
  return StatusOk;
}

}  // namespace q3::transform::binary16
