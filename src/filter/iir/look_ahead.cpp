#include "filter/iir/look_ahead.hpp"

#include <complex>

#include "core/memory.hpp"
#include "core/scalar/scalar.hpp"

namespace q3::iir {
namespace {

constexpr size_t depthFor(size_t order) { return order <= 8 ? order : alignUp(order, order <= 16 ? 4 : 8); }

/// The terms of a step are dealt out in turn to this many sums. It fixes the last bits of the outputs.
template <class T>
constexpr size_t partialSums(size_t depth) {
  if (std::same_as<T, ZepsComplex64f> && depth <= 8) return depth == 6 || depth == 7 ? 4 : 1;
  if (ComplexElement<T>) return depth == 1 ? 1 : depth <= 3 ? 2 : 4;
  if (std::same_as<T, float>) return depth == 1 || depth == 4 ? 2 : 4;
  return depth == 1 ? 1 : depth <= 8 ? 2 : 4;
}

/// The sum over all terms of their weights times one part, real or imaginary, of their samples. `latest` holds the
/// vector of outputs before y, which would be slow to come back from memory.
template <size_t depth, size_t part, class T>
Q3_INLINE Vec<T> weightedSum(const T* weights, const T* x, const T* y, Vec<T> latest) {
  using V = Vec<T>;
  constexpr size_t inputs = depth + width<T>, terms = inputs + depth, sums = partialSums<T>(depth);
  V sum[sums] = {};
#pragma GCC unroll 128
  for (size_t term = 0; term < terms; ++term) {
    const size_t age = terms - term;
    const V weight = load(weights + term * width<T>);
    const V sample = splat(term < inputs    ? asReals(x - depth + term)[part]
                           : age > width<T> ? asReals(y - age)[part]
                                            : latest[(width<T> - age) * partsOf<T> + part]);
    const bool opens = term < sums && !(std::same_as<T, ZepsComplex64f> && sums == 1);  // That one opens with +0.
    sum[term % sums] = opens ? sample * weight : fmadd(sample, weight, sum[term % sums]);
  }
  if constexpr (sums == 4) return (sum[0] + sum[1]) + (sum[2] + sum[3]);
  else if constexpr (sums == 2) return sum[0] + sum[1];
  else return sum[0];
}

/// The vector of outputs at y.
template <size_t depth, class T>
Q3_INLINE Vec<T> step(const T* weights, const T* x, const T* y, Vec<T> latest) {
  const Vec<T> sum = weightedSum<depth, 0>(weights, x, y, latest);
  if constexpr (ComplexElement<T>) return addsub(sum, swapParts(weightedSum<depth, 1>(weights, x, y, latest)));
  else return sum;
}

/// As many whole steps as cover len outputs.
template <size_t depth, class T>
[[gnu::noinline]] void steps(const T* __restrict weights, const T* x, T* y, size_t len) {
  Vec<T> latest = load(y - width<T>);
  for (const T* end = x + len; x < end; x += width<T>, y += width<T>) {
    latest = step<depth>(weights, x, y, latest);
    store(y, latest);
  }
}

template <size_t depth = 1, class T>
void stepsOfDepth(size_t wanted, const T* weights, const T* x, T* y, size_t len) {
  if (wanted == depth) return steps<depth>(weights, x, y, len);
  if constexpr (depth < LookAhead<T>::maxOrder) stepsOfDepth<depthFor(depth + 1)>(wanted, weights, x, y, len);
}

/// -a(k), negated in the precision of the taps, in that of the weights. A zero tap gives a zero of the other sign.
template <class T>
Precise<T> negatedFeedback(Section<T> q, size_t k) {
  return rounded<Precise<T>>(negated(q.a(k)));
}

/// Weight n of a term, whose first n weights are y[0] to y[n - 1], from its own sample's weight y[n]. Real taps add the
/// products of the negated feedback taps, complex ones subtract the products of the taps: upward and downward the two
/// round apart. Complex doubles fuse one product of each part; real doubles of order 2 group their terms, and subtract
/// the product of a(2) as it was rounded.
template <class T>
Precise<T> laterWeight(Section<T> q, const Precise<T>* y, size_t n) {
  using P = Precise<T>;
  if constexpr (std::same_as<T, double>) {
    if (q.order == 2 && n >= 2) return (negatedFeedback(q, 1) * y[n - 1] - opaque(q.a(2) * y[n - 2])) + y[n];
  }
  P weight = y[n];
  for (size_t k = 1; k <= std::min(n, q.order); ++k) {
    if constexpr (std::same_as<T, ZepsComplex64f>)
      weight = weight - firstOf<T>(complexProduct(splat(y[n - k]), splat(q.a(k))));
    else if constexpr (ComplexElement<T>) weight = weight - rounded<P>(q.a(k)) * y[n - k];
    else weight = weight + negatedFeedback(q, k) * y[n - k];
  }
  return weight;
}

/// Complex b u + d: the real part takes u.re b.re, then less u.im b.im, the imaginary part b.im u.re, then
/// u.im b.re, each fused.
template <ComplexElement Z>
Z fusedOnto(Z b, Z u, Z d) {
  return {fnmadd(u.im, b.im, fmadd(u.re, b.re, d.re)), fmadd(u.im, b.re, fmadd(b.im, u.re, d.im))};
}

/// Complex -(a y): each part one rounded product, and the other fused with its negation.
template <ComplexElement Z>
Z minusProduct(Z a, Z y) {
  return {fmsub(y.im, a.im, y.re * a.re), fnmadd(y.im, a.re, -(a.im * y.re))};
}

/// Element i of the delay line after the samples that end just before x and y.
template <Seam seam, class T>
Q3_INLINE T delayAfter(Section<T> section, size_t i, const T* x, const T* y) {
  // Term k pairs b(k) and a(k) with the samples k - i before the end.
  const auto u = [&](size_t k) { return *(x + i - k); };
  const auto v = [&](size_t k) { return *(y + i - k); };
  const auto forward = [&](size_t k) { return section.b(k) * u(k); };
  const auto back = [&](size_t k) { return section.a(k) * v(k); };
  const auto fold = [&](T sum, auto add) {
    for (size_t k = section.order; k > i; --k) sum = add(sum, k);
    return sum;
  };
  if constexpr (seam == Seam::alternating) {
    return fold({}, [&](T d, size_t k) { return d + forward(k) - back(k); });
  } else if constexpr (seam == Seam::paired) {
    return fold({}, [&](T d, size_t k) { return d + (forward(k) - back(k)); });
  } else if constexpr (seam == Seam::inputsFirst) {
    return fold(fold({}, [&](T d, size_t k) { return d + forward(k); }), [&](T d, size_t k) { return d - back(k); });
  } else if constexpr (seam == Seam::biquad) {
    // Unlike those, the sums of a biquad start with their first product, which keeps the sign of a zero. Real ones
    // add the products of the negated feedback taps, which differs from subtracting in the signs of zeros too.
    const T inputs = i ? forward(2) : forward(2) + forward(1);
    if constexpr (ComplexElement<T>) {
      return inputs - (i ? back(2) : back(2) + back(1));
    } else {
      const auto feedback = [&](size_t k) { return negated(section.a(k)) * v(k); };
      return (i ? feedback(2) : feedback(2) + feedback(1)) + inputs;
    }
  } else if constexpr (ComplexElement<T>) {
    if constexpr (seam == Seam::fusedComplexBiquad) {
      const T inputs = i ? section.b(2) * u(2) : fusedOnto(section.b(1), u(1), section.b(2) * u(2));
      return inputs + (i ? minusProduct(section.a(2), v(2))
                         : minusProduct(section.a(1), v(1)) + minusProduct(section.a(2), v(2)));
    } else {
      static_assert(seam == Seam::fusedInputsFirst);
      const T inputs = fold({}, [&](T d, size_t k) { return fusedOnto(section.b(k), u(k), d); });
      return fold(inputs, [&](T d, size_t k) { return d + minusProduct(section.a(k), v(k)); });
    }
  } else {
    const auto addInput = [&](T d, size_t k) { return fmadd(section.b(k), u(k), d); };
    const auto subtractOutput = [&](T d, size_t k) { return fnmadd(section.a(k), v(k), d); };
    if constexpr (seam == Seam::fusedInputsFirst) return fold(fold({}, addInput), subtractOutput);
    if constexpr (seam == Seam::fusedInFours) {
      const auto addPair = [&](T d, size_t k) { return subtractOutput(addInput(d, k), k); };
      const size_t terms = section.order - i, inFours = terms - terms % 4;
      T sums[4] = {};
      for (size_t m = 0; m < inFours; ++m) sums[m % 4] = addPair(sums[m % 4], section.order - m);
      T d = (sums[0] + sums[2]) + (sums[1] + sums[3]);
      for (size_t m = inFours; m < terms; ++m) d = addPair(d, section.order - m);
      return d;
    }
    if constexpr (seam == Seam::fusedBiquad || seam == Seam::fusedLaterBiquad) {
      if (i) return subtractOutput(u(2) * section.b(2), 2);
      return subtractOutput(subtractOutput(fmadd(u(1), section.b(1), section.b(2) * u(2)), 2), 1);
    }
  }
}

/// Whether rebuildWith() forms the delay line in whole vectors, each lane taking the sums of delayAfter<seam>() in
/// their order: the seams whose sums take their terms in the order of k.
template <Seam seam, class T>
constexpr bool inVectors = seam == Seam::inputsFirst ||
                           (!ComplexElement<T> && (seam == Seam::fusedInputsFirst || seam == Seam::paired));

/// Elements i0 to i0 + G * lanes - 1 of delayAfter<seam>() in G whole vectors: element i0 + g * lanes + l, in lane l
/// of vector g, takes the same sums in the same order. The G chains of sums run side by side, so that none waits on
/// the latency of its own.
template <size_t G, Seam seam, class T>
Q3_INLINE void inGroups(Section<T> q, const T* x, const T* y, T* dlyLine, size_t i0) {
  constexpr size_t lanes = width<T>;
  using V = Vec<T>;
  // A term's sample, i before the end, and a tap, as the kind of the sum d: a vector, or one element.
  const auto sample = [](const T* samples, ptrdiff_t i, auto d) {
    if constexpr (Vector<decltype(d)>) return load(samples + i);
    else return samples[i];
  };
  const auto tap = [](T value, auto d) {
    if constexpr (Vector<decltype(d)>) return splat<V>(value);
    else return value;
  };
  const auto times = [](auto b, auto u) {
    if constexpr (ComplexElement<T> && Vector<decltype(u)>) return product<T>(b, u);
    else return b * u;
  };
  const auto addInput = [&](auto d, size_t k, ptrdiff_t i) {
    if constexpr (seam == Seam::fusedInputsFirst) return fmadd(tap(q.b(k), d), sample(x, i, d), d);
    else return d + times(tap(q.b(k), d), sample(x, i, d));
  };
  const auto subtractOutput = [&](auto d, size_t k, ptrdiff_t i) {
    if constexpr (seam == Seam::fusedInputsFirst) return fnmadd(tap(q.a(k), d), sample(y, i, d), d);
    else return d - times(tap(q.a(k), d), sample(y, i, d));
  };
  const auto addPair = [&](auto d, size_t k, ptrdiff_t i) {
    return d + (tap(q.b(k), d) * sample(x, i, d) - tap(q.a(k), d) * sample(y, i, d));
  };
  const size_t N = q.order;
  T sums[G][lanes] = {};
  const auto fold = [&](auto term) {
    // Vector g takes the terms k from N down to i0 + (g + 1) lanes in every lane; all G down to the last one's end.
    V sum[G];
    unroll<G>([&](size_t g) { sum[g] = load(sums[g]); });
    const auto at = [&](size_t g, size_t k) { return ptrdiff_t(i0 + g * lanes) - ptrdiff_t(k); };
    size_t k = N;
    for (; k >= i0 + G * lanes; --k) unroll<G>([&](size_t g) { sum[g] = term(sum[g], k, at(g, k)); });
    for (; k >= i0 + lanes; --k) {
      unroll<G - 1>([&](size_t g) {
        if (k >= i0 + (g + 1) * lanes) sum[g] = term(sum[g], k, at(g, k));
      });
    }
    unroll<G>([&](size_t g) { store(sums[g], sum[g]); });
    // Each lane then takes the terms that reach it alone.
    for (size_t g = 0; g < G; ++g) {
      for (size_t l = 0; l + 1 < lanes; ++l) {
        for (size_t k = i0 + g * lanes + lanes - 1; k > i0 + g * lanes + l; --k)
          sums[g][l] = term(sums[g][l], k, at(g, k) + ptrdiff_t(l));
      }
    }
  };
  if constexpr (seam == Seam::paired) {
    fold(addPair);
  } else {
    fold(addInput);
    fold(subtractOutput);
  }
  for (size_t g = 0; g < G; ++g)
    for (size_t l = 0; l < lanes; ++l) write(dlyLine + i0 + g * lanes + l, sums[g][l]);
}

/// The elements of delayAfter<seam>() in whole vectors, for the seams of inVectors, eight vectors at a time where
/// there are as many. Returns how many.
template <Seam seam, class T>
size_t inLanes(Section<T> q, const T* x, const T* y, T* dlyLine) {
  constexpr size_t lanes = width<T>;
  const size_t vectors = q.order / lanes;
  size_t g = 0;
  for (; g + 8 <= vectors; g += 8) inGroups<8, seam>(q, x, y, dlyLine, g * lanes);
  if (g + 4 <= vectors) inGroups<4, seam>(q, x, y, dlyLine, g * lanes), g += 4;
  if (g + 2 <= vectors) inGroups<2, seam>(q, x, y, dlyLine, g * lanes), g += 2;
  if (g < vectors) inGroups<1, seam>(q, x, y, dlyLine, g * lanes), ++g;
  return g * lanes;
}

template <Seam seam, class T>
void rebuildWith(Section<T> section, const T* x, const T* y, T* dlyLine) {
  size_t i = 0;
  if constexpr (inVectors<seam, T>) i = inLanes<seam>(section, x, y, dlyLine);
  for (; i < section.order; ++i) write(dlyLine + i, delayAfter<seam>(section, i, x, y));
}

}  // namespace

template <class T>
LookAhead<T>::LookAhead(Section<T> section, Seam seam, Arena& arena)
    : section_(section),
      seam_(seam),
      depth_(depthFor(section.order)),
      weights_(arena.take<T>(terms() * width<T>)),
      xHist_(arena.take<T>(depth_ + width<T>)),
      yHist_(arena.take<T>(depth_ + width<T>)) {
  for (size_t term = 0; term < terms(); ++term) setWeights(term);
}

/// The weights of a term are the outputs of a step in which its sample is 1 and all the others are 0.
template <class T>
void LookAhead<T>::setWeights(size_t term) {
  using P = Precise<T>;
  const size_t order = section_.order, inputs = depth_ + width<T>;
  P y[width<T>];
  for (size_t n = 0; n < width<T>; ++n) {
    // How long before output n the sample lies. For a later input this wraps, to beyond any order.
    const size_t age = n + (term < inputs ? depth_ : terms()) - term;
    y[n] = age > order ? P{} : term < inputs ? rounded<P>(section_.b(age)) : negatedFeedback(section_, age);
    y[n] = laterWeight(section_, y, n);
    weights_[term * width<T> + n] = rounded<T>(y[n]);
  }
}

namespace {

/// inverseNoiseGain() for orders up to `capacity`.
template <size_t capacity, class T>
double reflectedGain(Section<T> section, double radius, size_t& stoppedAt) {
  // In long double: the reflection coefficients of poles that crowd near the circle lie near 1 in magnitude, where
  // 1 - |k|^2 in double precision loses the bits that decide its sign.
  using W = std::conditional_t<ComplexElement<T>, std::complex<long double>, long double>;
  const auto wide = [](T tap) {
    if constexpr (ComplexElement<T>) return W(tap.re, tap.im);
    else return W(tap);
  };
  // a conj(b), written out: the library's complex product would call the runtime's, which handles infinities.
  const auto timesConjugate = [](W a, W b) {
    if constexpr (ComplexElement<T>) {
      return W(a.real() * b.real() + a.imag() * b.imag(), a.imag() * b.real() - a.real() * b.imag());
    } else {
      return a * b;
    }
  };
  // The denominator of order m, from 1 on, stepped down in place: a_k and a_{m-k} make the same pair of order m - 1.
  std::array<W, capacity + 1> a;
  long double scale = 1, inverse = 1;
  for (size_t k = 1; k <= section.order; ++k) a[k] = wide(section.a(k)) * (scale /= radius);
  // 1 / (1 - |a_m|^2), the step's scale, and 0 where that is not positive, which stops the step-down.
  const auto reflected = [&inverse](W last) -> long double {
    const long double rest = 1 - std::norm(last);
    if (!(rest > 0)) return 0;
    inverse *= rest;
    return 1 / rest;
  };
  size_t m = section.order;
  if constexpr (!ComplexElement<T>) {
    // Two orders a sweep, which loads and stores each coefficient half as often. (Complex values of two orders do not
    // fit in the eight x87 registers, and were slower so.) The pair (j + 1, l) of order m is made just before the
    // pair (j, l) of order m - 1: its a_l is that pair's second member, and its a_{j+1} the first of the next. Every
    // coefficient takes the operations, and so the roundings, of one order a sweep.
    for (; m > 1; m -= 2) {
      const W c = a[m];
      const long double over = reflected(c);
      if (!over) return stoppedAt = m, 0;
      const W d = (a[m - 1] - timesConjugate(c, a[1])) * over;
      const long double overNext = reflected(d);
      if (!overNext) return stoppedAt = m - 1, 0;
      W low = (a[1] - timesConjugate(c, a[m - 1])) * over;
      size_t j = 1, l = m - 2;
      for (; j < l; ++j, --l) {
        const W next = (a[j + 1] - timesConjugate(c, a[l])) * over, high = (a[l] - timesConjugate(c, a[j + 1])) * over;
        a[j] = (low - timesConjugate(d, high)) * overNext, a[l] = (high - timesConjugate(d, low)) * overNext;
        low = next;
      }
      if (j == l) a[j] = (low - timesConjugate(d, low)) * overNext;  // The middle of order m - 1.
    }
  }
  for (; m > 0; --m) {
    const long double over = reflected(a[m]);
    if (!over) return stoppedAt = m, 0;
    for (size_t k = 1, l = m - 1; k <= l; ++k, --l) {
      const W low = (a[k] - timesConjugate(a[m], a[l])) * over, high = (a[l] - timesConjugate(a[m], a[k])) * over;
      a[k] = low, a[l] = high;
    }
  }
  return double(inverse);
}

}  // namespace

template <class T>
double inverseNoiseGain(Section<T> section, double radius, size_t* stoppedAt) {
  // Complex values clear themselves as they are made: the many sections of low order take short arrays.
  constexpr size_t low = 16;
  size_t stopped = 0;
  const double gain = section.order <= low ? reflectedGain<low>(section, radius, stopped)
                                           : reflectedGain<maxGainOrder>(section, radius, stopped);
  if (stoppedAt) *stoppedAt = stopped;
  return gain;
}

template <class T>
bool startsBiquad(Section<T> q, Seam seam, const T* x, T* y) {
  if (seam == Seam::biquad) {
    const T y0 = q.b(0) * x[0] + q.dlyLine[0];
    y[1] = ((q.dlyLine[1] - q.a(1) * y0) + q.b(1) * x[0]) + q.b(0) * x[1];
    y[0] = y0;
    return true;
  }
  if constexpr (ComplexElement<T>) {
    if (seam == Seam::fusedComplexBiquad) {
      const T y0 = fusedOnto(q.b(0), x[0], q.dlyLine[0]);
      y[1] = fusedOnto(q.b(1), x[0], fusedOnto(q.b(0), x[1], q.dlyLine[1])) + minusProduct(q.a(1), y0);
      y[0] = y0;
      return true;
    }
  } else {
    if (seam == Seam::fusedBiquad || seam == Seam::fusedLaterBiquad) {
      const T inner = fmadd(q.b(0), x[1], q.dlyLine[1]), y0 = fmadd(q.b(0), x[0], q.dlyLine[0]);
      // Each fused difference subtracts the rounded sum before it, and never takes its negation apart.
      y[1] = seam == Seam::fusedBiquad ? fnmadd(y0, q.a(1), fmadd(x[0], q.b(1), inner))
                                       : fmsub(x[0], q.b(1), opaque(fmsub(y0, q.a(1), opaque(inner))));
      y[0] = y0;
      return true;
    }
  }
  return false;
}

/// The outputs that come from the delay line.
template <class T>
void LookAhead<T>::runHead(const T* x, T* y, size_t len) const {
  if (!startsBiquad(section_, seam_, x, y)) recurse(section_, x, y, len);
}

/// The steps from x[0] on, for len >= 1.
template <class T>
void LookAhead<T>::runSteps(T* x, T* y, size_t len) const {
  store(x + len, Vec<T>{});
  stepsOfDepth(depth_, weights_, x, y, len);
  if (isFinite(y[len - 1])) [[likely]]
    return;

  // An infinite or NaN input has also spoilt the earlier outputs of its step, through their zero weights.
  const size_t bad = std::find_if_not(x, x + len, isFinite<T>) - x, start = bad - bad % width<T>;
  const Vec<T> laterInputs = load(x + bad), laterOutputs = load(y + bad);
  store(x + bad, Vec<T>{});
  stepsOfDepth(depth_, weights_, x + start, y + start, bad - start);
  store(x + bad, laterInputs);
  store(y + bad, laterOutputs);
}

template <class T>
void LookAhead<T>::run(T* x, T* y, size_t len) {
  const size_t past = kept();
  copy(xHist_, x - past, past);
  copy(yHist_, y - past, past);
  if (past < depth_) runHead(x, y, std::min(depth_ - past, len));
  if (past + len > depth_) runSteps(x - past + depth_, y - past + depth_, past + len - depth_);
  keep(x, y, len);
}

template <class T>
void LookAhead<T>::keep(const T* x, const T* y, size_t len) {
  seen_ += len;
  copy(x + len - kept(), xHist_, kept());
  copy(y + len - kept(), yHist_, kept());
}

template <class T>
void LookAhead<T>::getDlyLine(T* dlyLine) const {
  if (seen_ <= depth_) return copy(section_.dlyLine, dlyLine, section_.order);
  const T *x = xHist_ + kept(), *y = yHist_ + kept();
  rebuildDlyLine(section_, seam_, x, y, dlyLine);
}

template <class T>
void rebuildDlyLine(Section<T> section, Seam seam, const T* x, const T* y, T* dlyLine) {
  using enum Seam;
  switch (seam) {
    case alternating: return rebuildWith<alternating>(section, x, y, dlyLine);
    case paired: return rebuildWith<paired>(section, x, y, dlyLine);
    case inputsFirst: return rebuildWith<inputsFirst>(section, x, y, dlyLine);
    case biquad: return rebuildWith<biquad>(section, x, y, dlyLine);
    case fusedInputsFirst: return rebuildWith<fusedInputsFirst>(section, x, y, dlyLine);
    default: break;
  }
  if constexpr (ComplexElement<T>) {
    return rebuildWith<fusedComplexBiquad>(section, x, y, dlyLine);
  } else {
    if (seam == fusedInFours) return rebuildWith<fusedInFours>(section, x, y, dlyLine);
    return rebuildWith<fusedBiquad>(section, x, y, dlyLine);
  }
}

template double inverseNoiseGain(Section<float>, double, size_t*);
template double inverseNoiseGain(Section<double>, double, size_t*);
template double inverseNoiseGain(Section<ZepsComplex32f>, double, size_t*);
template double inverseNoiseGain(Section<ZepsComplex64f>, double, size_t*);

template void rebuildDlyLine(Section<float>, Seam, const float*, const float*, float*);
template void rebuildDlyLine(Section<double>, Seam, const double*, const double*, double*);
template void rebuildDlyLine(Section<ZepsComplex32f>, Seam, const ZepsComplex32f*, const ZepsComplex32f*,
                             ZepsComplex32f*);
template void rebuildDlyLine(Section<ZepsComplex64f>, Seam, const ZepsComplex64f*, const ZepsComplex64f*,
                             ZepsComplex64f*);

template bool startsBiquad(Section<float>, Seam, const float*, float*);
template bool startsBiquad(Section<double>, Seam, const double*, double*);
template bool startsBiquad(Section<ZepsComplex32f>, Seam, const ZepsComplex32f*, ZepsComplex32f*);
template bool startsBiquad(Section<ZepsComplex64f>, Seam, const ZepsComplex64f*, ZepsComplex64f*);

template class LookAhead<float>;
template class LookAhead<double>;
template class LookAhead<ZepsComplex32f>;
template class LookAhead<ZepsComplex64f>;

}  // namespace q3::iir
