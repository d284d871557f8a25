// The sparse filter. Its taps are kept from the largest delay down, each with the offset of its sample in a window.
#pragma once

#include "arith/arith.hpp"
#include "core/arena.hpp"
#include "core/flip.hpp"
#include "filter/fir/direct_kernel.hpp"
#include "zeps/fir.h"

namespace q3::fir {

template <class T>
struct SparseState {
  T* revTaps;
  int* revPos;
  T* dly;  ///< The delay line, oldest first, and room for as many inputs behind it.
  int nzTapsLen, order;

  static SparseState& in(const FirSparseState* state) {
    return *reinterpret_cast<SparseState*>(const_cast<FirSparseState*>(state));
  }

  static int64_t size(int64_t taps, int64_t order) {
    if constexpr (ComplexElement<T>)
      return alignUp(8 * taps, 32) + alignUp(4 * taps, 32) + alignUp(16 * order, 32) + 32 * taps + 80;
    else return 2 * alignUp(4 * taps, 16) + alignUp(8 * order, 16) + 16 * taps + 64;
  }
};

/// Each complex product is completed before the next is added. Whole vectors of samples come from loads that
/// duplicate their parts, which leaves no shuffle in the products but that of the tap.
struct SparseComplexSums {
  static constexpr size_t perBlock = 8;
  Vec<float> sum = {};

  Q3_INLINE void add(ZepsComplex32f tap, const ZepsComplex32f* x) { add(tap, loadSpread(x)); }
  Q3_INLINE void add(ZepsComplex32f tap, Vec<float> x) { add(tap, spreadParts(x)); }
  Q3_INLINE void add(ZepsComplex32f tap, SpreadParts<Vec<float>> x) {
    sum = ProductPlus<ZepsComplex32f>{}(x, splat(tap), sum);
  }
  Q3_INLINE Vec<float> total() const { return sum; }
};

template <class T>
ZepsStatus sparseGetStateSize(int nzTapsLen, int order, int* size) {
  if (!size) return StatusNullPointer;
  if (nzTapsLen < 1 || order < 1) return StatusBadFirTapCount;
  if (!fitsInt(SparseState<T>::size(nzTapsLen, order))) return StatusStateTooLarge;
  write(size, int(SparseState<T>::size(nzTapsLen, order)));
  return StatusOk;
}

template <class T>
ZepsStatus sparseSetDlyLine(FirSparseState* state, const T* dlyLine) {
  if (!state) return StatusNullPointer;
  const auto& s = SparseState<T>::in(state);
  if (dlyLine) flip(dlyLine, s.dly, s.order);
  else zero(s.dly, s.order);
  return StatusOk;
}

template <class T>
ZepsStatus sparseGetDlyLine(const FirSparseState* state, T* dlyLine) {
  if (anyNull(state, dlyLine)) return StatusNullPointer;
  const auto& s = SparseState<T>::in(state);
  flip(s.dly, dlyLine, s.order);
  return StatusOk;
}

template <class T>
ZepsStatus sparseInit(FirSparseState** state, const T* taps, const int* positions, int len, const T* dlyLine,
                      uint8_t* memory) {
  if (anyNull(state, taps, positions, memory)) return StatusNullPointer;
  if (len < 1) return StatusBadFirTapCount;
  int order = -1;
  for (int k = 0; k < len; ++k) {
    if (read(positions + k) <= order) return StatusBadSparseTaps;
    order = read(positions + k);
  }
  if (!fitsInt(SparseState<T>::size(len, order))) return StatusStateTooLarge;

  Arena arena(memory, 16);
  auto* s = arena.take<SparseState<T>>();
  *s = {arena.take<T>(len), arena.take<int>(len), arena.take<T>(2 * int64_t{order}), len, order};
  flip(taps, s->revTaps, len);
  for (int j = 0; j < len; ++j) s->revPos[j] = order - read(positions + len - 1 - j);
  write(state, reinterpret_cast<FirSparseState*>(s));
  return sparseSetDlyLine(read(state), dlyLine);
}

template <class T>
ZepsStatus sparse(const T* src, T* dst, int len, FirSparseState* state) {
  if (auto error = check(len, state, src, dst)) return error;
  using Sums = std::conditional_t<ComplexElement<T>, SparseComplexSums, TapSums<T>>;
  const auto& s = SparseState<T>::in(state);
  // Only the first outputs reach back into the delay line.
  const int head = std::min(len, s.order);
  copy(src, s.dly + s.order, head);
  slideScattered<T, T, Sums>(s.revTaps, s.revPos, s.nzTapsLen, s.dly, dst, head);
  copy(len > s.order ? src + (len - s.order) : s.dly + len, s.dly, s.order);
  slideScattered<T, T, Sums>(s.revTaps, s.revPos, s.nzTapsLen, src, dst + head, len - head);
  return StatusOk;
}

}  // namespace q3::fir
