// The analytic signal: a real DFT, the positive frequencies doubled and the negative ones cleared, an inverse DFT.
#pragma once

#include "arith/arith.hpp"
#include "transform/api/transform.hpp"
#include "zeps/xform.h"

namespace q3::xform {

/// What lies at the specification's own address, which need not be aligned.
struct HilbertHeader {
  uint32_t identifier;
  int length;
  // Addresses inside the same specification block, so a byte copy of the block would still point
  // into the old one.
  DftSpec *complexDft, *realDft;
};

/// "FAMC" and "EAMC".
template <class T>
constexpr uint32_t hilbertIdentifier = std::same_as<T, float> ? 0x434D4146 : 0x434D4145;

struct HilbertSizes {
  int complexDft, spec, buffer;
};

template <class T>
ZepsStatus measureHilbert(int len, HilbertSizes& sizes) {
  using fft::Kind, transform::dftGetSize;
  int complexSpec, complexInit, complexWork, realSpec, realInit, realWork;
  if (auto error = dftGetSize<T, Kind::Complex>(len, NormInverseByN, &complexSpec, &complexInit, &complexWork))
    return error;
  if (auto error = dftGetSize<T, Kind::Real>(len, NormInverseByN, &realSpec, &realInit, &realWork)) return error;
  // The DFT specifications start 32 bytes past the next multiple of 16, at most 15 + 32 = 47 bytes
  // in, which also leaves room for the 24-byte header at the unaligned start.
  const int64_t spec = int64_t{48} + complexSpec + realSpec;
  // Both initialisations and both transforms use the buffer one after another, so the largest need
  // is enough; the 16 covers aligning it.
  const int64_t buffer = int64_t{16} + std::max({complexInit, complexWork, realInit, realWork});
  if (!fitsInt(std::max(spec, buffer))) return StatusBadLength;
  sizes = {complexSpec, int(spec), int(buffer)};
  return StatusOk;
}

template <class T>
ZepsStatus hilbertGetSize(int len, int* specSize, int* bufferSize) {
  if (auto error = check(len, specSize, bufferSize)) return error;
  HilbertSizes sizes;
  if (auto error = measureHilbert<T>(len, sizes)) return error;
  write(specSize, sizes.spec);
  write(bufferSize, sizes.buffer);
  return StatusOk;
}

template <class T>
ZepsStatus hilbertInit(int len, HilbertSpec* spec, uint8_t* buffer) {
  using fft::Kind, transform::dftInit;
  if (auto error = check(len, spec, buffer)) return error;
  auto* header = reinterpret_cast<HilbertHeader*>(spec);
  // A cleared identifier makes hilbert refuse the specification if a later step here fails. The
  // real header is written only once both DFTs are ready.
  write(header, {});
  HilbertSizes sizes;
  if (auto error = measureHilbert<T>(len, sizes)) return error;
  uint8_t* start = alignUp(reinterpret_cast<uint8_t*>(spec), 16) + 32;
  auto *complexDft = reinterpret_cast<DftSpec*>(start), *realDft = reinterpret_cast<DftSpec*>(start + sizes.complexDft);
  buffer = alignUp(buffer, 16);
  if (auto error = dftInit<T, Kind::Complex>(len, NormInverseByN, complexDft, buffer)) return error;
  if (auto error = dftInit<T, Kind::Real>(len, NormInverseByN, realDft, buffer)) return error;
  write(header, {hilbertIdentifier<T>, len, complexDft, realDft});
  return StatusOk;
}

template <class T>
ZepsStatus hilbert(const T* src, Complex<T>* dst, const HilbertSpec* spec, uint8_t* buffer) {
  if (anyNull(src, dst, spec, buffer)) return StatusNullPointer;
  const auto [identifier, len, complexDft, realDft] = read(reinterpret_cast<const HilbertHeader*>(spec));
  if (identifier != hilbertIdentifier<T>) return StatusStateMismatch;
  if (len <= 2) {
    // These lengths have no frequency strictly between zero and half the sampling rate, so the
    // imaginary part is 0. Going down lets dst start at src: dst[0] covers src[0] and src[1], so
    // it must be written last.
    for (int n = len - 1; n >= 0; --n) write(dst + n, {read(src + n), 0});
    return StatusOk;
  }
  buffer = alignUp(buffer, 16);
  if (auto error = transform::rToPacked<fft::Packing::Ccs>(src, asReals(dst), realDft, buffer)) return error;
  // Bin 0 and, for even lengths, bin len / 2 are their own mirror images and stay as they are.
  // Length 8 gives 3: bins 1 to 3 are doubled, 0 and 4 kept, 5 to 7 cleared.
  const size_t positive = (len - 1) / 2;
  add(dst + 1, dst + 1, dst + 1, positive);
  // The packed spectrum ends at bin len / 2, so these bins hold no result of the forward transform
  // yet.
  zero(dst + len - positive, positive);
  return transform::cToC<fft::Direction::Inverse>(dst, dst, complexDft, buffer);
}

}  // namespace q3::xform
