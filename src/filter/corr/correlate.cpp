#include "filter/corr/correlate.hpp"

#include "filter/corr/autocorrelate_direct.hpp"
#include "filter/corr/by_fft.hpp"
#include "filter/corr/cross_direct.hpp"
#include "filter/fir/spec.hpp"

namespace q3::corr {
namespace {

template <class T>
using Correlation = Sliding<Operation::correlation, T>;

/// What both size queries do after their pointer and length checks. report(T{}) gives the size for elements T.
ZepsStatus querySize(ZepsDataType type, Algorithm algorithm, int* bufferSize, auto report) {
  if (!algorithm.knownNormalization() || !algorithm.knownMethod()) return StatusBadAlgType;
  write(bufferSize, 0);
  return fir::withTapType(type, report);
}

/// Output e of the whole result is lag e - (len1 - 1).
template <class T>
Window<T> windowOfLags(T* dst, int dstLen, int lowLag, int64_t len1) {
  return {dst, lowLag + len1 - 1, dstLen};
}

template <class T>
bool crossUsesFft(int64_t len1, int64_t len2, int64_t lags, Algorithm algorithm) {
  constexpr float threshold = std::same_as<T, float> ? 384 : std::same_as<T, ZepsComplex32f> ? 256 : 512;
  return algorithm.usesFft(float(lags) * float(std::min(len1, len2)) / float(std::max(len1, len2)) >= threshold);
}

template <class T>
bool autoUsesFft(int64_t lags, Algorithm algorithm) {
  return algorithm.usesFft(lags >= (ComplexElement<T> ? 128 : 1200));
}

template <class T>
Workspace<Operation::correlation, T> autoWorkspace(int64_t srcLen, uint8_t* buffer) {
  return {orderFor(2 * srcLen), buffer, partsOf<T>};
}

/// The window, which lies within the result, before normalization. The outputs lie in the caller's array `outputs`.
template <class T>
ZepsStatus crossSums(Signal<T> src1, Signal<T> src2, Window<T> window, const T* outputs, Algorithm algorithm,
                     uint8_t* buffer) {
  if (!crossUsesFft<T>(src1.len, src2.len, window.len, algorithm)) {
    crossDirect(src1, src2, window, outputs);
    return StatusOk;
  }
  const FftPlan plan(src1.len, src2.len);

  // Sections need taps that are the shorter vector. Exchanging the two reverses and conjugates.
  Correlation<T> problem{src1, src2};
  const bool exchanged = src1.len > src2.len && plan.sectioned;
  if (exchanged) problem = {src2, src1}, window.first = problem.total() - window.end();

  if (auto error = byFft(problem, window, plan, buffer)) return error;

  // Reversed, then conjugated: a zero keeps the sign that the conjugation gives it.
  if (exchanged) {
    flip(window.dst, window.dst, window.len);
    if constexpr (ComplexElement<T>) conjugate(window.dst, window.dst, window.len);
  }
  return StatusOk;
}

template <class T>
void scaleDown(Window<T> window, int64_t divisor) {
  mulC(asReals(window.dst), 1 / Real<T>(divisor), asReals(window.dst), window.len * partsOf<T>);
}

/// x / d, or x * (1 / d), or from the processor's estimate r of 1 / d refined by a Newton step: y - (r d - 1) y with
/// y = r x, each step fused.
enum class Quotient { exact, byReciprocal, byEstimate };

/// Divides output e by |e - origin|, which is its number of terms on a flank of the result.
template <Quotient quotient, class T>
void divideFlank(Window<T> window, int64_t origin) {
  using V = Vec<T>;
  using Counts = Vec<int32_t, lanesOf<V>>;
  constexpr Counts elementOf = generateLanes<Counts>([](size_t i) { return i / partsOf<T>; });
  const int32_t slope = window.first > origin ? 1 : -1;
  int64_t first = slope * (window.first - origin);
  const auto divide = [&](V sums) {
    // The lanes beyond the window must not divide by zero.
    const V counts = __builtin_convertvector(max(int32_t(first) + slope * elementOf, splat<Counts>(1)), V);
    first += slope * int64_t{vectorBytes / sizeof(T)};
    if constexpr (quotient == Quotient::exact) {
      return sums / counts;
    } else if constexpr (quotient == Quotient::byReciprocal) {
      return sums * (1 / counts);
    } else {
      const V estimate = _mm256_rcp_ps(counts), y = estimate * sums;
      return fnmadd(fmsub(estimate, counts, V{} + 1), y, y);
    }
  };
  mapUpward(divide, window.dst, window.len, window.dst);
}

}  // namespace

ZepsStatus crossCorrelateBufferSize(int len1, int len2, int dstLen, int lowLag, ZepsDataType type, Algorithm algorithm,
                                    int* bufferSize) {
  if (auto error = check(dstLen, bufferSize)) return error;
  if (!arePairLengths(len1, len2)) return StatusBadLength;
  return querySize(type, algorithm, bufferSize, [=]<class T>(T) -> ZepsStatus {
    const int64_t lags = windowOfLags<T>(nullptr, dstLen, lowLag, len1).part(0, int64_t{len1} + len2 - 1).len;
    if (!crossUsesFft<T>(len1, len2, lags, algorithm)) return StatusOk;
    return Workspace<Operation::correlation, T>(FftPlan(len1, len2).order, nullptr).reportSize(bufferSize);
  });
}

template <class T>
ZepsStatus crossCorrelate(Signal<T> src1, Signal<T> src2, T* dst, int dstLen, int lowLag, Algorithm algorithm,
                          uint8_t* buffer) {
  if (auto error = check(dstLen, src1.data, src2.data, dst)) return error;
  if (!arePairLengths(src1.len, src2.len)) return StatusBadLength;
  if (!algorithm.knownMethod()) return StatusBadAlgType;

  const int64_t shorter = std::min(src1.len, src2.len), longer = std::max(src1.len, src2.len);
  const int64_t total = shorter + longer - 1;
  const Window<T> window = windowOfLags(dst, dstLen, lowLag, src1.len).zeroOutside(total);
  if (!window.len) return StatusOk;
  if (auto error = crossSums(src1, src2, window, dst, algorithm, buffer)) return error;

  if (algorithm.normalization == NormBiased) scaleDown(window, shorter);
  if (algorithm.normalization == NormUnbiased) {
    constexpr Quotient quotient = ComplexElement<T> ? Quotient::byReciprocal : Quotient::exact;
    divideFlank<quotient>(window.part(0, shorter - 1), -1);
    scaleDown(window.part(shorter - 1, longer), shorter);
    divideFlank<quotient>(window.part(longer, total), total);
  }
  return algorithm.knownNormalization() ? StatusOk : StatusBadAlgType;
}

ZepsStatus autoCorrelateBufferSize(int srcLen, int dstLen, ZepsDataType type, Algorithm algorithm, int* bufferSize) {
  const int lags = std::min(srcLen, dstLen);
  if (auto error = check(lags, bufferSize)) return error;
  return querySize(type, algorithm, bufferSize, [=]<class T>(T) -> ZepsStatus {
    if (autoUsesFft<T>(lags, algorithm)) return autoWorkspace<T>(srcLen, nullptr).reportSize(bufferSize);
    write(bufferSize, unusedBufferSize);
    return StatusOk;
  });
}

template <class T>
ZepsStatus autoCorrelate(Signal<T> src, T* dst, int dstLen, Algorithm algorithm, uint8_t* buffer) {
  const int64_t lags = std::min<int64_t>(src.len, dstLen);
  if (auto error = check(lags, src.data, dst, buffer)) return error;
  if (!algorithm.knownMethod()) return StatusBadAlgType;

  if (autoUsesFft<T>(lags, algorithm)) {
    auto space = autoWorkspace<T>(src.len, buffer);
    if (auto error = space.init()) return error;
    copy(space.correlateWithItself(src), dst, lags);
  } else {
    autoCorrelateDirect(src.data, src.len, dst, lags);
  }
  zero(dst + lags, dstLen - lags);

  const Window<T> window{dst, 0, lags};
  if (algorithm.normalization == NormBiased) scaleDown(window, src.len);
  if (algorithm.normalization == NormUnbiased) {
    // Lags go in groups of eight real or four complex ones, single precision by the refined estimate. Real lags left
    // over are divided, complex ones multiplied by the reciprocal.
    constexpr bool single = std::same_as<Real<T>, float>;
    constexpr int64_t group = ComplexElement<T> ? 4 : 8;
    const int64_t grouped = lags - lags % group;
    divideFlank<single ? Quotient::byEstimate : Quotient::exact>(window.part(0, grouped), src.len);
    divideFlank<ComplexElement<T> ? Quotient::byReciprocal : Quotient::exact>(window.part(grouped, lags), src.len);
  }
  return algorithm.knownNormalization() ? StatusOk : StatusBadAlgType;
}

#define INSTANTIATE(T)                                                                         \
  template ZepsStatus crossCorrelate(Signal<T>, Signal<T>, T*, int, int, Algorithm, uint8_t*); \
  template ZepsStatus autoCorrelate(Signal<T>, T*, int, Algorithm, uint8_t*)
INSTANTIATE(float);
INSTANTIATE(double);
INSTANTIATE(ZepsComplex32f);
INSTANTIATE(ZepsComplex64f);

}  // namespace q3::corr
