// The state of a dense filter: building it, and reaching its delay line.
#pragma once

#include <span>

#include "convert/convert.hpp"
#include "core/fp_control.hpp"
#include "core/memory.hpp"
#include "filter/iir/kind.hpp"
#include "filter/iir/look_ahead.hpp"
#include "filter/iir/tables.hpp"
#include "zeps/iir.h"

struct IirState {
  uint32_t id;
};

namespace q3::iir {

template <class T>
struct State : IirState {
  Structure structure;
  size_t order;  ///< The length of dlyLine.
  size_t numBq;  ///< 0 for an arbitrary order.
  T* taps;       ///< Divided by a0, and without it.
  T* dlyLine;
  StepOrder stepOrder;

  /// For orders 1 to 8 on data of the taps' type, and for twins, one; none if the look-ahead would err.
  std::span<LookAhead<T>> lookAhead;
  /// Whether a look-ahead runs on from call to call, and so leaves dlyLine out of date.
  bool seamless;
  /// Whether runs of more than four samples per order or section take the numerators and the recursion table, which
  /// the taps serve well enough: for float taps, orders above those of the look-ahead; for double taps, all that do
  /// not look ahead.
  bool accurateInPasses;
  /// The recursion table of each section, built with the taps, for the passes; null where they never run.
  TableValue<T>* tables;
  /// Where real floats are too coarse to look ahead, the same filter in double precision takes over. That is both
  /// faster and more accurate than the recursion.
  State<double>* twin;

  /// Double taps in direct form I work from dlyLine too, but only this carries the filter from call to call.
  T* df1DlyLine;

  bool zeroPhase;
  T* zeroPhaseIc;       ///< The delay line after an endless input of ones.
  void* zeroPhaseEnds;  ///< Two buffers, for a short signal with its extensions or for the extensions alone.

  Section<T> section() const { return {order, taps, dlyLine, stepOrder}; }
  Section<T> biquad(size_t s) const { return {2, taps + s * tapsPerBiquad, dlyLine + 2 * s, stepOrder}; }
  Cascade<T> cascade() const { return {numBq, taps, dlyLine, stepOrder}; }
  const TableValue<T>* table(size_t s) const { return tables + s * tableLength<T>(numBq ? 2 : order); }

  /// Null stands for zeros.
  void setDlyLine(const T* values) {
    if (values) copy(values, dlyLine, order);
    else zero(dlyLine, order);
    for (LookAhead<T>& stage : lookAhead) stage.restart();
    if constexpr (std::same_as<T, float>) {
      if (!twin) return;
      convert(dlyLine, twin->dlyLine, order);
      twin->setDlyLine(twin->dlyLine);
    }
  }

  /// Brings the delay line up to date, and restarts from it, as after setDlyLine().
  void settle() {
    if constexpr (std::same_as<T, float>) {
      if (twin) return twin->settle();
    }
    if (seamless) std::ranges::for_each(lookAhead, &LookAhead<T>::settle);
  }

  void getDlyLine(T* values) const {
    if constexpr (std::same_as<T, float>) {
      if (twin) {
        double precise[LookAhead<double>::maxOrder];
        twin->getDlyLine(precise);
        for (size_t k = 0; k < order; ++k) write(values + k, float(precise[k]));
        return;
      }
    }
    if (seamless && !lookAhead.empty()) lookAhead[0].getDlyLine(values);
    else copy(dlyLine, values, order);
  }
};

/// The state behind a caller's pointer if it has these types and one of these structures, and otherwise null.
template <class T, class Data, Structure... accepted, class Base>
auto* stateOf(Base* state) {
  using Derived = std::conditional_t<std::is_const_v<Base>, const State<T>, State<T>>;
  const uint32_t id = read(reinterpret_cast<const uint32_t*>(state));
  const auto matches = [id](Structure structure) {
    return id == idOf<T, Data>(structure) && (structure != Structure::direct || hasDirectForm<T, Data>);
  };
  return (matches(accepted) || ...) ? static_cast<Derived*>(state) : nullptr;
}

/// The last checks of every size query and Init.
constexpr ZepsStatus checkSize(int count, int64_t bytes) {
  return count < 1 ? StatusBadIirOrder : fitsInt(bytes) ? StatusOk : StatusStateTooLarge;
}

inline ZepsStatus reportSize(int count, int64_t bytes, int* size) {
  if (!size) return StatusNullPointer;
  if (auto error = checkSize(count, bytes)) return error;
  write(size, int(bytes));
  return StatusOk;
}

template <class T, class Data>
ZepsStatus getStateSize(Structure structure, int count, int* size) {
  return reportSize(count, stateSize<T, Data>(structure, count), size);
}

/// What a state must know of its kind, apart from the tap type.
struct Kind {
  uint32_t id = 0;
  Structure structure;
  bool plain = false;  ///< Whether the data have the type of the taps.
};

template <class T, class Data>
constexpr Kind kindOf(Structure structure) {
  return {idOf<T, Data>(structure), structure, std::same_as<T, Data>};
}

/// How section s rebuilds its delay line from the last samples of a block.
template <class T>
Seam seamFor(const State<T>& state, size_t s);

/// A state with zeros for taps and delay line.
template <class T>
State<T>& layOut(Kind kind, size_t count, Arena& arena);

/// Takes the caller's taps into a fresh state.
template <class T>
ZepsStatus setTaps(State<T>& state, const T* taps, Arena& arena);

constexpr size_t stateAlignment = 32;

/// The delay line has the type of the taps, except for the integers of direct form I.
template <class T, class Data, class Delay>
ZepsStatus init(Structure structure, IirState** result, const T* taps, int count, const Delay* dlyLine, void* buffer) {
  if (anyNull(taps, result, buffer)) return StatusNullPointer;
  if (auto error = checkSize(count, stateSize<T, Data>(structure, count))) return error;
  // Init weighs unstable filters too, and filters whose weights overflow: it holds every exception, and leaves the
  // caller's flags and masks as they were.
  return withExceptionsHeld([&] {
    Arena arena(buffer, stateAlignment);
    State<T>& state = layOut<T>(kindOf<T, Data>(structure), count, arena);
    write(result, &state);
    if constexpr (std::same_as<Delay, T>) state.setDlyLine(dlyLine);
    else if (dlyLine) convert(dlyLine, state.df1DlyLine, 4 * state.numBq);
    return setTaps(state, taps, arena);
  });
}

/// The states whose delay line callers exchange as it is.
template <class T, class Data, class Base>
auto* withDlyLine(Base* state) {
  using enum Structure;
  if constexpr (std::same_as<T, float>) return stateOf<T, Data, arbitrary, biquads, direct>(state);
  else return stateOf<T, Data, arbitrary, biquads>(state);
}

template <class T, class Data>
ZepsStatus setDlyLine(IirState* opaque, const T* dlyLine) {
  if (!opaque) return StatusNullPointer;
  State<T>* state = withDlyLine<T, Data>(opaque);
  if (!state) return StatusStateMismatch;
  state->setDlyLine(dlyLine);
  return StatusOk;
}

template <class T, class Data>
ZepsStatus getDlyLine(const IirState* opaque, T* dlyLine) {
  if (anyNull(opaque, dlyLine)) return StatusNullPointer;
  const State<T>* state = withDlyLine<T, Data>(opaque);
  if (!state) return StatusStateMismatch;
  state->getDlyLine(dlyLine);
  return StatusOk;
}

ZepsStatus setDf1DlyLine(IirState* opaque, const int32_t* dlyLine);
ZepsStatus getDf1DlyLine(const IirState* opaque, int32_t* dlyLine);

}  // namespace q3::iir
