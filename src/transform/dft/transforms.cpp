// The transforms: each runs its specification's method, then scales.
#include "arith/arith.hpp"
#include "transform/dft/bluestein.hpp"
#include "transform/dft/dft.hpp"
#include "transform/dft/generic_radix.hpp"
#include "transform/dft/pfa/plan.hpp"
#include "transform/dft/real_recombine.hpp"
#include "transform/dft/small/small_kernels.hpp"

namespace q3::dft {
namespace {

/// The unscaled transform of spec.points values by one of the methods that have tables. In and Out are pointers to
/// complex values or to an odd number of reals, or Split.
template <Direction direction, class T, class In, class Out>
Q3_INLINE void byTables(const DftEngineSpec<T>& spec, In src, Out dst, uint8_t* work) {
  // The caller may pass work at any address. Rounding it up can skip as many as 63 bytes, so the
  // buffer needs that much room beyond what the method itself uses.
  auto* area = reinterpret_cast<Complex<T>*>(alignUp(work, 64));
  // Direct is the one method here that takes no work area. Whatever is neither Direct nor
  // Bluestein goes to the prime-factor code, where the output type picks the real or the complex
  // version at compile time.
  if (spec.method == Method::Direct) RadixTable<T>{spec.dirTable, size_t(spec.points)}.direct(src, dst, direction);
  else if (spec.method == Method::Bluestein) Bluestein<T>{spec, area}.transform(src, dst, direction);
  else if constexpr (std::same_as<Out, T*>) rDftPrimeFact<direction>(spec, src, dst, asReals(area));
  else cDftPrimeFact<direction>(spec, src, dst, area);
}

// count is in reals, not in complex values, so interleaved data of n points need a count of 2n.
template <Direction direction, class T>
void normalize(const DftEngineSpec<T>& spec, T* data, size_t count) {
  if (spec.scales(direction)) mulC(data, spec.scale, data, count);
}

/// The complex transform of an even number of reals, taken in pairs.
template <Direction direction, class T>
Q3_INLINE void transformPairs(const DftEngineSpec<T>& spec, const Complex<T>* src, Complex<T>* dst, uint8_t* work) {
  // Entry points - 1 holds the kernel, so 9 points use entry 8. The plain kernels leave the result
  // unscaled, since the callers normalize once at the end.
  if (spec.method == Method::Small) Small<T>::interleaved.plain[int(direction)][spec.points - 1](src, dst);
  else byTables<direction>(spec, src, dst, work);
}

template <class T>
[[gnu::noinline]] Q3_FLATTEN void forwardToPerm(const DftEngineSpec<T>& spec, const T* src, T* dst, uint8_t* work) {
  // An odd number of reals cannot be paired, so it takes the real path of byTables instead of a
  // complex transform of half the length.
  if (spec.len % 2) {
    byTables<Forward>(spec, src, dst, work);
  } else {
    auto* pairs = reinterpret_cast<Complex<T>*>(dst);
    transformPairs<Forward>(spec, reinterpret_cast<const Complex<T>*>(src), pairs, work);
    // Bin 0 of the paired transform holds the sum of the even-indexed reals and, as its imaginary
    // part, that of the odd-indexed ones. Their sum is the full transform's bin 0 and their
    // difference its Nyquist bin. For 1, 2, 3, 4 the pair is 4 and 6, which gives 10 and -2. Both
    // are read before either is overwritten.
    fft::writeSumAndDifference(dst, read(dst), read(dst + 1));
    // Works in place on the other bins, and must leave the two values just written alone.
    recombine<Forward>(dst, dst, spec.points, spec.fwdRecTable);
  }
  normalize<Forward>(spec, dst, spec.len);
}

/// An even length's src[1] is not read: `nyquist` stands for it.
template <class T>
[[gnu::noinline]] Q3_FLATTEN void inverseFromPerm(const DftEngineSpec<T>& spec, const T* src, T nyquist, T* dst,
                                                  uint8_t* work) {
  if (spec.len % 2) {
    byTables<Inverse>(spec, src, dst, work);
  } else {
    auto* pairs = reinterpret_cast<Complex<T>*>(dst);
    // Undoes the forward step without halving: 10 and -2 become 8 and 12, twice the original 4 and
    // 6. An unscaled inverse over half the length then still grows the data by the full length.
    // This write may destroy src[1] when dst is src, which is why nyquist comes as a value.
    fft::writeSumAndDifference(dst, read(src), nyquist);
    recombine<Inverse>(src, dst, spec.points, spec.invRecTable);
    transformPairs<Inverse>(spec, pairs, pairs, work);
  }
  normalize<Inverse>(spec, dst, spec.len);
}

}  // namespace

template <Direction direction, class T>
ZepsStatus cToC(const Complex<T>* src, Complex<T>* dst, const DftEngineSpec<T>* spec, uint8_t* work) {
  // Small and Fft return their own status and bypass the normalize below. They also come before
  // the null check, so a small length runs without a work buffer.
  if (spec->method == Method::Small) return Small<T>::interleaved.template run<direction>(*spec, src, dst);
  if (spec->method == Method::Fft) return fft::cToC<direction>(src, dst, spec->fftSpec, work);
  if (!work) return StatusNullPointer;
  byTables<direction>(*spec, src, dst, work);
  // The length is widened before it is doubled, so the product is formed in size_t.
  normalize<direction>(*spec, asReals(dst), 2 * size_t(spec->len));
  return StatusOk;
}

template <Direction direction, class T>
ZepsStatus splitCToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const DftEngineSpec<T>* spec, uint8_t* work) {
  if (spec->method == Method::Small) return Small<T>::split.template run<direction>(*spec, srcRe, srcIm, dstRe, dstIm);
  if (spec->method == Method::Fft) return fft::splitCToC<direction>(srcRe, srcIm, dstRe, dstIm, spec->fftSpec, work);
  if (!work) return StatusNullPointer;
  byTables<direction>(*spec, Split<const T>{srcRe, srcIm}, Split<T>{dstRe, dstIm}, work);
  // The two parts are separate arrays, so each is scaled by itself with a count of len.
  normalize<direction>(*spec, dstRe, spec->len);
  normalize<direction>(*spec, dstIm, spec->len);
  return StatusOk;
}

template <Packing packing, class T>
ZepsStatus rToPacked(const T* src, T* dst, const DftEngineSpec<T>* spec, uint8_t* work) {
  if (spec->method == Method::Fft) return fft::rToPacked<packing>(src, dst, spec->fftSpec, work);
  // A null work buffer is accepted when the specification asks for none.
  if (!work && spec->workSize > 0) return StatusNullPointer;
  // Every method reads all of an odd length before it writes, so it can write the bins where CCS has them.
  const bool shifted = packing == Packing::Ccs && spec->len % 2;
  if (spec->len <= longestSmall) Small<T>::real.template run<Forward>(*spec, src, dst + shifted);
  else forwardToPerm(*spec, src, dst + shifted, work);
  // With length 5 the bins lie in dst[1] to dst[5]. Moving the first one down to dst[0] and
  // putting a zero imaginary part in its place completes the six values of CCS.
  if (shifted) write(dst, read(dst + 1)), write(dst + 1, 0);
  else fft::fromPerm<packing>(dst, spec->len);
  return StatusOk;
}

template <Packing packing, class T>
ZepsStatus packedToR(const T* src, T* dst, const DftEngineSpec<T>* spec, uint8_t* work) {
  if (spec->method == Method::Fft) return fft::packedToR<packing>(src, dst, spec->fftSpec, work);
  if (!work && spec->workSize > 0) return StatusNullPointer;
  const bool odd = spec->len % 2, small = spec->len <= longestSmall;
  // Must be read before toPerm, which may overwrite it when dst is src. An odd length has no such
  // bin, and its inverse ignores the 0.
  const T nyquist = odd ? 0 : fft::nyquistBin<packing>(src, spec->len);
  // Converts only where the layout differs from what the next step reads. Pack matches Perm at odd
  // lengths. A longer even CCS spectrum already has its other bins where Perm has them, and its
  // Nyquist bin travels separately, so it needs no copy. The small kernels take no separate
  // nyquist and need true Perm order.
  if (packing == Packing::Pack ? !odd : packing == Packing::Ccs && (odd || small)) {
    fft::toPerm<packing>(src, dst, spec->len);
    // From here on the transform runs in place on the converted copy.
    src = dst;
  }
  if (small) return Small<T>::real.template run<Inverse>(*spec, src, dst);
  inverseFromPerm(*spec, src, nyquist, dst, work);
  return StatusOk;
}

// The template bodies are in this source file, so other sources can link only to the combinations
// instantiated here. A new packing or precision needs its own lines.
template ZepsStatus cToC<Forward>(const Complex<float>*, Complex<float>*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus cToC<Inverse>(const Complex<float>*, Complex<float>*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus splitCToC<Forward>(const float*, const float*, float*, float*, const DftEngineSpec<float>*,
                                       uint8_t*);
template ZepsStatus splitCToC<Inverse>(const float*, const float*, float*, float*, const DftEngineSpec<float>*,
                                       uint8_t*);
template ZepsStatus rToPacked<Packing::Perm>(const float*, float*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Pack>(const float*, float*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Ccs>(const float*, float*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus packedToR<Packing::Perm>(const float*, float*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus packedToR<Packing::Pack>(const float*, float*, const DftEngineSpec<float>*, uint8_t*);
template ZepsStatus packedToR<Packing::Ccs>(const float*, float*, const DftEngineSpec<float>*, uint8_t*);

template ZepsStatus cToC<Forward>(const Complex<double>*, Complex<double>*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus cToC<Inverse>(const Complex<double>*, Complex<double>*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus splitCToC<Forward>(const double*, const double*, double*, double*, const DftEngineSpec<double>*,
                                       uint8_t*);
template ZepsStatus splitCToC<Inverse>(const double*, const double*, double*, double*, const DftEngineSpec<double>*,
                                       uint8_t*);
template ZepsStatus rToPacked<Packing::Perm>(const double*, double*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Pack>(const double*, double*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Ccs>(const double*, double*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus packedToR<Packing::Perm>(const double*, double*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus packedToR<Packing::Pack>(const double*, double*, const DftEngineSpec<double>*, uint8_t*);
template ZepsStatus packedToR<Packing::Ccs>(const double*, double*, const DftEngineSpec<double>*, uint8_t*);

}  // namespace q3::dft
