// Several outputs for each step of the recursion.
#pragma once

#include <span>

#include "core/arena.hpp"
#include "filter/iir/recursion.hpp"

namespace q3::iir {

/// The order in which the products b x and a y of the last samples are summed to a delay element, oldest first.
enum class Seam {
  alternating,  ///< ((d + b x) - a y) ...
  paired,       ///< (d + (b x - a y)) ...
  inputsFirst,  ///< Every b x is added, and then every a y is subtracted.
  biquad,       ///< The sum of all b x less the sum of all a y. A run must also start with at least three samples.
  // For 16-bit data, with fused multiply-add:
  fusedInputsFirst,    ///< As inputsFirst, each product fused into the sum. Complex a y are negated, then added.
  fusedInFours,        ///< Real: four sums of the pairs (b x, a y) in turn, combined, then the pairs left over.
  fusedBiquad,         ///< As biquad, for the first section of a cascade.
  fusedLaterBiquad,    ///< As fusedBiquad, for the sections after the first, whose second output groups otherwise.
  fusedComplexBiquad,  ///< As biquad, complex, each b u fused into the sum and each a y negated, then added.
};

/// The delay line after the inputs and outputs that end just before x and y, at least `order` of each.
template <class T>
void rebuildDlyLine(Section<T> section, Seam seam, const T* x, const T* y, T* dlyLine);

/// For the seams of biquads: the first two outputs from the delay line, which it leaves as it was. y may be x.
/// Otherwise false, with nothing written.
template <class T>
bool startsBiquad(Section<T> section, Seam seam, const T* x, T* y);

/// The highest order that inverseNoiseGain() takes.
constexpr size_t maxGainOrder = 255;

/// The reciprocal of the power gain of 1 / A(radius z) on white noise: the product of 1 - |k|^2 over the reflection
/// coefficients k of its denominator. It is 0 where a pole lies on or beyond the circle of that radius: the step-down
/// stops at the first order whose coefficient shows it, and leaves that order in `stoppedAt`, which is 0 otherwise.
template <class T>
double inverseNoiseGain(Section<T> section, double radius = 1, size_t* stoppedAt = nullptr);

/// Substituting the difference equation into itself gives a whole vector of outputs as a weighted sum of its inputs,
/// and of the `depth` inputs and outputs before it. Only one step in each vector then waits for the previous one.
///
/// The first `depth` samples come from the section's delay line. From there on the past samples take its place, and
/// the steps keep their position in the stream, so that results do not depend on how the stream is cut into calls.
template <class T>
class LookAhead {
 public:
  static constexpr size_t maxOrder = 32;

  /// The room that run() uses before and after both of its arrays.
  static constexpr size_t margin = maxOrder + width<T>;

  LookAhead(Section<T> section, Seam seam, Arena& arena);

  /// The order, rounded up to one that has a kernel: each step takes that many past outputs.
  size_t depth() const { return depth_; }

  /// For each term, its weight in each output of a step: the inputs, then the past outputs, both oldest first.
  const T* weights() const { return weights_; }

  /// x is scratch, and must not overlap y.
  void run(T* x, T* y, size_t len);

  /// The section's delay line as it would be after the samples so far.
  void getDlyLine(T* dlyLine) const;

  /// The same look-ahead from another delay line, keeping its samples in xHist and yHist, of depth() + width<T>
  /// each: a trial that leaves this one as it is.
  LookAhead trial(T* dlyLine, T* xHist, T* yHist) const {
    LookAhead copy = *this;
    copy.section_.dlyLine = dlyLine, copy.xHist_ = xHist, copy.yHist_ = yHist, copy.seen_ = 0;
    return copy;
  }

  /// The next run starts from the section's delay line, and from nothing else.
  void restart() { seen_ = 0; }

  /// Brings the section's delay line up to date, and restarts from there.
  void settle() {
    getDlyLine(section_.dlyLine);
    restart();
  }

 private:
  size_t terms() const { return 2 * depth_ + width<T>; }
  size_t kept() const { return seen_ <= depth_ ? seen_ : depth_ + (seen_ - depth_) % width<T>; }
  void setWeights(size_t term);
  void runHead(const T* x, T* y, size_t len) const;
  void runSteps(T* x, T* y, size_t len) const;
  void keep(const T* x, const T* y, size_t len);

  Section<T> section_;
  Seam seam_;
  size_t depth_;       ///< The order, rounded up to one that has a kernel.
  T* weights_;         ///< A vector for each term: the inputs, then the past outputs, both oldest first.
  T *xHist_, *yHist_;  ///< The last kept() samples: those of an unfinished step, and all that it depends on.
  size_t seen_ = 0;
};

}  // namespace q3::iir
