#include "filter/iir/state.hpp"

#include <new>

#include "core/scalar/scalar.hpp"
#include "filter/iir/block_road.hpp"
#include "filter/iir/filter.hpp"
#include "filter/iir/wide_passes.hpp"

namespace q3::iir {
namespace {

/// Up to this order, filters on data of the taps' type give the same outputs however a stream is cut.
constexpr size_t maxSeamlessOrder = 8;

/// Poles within a hair outside the unit circle: see withinTheCircle().
constexpr double hair = 1 + 0x1p-16;

// The limits of each road. Below its measure by the weights of its recursion, of LookAhead::isAccurate() and
// isAccurateInPasses(), a filter is plainly well served, and Init keeps it on its road at once. The others, the
// sensitive ones and those with a pole on the unit circle, Init probes, and keeps there below the limit of
// probedErrorRatio(). The limits come from sweeps of filters on noise, each on its stated road and one sample at a time
// in the precision of its taps, on three noises of 8,192 samples: Butterworth and Chebyshev lowpass and highpass
// designs of orders 1 to 64 at cutoffs from 0.001 to 0.45, as one section and as biquads, turned up in frequency for
// complex taps, random poles and biquads near the unit circle, poles on it, long numerators of orders 40 to 200 over 1
// to 4 poles near 1, and for real taps above order 8 and their biquads, poles of radii 0.9 to 0.99999 spread over three
// widths of band.
//
// With real taps above order 8, and their biquads, the measure bounds the error. Each output of the passes takes the
// roundings of weights whose magnitudes sum to the largest past weight, and the feedback amplifies them by the square
// root of its noise gain, where the recursion errs by at least the rounding of its output: the ratio lies below a
// multiple of the measure. Above a measure of 5, that multiple was at most 0.08 in sections, 0.39 in cascades and 0.47
// in one biquad, and each limit holds the ratio below half the line. The probe sees little of what the rounded table
// does to a slow pole: that error grew as the square root of the length against the recursion's, for about four time
// constants of the slowest pole, and the probe's ratio counts for what it would grow to. The slower the pole, the
// further the ratio on another noise strays from the probe's, by up to twice the square root of the pole's time
// constant over the noise's length, and the limit leaves room for that too.
struct Limits {
  double measure, probe;
  size_t probeRuns = 4;  ///< The length of the probe's noise, in runs.
  /// For how many time constants of the slowest pole the ratio of a table with rounded weights goes on growing; 0 where
  /// the probe's ratio stands as it is.
  double settling = 0;
};

template <class T, class L = Limits>
constexpr L limitsFor(L real, L complex, L precise, L preciseComplex) {
  return std::same_as<T, float>            ? real
         : std::same_as<T, ZepsComplex32f> ? complex
         : std::same_as<T, double>         ? precise
                                           : preciseComplex;
}

/// The look-ahead of orders 1 to 8 on data of the taps' type.
template <class T>
constexpr Limits lookAheadLimits = limitsFor<T>({1100, 16}, {84, 16}, {40, 16}, {31, 16});

/// The numerators and the recursion table of an order above 8. Long numerators over a pole near 1 come closest with
/// complex taps.
template <class T>
constexpr Limits passesLimits = limitsFor<T>({90, 14, 16, 4}, {63, 16}, {90, 14, 16, 4}, {63, 16});

/// The same for cascades of biquads. A cascade is probed whole, and the narrower its band, the further its ratio on
/// one noise may stray from that on another: its noise is longer.
template <class T>
constexpr Limits lowPassesLimits = limitsFor<T>({20, 14, 16, 4}, {188, 16, 8}, {20, 14, 16, 4}, {188, 16, 8});

/// The same for one biquad.
template <class T>
constexpr Limits biquadLimits = limitsFor<T>({17, 14, 16, 4}, {73, 16, 8}, {17, 16, 16, 4}, {73, 16, 8});

// On data narrower than the taps, orders 1 to 8 take the passes too, and each road has limits of its own. Their
// outputs are rounded as they are stored, which hides the errors of the passes below that rounding: the narrower the
// data, the more. The probe sees floats as they are stored but integers unrounded, since the scale factor comes only
// with the data, so its limit for integers may lie above 16. These limits come from the same sweep on each narrow type,
// on three to five noises, with integers of white noise at a quarter of their range and the scale factor that brings
// the outputs' rms to an eighth of it, where rounding hides least. Where no filter of the sweep erred past the line,
// double taps take those of biquads and cascades below.

/// Biquads and cascades of double taps on narrow data.
template <class T>
constexpr Limits narrowBiquadLimits = limitsFor<T>({}, {}, {83, 16}, {73, 16});
template <class T>
constexpr Limits narrowCascadeLimits = limitsFor<T>({}, {}, {119, 16}, {188, 16});

/// The limits of the passes on one width of narrow data, by road.
struct NarrowLimits {
  Limits low;      ///< Orders 1 to 8.
  Limits high;     ///< Orders above 8.
  Limits biquad;   ///< One biquad.
  Limits cascade;  ///< Cascades of biquads.
};

/// Float data. Complex floats with random poles near the circle come closest.
template <class T>
constexpr NarrowLimits narrowFloatLimits =
    limitsFor<T, NarrowLimits>({}, {}, {{1.16e9, 9.6}, {3.2e9, 16}, narrowBiquadLimits<T>, narrowCascadeLimits<T>},
                               {{1670, 6.3}, {1360, 6.8}, narrowBiquadLimits<T>, narrowCascadeLimits<T>});

/// 32-bit integers.
template <class T>
constexpr NarrowLimits narrow32sLimits =
    limitsFor<T, NarrowLimits>({}, {}, {{5.9e7, 12.5}, {3.7e7, 23.7}, narrowBiquadLimits<T>, narrowCascadeLimits<T>},
                               {{1.24e8, 13.6}, {1.64e9, 10.7}, narrowBiquadLimits<T>, narrowCascadeLimits<T>});

/// 16-bit integers.
template <class T>
constexpr NarrowLimits narrow16sLimits = limitsFor<T, NarrowLimits>(
    {{2150, 9}, {1.19e4, 17.8}, {8500, 32.4}, {2390, 11.5}}, {{1560, 14.1}, {2.1e4, 17.3}, {1.05e4, 26.4}, {4250, 9.9}},
    {{7.1e12, 62}, {1.16e13, 163}, narrowBiquadLimits<T>, narrowCascadeLimits<T>},
    {{3.3e12, 20.8}, {3.6e13, 12.1}, narrowBiquadLimits<T>, narrowCascadeLimits<T>});

/// The limits of the passes that this state would take, by its data and its order or sections.
template <class T>
Limits passesLimitsFor(const State<T>& state) {
  const auto byRoad = [&state](const NarrowLimits& limits) {
    if (state.numBq) return state.numBq == 1 ? limits.biquad : limits.cascade;
    return state.order <= maxSeamlessOrder ? limits.low : limits.high;
  };
  if (state.id == idOf<T, T>(state.structure))
    return byRoad({{}, passesLimits<T>, biquadLimits<T>, lowPassesLimits<T>});
  if (state.id == idOf<T, float>(state.structure)) return byRoad(narrowFloatLimits<T>);
  if (state.id == idOf<T, int32_t>(state.structure)) return byRoad(narrow32sLimits<T>);
  return byRoad(narrow16sLimits<T>);
}

constexpr double infinity = std::numeric_limits<double>::infinity();

/// The probe takes time in proportion to the poles: filters with more than these are decided by their measure alone,
/// which keeps Init within about 9 milliseconds.
constexpr size_t maxProbedPoles = 64;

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
  if (std::same_as<T, float>) return state.numBq && !plainData ? negatedFeedback : plain;
  if (state.numBq) return state.numBq < 5 ? delayFirst : negatedFeedback;
  if (plainData) return state.order > maxSeamlessOrder ? delayFirst : plain;
  return state.order > 3 ? delayFirst : negatedImaginary;
}

/// The look-ahead of an arbitrary order, if its weights are finite and their measure is below `limit`: see
/// LookAhead::isAccurate(). Takes nothing from the arena otherwise.
template <class T>
std::span<LookAhead<T>> lookAheadFor(const State<T>& state, double limit, Arena& arena) {
  Arena trial = arena;
  LookAhead<T>* stage = new (trial.take<LookAhead<T>>()) LookAhead<T>(state.section(), seamFor(state, 0), trial);
  if (!stage->isAccurate(limit)) return {};
  arena = trial;
  return {stage, 1};
}

/// Whether no pole lies beyond this radius.
template <class T>
bool withinRadius(const State<T>& state, double radius) {
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) {
    if (!(inverseNoiseGain(state.numBq ? state.biquad(s) : state.section(), radius) > 0)) return false;
  }
  return true;
}

/// Whether no pole lies beyond a hair outside the unit circle. A pole on the circle leaves no measure finite, but the
/// stated road of such a filter need not diverge, and the probe weighs it. Rounding the taps moves such a pole a
/// little, and one just beyond the hair grows by less than an eighth over the probe's noise.
template <class T>
bool withinTheCircle(const State<T>& state) {
  return withinRadius(state, hair);
}

/// The largest radius of a pole of a filter within the circle, from above, to within 2^-40.
template <class T>
double largestPoleRadius(const State<T>& state) {
  double inside = 0, beyond = hair;
  while (beyond - inside > 0x1p-40) {
    const double radius = (inside + beyond) / 2;
    (withinRadius(state, radius) ? beyond : inside) = radius;
  }
  return beyond;
}

/// The stated look-ahead of a filter within the circle, if it is plainly accurate or on the probe errs below the limit.
template <class T>
std::span<LookAhead<T>> probedLookAheadFor(State<T>& state, Limits limits, Arena& arena) {
  Arena trial = arena;
  LookAhead<T>* stage = new (trial.take<LookAhead<T>>()) LookAhead<T>(state.section(), seamFor(state, 0), trial);
  state.lookAhead = {stage, 1};
  const bool probed = stage->isAccurate(infinity) || (stage->hasFiniteWeights() && withinTheCircle(state));
  const bool accurate =
      probed && (stage->isAccurate(limits.measure) || probedErrorRatio(state, true, limits.probeRuns) < limits.probe);
  if (!accurate) return state.lookAhead = {};
  arena = trial;
  return state.lookAhead;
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

/// Whether a stable filter takes runs of more than four samples per order or section through the numerators and the
/// recursion table, being plainly accurate there or, with few enough poles to probe, erring on the probe below the
/// limit, as its error would grow past the probe's noise. Such a filter keeps its tables, which the probe reads too;
/// the others take nothing from the arena.
template <class T>
bool servedByPasses(State<T>& state, Limits limits, Arena& arena) {
  if (4 * (state.numBq ? state.numBq : state.order) >= maxBlockLen) return false;
  Arena trial = arena;
  state.tables = tablesFor(state, trial);
  const bool probed =
      state.order <= maxProbedPoles && (isAccurateInPasses(std::as_const(state), infinity) || withinTheCircle(state));
  const auto probedRatio = [&] {
    const double ratio = probedErrorRatio(state, false, limits.probeRuns);
    if (!limits.settling || hasExactWeights(std::as_const(state))) return ratio;
    // On the circle, or a hair outside it, a rounded table's error grows without end against the recursion's, and
    // no probe bounds it: such a filter takes the recursion.
    const double radius = largestPoleRadius(state);
    if (radius >= 1) return infinity;
    // The slowest pole's time constant, over the length of the noise.
    const double share = 1 / (1 - radius) / double(limits.probeRuns * runLen);
    return ratio * sqrtOne(std::max(limits.settling * share, 1.0)) * (1 + 2 * sqrtOne(share));
  };
  const bool served =
      isAccurateInPasses(std::as_const(state), limits.measure) || (probed && probedRatio() < limits.probe);
  if (served) arena = trial;
  else state.tables = nullptr;
  return served;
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
  if (state.seamless) state.lookAhead = probedLookAheadFor(state, lookAheadLimits<T>, arena);
  else state.accurateInPasses = servedByPasses(state, passesLimitsFor(state), arena);
  if constexpr (std::same_as<T, float>) {
    const bool stated = state.seamless ? !state.lookAhead.empty() : state.accurateInPasses;
    if (!stated && state.structure == Structure::arbitrary && state.order <= LookAhead<T>::maxOrder)
      state.twin = twinFor(state, arena);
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
