// A filter reads its input from a stage: the samples before a chunk, followed by the chunk itself. That serves 16-bit
// data, calls in place and delay lines that overlap anything, all alike.
#pragma once

#include <algorithm>

#include "convert/convert.hpp"
#include "core/memory.hpp"

namespace q3::fir {

/// The type in which data are filtered.
template <class Data>
using Working = std::conditional_t<std::same_as<Data, int16_t>, float,
                                   std::conditional_t<std::same_as<Data, ZepsComplex16s>, ZepsComplex32f, Data>>;

/// Copies, or converts between data and their working type. 16-bit results round to nearest and saturate.
template <class From, class To>
void transfer(const From* from, To* to, size_t len) {
  if constexpr (std::same_as<From, To>) copy(from, to, len);
  else convert(asReals(from), asReals(to), len * partsOf<From>);
}

template <class Data>
struct Stage {
  Working<Data>* samples;
  size_t history;  ///< The samples in front of a chunk.

  /// Null stands for zeros.
  void loadHistory(const Data* delayLine) const {
    if (delayLine) transfer(delayLine, samples, history);
    else zero(samples, history);
  }

  void storeHistory(Data* delayLine) const {
    if (delayLine) transfer(samples, delayLine, history);
  }

  /// Calls filter(first, count) with each chunk of the source on the stage.
  template <class Filter>
  void run(const Data* src, size_t len, size_t chunk, Filter filter) const {
    for (size_t first = 0; first < len; first += chunk) {
      const size_t count = std::min(chunk, len - first);
      transfer(src + first, samples + history, count);
      filter(first, count);
      copy(samples + count, samples, history);
    }
  }
};

}  // namespace q3::fir
