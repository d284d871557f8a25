// A triangle falls from magn to -magn over pi + asym of its phase, and rises again over pi - asym.
#pragma once

#include "generate/generate.hpp"
#include "generate/sample.hpp"

namespace q3::generate {

struct Triangle {
  double magn, rFreq, asym;
  double falling = pi + asym, rising = pi - asym;
};

/// Steps along an edge, and mirrors an overshoot onto the other edge.
class EdgeWalker {
 public:
  EdgeWalker(Triangle t, double phase) : magn_(t.magn) {
    const double period = t.magn * (2 * twoPi), perFall = 1 / t.falling, perRise = 1 / t.rising;
    const double ontoFall = -t.rising * perFall, ontoRise = -t.falling * perRise;
    up_ = {period * t.rFreq * perRise, period * perRise, ontoRise, fmsub(ontoRise, t.magn, t.magn)};
    down_ = {-(period * t.rFreq) * perFall, period * perFall, ontoFall, fnmadd(ontoFall, t.magn, t.magn)};
    const bool startsFalling = phase < t.falling;
    y_ = (startsFalling ? 1 - 2 * phase / t.falling : 2 * (phase - t.falling) / t.rising - 1) * t.magn;
    step_ = startsFalling ? down_.step : up_.step;
    isRising_ = step_ > 0;
  }

  double next() {
    const double y = std::exchange(y_, y_ + step_);
    if (isRising_ ? y_ > magn_ : y_ < -magn_) {
      const Edge& other = isRising_ ? down_ : up_;
      const double mirrored = fmadd(y_, other.ratio, other.offset);
      // A steep edge can lie wholly within one step.
      if (isRising_ ? mirrored < -magn_ : mirrored > magn_) y_ += isRising_ ? -up_.perPeriod : down_.perPeriod;
      else y_ = mirrored, step_ = other.step, isRising_ = !isRising_;
    }
    return y;
  }

 private:
  /// `ratio` and `offset` map an overshoot of the other edge onto this one.
  struct Edge {
    double step, perPeriod, ratio, offset;
  };

  double magn_, y_, step_;
  bool isRising_;
  Edge up_, down_;
};

/// Evaluates two phases at a time with no branch, which pays when peaks come often.
template <class T>
void evaluateTriangle(Triangle t, double phase, T* dst, size_t len) {
  using V = Vec<double, 2>;
  const double w = t.rFreq * twoPi, advance = ComplexElement<T> ? w : 2 * w;
  const double down = -2 * t.magn / t.falling, up = 2 * t.magn / t.rising,
               intercept = -((3 * pi + t.asym) * t.magn) / t.rising;
  const double valley = t.falling == 0 ? -1 : t.falling;
  V angles = {phase, ComplexElement<T> ? fmadd(3 * pi + t.asym, 0.5, phase) : phase + w};
  const auto next = [&] {
    const V angle = angles > twoPi ? angles - twoPi : angles;
    angles = angle + advance;
    return angle > valley ? angle * up + intercept : angle * down + t.magn;
  };
  mapUpward<2>(next, asReals(dst), len * partsOf<T>);
}

template <class T, class P = Parameter<T>>
ZepsStatus triangle(T* dst, int len, Real<T> magn, P rFreq, P asym, P* phase) {
  if (!phase) return StatusNullPointer;
  const double start = read(phase);
  if (magn <= 0) return StatusBadTriangleMagnitude;
  if (rFreq < 0 || rFreq >= 0.5) return StatusBadTriangleFrequency;
  if (asym < -pi || asym >= pi) return StatusBadTriangleAsym;
  if (start < 0 || start >= twoPi) return StatusBadTrianglePhase;
  if (auto error = check(len, dst)) return error;

  const Triangle t = {double(magn), rFreq, asym};
  constexpr bool isDouble = std::same_as<P, double>;
  write(phase, reducedPhase<P>(isDouble ? fmadd<double>(rFreq * twoPi, len, start)
                                        : fmadd<double>(len * twoPi, rFreq, start)));
  if constexpr (isDouble) {
    // A walker cannot turn onto an edge of length 0.
    if (rFreq >= (ComplexElement<T> ? 0.11 : 0.14) || t.falling == 0)
      return evaluateTriangle(t, start, dst, len), StatusOk;
  }
  // The imaginary part starts from the middle of the rising edge.
  const double ahead = fmadd(0.5, t.asym, 1.5 * pi) + start;
  EdgeWalker re(t, start), im(t, ahead >= twoPi ? ahead - twoPi : ahead);
  for (int i = 0; i < len; ++i) {
    if constexpr (ComplexElement<T>) write(dst + i, {toSample<Real<T>>(re.next()), toSample<Real<T>>(im.next())});
    else write(dst + i, toSample<T>(re.next()));
  }
  return StatusOk;
}

}  // namespace q3::generate
