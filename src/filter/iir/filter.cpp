// The arithmetic is always in the type of the taps: a block of data is widened, filtered and narrowed.
#include "filter/iir/filter.hpp"

#include "filter/iir/block_kernels.hpp"
#include "filter/iir/block_road.hpp"
#include "filter/iir/passes.hpp"
#include "filter/iir/wide_passes.hpp"

#include "convert/multiplier.hpp"
#include "core/scalar/scalar.hpp"
#include "simd/cast.hpp"

namespace q3::iir {
namespace {

template <class Data, class R>
void widenBlock(const Data* src, R* dst, size_t len) {
  if constexpr (std::same_as<Data, R>) copy(src, dst, len);
  else map([](auto x) { return toFloating<R>(x); }, dst, len, src);
}

/// Unlike the library's conversions, this rounds in the caller's mode and lets a float overflow.
template <class R, std::floating_point Data>
void narrowBlock(const R* src, Data* dst, size_t len, int) {
  if constexpr (std::same_as<Data, R>) copy(src, dst, len);
  else map([](auto y) { return toFloating<Data>(y); }, dst, len, src);
}

/// saturate(round(y * 2^-scaleFactor)) in the caller's rounding mode. NaN gives the largest integer.
template <class R, std::integral Data>
void narrowBlock(const R* src, Data* dst, size_t len, int scaleFactor) {
  // Two normal factors reach far enough to take any finite y out of range, or below one half.
  constexpr int reach = 2 * (std::numeric_limits<R>::max_exponent - 2);
  const int exponent = std::clamp(scaleFactor, -reach, reach);
  const R first = multiplierFor<R>(exponent / 2), second = multiplierFor<R>(exponent - exponent / 2);
  const auto toInteger = [=](Vec<R> y) {
    return roundToInt32(max(min(y * first * second, splat<Vec<R>>(maxOf<Data>)), splat<Vec<R>>(minOf<Data>)));
  };
  const auto op = [=](auto y) {
    Vec<int32_t> integers;
    if constexpr (std::same_as<R, float>) integers = toInteger(y);
    else integers = join(toInteger(y.low), toInteger(y.high));
    if constexpr (std::same_as<Data, int32_t>) return integers;
    else return half<0>(saturate<Data>(Halves<Vec<int32_t>>{integers, integers}));
  };
  map<8>(op, dst, len, src);
}

/// engine(x, spare, count) filters the block at x and returns its outputs, in either of the two arrays.
template <class T, size_t blockLen = 4096 / sizeof(T), class Data, class Engine>
void inBlocks(const Data* src, Data* dst, size_t len, int scaleFactor, Engine engine) {
  constexpr size_t margin = LookAhead<T>::margin;
  alignas(vectorBytes) T blocks[2][margin + blockLen + margin];
  T *x = blocks[0] + margin, *spare = blocks[1] + margin;
  for (size_t at = 0; at < len; at += blockLen) {
    const size_t count = std::min(len - at, blockLen);
    widenBlock(asReals(src + at), asReals(x), count * partsOf<T>);
    narrowBlock(asReals(engine(x, spare, count)), asReals(dst + at), count * partsOf<T>, scaleFactor);
  }
}

/// Orders 1 to 8 on data of the taps' type, through the look-ahead of their one section.
template <class T, class Data>
void filterAhead(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  inBlocks<T>(src, dst, len, scaleFactor, [&](T* x, T* y, size_t count) {
    state.lookAhead[0].run(x, y, count);
    return y;
  });
}

template <class T, class Data>
void filterRecursively(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  const auto engine = [&](const T* x, T* y, size_t count) {
    if (state.numBq) recurse(state.cascade(), x, y, count);
    else recurse(state.section(), x, y, count);
    return y;
  };
  if constexpr (std::same_as<T, Data>) engine(src, dst, len);
  else inBlocks<T>(src, dst, len, scaleFactor, engine);
}

/// The recursion, then the delay line rebuilt from the run's last samples, as a look-ahead leaves it. order < len / 4.
template <class T, class Data>
void filterRebuilding(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  const size_t order = state.order;
  T last[2][runLen / 4];  // The last inputs and outputs so far, oldest first.
  inBlocks<T>(src, dst, len, scaleFactor, [&](const T* x, T* y, size_t n) {
    recurse(state.section(), x, y, n);
    const size_t fresh = std::min(n, order);
    const auto keep = [&](T* kept, const T* from) {
      std::copy(kept + fresh, kept + order, kept);
      std::copy(from + n - fresh, from + n, kept + order - fresh);
    };
    keep(last[0], x);
    keep(last[1], y);
    return y;
  });
  rebuildDlyLine(state.section(), seamFor(state, 0), last[0] + order, last[1] + order, state.dlyLine);
}

/// Whether runs of more than four samples per order or section take the numerator and recursion passes.
template <class T, class Data>
constexpr bool hasPasses = (std::same_as<T, float> && std::same_as<Data, int16_t>) ||
                           (std::same_as<T, ZepsComplex32f> && !std::same_as<Data, float>);

/// A run of at most runLen samples, and of more than four per order or section, through the passes of each section,
/// on data widened to the taps' type.
template <class T, class Data>
void filterInPasses(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  alignas(vectorBytes) T x[runLen], y[runLen];
  widenBlock(asReals(src), asReals(x), len * partsOf<T>);
  inPasses(state, x, y, len);
  narrowBlock(asReals(y), asReals(dst), len * partsOf<T>, scaleFactor);
}

/// The ways of filtering a run of at most runLen samples. Each is one function, which leaves the run's outputs in the
/// destination and the state ready for the next run.
enum class Road {
  directForm,       ///< Direct form I, each section over the whole call: runs play no part.
  inDouble,         ///< The same filter in double precision.
  recursion,        ///< Sample by sample, keeping the delay line current.
  rebuilt,          ///< Sample by sample, then the delay line rebuilt from the last samples.
  passes,           ///< The numerators, then the recursion four outputs at a time, and the delay line rebuilt.
  lookAheadOnward,  ///< The look-ahead, which runs on from call to call.
  lookAhead,        ///< The look-ahead, which then brings its delay line up to date: orders above 8 in a twin.
};

/// The road of a run of len samples, by the kind of state, its order N or number of sections S, and len: the one
/// place where a road is chosen.
template <class T, class Data>
Road roadOf(const State<T>& state, size_t len) {
  using enum Road;
  const bool arbitrary = state.structure == Structure::arbitrary;
  // Float data in direct form I, whatever len.
  if (hasDirectForm<T, Data> && std::same_as<T, Data> && state.structure == Structure::direct) return directForm;
  // Orders 1 to 32 with real float taps whose stated road would err, where a look-ahead in double precision serves.
  if (std::same_as<T, float> && state.twin) return inDouble;
  // Orders 1 to 8 on data of the taps' type, whatever len.
  if (state.seamless && !state.lookAhead.empty()) return lookAheadOnward;
  if (len <= 4 * (arbitrary ? state.order : state.numBq)) return recursion;
  if (!state.lookAhead.empty()) return lookAhead;
  if (state.accurateInPasses) return passes;
  // Filters that their stated road would serve badly. Orders above 32 rebuild the delay line as the passes leave it.
  return arbitrary && state.order > LookAhead<T>::maxOrder ? rebuilt : recursion;
}

/// Filters a run of at most runLen samples, or the whole call in direct form I, by the given road.
template <class T, class Data>
void filterRun(State<T>& state, Road road, const Data* src, Data* dst, size_t len, int scaleFactor) {
  switch (road) {
    case Road::directForm:
      if constexpr (std::same_as<T, float> && std::same_as<Data, float>) recurseDirect(state.cascade(), src, dst, len);
      break;
    case Road::inDouble:
      if constexpr (std::same_as<T, float>) filter(*state.twin, src, dst, len, scaleFactor);
      break;
    case Road::recursion: filterRecursively(state, src, dst, len, scaleFactor); break;
    case Road::rebuilt: filterRebuilding(state, src, dst, len, scaleFactor); break;
    case Road::passes:
      if constexpr (std::same_as<T, float> && std::same_as<Data, float>) filterBlock(state, src, dst, len);
      // The passes of double taps take data of their own type where it lies, if its doubles are aligned as their
      // type is, and only read src.
      if constexpr (std::same_as<Real<T>, double> && std::same_as<T, Data>) {
        if ((reinterpret_cast<uintptr_t>(src) | reinterpret_cast<uintptr_t>(dst)) % alignof(T) == 0)
          filterInWidePasses(state, const_cast<T*>(src), dst, len);
        else filterInPasses(state, src, dst, len, scaleFactor);
      } else if constexpr (hasPasses<T, Data> || std::same_as<Real<T>, double>) {
        filterInPasses(state, src, dst, len, scaleFactor);
      }
      break;
    case Road::lookAheadOnward: filterAhead(state, src, dst, len, scaleFactor); break;
    case Road::lookAhead:
      filterAhead(state, src, dst, len, scaleFactor);
      state.lookAhead[0].settle();
      break;
  }
}

/// Direct form I on integers runs in transposed form, sections one after another, and takes note of each section's
/// last two inputs and outputs.
void filterDirect(State<double>& state, const int32_t* src, int32_t* dst, size_t len, int scaleFactor) {
  struct Past {
    double x2, x1, y2, y1;
  };
  auto* past = reinterpret_cast<Past*>(state.df1DlyLine);
  for (size_t s = 0; s < state.numBq; ++s) {
    const Section<double> q = state.biquad(s);
    const auto [x2, x1, y2, y1] = past[s];
    q.dlyLine[0] = (q.b(1) * x1 + q.b(2) * x2) - (q.a(1) * y1 + q.a(2) * y2);
    q.dlyLine[1] = q.b(2) * x1 - q.a(2) * y1;
  }

  for (size_t at = 0; at < len; at += runLen) {
    const size_t count = std::min(len - at, runLen);
    const Road road = roadOf<double, int32_t>(state, count);
    // Sections in lanes hide their outputs, so they leave the last two samples to the sections one by one.
    const size_t inLanes = road == Road::recursion && count > 4 * state.numBq ? count - 2 : 0;
    filterRecursively(state, src + at, dst + at, inLanes, scaleFactor);
    const auto engine = [&](double* x, double* y, size_t n) {
      for (size_t s = 0; s < state.numBq; ++s, std::swap(x, y)) {
        if (road == Road::passes) biquadInWidePasses(state, s, x, y, n);
        else recurse(state.biquad(s), x, y, n);
        past[s] = n > 1 ? Past{x[n - 2], x[n - 1], y[n - 2], y[n - 1]} : Past{past[s].x1, x[0], past[s].y1, y[0]};
      }
      return x;
    };
    inBlocks<double, runLen>(src + at + inLanes, dst + at + inLanes, count - inLanes, scaleFactor, engine);
  }
}

}  // namespace

template <class T, class Data>
void filter(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  if constexpr (std::same_as<T, double> && std::same_as<Data, int32_t>) {
    if (state.structure == Structure::direct) return filterDirect(state, src, dst, len, scaleFactor);
  }
  // Direct form I takes each section over the whole call.
  if (roadOf<T, Data>(state, len) == Road::directForm) return filterRun(state, Road::directForm, src, dst, len, 0);
  for (size_t at = 0; at < len; at += runLen) {
    const size_t count = std::min(len - at, runLen);
    filterRun(state, roadOf<T, Data>(state, count), src + at, dst + at, count, scaleFactor);
  }
}

template void filter(State<float>&, const float*, float*, size_t, int);
template void filter(State<ZepsComplex32f>&, const ZepsComplex32f*, ZepsComplex32f*, size_t, int);
template void filter(State<double>&, const double*, double*, size_t, int);
template void filter(State<ZepsComplex64f>&, const ZepsComplex64f*, ZepsComplex64f*, size_t, int);
template void filter(State<double>&, const float*, float*, size_t, int);
template void filter(State<ZepsComplex64f>&, const ZepsComplex32f*, ZepsComplex32f*, size_t, int);
template void filter(State<float>&, const int16_t*, int16_t*, size_t, int);
template void filter(State<ZepsComplex32f>&, const ZepsComplex16s*, ZepsComplex16s*, size_t, int);
template void filter(State<double>&, const int16_t*, int16_t*, size_t, int);
template void filter(State<ZepsComplex64f>&, const ZepsComplex16s*, ZepsComplex16s*, size_t, int);
template void filter(State<double>&, const int32_t*, int32_t*, size_t, int);
template void filter(State<ZepsComplex64f>&, const ZepsComplex32s*, ZepsComplex32s*, size_t, int);

}  // namespace q3::iir
