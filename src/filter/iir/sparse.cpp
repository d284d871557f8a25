#include "filter/iir/sparse.hpp"

#include <new>

#include "filter/iir/state.hpp"

namespace q3::iir {
namespace {

/// A signal's recent past, and the taps on it.
class TappedLine {
 public:
  /// `past` is null, or holds span() samples, the most recent first.
  TappedLine(const float* values, const int32_t* positions, int count, const float* past, Arena& arena)
      : taps_(arena.take<Tap>(count)), count_(count), span_(read(positions + count - 1)) {
    for (int k = 0; k < count; ++k) taps_[count - 1 - k] = {read(values + k), read(positions + k)};
    history_ = arena.take<float>(2 * int64_t{span_});
    for (int i = 0; i < span_; ++i) history_[span_ - 1 - i] = past ? read(past + i) : 0;
  }

  int span() const { return span_; }

  /// Adds the taps on the next len samples of `signal` to dst. With dst for the signal, this is the feedback.
  void addTo(float* dst, const float* signal, size_t len) {
    // The first outputs reach back before the call, so their samples are put behind the history.
    const size_t head = std::min<size_t>(len, span_);
    if (start_ + head > size_t(span_)) remember(history_ + start_);
    float* joined = history_ + start_ + span_;
    copy(signal, joined, head);
    accumulate(dst == signal ? joined : dst, joined, head);
    if (dst == signal) copy(joined, dst, head);
    start_ += head;
    if (len == head) return;

    accumulate(dst + head, signal + head, len - head);
    remember(signal + len - span_);
  }

 private:
  struct Tap {
    float value;
    int32_t position;
  };

  void remember(const float* samples) {
    copy(samples, history_, span_);
    start_ = 0;
  }

  /// Outputs from `at` on, `count` vectors of `lanes` at a time. Returns where it stopped.
  template <size_t count, size_t lanes>
  size_t accumulateBy(float* dst, const float* signal, size_t at, size_t len) const {
    // In the feedback, outputs that depend on one another cannot be formed together.
    if (dst == signal && size_t(taps_[count_ - 1].position) < count * lanes) return at;
    const auto fetch = [](const float* from) {
      if constexpr (lanes == 1) return read(from);
      else return load<lanes>(from);
    };
    for (; at + count * lanes <= len; at += count * lanes) {
      auto sums = arrayOf<count>([&](size_t i) { return fetch(dst + at + i * lanes); });
      for (const Tap& tap : std::span(taps_, count_)) {
        const auto value = tap.value - decltype(fetch(dst)){};
        unroll<count>(
            [&](size_t i) { sums[i] = fmadd(value, fetch(signal + at + i * lanes - tap.position), sums[i]); });
      }
      unroll<count>([&](size_t i) { std::memcpy(dst + at + i * lanes, &sums[i], sizeof sums[i]); });
    }
    return at;
  }

  /// dst[n] += the sum of value * signal[n - position]
  Q3_FLATTEN void accumulate(float* dst, const float* signal, size_t len) const {
    size_t at = accumulateBy<8, 8>(dst, signal, 0, len);
    at = accumulateBy<1, 8>(dst, signal, at, len);
    accumulateBy<1, 1>(dst, signal, at, len);
  }

  Tap* taps_;  ///< The largest position first.
  /// Room for two spans. The last span of samples begins at start_, and slides up until it must move.
  float* history_;
  int32_t count_, span_, start_ = 0;
};

constexpr int64_t sparseSize(int64_t nFir, int64_t nIir, int64_t firLastPos, int64_t iirLastPos) {
  return 80 + 2 * (alignUp(4 * nFir, 16) + alignUp(4 * nIir, 16)) + alignUp(8 * (firLastPos + iirLastPos) + 8, 16);
}

bool increasesFrom(int64_t least, const int32_t* positions, int count) {
  for (int k = 0; k < count; ++k) {
    if (read(positions + k) < least) return false;
    least = int64_t{read(positions + k)} + 1;
  }
  return true;
}

}  // namespace
}  // namespace q3::iir

struct ZepsIirSparseState {
  q3::iir::TappedLine fir, iir;
};

namespace q3::iir {

static_assert(sizeof(ZepsIirSparseState) <= 64, "The reported size has no more room.");

ZepsStatus getSparseSize(int nFir, int nIir, int firLastPos, int iirLastPos, int* size) {
  if (!size) return StatusNullPointer;
  if (nFir < 1 || nIir < 0) return StatusBadIirOrder;
  if (firLastPos < 0 || iirLastPos < 0) return StatusBadSparseTaps;
  return reportSize(nFir, sparseSize(nFir, nIir, firLastPos, iirLastPos), size);
}

ZepsStatus initSparse(ZepsIirSparseState** result, const float* taps, const int32_t* positions, int nFir, int nIir,
                      const float* dlyLine, void* buffer) {
  if (anyNull(result, taps, positions, buffer)) return StatusNullPointer;
  if (nFir < 1 || nIir < 1) return StatusBadIirOrder;
  const int32_t* iirPositions = positions + nFir;
  if (!increasesFrom(0, positions, nFir) || !increasesFrom(1, iirPositions, nIir)) return StatusBadSparseTaps;
  const int firLastPos = read(iirPositions - 1), iirLastPos = read(iirPositions + nIir - 1);
  if (!fitsInt(sparseSize(nFir, nIir, firLastPos, iirLastPos))) return StatusStateTooLarge;

  Arena arena(buffer, 16);
  void* place = arena.take<ZepsIirSparseState>();
  const TappedLine fir(taps, positions, nFir, dlyLine, arena);
  const TappedLine iir(taps + nFir, iirPositions, nIir, dlyLine ? dlyLine + firLastPos : nullptr, arena);
  write(result, new (place) ZepsIirSparseState{fir, iir});
  return StatusOk;
}

ZepsStatus filterSparse(const float* src, float* dst, int len, ZepsIirSparseState* state) {
  if (auto error = check(len, state, src, dst)) return error;
  zero(dst, len);
  state->fir.addTo(dst, src, len);
  state->iir.addTo(dst, dst, len);
  return StatusOk;
}

}  // namespace q3::iir
