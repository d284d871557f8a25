// A tap at distance m from the centre is a sum of sinusoids of m, divided by pi m. The left half is computed, and the
// right half is its mirror.
#include "filter/fir/design.hpp"

#include <numbers>

#include "core/arena.hpp"
#include "core/memory.hpp"
#include "generate/generate.hpp"
#include "simd/floating.hpp"

namespace q3::fir {
namespace {

using std::numbers::pi;
constexpr int shortest = 5;

enum class Wave { Cos, MinusSin, Sin };

/// The left half of the taps, seen from the centre outward: index k lies at distance k + 1, or k + 1/2 for an even
/// length.
struct Half {
  double* taps;
  int len, count = len / 2;
  bool odd = len % 2;

  double operator[](int k) const { return read(taps + count - 1 - k); }
  void set(int k, double value) const { write(taps + count - 1 - k, value); }
  double centre() const { return odd ? read(taps + count) : 0; }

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

  /// Sets each tap to numerator(k) / (pi m). The denominators are running sums, within and across blocks.
  template <class Numerator>
  void divide(int block, Numerator numerator) const {
    double base = odd ? pi : pi / 2;
    int k = 0;
    for (; k + block <= count; k += block, base += block * pi) {
      for (int i = 0; i < block; ++i) set(k + i, numerator(k + i) / (base + i * pi));
    }
    for (; k < count; ++k, base += pi) set(k, numerator(k) / base);
  }

  /// The response, given the cosine or sine of its frequency at each distance.
  template <class Weight>
  double gain(Weight weight) const {
    double sum = 0;
    for (int k = 0; k < count; ++k) sum += weight(k) * (*this)[k];
    return centre() + 2 * sum;
  }
};

double alternating(int k) { return k % 2 ? -1 : 1; }

/// Returns the centre tap.
double idealResponse(Band band, double low, double high, Half half, double* first) {
  if (band == Band::Lowpass || band == Band::Highpass) {
    half.sample(band == Band::Lowpass ? Wave::Sin : half.odd ? Wave::MinusSin : Wave::Cos, low, first);
    half.divide(8, [=](int k) { return read(first + k); });
    return band == Band::Lowpass ? 2 * low : 1 - 2 * low;
  }
  double* second = first + half.count;
  const bool inverted = band == Band::Bandstop && half.odd, complemented = band == Band::Bandstop && !half.odd;
  half.sample(inverted ? Wave::Sin : Wave::MinusSin, low, first);
  half.sample(inverted ? Wave::MinusSin : Wave::Sin, high, second);
  half.divide(4, [=](int k) {
    const double sum = read(first + k) + read(second + k);
    return complemented ? alternating(k) - sum : sum;
  });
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
double referenceGain(Band band, double middle, Half half, double* scratch) {
  if (band == Band::Highpass) return half.gain([](int k) { return -alternating(k); });
  if (band != Band::Bandpass) return half.gain([](int) { return 1; });
  half.sample(Wave::Cos, middle, scratch);
  return half.gain([=](int k) { return read(scratch + k); });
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

  const double scale = normalize ? 1 / abs(referenceGain(band, (low + high) / 2, half, scratch)) : 1;
  const bool scalable = scale <= maxOf<double>;
  const double mirrorSign = band == Band::Highpass && !half.odd ? -1 : 1;
  for (int i = 0; i < tapsLen - half.count; ++i) {
    const double tap = read(taps + i) * (scalable ? scale : 1);
    write(taps + i, tap), write(taps + tapsLen - 1 - i, mirrorSign * tap);
  }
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
