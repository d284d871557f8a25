// The plan of a mixed-radix decimation in time, for n = p[0] p[1] ... p[lastStep] q points.
//
// The first pass transforms the n / q columns x[b], x[b + n / q], ... and puts each result where the digits of b,
// reversed, say. Steps lastStep down to 0 then join neighbouring transforms in place.
#pragma once

#include "core/arena.hpp"
#include "transform/dft/dft_spec.hpp"

namespace q3::dft {

/// Whether spec.points has only small enough factors. If so, orders them into spec.steps, all but the tables.
template <class T>
bool planPrimeFactors(DftEngineSpec<T>& spec);

/// Takes the plan's tables from `memory`, and returns the bytes of work that its passes may use.
template <class T>
int64_t layOutPrimeFactors(DftEngineSpec<T>& spec, Arena& memory);

/// Fills the tables from the base table of spec.len. `halfSpectra` is for real data of an odd length.
template <class T>
void buildPrimeFactors(DftEngineSpec<T>& spec, const Complex<T>* base, bool halfSpectra);

/// The start of each column's result after the first pass, for b = 0, 1, ... The lowest digit of b is counted here,
/// and the order table has an entry for every value of the others.
class ColumnPlaces {
 public:
  template <class T>
  explicit ColumnPlaces(const DftEngineSpec<T>& spec)
      : entry_(spec.orderTable), step_(spec.steps[0].rest), end_(spec.points), next_(end_) {}

  size_t next() {
    if (next_ >= end_) next_ = *entry_++;
    return std::exchange(next_, next_ + step_);
  }

 private:
  const int* entry_;
  size_t step_, end_, next_;
};

/// pass(step, offset, blocks) for all steps beyond `level`, within that step's block at `offset`. It goes depth first
/// down to blocks that fit the first-level cache. Steps that join come after the deeper ones; steps that `split`,
/// before.
template <bool split, class T>
void forEachInnerPass(const DftEngineSpec<T>& spec, int level, size_t offset, const auto& pass) {
  const PrimeFactStep<T>& step = spec.steps[level];
  if (level == spec.lastStep || step.radix * step.rest <= limits<T>.leaf) {
    for (int i = 0; i < spec.lastStep - level; ++i) {
      const int inner = split ? level + 1 + i : spec.lastStep - i;
      pass(inner, offset, spec.steps[inner].blockCount);
    }
    return;
  }
  for (int row = 0; row < step.radix; ++row, offset += step.rest) {
    if (split) pass(level + 1, offset, 1);
    forEachInnerPass<split>(spec, level + 1, offset, pass);
    if (!split) pass(level + 1, offset, 1);
  }
}

/// The unscaled transform of spec.points values by its plan. In and Out are pointers to complex values, or Split.
template <Direction direction, class T, class In, class Out>
void cDftPrimeFact(const DftEngineSpec<T>& spec, In src, Out dst, Complex<T>* work);

/// Between an odd number of reals and their half spectrum. dst may overlap src.
template <Direction direction, class T>
void rDftPrimeFact(const DftEngineSpec<T>& spec, const T* src, T* dst, T* work);

}  // namespace q3::dft
