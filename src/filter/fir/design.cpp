// A tap at distance m from the centre is a sum of sinusoids of m, divided by pi m. The left half is computed, and the
// right half is its mirror.
#include "filter/fir/design.hpp"

#include <numbers>

#include "core/arena.hpp"
#include "core/flip.hpp"
#include "generate/generate.hpp"
#include "simd/floating.hpp"
#include "simd/map.hpp"
#include "stats/stats.hpp"

namespace q3::fir {
namespace {

using std::numbers::pi;
using V = Vec<double>;

constexpr int shortest = 5;
constexpr V alternating = {1, -1, 1, -1};

enum class Wave { Cos, MinusSin, Sin };

/// The left half of the taps. Scratch arrays run from the centre outward: index k lies at distance k + 1, or k + 1/2
/// for an even length.
struct Half {
  double* taps;
  int len, count = len / 2;
  bool odd = len % 2;

  /// wave(2 pi f m) at each distance m.
  void sample(Wave wave, double f, double* dst) const {
    const double offset = wave == Wave::Cos        ? 0
                          : wave == Wave::MinusSin ? pi / 2
                          : odd && f >= 0.25       ? -pi / 2
                                                   : 1.5 * pi;
    double phase = fmadd(f, odd ? 2 * pi : pi, offset);
    if (phase >= 2 * pi) phase = 0;
    generate::tone(dst, count, 1.0, f, &phase, HintAccurate);
  }

  /// Sets the taps to x[k] / (pi m), using up x. The denominators are running sums, within and across blocks.
  void setQuotients(double* x, int block) const {
    double base = odd ? pi : pi / 2;
    int k = 0;
    for (; k + block <= count; k += block, base += block * pi) {
      for (int i = 0; i < block; i += lanesOf<V>)
        store(x + k + i, load(x + k + i) / (base + (laneIndices<V> + double(i)) * pi));
    }
    for (; k < count; ++k, base += pi) write(x + k, read(x + k) / base);
    flip(x, taps, count);
  }
};

/// Returns the centre tap.
double idealResponse(Band band, double low, double high, Half half, double* first) {
  if (band == Band::Lowpass || band == Band::Highpass) {
    half.sample(band == Band::Lowpass ? Wave::Sin : half.odd ? Wave::MinusSin : Wave::Cos, low, first);
    half.setQuotients(first, 8);
    return band == Band::Lowpass ? 2 * low : 1 - 2 * low;
  }
  double* second = first + half.count;
  const bool inverted = band == Band::Bandstop && half.odd, complemented = band == Band::Bandstop && !half.odd;
  half.sample(inverted ? Wave::Sin : Wave::MinusSin, low, first);
  half.sample(inverted ? Wave::MinusSin : Wave::Sin, high, second);
  mapUpward([=](V a, V b) { return complemented ? alternating - (a + b) : a + b; }, first, half.count, first, second);
  half.setQuotients(first, 4);
  return band == Band::Bandpass ? 2 * (high - low) : 1 - 2 * (high - low);
}

void applyWindow(ZepsWindowType window, double* taps, int len) {
  switch (window) {
    case WinTypeBartlett: generate::winBartlett(taps, taps, len); break;
    case WinTypeBlackmanOpt: generate::winBlackmanOpt(taps, taps, len); break;
    case WinTypeHamming: generate::winHamming(taps, taps, len); break;
    case WinTypeHann: generate::winHann(taps, taps, len); break;
  }
}

/// At frequency 0, at the Nyquist frequency for a highpass, or in the middle of a passband.
double referenceGain(Band band, double middle, Half half, double* weights) {
  if (band == Band::Bandpass) half.sample(Wave::Cos, middle, weights);
  else mapUpward([=] { return band == Band::Highpass ? -alternating : splat(1.0); }, weights, half.count);
  flip(weights, weights, half.count);
  return (half.odd ? read(half.taps + half.count) : 0) + 2 * stats::dotProd<double>(weights, half.taps, half.count);
}

void scale(double factor, double* taps, int len) {
  map([=](V v) { return v * factor; }, taps, len, taps);
}

}  // namespace

ZepsStatus design(Band band, double low, double high, double* taps, int tapsLen, ZepsWindowType window, bool normalize,
                  uint8_t* buffer) {
  if (anyNull(taps, buffer)) return StatusNullPointer;
  const bool twoEdges = band == Band::Bandpass || band == Band::Bandstop;
  if (tapsLen < shortest || !(low > 0 && high < 0.5 && (low < high || !twoEdges))) return StatusBadLength;

  const Half half = {taps, tapsLen};
  auto* scratch = reinterpret_cast<double*>(buffer);
  zero(taps, tapsLen);
  const double centre = idealResponse(band, low, high, half, scratch);
  if (half.odd) write(taps + half.count, centre);
  applyWindow(window, taps, tapsLen);

  const double factor = normalize ? 1 / abs(referenceGain(band, (low + high) / 2, half, scratch)) : 1;
  const bool scalable = factor <= maxOf<double>;
  double* right = taps + tapsLen - half.count;
  if (scalable) scale(factor, taps, tapsLen - half.count);
  flip(taps, right, half.count);
  if (band == Band::Highpass && !half.odd) scale(-1, right, half.count);
  return scalable ? StatusOk : StatusDivideByZero;
}

ZepsStatus designGetBufferSize(int tapsLen, int* size) {
  if (!size) return StatusNullPointer;
  const int64_t bytes = ((int64_t{tapsLen & ~1} * 8 + 46) & ~31) | 16;
  if (tapsLen < shortest || !fitsInt(bytes)) return StatusBadLength;
  write(size, int(bytes));
  return StatusOk;
}

}  // namespace q3::fir
