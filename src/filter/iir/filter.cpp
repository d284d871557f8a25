// The arithmetic is always in the type of the taps: a block of data is widened, filtered and narrowed.
#include "filter/iir/filter.hpp"

#include "filter/iir/block_kernels.hpp"

#include "convert/multiplier.hpp"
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

/// Each run starts from the delay line, so a long call gives the same bits as calls of this length.
constexpr size_t runLen = 1024;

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

/// Whether a run is too short to repay leaving the delay line and rebuilding it.
template <class T>
bool isShort(const State<T>& state, size_t len) {
  return len <= 4 * (state.numBq ? state.numBq : state.order);
}

/// A run of a real cascade as one block, through its sections two at a time, whose steps then overlap.
/// pass(s, x, mid, y, count) filters x through sections s and s + 1, to y, or only through s when it is the last.
template <class T, class Data, class Pass>
void inPairs(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor, Pass pass) {
  constexpr size_t margin = LookAhead<T>::margin;
  alignas(vectorBytes) T between[margin + runLen + margin];
  inBlocks<T, runLen>(src, dst, len, scaleFactor, [&](T* x, T* y, size_t count) {
    for (size_t s = 0; s < state.numBq; s += 2, std::swap(x, y)) pass(s, x, between + margin, y, count);
    return x;
  });
}

template <class T, class Data>
void filterAhead(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  if (!ComplexElement<T> && state.numBq > 1) {
    return inPairs(state, src, dst, len, scaleFactor, [&](size_t s, T* x, T* mid, T* y, size_t count) {
      if (s + 1 == state.numBq) state.lookAhead[s].run(x, y, count);
      else state.lookAhead[s].runPair(state.lookAhead[s + 1], x, mid, y, count);
    });
  }
  inBlocks<T>(src, dst, len, scaleFactor, [&](T* x, T* y, size_t count) {
    for (LookAhead<T>& stage : state.lookAhead) {
      stage.run(x, y, count);
      std::swap(x, y);
    }
    return x;
  });
}

/// Section s of a cascade through a look-ahead that lasts for one run, of x to y.
template <class T>
void lookAheadOnce(const State<T>& state, size_t s, T* x, T* y, size_t count) {
  alignas(vectorBytes) std::byte room[biquadLookAheadBytes];
  Arena scratch(room, stateAlignment);
  LookAhead<T> stage(state.biquad(s), seamFor(state, s), scratch);
  stage.run(x, y, count);
  stage.settle();
}

/// One run, through the look-ahead of each section in turn, built for it.
template <class T, class Data>
void filterAheadOnce(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  if constexpr (!ComplexElement<T>) {
    return inPairs(state, src, dst, len, scaleFactor, [&](size_t s, T* x, T* mid, T* y, size_t count) {
      if (s + 1 == state.numBq) return lookAheadOnce(state, s, x, y, count);
      alignas(vectorBytes) std::byte room[2][biquadLookAheadBytes];
      Arena first(room[0], stateAlignment), second(room[1], stateAlignment);
      LookAhead<T> stage(state.biquad(s), seamFor(state, s), first);
      LookAhead<T> next(state.biquad(s + 1), seamFor(state, s + 1), second);
      stage.runPair(next, x, mid, y, count);
      stage.settle();
      next.settle();
    });
  }
  inBlocks<T, runLen>(src, dst, len, scaleFactor, [&](T* x, T* y, size_t count) {
    for (size_t s = 0; s < state.numBq; ++s, std::swap(x, y)) lookAheadOnce(state, s, x, y, count);
    return x;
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

/// The recursion, which then rebuilds the delay line from the last samples of each run as a look-ahead does. Only
/// orders below runLen / 4 reach it.
template <class T, class Data>
void filterRebuilding(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  const size_t order = state.order;
  const Seam seam = seamFor(state, 0);
  for (size_t at = 0; at < len; at += runLen) {
    const size_t count = std::min(len - at, runLen);
    if (isShort(state, count)) return filterRecursively(state, src + at, dst + at, count, scaleFactor);
    T last[2][runLen / 4];  // The last inputs and outputs so far, oldest first.
    inBlocks<T>(src + at, dst + at, count, scaleFactor, [&](const T* x, T* y, size_t n) {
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
    rebuildDlyLine(state.section(), seam, last[0] + order, last[1] + order, state.dlyLine);
  }
}

/// Whether runs of more than four samples per order or section take the numerator and recursion passes.
template <class T, class Data>
constexpr bool hasPasses = (std::same_as<T, float> && std::same_as<Data, int16_t>) ||
                           (std::same_as<T, ZepsComplex32f> && std::same_as<Data, ZepsComplex16s>);

/// A run of at most runLen samples, and of more than four per order or section: for each section the numerators,
/// the first outputs from the delay line, the rest by the recursion, and the delay line rebuilt from the last samples.
template <class T, class Data>
void filterInPasses(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  constexpr size_t maxOrder = LookAhead<T>::maxOrder, groupFloats = 4 * partsOf<T> * partsOf<T>;
  alignas(vectorBytes) T x[runLen], y[runLen], work[runLen];
  alignas(vectorBytes) Real<T> table[groupFloats * (maxOrder + 3)];
  T c[maxOrder + 1], last[maxOrder];
  widenBlock(asReals(src), asReals(x), len * partsOf<T>);
  for (size_t s = 0; s < std::max<size_t>(state.numBq, 1); ++s) {
    const Section<T> q = state.numBq ? state.biquad(s) : state.section();
    const size_t order = q.order;
    const T* u = s ? y : x;
    const Seam seam = seamFor(state, s);
    for (size_t k = 1; k <= order; ++k) {
      if constexpr (ComplexElement<T>) c[k] = {-q.a(k).re, -q.a(k).im};
      else c[k] = -q.a(k);
    }
    recursionTable(c, order, state.numBq, table);
    numerators(u, work, len - order, q.taps, order);
    copy(u + len - order, last, order);
    if (!startsBiquad(q, seam, u, y)) recurse(q, u, y, order);
    recursion(work, y, len - order, table, order);
    rebuildDlyLine(q, seam, last + order, y + len, q.dlyLine);
  }
  narrowBlock(asReals(y), asReals(dst), len * partsOf<T>, scaleFactor);
}

template <class T, class Data>
void filterTransposed(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  if (state.lookAhead.empty() && !state.aheadEachRun) {
    // Above the orders that look ahead; the more sensitive filters of lower orders only recurse.
    if (!state.numBq && state.order > LookAhead<T>::maxOrder)
      return filterRebuilding(state, src, dst, len, scaleFactor);
    return filterRecursively(state, src, dst, len, scaleFactor);
  }
  if (state.seamless) return filterAhead(state, src, dst, len, scaleFactor);
  for (size_t at = 0; at < len; at += runLen) {
    const size_t count = std::min(len - at, runLen);
    if (isShort(state, count)) return filterRecursively(state, src + at, dst + at, count, scaleFactor);
    if constexpr (hasPasses<T, Data>) {
      filterInPasses(state, src + at, dst + at, count, scaleFactor);
      continue;
    }
    if (state.aheadEachRun) {
      filterAheadOnce(state, src + at, dst + at, count, scaleFactor);
      continue;
    }
    filterAhead(state, src + at, dst + at, count, scaleFactor);
    std::ranges::for_each(state.lookAhead, &LookAhead<T>::settle);
  }
}

void filterDirect(State<float>& state, const float* src, float* dst, size_t len, int) {
  recurseDirect(state.cascade(), src, dst, len);
}

/// Runs in transposed form, and takes note of each section's last two inputs and outputs.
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
    const bool ahead = (!state.lookAhead.empty() || state.aheadEachRun) && !isShort(state, count);
    // Sections in lanes hide their outputs, so they leave the last two samples to the sections one by one.
    const size_t inLanes = ahead || isShort(state, count) ? 0 : count - 2;
    filterRecursively(state, src + at, dst + at, inLanes, scaleFactor);
    const auto engine = [&](double* x, double* y, size_t n) {
      for (size_t s = 0; s < state.numBq; ++s, std::swap(x, y)) {
        if (ahead && state.aheadEachRun) lookAheadOnce(state, s, x, y, n);
        else if (ahead) state.lookAhead[s].run(x, y, n);
        else recurse(state.biquad(s), x, y, n);
        past[s] = n > 1 ? Past{x[n - 2], x[n - 1], y[n - 2], y[n - 1]} : Past{past[s].x1, x[0], past[s].y1, y[0]};
      }
      return x;
    };
    inBlocks<double, runLen>(src + at + inLanes, dst + at + inLanes, count - inLanes, scaleFactor, engine);
    if (ahead) std::ranges::for_each(state.lookAhead, &LookAhead<double>::settle);
  }
}

}  // namespace

template <class T, class Data>
void filter(State<T>& state, const Data* src, Data* dst, size_t len, int scaleFactor) {
  if constexpr (hasDirectForm<T, Data>) {
    if (state.structure == Structure::direct) return filterDirect(state, src, dst, len, scaleFactor);
  }
  if constexpr (std::same_as<T, float>) {
    if (state.twin) return filter(*state.twin, src, dst, len, scaleFactor);
  }
  filterTransposed(state, src, dst, len, scaleFactor);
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
