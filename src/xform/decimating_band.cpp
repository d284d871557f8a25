// The analysis band. No product is fused, and the order of each sum is part of the result.
#include "simd/unroll.hpp"
#include "xform/band.hpp"
#include "xform/pairs.hpp"

namespace q3::xform {
namespace {

/// Output k is the sum of taps[j] * samples[2k + j].
struct Windows {
  const float *taps, *samples;
  size_t tapsLen;

  float product(size_t k, size_t j) const { return taps[j] * read(samples + 2 * k + j); }

  /// From the oldest sample to the newest.
  float plainSum(size_t k) const {
    float sum = 0;
    for (size_t j = 0; j < tapsLen; ++j) sum += product(k, j);
    return sum;
  }

  /// The even terms and the odd terms, each on their own.
  float pairedSum(size_t k) const {
    float sums[] = {product(k, 0), product(k, 1)};
    for (size_t j = 2; j < tapsLen; ++j) sums[j % 2] += product(k, j);
    return sums[0] + sums[1];
  }

  /// pairedSum for 8 * vectors outputs. With an odd tap count it loads, but does not use, the sample after each window.
  template <size_t vectors>
  Q3_FLATTEN void storePairedSums(size_t k, float* dst) const {
    const float* x = samples + 2 * k;
    const auto tapPair = [&](size_t j) { return as<float>(splat(loadAs<double>(taps + j))); };
    auto sums = arrayOf<2 * vectors>([&](size_t v) { return tapPair(0) * load(x + 8 * v); });
    for (size_t j = 2; j + 1 < tapsLen; j += 2) {
      unroll<2 * vectors>([&](size_t v) { sums[v] += tapPair(j) * load(x + j + 8 * v); });
    }
    unroll<vectors>([&](size_t v) {
      Vec<float> even = unzip<0>(sums[2 * v], sums[2 * v + 1]);
      if (tapsLen % 2) {
        const float* newest = x + 16 * v + tapsLen - 1;
        even += taps[tapsLen - 1] * unzip<0>(load(newest), load(newest + 8));
      }
      const Vec<float> sum = even + unzip<1>(sums[2 * v], sums[2 * v + 1]);
      store(dst + k + 8 * v, permute(as<double>(sum), [](size_t i) { return i % 2 * 2 + i / 2; }));
    });
  }
};

void scaleEvenSamples(float tap, const float* src, float* dst, size_t len) {
  sweep<float>(0, len - 1, [=]<class V>(size_t k, V) { storeAs(dst + k, tap * loadPairs<V>(src + 2 * k).first); });
  write(dst + len - 1, tap * read(src + 2 * (len - 1)));
}

/// dst[0] is output `at` of an array on a 16-byte boundary, whatever its own address. The outputs before the array's
/// next multiple of 16 bytes take the plain order, and so may the last one.
void convDown2(Windows windows, float* dst, size_t len, size_t at) {
  const size_t n = windows.tapsLen;
  if (n == 1) return scaleEvenSamples(windows.taps[0], windows.samples, dst, len);
  const size_t lead = std::min(-at % 4, len);
  const bool plainLast = lead < len && (n % 2 || (n >= 6 && (len - lead) % 2));
  const size_t end = len - plainLast;
  size_t k = 0;
  for (; k < lead; ++k) write(dst + k, windows.plainSum(k));
  if (end - lead < 8) {
    for (; k < end; ++k) write(dst + k, windows.pairedSum(k));
  } else {
    for (; k + 32 <= end; k += 32) windows.storePairedSums<4>(k, dst);
    for (; k < end; k += 8) windows.storePairedSums<1>(std::min(k, end - 8), dst);
  }
  if (plainLast) write(dst + end, windows.plainSum(end));
}

}  // namespace

int64_t ConvDown2Band::reportedSize(int64_t tapsLen, int64_t offset) {
  return 128 + 2 * alignUp(4 * tapsLen, 16) + 2 * alignUp(8 * tapsLen, 16) +
         (offset >= 1 ? 16 + alignUp(8 * offset, 16) : 0);
}

ConvDown2Band::ConvDown2Band(Arena& arena, const float* h, int len, int offset)
    : Band{arena.take<float>(len), len, offset == -1, {arena, len}, {arena, std::max(offset, 0)}} {
  for (int j = 0; j < len; ++j) taps[j] = read(h + len - 1 - j);
}

/// Takes len samples and returns the number of outputs.
size_t ConvDown2Band::filter(const float* src, size_t len, float* dst, size_t at) {
  const size_t outputs = (len + 1 - phase) / 2, head = headLength(len), n = tapsLen;
  for (size_t i = 0; i < head; ++i) {
    history.push(read(src + i));
    if (i % 2 == phase) write(dst + i / 2, historySum(taps, n));
  }
  if (head < len) {
    convDown2({taps, src + head + 1 - n, n}, dst + head / 2, outputs - head / 2, at + head / 2);
    history.append(src, len);
  }
  phase ^= len % 2;
  return outputs;
}

void ConvDown2Band::run(const float* src, float* dst, size_t count) {
  const size_t len = 2 * count, waiting = std::min(delayed.length(), len);
  const size_t made = waiting ? filter(delayed.oldest(), waiting, dst, 0) : 0;
  filter(src, len - waiting, dst + made, made);
  delayed.append(src, len);
}

}  // namespace q3::xform
