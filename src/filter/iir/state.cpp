#include "filter/iir/state.hpp"

#include <new>

#include "filter/iir/block_road.hpp"
#include "filter/iir/wide_passes.hpp"

namespace q3::iir {
namespace {

/// Up to this order, filters on data of the taps' type give the same outputs however a stream is cut.
constexpr size_t maxSeamlessOrder = 8;

/// For LookAhead::isAccurate(), from a sweep of 3,300 stable filters of orders 1 to 24 on noise: Butterworth and
/// Chebyshev designs at cutoffs from 0.0003 to 0.495, notches, allpasses and resonators. Below these limits the worst
/// error was 2.9 times that of the plain recursion for real floats, and 4.2 times for complex ones. Doubles have digits
/// to spare, and lose up to two.
template <class T>
constexpr double accuracyLimit = sizeof(Real<T>) == 8 ? 4096
                                 : ComplexElement<T>  ? 12
                                                      : 32;

/// For isAccurateInPasses(), from a sweep of 25,700 stable filters of orders 33 to 64, and some up to 255, on noise:
/// Butterworth designs, products of notches, resonators and allpasses, long numerators over 1 to 16 poles of
/// Butterworth and Chebyshev designs at cutoffs from 0.0003 to 0.495, and tame filters. Below this limit the worst
/// error was 2.6 times that of the plain recursion; below 32, the look-ahead's limit, it was 5.7 times, for a long
/// numerator over one pole near 1.
constexpr double passesAccuracyLimit = 8;

/// For isAccurateInWidePasses(): the same measure as for floats.
constexpr double widePassesAccuracyLimit = passesAccuracyLimit;

/// The limit for doubles that only have to match floats.
constexpr double twinAccuracyLimit = 1 << 20;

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
  if (std::same_as<T, float>) return plain;
  if (state.numBq) return state.numBq < 5 ? delayFirst : negatedFeedback;
  return state.order > (plainData ? maxSeamlessOrder : 3) ? delayFirst : plain;
}

template <class T>
bool mayLookAhead(const State<T>& state) {
  if (state.structure == Structure::arbitrary) return state.order <= LookAhead<T>::maxOrder;
  // Direct form I on floats has one order of operations.
  return state.structure != Structure::direct || !std::same_as<T, float>;
}

/// Takes nothing from the arena if the look-ahead is not accurate enough.
template <class T>
std::span<LookAhead<T>> lookAheadFor(const State<T>& state, double limit, Arena& arena) {
  const size_t count = std::max<size_t>(state.numBq, 1);
  if (state.numBq) {
    // The reported size of a long cascade leaves no room for the look-ahead of every section.
    Arena room(nullptr, stateAlignment);
    room.take<uint8_t>(arena.used());
    room.take<LookAhead<T>>(count);
    for (size_t s = 0; s < count; ++s) LookAhead<T>::reserve(2, room);
    if (room.required() > stateSize<T, T>(state.structure, int64_t(count))) return {};
  }
  Arena trial = arena;
  LookAhead<T>* stages = trial.take<LookAhead<T>>(count);
  for (size_t s = 0; s < count; ++s) {
    new (stages + s) LookAhead<T>(state.numBq ? state.biquad(s) : state.section(), seamFor(state, s), trial);
    if (!stages[s].isAccurate(limit)) return {};
  }
  arena = trial;
  return {stages, count};
}

/// Whether the look-ahead of every section is accurate, each built on its own in scratch memory.
template <class T>
bool eachIsAccurate(const State<T>& state, double limit) {
  Arena need(nullptr, stateAlignment);
  LookAhead<T>::reserve(2, need);
  if (need.required() > int64_t(biquadLookAheadBytes)) return false;
  for (size_t s = 0; s < state.numBq; ++s) {
    alignas(stateAlignment) std::byte room[biquadLookAheadBytes];
    Arena scratch(room, stateAlignment);
    if (!LookAhead<T>(state.biquad(s), seamFor(state, s), scratch).isAccurate(limit)) return false;
  }
  return true;
}

/// The same filter in double precision, or null if that cannot look ahead either.
State<double>* twinFor(const State<float>& state, Arena& arena) {
  State<double>& twin = layOut<double>({.structure = Structure::arbitrary}, state.order, arena);
  convert(state.taps, twin.taps, 2 * state.order + 1);
  convert(state.dlyLine, twin.dlyLine, state.order);
  twin.seamless = state.seamless;
  twin.lookAhead = lookAheadFor(twin, twinAccuracyLimit, arena);
  return twin.lookAhead.empty() ? nullptr : &twin;
}

template <class T>
T* takeZeros(Arena& arena, size_t count) {
  T* zeros = arena.take<T>(count);
  zero(zeros, count);
  return zeros;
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
  const size_t order = state.numBq ? 2 : state.order;
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) {
    if (auto error = normalize(taps + 6 * s, order, state.structure, state.taps + tapsPerBiquad * s)) return error;
  }
  if constexpr (std::same_as<Real<T>, double>) {
    // Double taps look ahead only where a stream takes the same road however it is cut.
    if (!state.seamless) {
      state.accurateInPasses = isAccurateInWidePasses(state, widePassesAccuracyLimit);
      return StatusOk;
    }
  }
  if constexpr (std::same_as<T, float>) {
    if (state.structure == Structure::arbitrary && state.order > LookAhead<T>::maxOrder)
      state.accurateInPasses = isAccurateInPasses(state.section(), passesAccuracyLimit);
  }
  if (!mayLookAhead(state)) return StatusOk;
  state.lookAhead = lookAheadFor(state, accuracyLimit<T>, arena);
  if constexpr (std::same_as<T, float>) {
    if (state.lookAhead.empty() && state.structure == Structure::arbitrary) state.twin = twinFor(state, arena);
  }
  if (state.lookAhead.empty() && state.numBq) state.aheadEachRun = eachIsAccurate(state, accuracyLimit<T>);
  return StatusOk;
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
