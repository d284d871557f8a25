// Cascades of biquads, with one section in each lane.
#include <algorithm>
#include <array>

#include "filter/iir/recursion.hpp"

namespace q3::iir {
namespace {

template <class T, size_t count>
using Vectors = std::array<Vec<T>, count>;

// A form takes one input through one section: step(taps, delay line, input) returns the output.

template <class T, StepOrder order>
struct TransposedForm {
  static constexpr size_t delays = 2;

  Q3_INLINE static Vec<T> step(const Vectors<T, tapsPerBiquad>& taps, Vectors<T, delays>& d, Vec<T> x) {
    const auto& [b0, b1, b2, a1, a2] = taps;
    if constexpr (order == StepOrder::fused) {
      const Vec<T> y = fmadd(b0, x, d[0]);
      d = {fnmadd(a1, y, fmadd(b1, x, d[1])), fnmadd(a2, y, b2 * x)};
      return y;
    } else if constexpr (order == StepOrder::negatedFeedback) {
      // The products of the negated feedback taps are added, not those of the taps subtracted, which rounds the
      // other way when the rounding is directed.
      const auto times = [](Vec<T> tap, Vec<T> v) {
        if constexpr (ComplexElement<T>) return productOfNegatedImag(tap, v);
        else return tap * v;
      };
      const Vec<T> y = times(b0, x) + d[0];
      d = {(d[1] + times(b1, x)) + times(negated(a1), y), times(b2, x) + times(negated(a2), y)};
      return y;
    } else if constexpr (std::same_as<T, double>) {
      // The products of the negated feedback taps are added; subtracting the products of the taps rounds the other
      // way when the rounding is directed.
      const Vec<T> y = output(b0, x, d[0]);
      d = {b1 * x + (negated(a1) * y + d[1]), b2 * x + negated(a2) * y};
      return y;
    } else if constexpr (std::same_as<T, ZepsComplex32f> && order == StepOrder::delayFirst) {
      // The products of the taps b are formed through their negated imaginary parts, and those of the taps a
      // subtracted as they are.
      const Vec<T> y = output(b0, x, d[0]);
      d = {output(b1, x, d[1]) - product<T>(a1, y), productOfNegatedImag(b2, x) - product<T>(a2, y)};
      return y;
    } else {
      const Vec<T> y = output(b0, x, d[0]);
      d = {firstDelay(b1, x, d[1], product<T>(a1, y)), product<T>(b2, x) - product<T>(a2, y)};
      return y;
    }
  }

 private:
  /// b0 x + d0. Complex floats add the product of the negated imaginary part of b0 last.
  Q3_INLINE static Vec<T> output(Vec<T> b0, Vec<T> x, Vec<T> d0) {
    if constexpr (order == StepOrder::plain) {
      return product<T>(b0, x) + d0;
    } else if constexpr (std::same_as<T, ZepsComplex32f>) {
      return productOfNegatedImagOnto(b0, x, d0);
    } else {
      return productOnto(x, b0, d0);
    }
  }

  /// b1 x + d1 - feedback
  Q3_INLINE static Vec<T> firstDelay(Vec<T> b1, Vec<T> x, Vec<T> d1, Vec<T> feedback) {
    return (product<T>(b1, x) + d1) - feedback;
  }
};

struct DirectForm {
  static constexpr size_t delays = 4;

  Q3_INLINE static Vec<float> step(const Vectors<float, tapsPerBiquad>& taps, Vectors<float, delays>& d, Vec<float> x) {
    const auto& [b0, b1, b2, a1, a2] = taps;
    const auto [x2, x1, y2, y1] = d;
    const Vec<float> y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    d = {x1, x, y1, y};
    return y;
  }
};

/// From records of `fields` elements, one vector for each field. Lanes beyond the last record are zero.
template <size_t fields, class T>
Q3_INLINE Vectors<T, fields> gather(const T* records, size_t count) {
  Vectors<T, fields> vectors{};
  for (size_t i = 0; i < count; ++i) {
    const auto elsewhere = (laneIndices<Mask<Vec<T>>> / partsOf<T>) != int(i);
    unroll<fields>([&](size_t f) { vectors[f] = elsewhere ? vectors[f] : broadcast(records + i * fields + f); });
  }
  return vectors;
}

template <size_t fields, class T>
Q3_INLINE void scatter(const Vectors<T, fields>& vectors, T* records, size_t count) {
  T elements[fields][width<T>];
  unroll<fields>([&](size_t f) { store(elements[f], vectors[f]); });
  for (size_t i = 0; i < count; ++i) unroll<fields>([&](size_t f) { records[i * fields + f] = elements[f][i]; });
}

/// Up to a vector's worth of consecutive sections. Each works `lag` samples behind the one before it, so that all can
/// step at once, and an output has time to cross to the next lane.
template <class Form, class T>
class Wavefront {
 public:
  using V = Vec<T>;
  static constexpr int lag = 2;

  /// The sections from `first` on.
  Q3_INLINE Wavefront(Cascade<T> cascade, size_t first)
      : count_(std::min(cascade.numBq - first, width<T>)),
        dlyLine_(cascade.dlyLine + first * Form::delays),
        taps_(gather<tapsPerBiquad>(cascade.taps + first * tapsPerBiquad, count_)),
        delays_(gather<Form::delays>(dlyLine_, count_)),
        behind_((laneIndices<Mask<V>> / partsOf<T> + int(first)) * lag) {
    constexpr int words = sizeof(T) / 4;
    constexpr Vec<int32_t> word = laneIndices<Vec<int32_t>>;
    rotation_ = word < words ? word + int(count_ - 1) * words : word - words;
  }

  /// Feeds the first element of `in` to the first section, and returns the last section's output in the same place.
  Q3_INLINE V step(V in) {
    const V out = as<T>(_mm256_permutevar8x32_ps(as<float>(older_), raw(rotation_)));
    const V x = permute(out, in, [](size_t i) { return i < partsOf<T> ? i + lanesOf<V> : i; });
    older_ = std::exchange(newer_, Form::step(taps_, delays_, x));
    return out;
  }

  /// A step at either end of the signal. A section takes part only if it is between `least` and `most` samples behind.
  Q3_INLINE V step(V in, int least, int most) {
    const auto before = delays_;
    const auto active = (behind_ >= least) & (behind_ <= most);
    const V out = step(in);
    unroll<Form::delays>([&](size_t i) { delays_[i] = active ? delays_[i] : before[i]; });
    return out;
  }

  Q3_INLINE void save() const { scatter(delays_, dlyLine_, count_); }

 private:
  size_t count_;
  T* dlyLine_;
  Vectors<T, tapsPerBiquad> taps_;
  Vectors<T, Form::delays> delays_;
  Mask<V> behind_;
  Vec<int32_t> rotation_;
  V older_{}, newer_{};
};

/// One wavefront for each of the indices `front`, in series. Needs len >= lag * numBq.
template <class Form, class T, size_t... front>
Q3_FLATTEN void runWavefronts(Cascade<T> cascade, const T* src, T* dst, size_t len, std::index_sequence<front...>) {
  Wavefront<Form, T> fronts[] = {{cascade, front * width<T>}...};
  const int latency = Wavefront<Form, T>::lag * cascade.numBq;
  for (int n = 0; n < latency; ++n) {
    Vec<T> v = broadcast(src + n);
    ((v = fronts[front].step(v, 0, n)), ...);
  }
  for (size_t n = latency; n < len; ++n) {
    Vec<T> v = broadcast(src + n);
    ((v = fronts[front].step(v)), ...);
    write(dst + n - latency, firstOf<T>(v));
  }
  for (int n = 0; n < latency; ++n) {
    Vec<T> v{};
    ((v = fronts[front].step(v, n + 1, latency)), ...);
    write(dst + len - latency + n, firstOf<T>(v));
  }
  (fronts[front].save(), ...);
}

/// The same steps in the plain order, for signals too short to fill the lanes.
template <class Form, class T>
Q3_FLATTEN void runInTurn(Cascade<T> cascade, const T* src, T* dst, size_t len) {
  for (size_t n = 0; n < len; ++n) {
    Vec<T> v = broadcast(src + n);
    for (size_t s = 0; s < cascade.numBq; ++s) {
      T* dlyLine = cascade.dlyLine + s * Form::delays;
      Vectors<T, tapsPerBiquad> taps;
      Vectors<T, Form::delays> delays;
      unroll<tapsPerBiquad>([&](size_t i) { taps[i] = broadcast(cascade.taps + s * tapsPerBiquad + i); });
      unroll<Form::delays>([&](size_t i) { delays[i] = broadcast(dlyLine + i); });
      v = Form::step(taps, delays, v);
      unroll<Form::delays>([&](size_t i) { dlyLine[i] = firstOf<T>(delays[i]); });
    }
    write(dst + n, firstOf<T>(v));
  }
}

template <class Form, class T>
void run(Cascade<T> cascade, const T* src, T* dst, size_t len) {
  // Two wavefronts are enough to hide the latency of the recursion.
  constexpr size_t mostAtOnce = 2 * width<T>;
  for (size_t first = 0; first < cascade.numBq; first += mostAtOnce, src = dst) {
    const Cascade<T> batch = {std::min(cascade.numBq - first, mostAtOnce), cascade.taps + first * tapsPerBiquad,
                              cascade.dlyLine + first * Form::delays, cascade.stepOrder};
    if (len < 2 * batch.numBq + 4) runInTurn<Form>(batch, src, dst, len);
    else if (batch.numBq <= width<T>) runWavefronts<Form>(batch, src, dst, len, std::index_sequence<0>{});
    else runWavefronts<Form>(batch, src, dst, len, std::index_sequence<0, 1>{});
  }
}

}  // namespace

template <class T>
void recurse(Cascade<T> cascade, const T* src, T* dst, size_t len) {
  using enum StepOrder;
  constexpr StepOrder usual = std::same_as<T, ZepsComplex64f> ? delayFirst
                              : ComplexElement<T>             ? negatedFeedback
                                                              : plain;
  constexpr StepOrder other = ComplexElement<T> ? delayFirst : std::same_as<T, double> ? fused : negatedFeedback;
  if (cascade.stepOrder == other) run<TransposedForm<T, other>>(cascade, src, dst, len);
  else run<TransposedForm<T, usual>>(cascade, src, dst, len);
}

void recurseDirect(Cascade<float> cascade, const float* src, float* dst, size_t len) {
  run<DirectForm>(cascade, src, dst, len);
}

template void recurse(Cascade<float>, const float*, float*, size_t);
template void recurse(Cascade<double>, const double*, double*, size_t);
template void recurse(Cascade<ZepsComplex32f>, const ZepsComplex32f*, ZepsComplex32f*, size_t);
template void recurse(Cascade<ZepsComplex64f>, const ZepsComplex64f*, ZepsComplex64f*, size_t);

}  // namespace q3::iir
