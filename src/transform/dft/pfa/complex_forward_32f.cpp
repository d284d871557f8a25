/*
 * Instantiates the forward single-precision driver; split data always pass through `work`,
 * interleaved data only when src equals dst.
 */
#include "transform/dft/pfa/complex_passes.hpp"

namespace q3::dft {

using T = float;
template void cDftPrimeFact<Forward>(const DftEngineSpec<T>&, const Complex<T>*, Complex<T>*, Complex<T>*);
template void cDftPrimeFact<Forward>(const DftEngineSpec<T>&, Split<const T>, Split<T>, Complex<T>*);

}  // namespace q3::dft
