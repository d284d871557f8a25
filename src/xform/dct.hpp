// The DCT's specification, and the choice among its four strategies.
#pragma once

#include "xform/dct_chirp.hpp"
#include "xform/dct_direct.hpp"
#include "xform/dct_fft.hpp"
#include "xform/dct_fixed.hpp"
#include "zeps/xform.h"

namespace q3::xform {

// Sizes, builds and runs a DCT in memory that the caller supplies. The size query and Init both go
// through planDct(), so the bytes reported match the layout that Init fills: header, tables, then
// the FFT's specification. dct() checks the identifier that Init stored, then runs the strategy
// recorded in the header. The identifier is 23 or 24 for float and 25 or 26 for double, forward
// before inverse, so a specification serves one type and one direction.
template <class T, Direction direction>
constexpr uint32_t dctIdentifier = 23 + 2 * std::same_as<T, double> + (direction == Direction::Inverse);

/// The tables start this far after the header, and the FFT's specification follows them.
inline constexpr int dctHeaderBytes = 128;

struct DctPlan {
  DctStrategy strategy;
  int fftOrder = 0;
  size_t tableLength = 0;
  int specSize = 0, initSize = 0, workSize = 0;
};

/// Chooses the strategy and measures it, for both the size query and Init.
template <class T>
ZepsStatus planDct(size_t len, DctPlan& plan) {
  using enum DctStrategy;
  using transform::fftGetSize;
  constexpr bool single = std::same_as<T, float>;
  const bool powerOfTwo = std::has_single_bit(len);
  if (powerOfTwo && len <= 8) {
    // Lengths 1, 2, 4 and 8 need no tables and no buffers. Aligning skips at most 63 bytes and the
    // header takes at most 88, so 151 bytes fit into either size.
    plan = {.strategy = fixed, .specSize = single ? 160 : 168};
    return StatusOk;
  }
  // The shift by `single` doubles both limits for float: powers of two must stay below 2^28, other
  // lengths below 2^25.
  if (len >= (powerOfTwo ? 1u << 27 : 1u << 24) << single) return StatusBadLength;

  int fftSpec = 0, fftInit = 0, fftWork = 0;
  size_t workLength = len;
  if (powerOfTwo) {
    plan = {fft, std::countr_zero(len), len};
    if (auto error = fftGetSize<T, Kind::Real>(plan.fftOrder, NormNone, &fftSpec, &fftInit, &fftWork)) return error;
  } else if (len < (single ? 36 : 46)) {
    plan = {direct, 0, 4 * len};
  } else {
    const size_t points = ChirpDct<T>::convolutionLength(len);
    plan = {chirp, std::countr_zero(points), ChirpDct<T>::tableLength(len)};
    if (auto error = fftGetSize<T, Kind::Complex>(plan.fftOrder, NormNone, &fftSpec, &fftInit, &fftWork)) return error;
    fftInit = std::max(fftInit, fftWork);  // Init transforms the kernel.
    // The convolution works on complex points, each of which takes two T.
    workLength = 2 * points;
  }
  // The leading 64 bytes let a caller's pointer of any alignment be rounded up. For 20 floats,
  // handled directly, this gives 64 + 128 + 80 * 4 = 512 bytes, and 64 + 20 * 4 = 144 of work.
  const int64_t spec = 64 + dctHeaderBytes + plan.tableLength * sizeof(T) + fftSpec;
  const int64_t init = fftInit ? fftInit + int64_t{64} : 0, work = 64 + workLength * sizeof(T) + fftWork;
  // The sums are kept in 64 bits so that this test sees their true size before they are narrowed
  // to int.
  if (!fitsInt(std::max({spec, init, work}))) return StatusBadLength;
  plan.specSize = int(spec), plan.initSize = int(init), plan.workSize = int(work);
  return StatusOk;
}

template <class T>
ZepsStatus dctGetSize(int len, int* specSize, int* initSize, int* workSize) {
  if (len < 1) return StatusBadLength;
  if (anyNull(specSize, initSize, workSize)) return StatusNullPointer;
  DctPlan plan;
  if (auto error = planDct<T>(len, plan)) return error;
  write(specSize, plan.specSize), write(initSize, plan.initSize), write(workSize, plan.workSize);
  return StatusOk;
}

template <Direction direction, class T>
ZepsStatus fillDctTables(DctHeader<T>& header, const DctPlan& plan, uint8_t* initBuffer) {
  const size_t len = header.length;
  // This pointer is absolute and leads into the same block, so a specification with tables must
  // stay where Init built it.
  header.tables = reinterpret_cast<T*>(&header) + dctHeaderBytes / sizeof(T);
  auto* fftMemory = reinterpret_cast<uint8_t*>(header.tables + plan.tableLength);
  if (plan.strategy == DctStrategy::direct) {
    // Both directions share these scales and cosines. For len = 25 the scales are 0.2 and about
    // 0.283.
    header.scale0 = T(1 / sqrtOne(double(len)));
    header.scale1 = T(sqrtOne(2.0) / sqrtOne(double(len)));
    fillCosines(len, header.tables);
    return StatusOk;
  }
  if (plan.strategy == DctStrategy::fft) {
    fillTwiddles<direction>(len, header.tables, len / 2);
    return transform::fftInit<T, Kind::Real>(&header.fft, plan.fftOrder, NormNone, fftMemory, initBuffer);
  }
  const auto error = transform::fftInit<T, Kind::Complex>(&header.fft, plan.fftOrder, NormNone, fftMemory, initBuffer);
  // The chirp's tables include a transformed kernel, so the FFT has to be ready before they are
  // filled.
  return error ? error : ChirpDct<T>(header).template fillTables<direction>(initBuffer);
}

template <class T, Direction direction>
ZepsStatus dctInit(DctSpec** spec, int len, uint8_t* specMemory, uint8_t* initBuffer) {
  static_assert(sizeof(DctHeader<T>) <= 88, "the fixed lengths have room for no more");
  if (len < 1) return StatusBadLength;
  if (anyNull(spec, specMemory)) return StatusNullPointer;
  auto& header = *new (alignUp(specMemory, 64)) DctHeader<T>{};
  DctPlan plan;
  if (auto error = planDct<T>(len, plan)) return error;
  header.strategy = plan.strategy;
  header.length = len;
  if (plan.strategy != DctStrategy::fixed) {
    if (auto error = fillDctTables<direction>(header, plan, initBuffer)) return error;
  }
  // The identifier and the caller's pointer are set last, after every step that can fail.
  header.identifier = dctIdentifier<T, direction>;
  write(spec, reinterpret_cast<DctSpec*>(&header));
  return StatusOk;
}

/// Out of line, so that the fixed lengths do not pay for its frame.
template <Direction direction, class T>
[[gnu::noinline]] ZepsStatus dctByTables(const DctHeader<T>& header, const T* src, T* dst, T* work) {
  constexpr bool forward = direction == Direction::Forward;
  if (header.strategy == DctStrategy::fft) return (forward ? fftDctFwd<T> : fftDctInv<T>)(header, src, dst, work);
  if (header.strategy == DctStrategy::chirp) {
    const ChirpDct<T> chirp(header);
    return forward ? chirp.forward(src, dst, work) : chirp.inverse(src, dst, work);
  }
  (forward ? directDctFwd<T> : directDctInv<T>)(header, src, dst, work);
  return StatusOk;
}

template <Direction direction, class T>
ZepsStatus dct(const T* src, T* dst, const DctSpec* spec, uint8_t* buffer) {
  if (anyNull(spec, src, dst)) return StatusNullPointer;
  // This reads the first four bytes of the specification, so the identifier must remain the
  // header's first member.
  if (read(reinterpret_cast<const uint32_t*>(spec)) != dctIdentifier<T, direction>) return StatusStateMismatch;
  const auto& header = *reinterpret_cast<const DctHeader<T>*>(spec);
  // The fixed lengths are served before the buffer is looked at, because their reported work size
  // is zero and a null buffer is valid for them.
  if (header.strategy == DctStrategy::fixed) {
    FixedDct<T>::template run<direction>(src, dst, header.length);
    return StatusOk;
  }
  if (!buffer) return StatusNullPointer;
  return dctByTables<direction>(header, src, dst, reinterpret_cast<T*>(alignUp(buffer, 64)));
}

}  // namespace q3::xform
