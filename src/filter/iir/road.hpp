// Which road a filter takes: the bounds of its block road's error against the plain recursion's, from the tables
// that Init builds. road.cpp states the rule and its derivation.
#pragma once

#include "filter/iir/state.hpp"

namespace q3::iir {

/// Half the distance from 1 to the next value of R.
template <class R>
constexpr double unitRoundoff = std::numeric_limits<R>::epsilon() / 2;

/// The inverse noise gains that the rule found of the last real denominator that it weighed, at each radius that it
/// asked for. Init may weigh the poles of float taps again in double precision, and finds them here.
struct KnownGains {
  static constexpr size_t maxOrder = LookAhead<float>::maxOrder, maxRadii = 16;
  size_t order = 0, count = 0;  ///< order 0: none known
  double a[maxOrder + 1];
  double radius[maxRadii], gain[maxRadii];
};

/// The work that the rule may spend on one Init, which keeps it within a millisecond. Each call spends from it.
struct RoadBudget {
  /// The work of the rule; of its runs on an impulse in round to nearest, which have their own; of its other runs on
  /// the start of an input; and of those on an impulse of another size.
  double spent = 0, impulses = 0, starts = 0, sizes = 0;
  /// What a sample of a cascade's passes counts for, in units of one whose outputs are finite: more once a steady run
  /// of them has given outputs that are not.
  double unfinite = 1;
  KnownGains known;
};

/// Whether the passes keep every section of the state, from its recursion tables, which must be built.
template <class T>
bool keepsPasses(const State<T>& state, RoadBudget& budget);

/// Whether the state's arbitrary order keeps this look-ahead of its taps. `recursionRoundoff` is the unit roundoff of
/// the recursion that it would replace: that of the taps, or that of floats for a look-ahead in double precision of
/// float taps.
template <class T>
bool keepsLookAhead(const State<T>& state, const LookAhead<T>& stage, double recursionRoundoff, RoadBudget& budget);

}  // namespace q3::iir
