/*
 * Computes a DFT of n points as a convolution, by Bluestein's identity jk = (j^2 + k^2 - (k -
 * j)^2) / 2: multiply by the chirp exp(-pi i j^2 / n), convolve, multiply by the chirp again.
 * initDftConv must first fill the chirp and the transformed filter. Each transform gathers its
 * input in work and writes dst only after its last read of src.
 */
#include "transform/dft/bluestein.hpp"

#include "arith/arith.hpp"
#include "transform/dft/base_table.hpp"
#include "transform/dft/dft.hpp"

namespace q3::dft {
namespace {

/// Convolves the first spec.points values of `data` with the conjugate chirp.
template <class T>
[[gnu::noinline]] void convolve(const DftEngineSpec<T>& spec, Complex<T>* data) {
  // The engine's own work memory follows the convLen values, so the buffer must be larger than the
  // convolution.
  auto* work = reinterpret_cast<uint8_t*>(data + spec.convLen);
  zero(data + spec.points, spec.convLen - spec.points);
  cToC<Forward>(data, data, spec.convSpec, work);
  mul(spec.convFilter, data, data, spec.convLen);
  cToC<Inverse>(data, data, spec.convSpec, work);
}

template <class T, class In, class Out>
void transformComplex(const DftEngineSpec<T>& spec, In src, Out dst, Direction direction, Complex<T>* work) {
  const size_t n = spec.points;
  const Complex<T>* chirp = spec.chirp;
  const auto chirped = [=](auto width, auto values, size_t j) {
    if constexpr (std::is_pointer_v<In>) {
      return Product<Complex<T>>{}(spreadColumns(chirp + j, width), loadColumns(values + j, width));
    } else {
      return unfusedProduct(loadColumns(chirp + j, width), spreadColumns(values + j, width));
    }
  };
  forEachPiece<Complex<T>>(0, n, [&](auto width, size_t j) { storeColumns(work + j, chirped(width, src, j), width); });
  convolve(spec, work);
  // The inverse is the forward result with outputs 1 to n - 1 reversed.
  const size_t inOrder = direction == Forward ? n : 1;
  forEachPiece<Complex<T>>(0, inOrder,
                           [&](auto width, size_t k) { storeColumns(dst + k, chirped(width, work, k), width); });
  // Empty for the forward direction. With n = 7 and a width of 2, results 1 and 2 land in dst[6]
  // and dst[5].
  forEachPiece<Complex<T>>(inOrder, n, [&](auto width, size_t k) {
    storeColumns(dst + (n - k - (width - 1)), reversedColumns(chirped(width, work, k), width), width);
  });
}

template <class T>
void toHalfSpectrum(const DftEngineSpec<T>& spec, const T* src, T* dst, Complex<T>* work) {
  const auto timesReals = [](Vec<T> c, auto x) { return c * permute(join(x, x), [](size_t i) { return i / 2; }); };
  map(timesReals, work, spec.points, spec.chirp, src);
  convolve(spec, work);
  // Bin 0 of real input is real, so one value is stored, and the bins from 1 follow as pairs: for
  // n = 7, 1 + 2 * 3 = 7 reals.
  write(dst, Product<Complex<T>>{}(spreadColumns(spec.chirp, fullWidth<Complex<T>>), load(work))[0]);
  mul(spec.chirp + 1, work + 1, reinterpret_cast<Complex<T>*>(dst + 1), spec.points / 2);
}

/// The inverse is the real part of the forward transform of the conjugate spectrum.
template <class T>
void fromHalfSpectrum(const DftEngineSpec<T>& spec, const T* src, T* dst, Complex<T>* work) {
  const size_t n = spec.points;
  work[0] = {read(src), 0};
  // Bin k starts at src[2k - 1]. The spectrum of real data is Hermitian, so the conjugate of bin n
  // - k is bin k itself: for n = 7, bins 1 to 3 also fill work[6] down to work[4].
  forEachPiece<Complex<T>>(1, n / 2 + 1, [&](auto width, size_t k) {
    const Vec<T> bins = loadColumns(reinterpret_cast<const Complex<T>*>(src + 2 * k - 1), width);
    storeColumns(work + k, conj(bins), width);
    storeColumns(work + (n - k - (width - 1)), reversedColumns(bins, width), width);
  });
  mul(spec.chirp, work, work, n);
  convolve(spec, work);
  const auto realPartOfProduct = [](Vec<T> c, auto z) {
    return half<0>(permute(unfusedProduct(c, z), [](size_t i) { return 2 * i % lanesOf<Vec<T>>; }));
  };
  map<fullWidth<Complex<T>>>(realPartOfProduct, dst, n, spec.chirp, firstFactors(work));
}

}  // namespace

template <class T>
ZepsStatus initDftConv(DftEngineSpec<T>& spec, Complex<T>* scratch) {
  const size_t n = spec.points, m = spec.convLen;
  Complex<T>* filter = spec.convFilter;
  // An even real length has left its base table here, which is the one needed.
  if (spec.points == spec.len) initTabDftBase<T>(2 * n, scratch);
  zero(filter, m);
  for (size_t j = 0; j < n; ++j) {
    // Reducing j^2 modulo 2n keeps the index within the table of 2n roots: for n = 5, j = 4 takes
    // entry 16 % 10 = 6.
    const Complex<T> c = spec.chirp[j] = scratch[j * j % (2 * n)];
    // Negative lags wrap to the end, which needs convLen >= 2n - 1 to keep them apart from the
    // positive ones. For n = 3 and convLen = 8, entries 0, 1, 2, 7 and 6 are set.
    filter[j] = filter[j ? m - j : 0] = {c.re, -c.im};
  }
  // From here scratch serves as init and work memory, which may overwrite the roots, so the chirp
  // has to be complete.
  if (auto error = dft::init(Kind::Complex, spec.convSpec, spec.convLen, NormNone, 0, scratch)) return error;
  cToC<Forward>(filter, filter, spec.convSpec, reinterpret_cast<uint8_t*>(scratch));
  // This lets the unscaled inverse complete the convolution.
  mulC(asReals(filter), 1 / T(m), asReals(filter), 2 * m);
  return StatusOk;
}

// The method is const but writes to the memory behind work, so calls that share it must not
// overlap in time.
template <class T>
Q3_FLATTEN void Bluestein<T>::transform(const Complex<T>* src, Complex<T>* dst, Direction direction) const {
  transformComplex(spec, src, dst, direction, work);
}

template <class T>
Q3_FLATTEN void Bluestein<T>::transform(Split<const T> src, Split<T> dst, Direction direction) const {
  transformComplex(spec, src, dst, direction, work);
}

template <class T>
Q3_FLATTEN void Bluestein<T>::transform(const T* src, T* dst, Direction direction) const {
  direction == Forward ? toHalfSpectrum(spec, src, dst, work) : fromHalfSpectrum(spec, src, dst, work);
}

template ZepsStatus initDftConv(DftEngineSpec<float>&, Complex<float>*);
template ZepsStatus initDftConv(DftEngineSpec<double>&, Complex<double>*);
template struct Bluestein<float>;
template struct Bluestein<double>;

}  // namespace q3::dft
