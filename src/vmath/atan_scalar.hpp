// The arctangents that come from tables or are left to scalar code.
#pragma once

#include <array>

namespace q3::vmath {

/// atan(k / 4)
extern const std::array<double, 32> atanOfQuarters;

/// atan2(y, x) to half an ulp, for arguments of any magnitude but zero, infinite ones included.
double atan2OfExtremes(double y, double x);

}  // namespace q3::vmath
