// The adaptive filter: after each output y, the taps move by 2 mu (ref - y) times their window.
#pragma once

#include <functional>

#include "core/arena.hpp"
#include "core/flip.hpp"
#include "filter/fir/stage.hpp"
#include "simd/floating.hpp"
#include "zeps/fir.h"

namespace q3::fir {

template <class Data>
struct LmsState {
  static constexpr bool isFloat = std::floating_point<Data>;
  static constexpr uint32_t expected = isFloat ? 0x4C4D5331 : 0x4C4D5300;

  uint32_t identifier;
  int tapsLen;
  int dlyIndex;       ///< Where the oldest sample lies. Filtering turns the ring to 0.
  float* revTaps;     ///< Padded with zeros to whole vectors.
  Stage<Data> stage;  ///< Its history is the delay line.

  static int64_t size(int64_t taps) {
    if constexpr (isFloat) return ((32 * taps + 236) & ~127) + alignUp(4 * taps, 32) + 128;
    else return std::max(16 * taps + 16384, (32 * taps + 108) & ~63) + alignUp(4 * taps, 16) + 112;
  }

  /// What the reported size leaves room for.
  static int64_t chunk(int64_t taps) { return isFloat ? 7 * taps + 16 : 2048; }

  /// body(state), if it is of this kind.
  template <class Body>
  static ZepsStatus with(const FirLmsState* state, Body body) {
    if (read(reinterpret_cast<const uint32_t*>(state)) != expected) return StatusStateMismatch;
    body(*reinterpret_cast<LmsState*>(const_cast<FirLmsState*>(state)));
    return StatusOk;
  }

  /// Returns the output before rounding. The 16-bit form fuses nothing.
  float adapt(const float* window, float ref, float twoMu) const {
    using V = Vec<float>;
    constexpr size_t lanes = lanesOf<V>;
    const auto mulAdd = [](V a, V b, V c) { return isFloat ? fmadd(a, b, c) : a * b + c; };
    float* const taps = revTaps;
    const size_t last = (tapsLen - 1) / lanes * lanes;
    const V end = loadFirst(window + last, tapsLen - last);

    V sum = load(taps + last) * end, other = {};
    for (size_t k = 0; k < last; k += lanes)
      other = std::exchange(sum, mulAdd(load(taps + k), load(window + k), other));
    const float y = foldLanes(std::plus{}, sum + other);
    const V step = splat(twoMu * (ref - y));
    for (size_t k = 0; k < last; k += lanes) store(taps + k, mulAdd(step, load(window + k), load(taps + k)));
    // The padding stays zero, so that an infinite step cannot turn it into NaN.
    storeFirst(taps + last, mulAdd(step, end, load(taps + last)), tapsLen - last);
    return y;
  }
};

template <class Data>
ZepsStatus lmsGetStateSize(int tapsLen, int* size) {
  if (!size) return StatusNullPointer;
  if (tapsLen < 1) return StatusBadFirTapCount;
  if (!fitsInt(LmsState<Data>::size(tapsLen))) return StatusStateTooLarge;
  write(size, int(LmsState<Data>::size(tapsLen)));
  return StatusOk;
}

template <class Data>
ZepsStatus lmsSetDlyLine(FirLmsState* state, const Data* dlyLine, int dlyIndex) {
  if (!state) return StatusNullPointer;
  return LmsState<Data>::with(state, [=](auto& s) {
    s.dlyIndex = (dlyIndex % s.tapsLen + s.tapsLen) % s.tapsLen;
    s.stage.loadHistory(dlyLine);
  });
}

template <class Data>
ZepsStatus lmsGetDlyLine(const FirLmsState* state, Data* dlyLine, int* dlyIndex) {
  if (anyNull(state, dlyLine, dlyIndex)) return StatusNullPointer;
  return LmsState<Data>::with(state, [=](auto& s) { s.stage.storeHistory(dlyLine), write(dlyIndex, s.dlyIndex); });
}

template <class Data>
ZepsStatus lmsGetTaps(const FirLmsState* state, float* taps) {
  if (anyNull(state, taps)) return StatusNullPointer;
  return LmsState<Data>::with(state, [=](auto& s) { flip(s.revTaps, taps, s.tapsLen); });
}

template <class Data>
ZepsStatus lmsInit(FirLmsState** state, const float* taps, int tapsLen, const Data* dlyLine, int dlyIndex,
                   uint8_t* memory) {
  using State = LmsState<Data>;
  int size;
  if (anyNull(state, memory)) return StatusNullPointer;
  if (auto error = lmsGetStateSize<Data>(tapsLen, &size)) return error;
  Arena arena(alignUp(memory, 64), 32);
  auto* s = arena.take<State>();
  *s = {State::expected,
        tapsLen,
        0,
        arena.take<float>(tapsLen),
        {arena.take<float>(tapsLen + State::chunk(tapsLen)), size_t(tapsLen)}};
  zero(s->revTaps, alignUp(tapsLen, 8));
  if (taps) flip(taps, s->revTaps, tapsLen);
  write(state, reinterpret_cast<FirLmsState*>(s));
  return lmsSetDlyLine(read(state), dlyLine, dlyIndex);
}

template <class Data>
ZepsStatus lms(const Data* src, const Data* ref, Data* dst, int len, float mu, FirLmsState* state) {
  if (auto error = check(len, state, src, ref, dst)) return error;
  return LmsState<Data>::with(state, [=](auto& s) {
    float* samples = s.stage.samples;
    std::rotate(samples, samples + std::exchange(s.dlyIndex, 0), samples + s.tapsLen);
    s.stage.run(src, len, s.chunk(s.tapsLen), [&](size_t first, size_t count) {
      for (size_t i = 0; i < count; ++i) {
        const float y = s.adapt(samples + i + 1, read(ref + first + i), mu + mu);
        // The conversion rounds in the current mode, and gives INT32_MIN for a NaN.
        if constexpr (std::integral<Data>)
          write(dst + first + i, Data(std::max(_mm_cvtss_si32(_mm_set_ss(std::min(y, 32767.0f))), -32768)));
        else write(dst + first + i, y);
      }
    });
  });
}

}  // namespace q3::fir
