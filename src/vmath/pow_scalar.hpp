// The power of one pair of numbers, and what the vector formulas share with it.
#pragma once

#include "vmath/exp_reduce.hpp"
#include "vmath/frame.hpp"

namespace q3::vmath {

/// log2 e, cut to 23 bits. The reciprocals of the power's tables carry it as a factor, so that their product with a
/// significand, less this, is already the first term of a base-2 logarithm.
constexpr double shortLog2OfE = 0x1.715474p0;

/// 2^t = 2^(n / powSteps) 2^r
constexpr int powSteps = 128;

/// x^y for any x and y. A negative power of zero and a fractional one of a negative x give StatusDomainError.
Special<double> scalarPow(double x, double y);

}  // namespace q3::vmath
