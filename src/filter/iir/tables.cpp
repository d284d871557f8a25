/*
 * Negates a section's feedback taps into c and has the recursionTable() overload for their type
 * fill the caller's table.
 */
#include "filter/iir/tables.hpp"

#include "filter/iir/wide_kernels.hpp"

namespace q3::iir {

template <class T>
void buildTable(Section<T> q, bool biquad, TableValue<T>* table) {
  // c[0] stays unused; order 255, the highest that fits, fills c[1] to c[255] and leaves c[256]
  // zero.
  T c[maxBlockOrder + 2] = {};
  if constexpr (std::same_as<T, ZepsComplex64f>) {
    // c(N + 1) stays 0 for the table.
    for (size_t k = 1; k <= q.order; ++k) c[k] = {-q.a(k).re, -q.a(k).im};
    recursionTable(c, q.order, table);
  } else {
    for (size_t k = 1; k <= q.order; ++k) c[k] = negated(q.a(k));
    recursionTable(c, q.order, biquad, table);
  }
}

template void buildTable(Section<float>, bool, float*);
template void buildTable(Section<double>, bool, double*);
template void buildTable(Section<ZepsComplex32f>, bool, float*);
template void buildTable(Section<ZepsComplex64f>, bool, ZepsComplex64f*);

}  // namespace q3::iir
