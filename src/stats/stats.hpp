// The statistics that other areas build on.
#pragma once

#include "simd/element.hpp"

namespace q3::stats {

/// The sum of a[i] * b[i] in the type Sum, in the order of the exported function for these types. Exact for int64_t.
template <class Sum, class A, class B>
Sum dotProd(const A* a, const B* b, size_t len);

}  // namespace q3::stats
