// One section of any order, with its delay line spread over the lanes.
#include "filter/iir/recursion.hpp"

#include <algorithm>

namespace q3::iir {
namespace {

template <class T, StepOrder order>
struct Step {
  using V = Vec<T>;
  static constexpr bool fused = order == StepOrder::fused;

  Q3_INLINE static V times(V tap, V v) {
    if constexpr (fused && ComplexElement<T>) return complexProduct(v, tap);
    else if constexpr (order == StepOrder::negatedImaginary) return productOfNegatedImag(tap, v);
    else return product<T>(tap, v);
  }

  /// b x + d. The complex form that adds the delay element first adds the products of the negated imaginary parts of
  /// the taps, for floats.
  Q3_INLINE static V output(V b, V x, V d) {
    if constexpr (order == StepOrder::delayFirst && std::same_as<T, ZepsComplex32f>) {
      return productOfNegatedImagOnto(b, x, d);
    } else if constexpr (order == StepOrder::delayFirst) {
      return productOnto(b, x, d);
    } else {
      return times(b, x) + d;
    }
  }

  /// b x - a y. The complex form that adds each delay element halfway adds (-a) y, which differs in the sign of zeros.
  /// The fused form subtracts a y as it was rounded, not a product of -a.
  Q3_INLINE static V difference(V b, V x, V a, V y) {
    if constexpr (fused && !ComplexElement<T>) return fmsub(b, x, opaque(a * y));
    else if constexpr (order == StepOrder::delayFirst && std::same_as<T, ZepsComplex32f>)
      return productOfNegatedImag(b, x) + productOfNegatedImag(negated(a), y);
    else if constexpr (order == StepOrder::delayFirst) return times(b, x) + times(-a, y);
    else return times(b, x) - times(a, y);
  }

  /// A vector of complex taps as the products of `difference` take them, their parts spread over the lanes, formed
  /// once for a long call where every sample would form them again: for the orders whose delay line lies in memory.
  /// The fused form and the negated imaginary parts take complex taps of low orders alone, which stay in registers.
  using Spread = SpreadParts<V>;
  static constexpr bool spreads =
      ComplexElement<T> &&
      (order == StepOrder::plain || (std::same_as<T, ZepsComplex32f> && order == StepOrder::delayFirst));

  Q3_INLINE static Spread spread(V tap) {
    if constexpr (order == StepOrder::plain) return spreadParts(tap);
    else return {dupReal(tap), signedImag(tap)};
  }
  Q3_INLINE static Spread spreadFeedback(V a) {
    if constexpr (order == StepOrder::plain) return spread(a);
    else return spread(negated(a));
  }
  Q3_INLINE static V times(Spread tap, V v) {
    if constexpr (order == StepOrder::plain) return addsub(v * tap.re, swapParts(v) * tap.im);
    else return v * tap.re + swapParts(v) * tap.im;
  }
  Q3_INLINE static V difference(Spread b, V x, Spread a, V y) {
    if constexpr (order == StepOrder::plain) return times(b, x) - times(a, y);
    else return times(b, x) + times(a, y);
  }
};

/// The most vectors of complex taps that a call spreads once, in 8 KiB of stack: beyond them, and in calls of under
/// four samples, each sample spreads its own.
constexpr size_t maxSpread = 64;

/// The elements of v from the second on, then the first of `next`.
template <class T>
Q3_INLINE Vec<T> shiftedDown(Vec<T> v, Vec<T> next) {
  return permute(v, next, [](size_t i) { return i + partsOf<T>; });
}

/// The delay line is d[0], then `whole` vectors at `middle`, then a last vector that may be partial. Each output waits
/// for d[0] alone, which therefore fills a register of its own and never has to cross lanes.
template <StepOrder order, class T, class Count>
Q3_INLINE void run(Section<T> section, Count whole, T* middle, const T* src, T* dst, size_t len) {
  using V = Vec<T>;
  using S = Step<T, order>;
  const T *b = section.taps + 2, *a = b + section.order;
  const size_t lastAt = whole * width<T>, lastCount = section.order - 1 - lastAt;
  const V b0 = splat(section.b(0)), b1 = splat(section.b(1)), a1 = splat(section.a(1));
  const V bLast = loadFirst(b + lastAt, lastCount), aLast = loadFirst(a + lastAt, lastCount);
  // The lanes beyond the order hold d[order], even where an infinite sample meets their zero taps. It is +0, but -0
  // where an odd complex order takes its last element alone, as adding it then changes nothing.
  const auto inUse = (Mask<V>)firstElementsMask<T>(lastCount);
  const bool alone = order == StepOrder::delayFirst && section.order % 2;
  const V beyond = splat<V>(Real<T>(alone ? -0.0 : 0.0));
  const auto withBeyond = [&](V v) { return (V)((toBits(v) & inUse) | (toBits(beyond) & ~inUse)); };

  V head = broadcast(section.dlyLine), last = withBeyond(loadFirst(section.dlyLine + 1 + lastAt, lastCount));
  const auto vectorAt = [&](size_t at) { return at < lastAt ? load(middle + at) : last; };
  const auto samples = [&](auto middleTerm) {
    for (size_t n = 0; n < len; ++n) {
      const V x = broadcast(src + n), y = S::output(b0, x, head);
      write(dst + n, firstOf<T>(y));
      V current = vectorAt(0);
      head = S::difference(b1, x, a1, y) + permute(current, [](size_t i) { return i % partsOf<T>; });
      // Each vector is loaded once, whole, where it was stored: a load across two stores would wait for both to
      // retire.
#pragma GCC unroll 4
      for (size_t at = 0; at < lastAt; at += width<T>) {
        const V next = vectorAt(at + width<T>);
        store(middle + at, middleTerm(at, x, y) + shiftedDown<T>(current, next));
        current = next;
      }
      last = withBeyond(S::difference(bLast, x, aLast, y)) + shiftedDown<T>(last, beyond);
    }
  };
  const auto loaded = [&](size_t at, V x, V y) { return S::difference(load(b + at), x, load(a + at), y); };
  if constexpr (S::spreads && std::same_as<Count, size_t>) {
    if (whole <= maxSpread && len >= 4) {
      typename S::Spread spreadB[maxSpread], spreadA[maxSpread];
      for (size_t v = 0; v < whole; ++v)
        spreadB[v] = S::spread(load(b + v * width<T>)), spreadA[v] = S::spreadFeedback(load(a + v * width<T>));
      samples([&](size_t at, V x, V y) { return S::difference(spreadB[at / width<T>], x, spreadA[at / width<T>], y); });
    } else {
      samples(loaded);
    }
  } else {
    samples(loaded);
  }
  section.dlyLine[0] = firstOf<T>(head);
  storeFirst(section.dlyLine + 1 + lastAt, last, lastCount);
}

template <StepOrder order, size_t whole, class T>
Q3_FLATTEN void runInRegisters(Section<T> section, const T* src, T* dst, size_t len) {
  Vec<T> middle[whole + 1];
  unroll<whole>([&](size_t i) { middle[i] = load(section.dlyLine + 1 + i * width<T>); });
  run<order>(section, Index<whole>{}, reinterpret_cast<T*>(middle), src, dst, len);
  unroll<whole>([&](size_t i) { store(section.dlyLine + 1 + i * width<T>, middle[i]); });
}

template <StepOrder order, class T>
void runAnyOrder(Section<T> section, const T* src, T* dst, size_t len) {
  switch (const size_t whole = (std::max<size_t>(section.order, 2) - 2) / width<T>) {
    case 0: return runInRegisters<order, 0>(section, src, dst, len);
    case 1: return runInRegisters<order, 1>(section, src, dst, len);
    case 2: return runInRegisters<order, 2>(section, src, dst, len);
    case 3: return runInRegisters<order, 3>(section, src, dst, len);
    default: return run<order>(section, whole, section.dlyLine + 1, src, dst, len);
  }
}

}  // namespace

template <class T>
void recurse(Section<T> section, const T* src, T* dst, size_t len) {
  using enum StepOrder;
  constexpr StepOrder other = std::same_as<Real<T>, double> ? fused : ComplexElement<T> ? delayFirst : plain;
  if constexpr (std::same_as<T, ZepsComplex32f>) {
    if (section.stepOrder == negatedImaginary) return runAnyOrder<negatedImaginary>(section, src, dst, len);
  }
  if (section.stepOrder == other) runAnyOrder<other>(section, src, dst, len);
  else runAnyOrder<plain>(section, src, dst, len);
}

template void recurse(Section<float>, const float*, float*, size_t);
template void recurse(Section<double>, const double*, double*, size_t);
template void recurse(Section<ZepsComplex32f>, const ZepsComplex32f*, ZepsComplex32f*, size_t);
template void recurse(Section<ZepsComplex64f>, const ZepsComplex64f*, ZepsComplex64f*, size_t);

}  // namespace q3::iir
