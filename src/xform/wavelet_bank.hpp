// The two-band wavelet filter banks. State is WtFwdState or WtInvState, and Sample the type of the full-rate signal.
#pragma once

#include <new>

#include "convert/convert.hpp"
#include "xform/band.hpp"
#include "zeps/xform.h"

namespace q3::xform {

// Builds and runs a low and a high filter band inside one block of caller memory. measureBank
// gives the size of that block, and bankInit lays out a Bank header, the conversion buffer for
// integer signals and the two bands in it. After that, runBank checks the state and feeds the
// signal through both bands piece by piece, for analyze and synthesize alike. The bands keep their
// past samples between calls, and the delay-line functions read or replace these.
template <class State>
using BandOf = std::conditional_t<std::same_as<State, WtFwdState>, ConvDown2Band, Up2ConvBand>;

/// Integer signals pass through a buffer of this many floats.
inline constexpr size_t conversionLength = 1024;

/// What lies at the state's own address, which need not be aligned.
template <class Sample, class State>
struct Bank {
  static constexpr bool converts = std::integral<Sample>;
  // The sample type is part of the identifier, so a state set up for one type is refused by the
  // functions of another. The size is tested before the sign, which gives uint8_t 1 and not 3.
  static constexpr uint32_t expectedIdentifier = BandOf<State>::firstIdentifier + (!converts                    ? 0
                                                                                   : sizeof(Sample) == 1        ? 1
                                                                                   : std::is_unsigned_v<Sample> ? 3
                                                                                                                : 4);

  uint32_t identifier = expectedIdentifier;
  BandOf<State>*low = nullptr, *high = nullptr;
  float* buffer = nullptr;

  // The result is a copy of the header, but its pointers lead to the bands in the state itself, so
  // what a run changes in them lasts.
  static Bank at(const State* state) { return read(reinterpret_cast<const Bank*>(state)); }

  bool valid() const {
    // The pointers are tested before they are followed, and the buffer must be there exactly when
    // the samples need converting.
    return identifier == expectedIdentifier && low && high && low->valid() && high->valid() && !buffer == !converts;
  }
};

/// The checks that the size query and Init share. With a bad length or offset the bands count for nothing.
template <class State>
ZepsStatus measureBank(bool converts, int lenLow, int offsLow, int lenHigh, int offsHigh, int* size) {
  // 64 bytes for float signals, and 64 + 1024 * 4 = 4160 for integer ones.
  const int fixed = 64 + converts * conversionLength * sizeof(float);
  if (lenLow < 1 || lenHigh < 1) return write(size, fixed), StatusBadLength;
  // -1 is the lowest offset allowed. In Up2ConvBand it gives phase 1 (-1 & 1) and no delayed
  // samples (-1 / 2 is 0).
  if (offsLow < -1 || offsHigh < -1) return write(size, fixed), StatusBadWaveletOffset;
  const int64_t bands = BandOf<State>::reportedSize(lenLow, offsLow) + BandOf<State>::reportedSize(lenHigh, offsHigh);
  // The sum is made in 64 bits so that long filters reach the range check without overflowing.
  // When that check fails, size is left unwritten.
  const int64_t total = fixed + alignUp(48 + bands, 64);
  if (!fitsInt(total)) return StatusStateTooLarge;
  write(size, int(total));
  return StatusOk;
}

template <class State>
ZepsStatus bankGetSize(ZepsDataType type, int lenLow, int offsLow, int lenHigh, int offsHigh, int* size) {
  if (!size) return StatusNullPointer;
  const bool converts = type == DataType8u || type == DataType16u || type == DataType16s;
  if (!converts && type != DataType32f) return StatusBadDataType;
  return measureBank<State>(converts, lenLow, offsLow, lenHigh, offsHigh, size);
}

// Sets the state up in the caller's memory, which must stay in place afterwards because the header
// holds absolute addresses.
template <class Sample, class State>
ZepsStatus bankInit(State* state, const float* tapsLow, int lenLow, int offsLow, const float* tapsHigh, int lenHigh,
                    int offsHigh) {
  if (anyNull(state, tapsLow, tapsHigh)) return StatusNullPointer;
  Bank<Sample, State> bank;
  int size;
  const ZepsStatus status = measureBank<State>(bank.converts, lenLow, offsLow, lenHigh, offsHigh, &size);
  if (status == StatusOk) {
    // The arena begins 64 bytes past an aligned address, clear of the header, which is written at
    // the state's own address.
    Arena arena(alignUp(reinterpret_cast<uint8_t*>(state), 64) + 64, 16);
    if (bank.converts) bank.buffer = arena.take<float>(conversionLength);
    // Both band objects are taken before either is constructed, because each constructor goes on
    // to take its own storage from the same arena.
    auto* bands = arena.take<BandOf<State>>(2);
    bank.low = new (bands) BandOf<State>(arena, tapsLow, lenLow, offsLow);
    bank.high = new (bands + 1) BandOf<State>(arena, tapsHigh, lenHigh, offsHigh);
  }
  // Written after a failure too: the identifier is then right but the band pointers are null, so
  // valid() turns the state down.
  write(reinterpret_cast<decltype(bank)*>(state), bank);
  return status;
}

/// The frame of both transforms: body(bank, k, count) for the band positions from k on, in pieces that fit the buffer.
template <class Sample, class State, class Body>
ZepsStatus runBank(State* state, const Sample* signal, const float* low, const float* high, int len, Body body) {
  if (anyNull(state, signal, low, high)) return StatusNullPointer;
  const auto bank = Bank<Sample, State>::at(state);
  if (!bank.valid()) return StatusStateMismatch;
  if (len < 1) return StatusBadLength;
  // Each band position stands for two signal samples, so a buffer of 1024 floats serves 512
  // positions. An integer run of 1200 positions goes in pieces of 512, 512 and 176, while a float
  // run is one piece.
  const size_t total = len, piece = bank.converts ? conversionLength / 2 : total;
  for (size_t k = 0; k < total; k += piece) body(bank, k, std::min(piece, total - k));
  return StatusOk;
}

template <class Sample>
ZepsStatus analyze(const Sample* src, float* low, float* high, int len, WtFwdState* state) {
  return runBank(state, src, low, high, len, [=](const auto& bank, size_t k, size_t count) {
    const float* samples = bank.buffer;
    // Only this branch needs the offset 2 * k, since a float signal comes as a single piece with k
    // = 0.
    if constexpr (std::integral<Sample>) convert(src + 2 * k, bank.buffer, 2 * count);
    else samples = src;
    bank.low->run(samples, low + k, count);
    bank.high->run(samples, high + k, count);
  });
}

template <class Sample>
ZepsStatus synthesize(const float* low, const float* high, int len, Sample* dst, WtInvState* state) {
  return runBank<Sample>(state, dst, low, high, len, [=](const auto& bank, size_t k, size_t count) {
    float* samples = bank.buffer;
    if constexpr (!std::integral<Sample>) samples = dst;
    // The low band must go first: it overwrites whatever samples held, and the high band then adds
    // to it. Integer output is converted after both, so the sum is rounded once.
    bank.low->template run<Output::write>(low + k, samples, count);
    bank.high->template run<Output::add>(high + k, samples, count);
    if constexpr (std::integral<Sample>) convert(samples, dst + 2 * k, 2 * count, RoundNear);
  });
}

/// The checks of the delay-line functions, then body(band, its line) for each band.
template <class Sample, class State, class Line, class Body>
ZepsStatus forDelayLines(const State* state, Line* low, Line* high, Body body) {
  // The state is checked before the lines, so a mismatched state is reported even when a line is
  // null.
  if (!state) return StatusNullPointer;
  const auto bank = Bank<Sample, State>::at(state);
  if (!bank.valid()) return StatusStateMismatch;
  if (anyNull(low, high)) return StatusNullPointer;
  body(*bank.low, low);
  body(*bank.high, high);
  return StatusOk;
}

template <class Sample, class State>
ZepsStatus setDelayLines(State* state, const float* low, const float* high) {
  return forDelayLines<Sample>(state, low, high, [](auto& band, const float* line) {
    // A line holds the live history first and the delayed samples after it, the same layout that
    // getDelayLines writes, so a saved line can be put back as it is.
    band.history.append(line, band.liveHistory());
    band.delayed.append(line + band.liveHistory(), band.delayed.length());
  });
}

template <class Sample, class State>
ZepsStatus getDelayLines(const State* state, float* low, float* high) {
  return forDelayLines<Sample>(state, low, high, [](const auto& band, float* line) {
    copy(band.history.newest(band.liveHistory()), line, band.liveHistory());
    copy(band.delayed.oldest(), line + band.liveHistory(), band.delayed.length());
  });
}

}  // namespace q3::xform
