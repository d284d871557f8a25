// The synthesis band. Only a lone tap is fused, and the order of each sum is part of the result.
#include "simd/floating.hpp"
#include "simd/unroll.hpp"
#include "xform/band.hpp"
#include "xform/pairs.hpp"

namespace q3::xform {
namespace {

/// The even or the odd taps, which make every second output. Its i-th is the sum of taps[j] * samples[i + j], from
/// the oldest sample on; a rotated branch takes the newest first.
struct Branch {
  const float *taps, *samples;
  size_t tapsLen;
  bool rotated = false;

  template <class V>
  V product(size_t i, size_t j) const {
    return taps[j] * loadAs<V>(samples + i + j);
  }

  /// The first `terms` terms of outputs i, i + 1, ..., for `count` values of type V.
  template <class V, size_t count = 1>
  auto sums(size_t i, size_t terms) const {
    constexpr size_t lanes = sizeof(V) / sizeof(float);
    auto sum = arrayOf<count>([&](size_t v) { return product<V>(i + v * lanes, rotated ? tapsLen - 1 : 0); });
    for (size_t j = !rotated; j < terms - rotated; ++j) {
      unroll<count>([&](size_t v) { sum[v] += product<V>(i + v * lanes, j); });
    }
    return sum;
  }

  float sum(size_t i) const { return sums<float>(i, tapsLen)[0]; }

  /// sum(i) + old, with `old` added before the last term.
  float sumAround(size_t i, float old) const {
    return sums<float>(i, tapsLen - 1)[0] + old + product<float>(i, tapsLen - 1 - rotated);
  }
};

template <Output output, class V>
Q3_INLINE void put(float* to, V v) {
  if constexpr (output == Output::add) v += loadAs<V>(to);
  storeAs(to, v);
}

/// Outputs from 2i on, `count` vectors from each branch in turn.
template <Output output, class V, size_t count>
Q3_FLATTEN void putVectors(Branch first, Branch second, size_t i, float* dst) {
  auto a = first.sums<V, count>(i, first.tapsLen), b = second.sums<V, count>(i, second.tapsLen);
  unroll<count>([&](size_t v) {
    auto [low, high] = interleaved(a[v], b[v]);
    float* to = dst + 2 * (i + v * lanesOf<V>);
    put<output>(to, low);
    put<output>(to + lanesOf<V>, high);
  });
}

/// Whole steps of eight outputs. Returns how many outputs of each branch that makes.
template <Output output>
Q3_FLATTEN size_t putSteps(Branch first, Branch second, float* dst, size_t len) {
  size_t i = 0;
  for (; 2 * i + 64 <= len; i += 32) putVectors<output, Vec<float>, 4>(first, second, i, dst);
  for (; 2 * i + 16 <= len; i += 8) putVectors<output, Vec<float>, 1>(first, second, i, dst);
  for (; 2 * i + 8 <= len; i += 4) putVectors<output, Vec<float, 4>, 1>(first, second, i, dst);
  return i;
}

template <Output output>
void upsampleByOneTap(float tap, const float* src, float* dst, size_t len) {
  sweep<float>(0, len / 2, [=]<class V>(size_t i, V) {
    const V x = loadAs<V>(src + i);
    if constexpr (output == Output::write) return storePairs(dst + 2 * i, tap * x, V{});
    auto [even, odd] = loadPairs<V>(dst + 2 * i);
    storePairs(dst + 2 * i, fmadd(tap - V{}, x, even), odd);
  });
  if (len % 2 == 0) return;
  const float x = read(src + len / 2);
  write(dst + len - 1, output == Output::add ? fmadd(tap, x, read(dst + len - 1)) : tap * x);
}

/// Six taps or more, dst[0] being output `at` of an array on a 16-byte boundary. Single outputs, summed from +0, lead
/// up to the array's next multiple of 16 bytes and close an odd rest. Between them come steps of eight and then pairs.
template <Output output>
void upsampleByManyTaps(Branch even, Branch odd, float* dst, size_t len, size_t at) {
  const auto putSingle = [=](size_t t) { put<output>(dst + t, 0.0f + (t % 2 ? odd : even).sum(t / 2)); };
  const size_t lead = std::min(-at % 4, len), rest = len - lead;
  for (size_t t = 0; t < lead; ++t) putSingle(t);
  if (rest % 2) putSingle(len - 1);

  const bool shifted = lead % 2, evenCount = even.tapsLen == odd.tapsLen;
  even.samples += (lead + 1) / 2;
  odd.samples += lead / 2;
  even.rotated = shifted && evenCount;
  const Branch branches[] = {shifted ? odd : even, shifted ? even : odd};
  const bool addsEarly = output == Output::add && (evenCount || !shifted);
  dst += lead;
  for (size_t t = 2 * putSteps<output>(branches[0], branches[1], dst, rest); t < rest - rest % 2; ++t) {
    if (addsEarly) write(dst + t, branches[t % 2].sumAround(t / 2, read(dst + t)));
    else put<output>(dst + t, branches[t % 2].sum(t / 2));
  }
}

/// len outputs, the first from the even taps on the window that ends at src[0], and output `at` of its array.
template <Output output>
void up2Conv(const float* taps, size_t tapsLen, const float* src, float* dst, size_t len, size_t at) {
  if (tapsLen == 1) return upsampleByOneTap<output>(taps[0], src, dst, len);
  const size_t odds = tapsLen / 2, evens = tapsLen - odds;
  const Branch even{taps, src + 1 - evens, evens}, odd{taps + evens, src + 1 - odds, odds};
  if (tapsLen >= 6) return upsampleByManyTaps<output>(even, odd, dst, len, at);
  for (size_t t = 2 * putSteps<output>(even, odd, dst, len); t < len; ++t) {
    put<output>(dst + t, (t % 2 ? odd : even).sum(t / 2));
  }
}

}  // namespace

int64_t Up2ConvBand::reportedSize(int64_t tapsLen, int64_t offset) {
  const int64_t odds = tapsLen / 2, evens = tapsLen - odds;
  return 144 + alignUp(4 * tapsLen, 16) + 32 * evens + alignUp(4 * evens, 16) + alignUp(4 * odds, 16) +
         alignUp(8 * evens, 16) + (offset >= 2 ? 16 + alignUp(8 * (offset / 2), 16) : 0);
}

Up2ConvBand::Up2ConvBand(Arena& arena, const float* h, int len, int offset)
    : Band{arena.take<float>(len), len, uint32_t(offset & 1), {arena, (len + 1) / 2}, {arena, offset / 2}} {
  for (int i = 0; i < len; ++i) taps[(i % 2 ? len : (len + 1) / 2) - 1 - i / 2] = read(h + i);
}

template <Output output>
void Up2ConvBand::filter(const float* src, float* dst, size_t count, size_t at) {
  const size_t len = 2 * count, head = headLength(len), evens = history.length();
  for (size_t t = 0; t < head; ++t) {
    if (t % 2 == phase) {
      history.push(read(src + t / 2));
      put<output>(dst + t, historySum(taps, evens));
    } else {
      put<output>(dst + t, historySum(taps + evens, tapsLen / 2));
    }
  }
  if (head < len) {
    up2Conv<output>(taps, tapsLen, src + head / 2, dst + head, len - head, at + head);
    history.append(src, count);
  }
}

template <Output output>
void Up2ConvBand::run(const float* src, float* dst, size_t count) {
  const size_t waiting = std::min(delayed.length(), count);
  if (waiting) filter<output>(delayed.oldest(), dst, waiting, 0);
  filter<output>(src, dst + 2 * waiting, count - waiting, 2 * waiting);
  delayed.append(src, count);
}

template void Up2ConvBand::run<Output::write>(const float*, float*, size_t);
template void Up2ConvBand::run<Output::add>(const float*, float*, size_t);

}  // namespace q3::xform
