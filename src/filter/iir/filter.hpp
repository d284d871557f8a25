// Filtering with a dense state, on one channel or several.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// Each run starts from the delay line, so a long call gives the same bits as calls of this length.
constexpr size_t runLen = 1024;

/// dst may be src. Only integer outputs are scaled.
template <class T, class Data>
void filter(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor = 0);

template <class T, class Data>
ZepsStatus checkedFilter(const Data* src, Data* dst, int len, IirState* opaque, int scaleFactor = 0) {
  using enum Structure;
  if (auto error = check(len, opaque, src, dst)) return error;
  State<T>* state = stateOf<T, Data, arbitrary, biquads, direct>(opaque);
  if (!state) return StatusStateMismatch;
  filter(*state, src, dst, len, scaleFactor);
  return StatusOk;
}

/// Channel after channel, up to the first that is amiss. All states must be of the first one's kind.
template <class T, class Data>
ZepsStatus checkedChannels(const Data* const* src, Data* const* dst, int len, int channels, IirState* const* states,
                           const int* scaleFactors = nullptr) {
  constexpr bool scaled = std::integral<Data>;
  if (scaled && !scaleFactors) return StatusNullPointer;
  if (auto error = check(len, states, src, dst)) return error;
  if (channels < 1) return scaled ? StatusBadChannelCount : StatusBadChannelCountP;
  if (!read(states)) return StatusNullPointer;
  using enum Structure;
  const State<T>* first = stateOf<T, Data, arbitrary, biquads, direct>(read(states));
  if (!first || (!scaled && first->structure == arbitrary)) return StatusStateMismatch;

  for (int c = 0; c < channels; ++c) {
    if (anyNull(read(states + c), read(src + c), read(dst + c))) return StatusNullPointer;
    State<T>* state = stateOf<T, Data, arbitrary, biquads, direct>(read(states + c));
    if (!state || state->id != first->id) return StatusStateMismatch;
    filter(*state, read(src + c), read(dst + c), len, scaled ? read(scaleFactors + c) : 0);
  }
  return StatusOk;
}

}  // namespace q3::iir
