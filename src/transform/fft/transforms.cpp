// The drivers: each chooses a fixed kernel, the passes or the large transform by the order.
#include "core/arena.hpp"
#include "transform/fft/large_transform.hpp"
#include "transform/fft/real_recombine.hpp"

namespace q3::fft {
namespace {

using enum Direction;

// The fixed kernels by order: plain, or scaling if Scale is given.

template <Direction direction, class T, class... Scale>
constexpr auto complexKernels = arrayOf<highestFixedOrder + 1>([](auto order) {
  // Entry i holds the kernel for 2^i points, so order 3 gives 8. The order arrives as a
  // compile-time constant, which lets it form a template argument.
  return &cFft<direction, 1 << order(), T, Scale...>;
});

// Forward alone is enough here: splitView() exchanges the real and imaginary arrays for an inverse
// transform.
template <class T, class... Scale>
constexpr auto splitKernels = arrayOf<highestFixedOrder + 1>([](auto order) {
  return &crFft<Forward, 1 << order(), T, Scale...>;
});

template <Direction direction, class T, class... Scale>
constexpr auto realKernels = arrayOf<highestFixedRealOrder + 1>([](auto order) {
  return &rFft<direction, 1 << order(), T, Scale...>;
});

// A specification has one scale but a flag for each direction, so the flag must be looked up by
// the direction of the call.
template <Direction direction, class T>
bool isScaled(const FftEngineSpec<T>& spec) {
  return direction == Forward ? spec.fwdScaled : spec.invScaled;
}

// A null work buffer is an error only if the specification asks for one. The drivers test this
// before they write anything to the output.
template <class T>
bool lacksWork(const FftEngineSpec<T>& spec, const uint8_t* work) {
  return !work && spec.workSize > 0;
}

/// A complex transform above the fixed orders.
template <class In, class Out, class T>
[[gnu::noinline]] void runPasses(In src, Out dst, const FftEngineSpec<T>& spec, int order, bool scaled, uint8_t* work) {
  // The passes and the large transform take a factor in either case, so 1 stands for an unscaled
  // transform.
  const T scale = scaled ? spec.scale : 1;
  // Rounding up to a multiple of 64 can skip up to 63 bytes of the buffer: address 0x1010 becomes
  // 0x1040.
  Cells<T> cells{reinterpret_cast<T*>(alignUp(work, 64))};
  if (order > highestPassOrder<T>) return LargeTransform<T>(spec, order, scale, cells).run(src, dst);

  // Working in dst keeps one array fewer in the cache.
  if constexpr (std::same_as<decltype(dst.asCells()), Cells<T>>) {
    // The first pass reads src while it fills the cells, so dst can hold them only if it is a
    // different array. Split outputs fail the type test above, since their asCells() is again a
    // Split, and keep to the work buffer.
    if (!isInPlace(src, dst) && isAligned(dst.asCells())) cells = dst.asCells();
  }
  const Passes<T> passes{PassPlan<T>(order), {spec.twiddles}};
  firstPass(passes.plan, src, cells, spec.bitRevTable, spec.twiddles);
  // The scale is applied here alone, as the first pass does not receive it. The cells may already
  // lie in dst.
  passes.finish(cells, dst, scale);
}

// The order is a parameter of its own because the real transforms pass one less than spec.order:
// 2^12 reals are transformed as 2^11 complex values.
template <Direction direction, class T>
Q3_INLINE void transformComplex(const T* src, T* dst, const FftEngineSpec<T>& spec, int order, uint8_t* work) {
  const bool scaled = isScaled<direction>(spec);
  if (order > highestFixedOrder) {
    return runPasses(Interleaved<const T, direction>{src}, Interleaved<T, direction>{dst}, spec, order, scaled, work);
  }
  const auto* from = reinterpret_cast<const Complex<T>*>(src);
  auto* to = reinterpret_cast<Complex<T>*>(dst);
  if (scaled) complexKernels<direction, T, T>[order](from, to, spec.scale);
  else complexKernels<direction, T>[order](from, to);
}

// The caller must have checked that spec.order is at most highestFixedRealOrder, the last index of
// the tables. The packed side is in Perm order.
template <Direction direction, class T>
Q3_INLINE void transformFewReals(const T* src, T* dst, const FftEngineSpec<T>& spec) {
  if (isScaled<direction>(spec)) realKernels<direction, T, T>[spec.order](src, dst, spec.scale);
  else realKernels<direction, T>[spec.order](src, dst);
}

}  // namespace

template <Direction direction, class T>
ZepsStatus cToC(const Complex<T>* src, Complex<T>* dst, const FftEngineSpec<T>* spec, uint8_t* work) {
  if (lacksWork(*spec, work)) return StatusNullPointer;
  transformComplex<direction>(asReals(src), asReals(dst), *spec, spec->order, work);
  return StatusOk;
}

template <Direction direction, class T>
ZepsStatus splitCToC(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const FftEngineSpec<T>* spec, uint8_t* work) {
  if (lacksWork(*spec, work)) return StatusNullPointer;
  // Exchanging the parts of both input and output turns a forward transform into an inverse one,
  // so everything below runs forward.
  const Split<const T> src = splitView<direction>(srcRe, srcIm);
  const Split<T> dst = splitView<direction>(dstRe, dstIm);
  // The views no longer tell the direction, so the flag has to come from the template parameter.
  const bool scaled = isScaled<direction>(*spec);
  if (spec->order > highestFixedOrder) runPasses(src, dst, *spec, spec->order, scaled, work);
  else if (scaled) splitKernels<T, T>[spec->order](src.re, src.im, dst.re, dst.im, spec->scale);
  else splitKernels<T>[spec->order](src.re, src.im, dst.re, dst.im);
  return StatusOk;
}

// Above the fixed orders, the n reals are taken as n / 2 complex values, even samples as real
// parts and odd ones as imaginary parts. Recombination then separates the two interleaved spectra.
template <Packing packing, class T>
ZepsStatus rToPacked(const T* src, T* dst, const FftEngineSpec<T>* spec, uint8_t* work) {
  if (lacksWork(*spec, work)) return StatusNullPointer;
  const size_t n = size_t{1} << spec->order;
  if (spec->order <= highestFixedRealOrder) {
    transformFewReals<Forward>(src, dst, *spec);
  } else {
    transformComplex<Forward>(src, dst, *spec, spec->order - 1, work);
    // Bin 0 holds the sum of the even samples and that of the odd ones. If these are 4 and 6, X[0]
    // is 10 and X[n/2] is -2, both real, so they share the first two places.
    writeSumAndDifference(dst, read(dst), read(dst + 1));
    recombine<Forward>(dst, dst, n / 2, spec->realRecTwiddles);
  }
  // Both branches leave Perm order in dst, so one rearrangement in place serves them.
  fromPerm<packing>(dst, n);
  return StatusOk;
}

template <Packing packing, class T>
ZepsStatus packedToR(const T* src, T* dst, const FftEngineSpec<T>* spec, uint8_t* work) {
  if (lacksWork(*spec, work)) return StatusNullPointer;
  const size_t n = size_t{1} << spec->order;
  const bool few = spec->order <= highestFixedRealOrder;
  // The recombination reads CCS as it is: but for X[n/2], it has the positions of Perm.
  if (packing == Packing::Pack || (packing == Packing::Ccs && few)) {
    toPerm<packing>(src, dst, n);
    // Perm fails the test above, so this recurses only once. It runs in place on dst, and src
    // stays unchanged unless the caller passed the same array.
    return packedToR<Packing::Perm>(dst, dst, spec, work);
  }
  if (few) {
    transformFewReals<Inverse>(src, dst, *spec);
  } else {
    // This undoes the forward step up to a factor of 2: 10 and -2 give 8 and 12, twice the
    // original 4 and 6.
    writeSumAndDifference(dst, read(src), nyquistBin<packing>(src, n));
    recombine<Inverse>(src, dst, n / 2, spec->ccsRecTwiddles);
    // Recombination must come first, the reverse of the forward order. The scale is applied once,
    // in this transform.
    transformComplex<Inverse>(dst, dst, *spec, spec->order - 1, work);
  }
  return StatusOk;
}

// The templates are defined in this source file, so other files can link only to the
// instantiations listed here. A new element type needs its own set.
template ZepsStatus cToC<Forward>(const Complex<float>*, Complex<float>*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus cToC<Inverse>(const Complex<float>*, Complex<float>*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus splitCToC<Forward>(const float*, const float*, float*, float*, const FftEngineSpec<float>*,
                                       uint8_t*);
template ZepsStatus splitCToC<Inverse>(const float*, const float*, float*, float*, const FftEngineSpec<float>*,
                                       uint8_t*);
template ZepsStatus rToPacked<Packing::Perm>(const float*, float*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Pack>(const float*, float*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Ccs>(const float*, float*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus packedToR<Packing::Perm>(const float*, float*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus packedToR<Packing::Pack>(const float*, float*, const FftEngineSpec<float>*, uint8_t*);
template ZepsStatus packedToR<Packing::Ccs>(const float*, float*, const FftEngineSpec<float>*, uint8_t*);

template ZepsStatus cToC<Forward>(const Complex<double>*, Complex<double>*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus cToC<Inverse>(const Complex<double>*, Complex<double>*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus splitCToC<Forward>(const double*, const double*, double*, double*, const FftEngineSpec<double>*,
                                       uint8_t*);
template ZepsStatus splitCToC<Inverse>(const double*, const double*, double*, double*, const FftEngineSpec<double>*,
                                       uint8_t*);
template ZepsStatus rToPacked<Packing::Perm>(const double*, double*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Pack>(const double*, double*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus rToPacked<Packing::Ccs>(const double*, double*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus packedToR<Packing::Perm>(const double*, double*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus packedToR<Packing::Pack>(const double*, double*, const FftEngineSpec<double>*, uint8_t*);
template ZepsStatus packedToR<Packing::Ccs>(const double*, double*, const FftEngineSpec<double>*, uint8_t*);

}  // namespace q3::fft
