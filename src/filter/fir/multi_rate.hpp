// The multi-rate filter in polyphase form. An output at position q of the up-sampled grid is the dot product of branch
// q mod up, the taps h[q mod up + k up], with the inputs x[floor(q / up) - k].
#pragma once

#include "filter/fir/multi_rate_size.hpp"
#include "stats/stats.hpp"

namespace q3::fir {

/// Walks from output to output. Each branch has a row of dlyLen taps, of which the first may not exist.
template <class Tap>
class PhaseWalk {
 public:
  explicit PhaseWalk(Spec<Tap>& spec)
      : dlyLen((spec.tapsLen - 1) / spec.upFactor + 1),
        rows_(spec.taps()),
        up_(spec.upFactor),
        fullBranches_(spec.tapsLen - (dlyLen - 1) * up_),
        inputStep_(spec.downFactor / up_),
        branchStep_(spec.downFactor % up_),
        branch_((spec.firstPosition + up_) % up_),
        oldest_((spec.firstPosition + up_) / up_) {}

  void next() {
    branch_ += branchStep_, oldest_ += inputStep_;
    if (branch_ >= up_) branch_ -= up_, ++oldest_;
  }

  const Tap* taps() const { return rows_ + branch_ * dlyLen + missing(); }
  size_t tapsLen() const { return dlyLen - missing(); }

  /// Where the sample for the first of these taps lies on the stage.
  size_t window() const { return oldest_ + missing(); }

  const int64_t dlyLen;

 private:
  bool missing() const { return branch_ >= fullBranches_; }

  const Tap* rows_;
  int64_t up_, fullBranches_, inputStep_, branchStep_, branch_, oldest_;
};

template <class Tap, class T = Tap>
ZepsStatus multiRateInit(const Tap* taps, int tapsLen, int up, int upPhase, int down, int downPhase, void* memory) {
  if (auto error = checkFactors(tapsLen, up, down)) return error;
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down) return StatusBadMultiratePhase;
  if (anyNull(taps, memory)) return StatusNullPointer;
  if (up == 1 && down == 1) return singleRateInit<Tap, T>(taps, tapsLen, AlgorithmAuto, memory);
  if (int64_t{down} * up > (maxOf<int> - 1 - downPhase) / 4) return StatusNoMemory;
  if (!multiRateSizes<Tap, T>(tapsLen, up, down).fit()) return StatusStateTooLarge;

  Spec<Tap>& spec = *new (Spec<Tap>::in(memory)) Spec<Tap>{.rate = Rate::Multi,
                                                           .tapsLen = tapsLen,
                                                           .upFactor = up,
                                                           .downFactor = down,
                                                           .firstPosition = downPhase - upPhase};
  const int64_t dlyLen = PhaseWalk(spec).dlyLen;
  for (int t = 0; t < tapsLen; ++t) spec.taps()[(t % up + 1) * dlyLen - 1 - t / up] = read(taps + t);
  return StatusOk;
}

/// One call's work buffer, and the two ways to filter what is on its stage.
template <class Tap, class Data>
class Polyphase {
  using T = Working<Data>;
  static constexpr size_t lanes = vectorBytes / sizeof(T), slice = 16384 / sizeof(T);

 public:
  Polyphase(Spec<Tap>& spec, uint8_t* buffer)
      : start_(spec),
        up_(spec.upFactor),
        down_(spec.downFactor),
        iterations_(iterationsPerChunk(up_, down_)),
        planeLen_(iterations_ + (start_.dlyLen + down_ - 1) / down_) {
    Arena arena(buffer);
    stage_ = {arena.take<T>(start_.dlyLen + iterations_ * down_), size_t(start_.dlyLen)};
    results_ = arena.take<T>(slice);
    planes_ = arena.take<T>(down_ * planeLen_);
    offsets_ = arena.take<int>(start_.dlyLen + down_);
  }

  void run(const Data* src, Data* dst, size_t numIters, const Data* dlySrc, Data* dlyDst) const {
    stage_.loadHistory(dlySrc);
    if (src == dst && up_ > down_) {
      // From the end of the array, the unread input stays ahead of the outputs.
      src = dst + numIters * (up_ - down_);
      copy(dst, const_cast<Data*>(src), numIters * down_);
    }
    stage_.run(src, numIters * down_, iterations_ * down_, [&](size_t first, size_t count) {
      const size_t iterations = count / down_;
      Data* outputs = dst + first / down_ * up_;
      // The longer the branches, the better a dot product does, and the more it costs to deal out their history.
      if (iterations >= (start_.dlyLen < 256 ? 2 : 4) * lanes) acrossIterations(outputs, iterations);
      else alongTaps(outputs, iterations * up_);
    });
    stage_.storeHistory(dlyDst);
  }

 private:
  /// The inputs fit a slice, unless one iteration exceeds it. So do the outputs, unless that would leave the direct
  /// kernel less than one block.
  static size_t iterationsPerChunk(size_t up, size_t down) {
    const size_t block = TapSums<Tap>::perBlock * lanes;
    return std::clamp<size_t>(slice / down, 1, std::max(slice / up / block, 1UL) * block);
  }

  /// One dot product for each output.
  void alongTaps(Data* dst, size_t outputs) const {
    PhaseWalk<Tap> walk = start_;
    for (size_t first = 0; first < outputs; first += slice) {
      const size_t count = std::min(slice, outputs - first);
      for (size_t i = 0; i < count; ++i, walk.next()) {
        results_[i] = stats::dotProd<T>(walk.taps(), stage_.samples + walk.window(), walk.tapsLen());
      }
      transfer(results_, dst + first, count);
    }
  }

  /// The same output of every iteration has the same taps, on windows `down` apart. Once the stage is dealt out into
  /// that many planes, those windows are neighbours, as the direct kernel wants them.
  void acrossIterations(Data* dst, size_t iterations) const {
    if (down_ > 1) deal(stage_.history + iterations * down_);
    PhaseWalk<Tap> walk = start_;
    const size_t mostRows = slice / iterations;
    for (size_t first = 0; first < up_; first += mostRows) {
      const size_t rows = std::min(mostRows, up_ - first);
      for (T* row = results_; row < results_ + rows * iterations; row += iterations, walk.next()) {
        if (down_ == 1) slide(walk.taps(), walk.tapsLen(), stage_.samples + walk.window(), row, iterations);
        else slideScattered(walk.taps(), offsets_ + walk.window(), walk.tapsLen(), planes_, row, iterations);
      }
      interleave(dst + first, rows, iterations);
    }
  }

  /// dst[i up + r] = element i of row r of the results.
  void interleave(Data* dst, size_t rows, size_t iterations) const {
    if (up_ == 1) return transfer(results_, dst, iterations);
    auto* finished = reinterpret_cast<Data*>(results_);
    if constexpr (!std::same_as<Data, T>) transfer(results_, finished, rows * iterations);
    // Long strides through dst can fall into a few sets of the cache, so many rows go out column by column.
    if (rows < 32) {
      for (size_t r = 0; r < rows; ++r) copyStrided(finished + r * iterations, 1, dst + r, up_, iterations);
    } else {
      for (size_t i = 0; i < iterations; ++i) copyStrided(finished + i, iterations, dst + i * up_, 1, rows);
    }
  }

  void deal(size_t staged) const {
    for (size_t plane = 0; plane < down_; ++plane) {
      copyStrided(stage_.samples + plane, down_, planes_ + plane * planeLen_, 1, (staged - plane + down_ - 1) / down_);
      for (size_t i = plane, at = plane * planeLen_; i < stage_.history + down_; i += down_) offsets_[i] = int(at++);
    }
  }

  template <class E>
  static void copyStrided(const E* from, size_t fromStride, E* to, size_t toStride, size_t count) {
#pragma GCC unroll 4
    for (size_t i = 0; i < count; ++i) write(to + i * toStride, from[i * fromStride]);
  }

  PhaseWalk<Tap> start_;
  size_t up_, down_, iterations_, planeLen_;
  Stage<Data> stage_;
  T *results_, *planes_;
  int* offsets_;
};

template <class Tap, class Data>
ZepsStatus multiRate(const Data* src, Data* dst, int numIters, const void* memory, const Data* dlySrc, Data* dlyDst,
                     uint8_t* buffer) {
  if (auto error = check(numIters, memory, src, dst, buffer)) return error;
  Spec<Tap>& spec = *Spec<Tap>::in(memory);
  if (spec.rate == Rate::Multi) {
    Polyphase<Tap, Data>(spec, buffer).run(src, dst, numIters, dlySrc, dlyDst);
  } else if (spec.rate == Rate::Single) {
    // This delay line has one more sample in front, which no output uses.
    singleRate<Tap>(src, dst, numIters, memory, dlySrc ? dlySrc + 1 : nullptr, dlyDst, buffer);
    if (dlyDst) copy(dlyDst, dlyDst + 1, spec.tapsLen - 1);
  } else {
    return StatusStateMismatch;
  }
  return StatusOk;
}

}  // namespace q3::fir
