// Forward and backward filtering, on top of an ordinary state of any order.
#pragma once

#include "core/flip.hpp"
#include "filter/iir/filter.hpp"

namespace q3::iir {

/// The length of the extension at each end of a signal.
constexpr size_t extensionFor(size_t order) { return 3 * order; }

/// Signals up to this length are filtered whole, with their extensions, in the state's two buffers.
constexpr size_t wholeLen = 1024;

/// The length of each of those buffers.
constexpr size_t bufferFor(size_t order) { return 2 * extensionFor(order) + wholeLen; }

/// 1 + a(1) + ... + a(order), or the same sum of the caller's a0 to aN.
template <class T>
T denominatorSum(T a0, const T* a1, size_t order) {
  for (size_t k = 0; k < order; ++k) a0 += read(a1 + k);
  return a0;
}

/// The delay line after an endless input of ones: z[k] = the sum of b(m) - a(m) G over m > k, for the DC gain G.
template <class T>
void steadyState(Section<T> s, T denominator, T* z) {
  const auto t = [&](size_t m) { return s.b(m) - s.a(m) * s.b(0); };
  T numerator = 0;
  for (size_t m = 1; m <= s.order; ++m) numerator += t(m);
  z[0] = numerator / denominator;  // G - b(0)
  if (s.order > 1) z[1] = z[0] * (1 + s.a(1)) - t(1);
  T tail = 0;
  for (size_t m = s.order; m > 2; --m) z[m - 1] = tail += t(m) - z[0] * s.a(m);
}

template <class T, class Data>
ZepsStatus getZeroPhaseSize(int order, int* size) {
  return reportSize(order, zeroPhaseSize<T, Data>(order), size);
}

template <class T, class Data>
ZepsStatus initZeroPhase(IirState** result, const T* taps, int order, const T* dlyLine, void* buffer) {
  if (anyNull(taps, result, buffer)) return StatusNullPointer;
  if (auto error = checkSize(order, zeroPhaseSize<T, Data>(order))) return error;
  return withExceptionsHeld([&]() -> ZepsStatus {
    Arena arena(buffer, stateAlignment);
    State<T>& state = layOut<T>(kindOf<T, Data>(Structure::arbitrary), order, arena);
    write(result, &state);
    state.setDlyLine(dlyLine);
    if (auto error = setTaps(state, taps, arena)) return error;

    // A pole at z = 1 leaves no steady state. Dividing by a0 can round the sum away from zero, or to it.
    const T *given = taps + order + 1, denominator = denominatorSum(T{1}, state.taps + order + 1, order);
    if (denominator == 0 || denominatorSum(read(given), given + 1, order) == 0) return StatusDivideByZero;
    state.zeroPhase = true;
    state.zeroPhaseIc = arena.take<T>(order);
    state.zeroPhaseEnds = arena.take<Data>(2 * bufferFor(order));
    steadyState(state.section(), denominator, state.zeroPhaseIc);
    if (!dlyLine) state.setDlyLine(state.zeroPhaseIc);
    return StatusOk;
  });
}

template <class T, class Data>
ZepsStatus setZeroPhaseDlyLine(IirState* opaque, const T* dlyLine) {
  if (!opaque) return StatusNullPointer;
  State<T>* state = stateOf<T, Data, Structure::arbitrary>(opaque);
  if (!state) return StatusStateMismatch;
  state->setDlyLine(dlyLine ? dlyLine : state->zeroPhaseIc);  // Null again, and so zeros, in a plain state.
  return StatusOk;
}

template <class T, class Data>
ZepsStatus getZeroPhaseDlyLine(const IirState* opaque, T* dlyLine) {
  if (anyNull(opaque, dlyLine)) return StatusNullPointer;
  const State<T>* state = stateOf<T, Data, Structure::arbitrary>(opaque);
  if (!state) return StatusStateMismatch;
  state->getDlyLine(dlyLine);
  return StatusOk;
}

/// The delay line, scaled by the first sample of a pass.
template <class T, class Data>
void startPass(State<T>& state, Data first) {
  state.getDlyLine(state.dlyLine);
  for (size_t k = 0; k < state.order; ++k) state.dlyLine[k] *= first;
  state.setDlyLine(state.dlyLine);
}

template <class T, class Data>
ZepsStatus filterZeroPhase(const Data* src, Data* dst, int len, IirState* opaque) {
  if (anyNull(opaque, src, dst)) return StatusNullPointer;
  State<T>* state = stateOf<T, Data, Structure::arbitrary>(opaque);
  if (!state || !state->zeroPhase) return StatusStateMismatch;
  const size_t extension = extensionFor(state->order), n = len;
  if (len <= int(extension)) return StatusInputTooShort;

  Data *in = static_cast<Data*>(state->zeroPhaseEnds), *out = in + bufferFor(state->order);
  const auto extend = [&](Data* front, Data* back) {
    for (size_t i = 0; i < extension; ++i) {
      front[i] = 2 * read(src) - read(src + extension - i);
      back[i] = 2 * read(src + n - 1) - read(src + n - 2 - i);
    }
  };
  if (n <= wholeLen) {
    const size_t all = n + 2 * extension;
    extend(in, in + extension + n);
    copy(src, in + extension, n);
    startPass(*state, in[0]);
    filter(*state, in, out, all);
    flip(out, in, all);
    state->setDlyLine(state->zeroPhaseIc);
    startPass(*state, in[0]);
    filter(*state, in, out, all);
    flip(out + extension, dst, n);
  } else {
    // The signal itself passes through dst, and only the extensions through the buffers.
    Data *front = in, *back = out;
    extend(front, back);
    startPass(*state, front[0]);
    filter(*state, front, front, extension);
    if (src == dst) state->settle();
    filter(*state, src, dst, n);
    filter(*state, back, back, extension);
    flip(back, back, extension);
    flip(dst, dst, n);
    state->setDlyLine(state->zeroPhaseIc);
    startPass(*state, back[0]);
    filter(*state, back, back, extension);
    filter(*state, dst, dst, n);
    flip(dst, dst, n);
  }
  state->setDlyLine(state->zeroPhaseIc);
  return StatusOk;
}

}  // namespace q3::iir
