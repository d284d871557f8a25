/*
 * Instantiates the inverse double-precision driver for interleaved and split data; its twiddle
 * products are fused except before generic radices.
 */
#include "transform/dft/pfa/complex_passes.hpp"

namespace q3::dft {

using T = double;
template void cDftPrimeFact<Inverse>(const DftEngineSpec<T>&, const Complex<T>*, Complex<T>*, Complex<T>*);
template void cDftPrimeFact<Inverse>(const DftEngineSpec<T>&, Split<const T>, Split<T>, Complex<T>*);

}  // namespace q3::dft
