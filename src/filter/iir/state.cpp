#include "filter/iir/state.hpp"

#include <new>

#include "core/scalar/scalar.hpp"
#include "filter/iir/road.hpp"

namespace q3::iir {
namespace {

/// Up to this order, filters on data of the taps' type give the same outputs however a stream is cut.
constexpr size_t maxSeamlessOrder = 8;

/// tap / a0, as a product with the rounded reciprocal. A finite a0 whose reciprocal overflows, or whose squared
/// magnitude is not normal in the precision of that product, divides in the wider type instead, so that finite
/// quotients stay accurate.
template <class T>
T normalized(T tap, T a0, Structure structure) {
  if constexpr (!ComplexElement<T>) {
    const T reciprocal = 1 / a0;
    if (!isFinite(reciprocal) && isFinite(a0)) [[unlikely]] {
      using Wide = std::conditional_t<std::same_as<T, float>, double, long double>;
      return T(Wide(tap) / Wide(a0));
    }
    return reciprocal * tap;
  } else {
    using P = Precise<T>;
    const double power = squaredMagnitude(rounded<P>(a0));
    // In double precision no single-precision a0 leaves the range.
    if (std::same_as<T, ZepsComplex32f> && structure == Structure::arbitrary) {
      return rounded<T>(rounded<P>(tap) * (conjugate(rounded<P>(a0)) * (1 / power)));
    }
    const Real<T> norm = Real<T>(power);
    if (!__builtin_isnormal(norm) && isFinite(a0)) [[unlikely]]
      return widerQuotient(a0, tap);
    return tap * T{a0.re / norm, -a0.im / norm};
  }
}

/// From b0 to bN and a0 to aN, the taps of a Section.
template <class T>
ZepsStatus normalize(const T* given, size_t order, Structure structure, T* taps) {
  const T a0 = read(given + order + 1);
  const bool needsB0 = structure == Structure::biquads || (structure == Structure::direct && std::same_as<T, double>);
  if (isZero(a0) || (needsB0 && isZero(read(given)))) return StatusDivideByZero;
  for (size_t k = 0; k <= 2 * order; ++k) taps[k] = normalized(read(given + k + (k > order)), a0, structure);
  return StatusOk;
}

template <class T>
StepOrder stepOrderFor(const State<T>& state, bool plainData) {
  using enum StepOrder;
  if (std::same_as<T, double>) return plainData ? fused : plain;
  if (std::same_as<T, ZepsComplex64f>) return state.numBq ? delayFirst : state.seamless ? fused : plain;
  if (std::same_as<T, float>) return state.numBq && !plainData ? negatedFeedback : plain;
  if (state.numBq) return state.numBq < 5 ? delayFirst : negatedFeedback;
  if (plainData) return state.order > maxSeamlessOrder ? delayFirst : plain;
  return state.order > 3 ? delayFirst : negatedImaginary;
}

/// The look-ahead of the state's arbitrary order, where the road rule keeps it against a recursion of this unit
/// roundoff. Takes nothing from the arena otherwise.
template <class T>
std::span<LookAhead<T>> lookAheadFor(const State<T>& state, double recursionRoundoff, RoadBudget& budget,
                                     Arena& arena) {
  Arena trial = arena;
  LookAhead<T>* stage = new (trial.take<LookAhead<T>>()) LookAhead<T>(state.section(), seamFor(state, 0), trial);
  if (!keepsLookAhead(state, *stage, recursionRoundoff, budget)) return {};
  arena = trial;
  return {stage, 1};
}

/// The recursion table of every section, from the taps as they are stored.
template <class T>
TableValue<T>* tablesFor(const State<T>& state, Arena& arena) {
  const size_t sections = std::max<size_t>(state.numBq, 1), length = tableLength<T>(state.numBq ? 2 : state.order);
  TableValue<T>* tables = arena.take<TableValue<T>>(sections * length);
  for (size_t s = 0; s < sections; ++s) {
    buildTable(state.numBq ? state.biquad(s) : state.section(), state.numBq > 0, tables + s * length);
  }
  return tables;
}

/// Whether the filter takes runs of more than four samples per order or section through the numerators and the
/// recursion table, by the road rule. Such a filter keeps its tables; the others take nothing from the arena.
template <class T>
bool servedByPasses(State<T>& state, RoadBudget& budget, Arena& arena) {
  if (4 * (state.numBq ? state.numBq : state.order) >= maxBlockLen) return false;
  Arena trial = arena;
  state.tables = tablesFor(state, trial);
  const bool served = keepsPasses(std::as_const(state), budget);
  if (served) arena = trial;
  else state.tables = nullptr;
  return served;
}

/// The same filter in double precision, or null if that cannot look ahead either.
State<double>* twinFor(const State<float>& state, RoadBudget& budget, Arena& arena) {
  State<double>& twin = layOut<double>({.structure = Structure::arbitrary}, state.order, arena);
  convert(state.taps, twin.taps, 2 * state.order + 1);
  convert(state.dlyLine, twin.dlyLine, state.order);
  twin.seamless = state.seamless;
  twin.lookAhead = lookAheadFor(twin, unitRoundoff<float>, budget, arena);
  return twin.lookAhead.empty() ? nullptr : &twin;
}

template <class T>
T* takeZeros(Arena& arena, size_t count) {
  T* zeros = arena.take<T>(count);
  zero(zeros, count);
  return zeros;
}

/// setTaps() in extended precision.
template <class T>
ZepsStatus setTapsInFull(State<T>& state, const T* taps, Arena& arena) {
  const size_t order = state.numBq ? 2 : state.order;
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) {
    if (auto error = normalize(taps + 6 * s, order, state.structure, state.taps + tapsPerBiquad * s)) return error;
  }
  // Float data in direct form I have one road.
  if (std::same_as<T, float> && state.structure == Structure::direct) return StatusOk;
  // Only orders 1 to 8 on data of the taps' type look ahead, so that a stream takes the same road however it is cut.
  RoadBudget budget;
  if (state.seamless) state.lookAhead = lookAheadFor(state, unitRoundoff<Real<T>>, budget, arena);
  else state.accurateInPasses = servedByPasses(state, budget, arena);
  if constexpr (std::same_as<T, float>) {
    const bool stated = state.seamless ? !state.lookAhead.empty() : state.accurateInPasses;
    if (!stated && state.structure == Structure::arbitrary && state.order <= LookAhead<T>::maxOrder)
      state.twin = twinFor(state, budget, arena);
  }
  return StatusOk;
}

}  // namespace

template <class T>
Seam seamFor(const State<T>& state, size_t s) {
  using enum Seam;
  // 16-bit data fuse these sums.
  using Narrow = std::conditional_t<ComplexElement<T>, ZepsComplex16s, int16_t>;
  const bool narrow = state.structure != Structure::direct && state.id == idOf<T, Narrow>(state.structure);
  if (state.numBq)
    return !narrow ? biquad : ComplexElement<T> ? fusedComplexBiquad : s ? fusedLaterBiquad : fusedBiquad;
  if (state.seamless) return alternating;
  if (narrow) return std::same_as<T, double> ? fusedInFours : fusedInputsFirst;
  return state.id == idOf<double, int32_t>(Structure::arbitrary) ? paired : inputsFirst;
}

template <class T>
State<T>& layOut(Kind kind, size_t count, Arena& arena) {
  State<T>& state = *new (arena.take<State<T>>()) State<T>{};
  const bool arbitrary = kind.structure == Structure::arbitrary, direct = kind.structure == Structure::direct;
  state.id = kind.id;
  state.structure = kind.structure;
  state.numBq = arbitrary ? 0 : count;
  state.order = arbitrary ? count : direct && kind.plain ? 4 * count : 2 * count;
  state.taps = takeZeros<T>(arena, arbitrary ? 2 * count + 1 : tapsPerBiquad * count);
  state.dlyLine = takeZeros<T>(arena, state.order);
  if (direct && !kind.plain) state.df1DlyLine = takeZeros<T>(arena, 4 * count);
  state.seamless = kind.plain && arbitrary && count <= maxSeamlessOrder;
  state.stepOrder = stepOrderFor(state, kind.plain);
  return state;
}

template <class T>
ZepsStatus setTaps(State<T>& state, const T* taps, Arena& arena) {
  // Long double arithmetic weighs the roads and divides the taps that overflow: it takes its whole significand,
  // whatever precision the caller's x87 control word asks for, so that every caller gets the same state.
  const ScopedX87 precision(ScopedX87::extendedPrecision, ScopedX87::precision);
  return isolated([&] { return setTapsInFull(state, taps, arena); });
}

ZepsStatus setDf1DlyLine(IirState* opaque, const int32_t* dlyLine) {
  if (!opaque) return StatusNullPointer;
  State<double>* state = stateOf<double, int32_t, Structure::direct>(opaque);
  if (!state) return StatusStateMismatch;
  if (dlyLine) convert(dlyLine, state->df1DlyLine, 4 * state->numBq);
  else zero(state->df1DlyLine, 4 * state->numBq);
  return StatusOk;
}

ZepsStatus getDf1DlyLine(const IirState* opaque, int32_t* dlyLine) {
  if (anyNull(opaque, dlyLine)) return StatusNullPointer;
  const State<double>* state = stateOf<double, int32_t, Structure::direct>(opaque);
  if (!state) return StatusStateMismatch;
  convert(state->df1DlyLine, dlyLine, 4 * state->numBq, RoundNear);
  return StatusOk;
}

template Seam seamFor(const State<float>&, size_t);
template Seam seamFor(const State<double>&, size_t);
template Seam seamFor(const State<ZepsComplex32f>&, size_t);
template Seam seamFor(const State<ZepsComplex64f>&, size_t);

template State<float>& layOut(Kind, size_t, Arena&);
template State<double>& layOut(Kind, size_t, Arena&);
template State<ZepsComplex32f>& layOut(Kind, size_t, Arena&);
template State<ZepsComplex64f>& layOut(Kind, size_t, Arena&);

template ZepsStatus setTaps(State<float>&, const float*, Arena&);
template ZepsStatus setTaps(State<double>&, const double*, Arena&);
template ZepsStatus setTaps(State<ZepsComplex32f>&, const ZepsComplex32f*, Arena&);
template ZepsStatus setTaps(State<ZepsComplex64f>&, const ZepsComplex64f*, Arena&);

}  // namespace q3::iir
