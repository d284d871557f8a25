/*
 * Convolves two vectors in full, or a chosen run of outputs of the result in single precision. A
 * size query and the full convolution share one rule for choosing between direct sums and spectra,
 * and one transform plan, so a buffer sized by the first fits the second when lengths, type and
 * algorithm match. The biased entry takes no buffer and picks among direct kernels by the shape of
 * the request.
 */
#include "filter/corr/convolve.hpp"

#include "filter/corr/biased.hpp"
#include "filter/corr/by_fft.hpp"
#include "filter/corr/convolve_direct.hpp"
#include "filter/corr/direct.hpp"

namespace q3::corr {
namespace {

// An automatic choice takes the transform from lengths 64 and 449 on (64 + 449 - 1 = 512), but not
// for 64 and 448; an explicit method overrides both limits.
bool usesFft(int64_t len1, int64_t len2, Algorithm algorithm) {
  return algorithm.usesFft(std::min(len1, len2) >= 64 && len1 + len2 - 1 >= 512);
}

/// The shorter vector serves as the taps.
template <class T>
Sliding<Operation::convolution, T> convolutionOf(Signal<T> a, Signal<T> b) {
  // On equal lengths the second argument becomes the taps.
  if (a.len < b.len) return {a, b};
  return {b, a};
}

/// The outputs of the double-precision kernel, which adds into them. Asked to choose, it takes a long signal in chunks
/// of 4,096 samples.
void convolveDirect(Signal<double> x, Signal<double> h, double* y, Algorithm algorithm) {
  constexpr int64_t chunk = 4096;
  if (algorithm.method != AlgorithmAuto || x.len < chunk) {
    zero(y, x.len + h.len - 1);
    return addConvolution(x, h, y);
  }
  zero(y, h.len - 1);
  // Neighbouring chunks overlap in h.len - 1 outputs, so each pass clears just the outputs no
  // earlier chunk has reached. With 3 taps and 5000 samples, the first pass fills y[0..4097]; the
  // second clears y[4098..5001] and adds from y[4096] on.
  for (int64_t at = 0; at < x.len; at += chunk) {
    const int64_t count = std::min(chunk, x.len - at);
    zero(y + at + h.len - 1, count);
    addConvolution({x.data + at, count}, h, y + at);
  }
}

}  // namespace

ZepsStatus convolveBufferSize(int len1, int len2, ZepsDataType type, Algorithm algorithm, int* bufferSize) {
  if (!bufferSize) return StatusNullPointer;
  if (!arePairLengths(len1, len2)) return StatusBadLength;
  if (!algorithm.knownMethod()) return StatusBadAlgType;
  // A bad type or a failed transform query therefore leaves 0, while the errors above leave the
  // caller's value untouched.
  write(bufferSize, 0);
  if (type != DataType32f && type != DataType64f) return StatusBadDataType;

  if (!usesFft(len1, len2, algorithm)) return write(bufferSize, unusedBufferSize), StatusOk;
  const int order = FftPlan(len1, len2).order;
  return type == DataType32f ? Workspace<Operation::convolution, float>(order, nullptr).reportSize(bufferSize)
                             : Workspace<Operation::convolution, double>(order, nullptr).reportSize(bufferSize);
}

template <class T>
ZepsStatus convolve(Signal<T> src1, Signal<T> src2, T* dst, Algorithm algorithm, uint8_t* buffer) {
  // The buffer must be non-null even when the direct path is taken.
  if (anyNull(src1.data, src2.data, dst, buffer)) return StatusNullPointer;
  if (!arePairLengths(src1.len, src2.len)) return StatusBadLength;
  if (!algorithm.knownMethod()) return StatusBadAlgType;

  const auto problem = convolutionOf(src1, src2);
  const Window<T> whole{dst, 0, problem.total()};
  if (usesFft(src1.len, src2.len, algorithm)) return byFft(problem, whole, FftPlan(src1.len, src2.len), buffer);
  if constexpr (std::same_as<T, float>) convolveDirect(problem.signal, problem.taps, dst);
  else convolveDirect(problem.signal, problem.taps, dst, algorithm);
  return StatusOk;
}

// The template body is visible only here, so other sources can link to just these two
// instantiations.
template ZepsStatus convolve(Signal<float>, Signal<float>, float*, Algorithm, uint8_t*);
template ZepsStatus convolve(Signal<double>, Signal<double>, double*, Algorithm, uint8_t*);

ZepsStatus convolveBiased(Signal<float> src1, Signal<float> src2, float* dst, int dstLen, int bias) {
  if (auto error = check(std::min<int64_t>({src1.len, src2.len, dstLen}), src1.data, src2.data, dst)) return error;
  // Two vectors of one length whose causal part is asked for: 60 is summed as any other window.
  const int64_t len = src1.len;
  if (len == src2.len && len == dstLen && bias == 0 && len % 4 == 0 && len <= 160 && len != 60) {
    convolveEqualLengths(src1.data, src2.data, dst, len, len == 40);
    return StatusOk;
  }
  // The first output reaches back to sample bias - (len - 1) and the last up to bias + dstLen - 1;
  // both must exist. This also implies that src1 is no longer than src2, so it can serve as the
  // taps.
  if (len - 1 <= bias && int64_t{bias} + dstLen <= src2.len) {
    convolveInRange(src1.data, len, src2.data, dst, dstLen);
    return StatusOk;
  }
  const Window<float> window = Window<float>{dst, bias, dstLen}.zeroOutside(src1.len + src2.len - 1);
  // src2.data addresses sample `bias`, not sample 0, hence the step back; the in-range path above
  // relies on the same convention when it reads before src2.data.
  if (window.len) direct(convolutionOf(src1, {src2.data - int64_t{bias}, src2.len}), window);
  return StatusOk;
}

}  // namespace q3::corr
