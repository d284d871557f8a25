// Elementary functions of one value. They keep every table, window and filter design independent of the C library.
// Special arguments give the IEEE results.
#pragma once

#include <immintrin.h>

namespace q3 {

/// Each is within one unit in the last place for every argument.
double sinOne(double x);
double cosOne(double x);
double tanOne(double x);
double expOne(double x);
double logOne(double x);
double powOne(double base, double exponent);
double atan2One(double y, double x);

inline double sqrtOne(double x) { return _mm_cvtsd_f64(_mm_sqrt_pd(_mm_set_sd(x))); }
inline float sqrtOne(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }
inline double floorOne(double x) { return _mm_cvtsd_f64(_mm_floor_pd(_mm_set_sd(x))); }
inline double fabsOne(double x) { return __builtin_fabs(x); }

/// Infinities count as integers, and as even ones; NaN does not.
inline bool isInteger(double x) { return floorOne(x) == x; }

}  // namespace q3
