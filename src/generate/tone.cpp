// A few exact values, and the rest from y[n + s] = 2 cos(s w) y[n] - y[n - s]. A complex tone is two real ones,
// interleaved.
#include <array>

#include "generate/generate.hpp"
#include "generate/sample.hpp"
#include "simd/cast.hpp"
#include "vmath/vmath.hpp"

namespace q3::generate {
namespace {

/// The reals of two neighbouring samples, and 2 cos w.
struct Seeds {
  // A complex tone fills y as re, im, re, im; a real one fills the first two and leaves the rest
  // zero.
  double y[4], c;
};

template <class T>
Seeds seedsAt(double first, double second, double w, double magn) {
  using enum vmath::Accuracy;
  constexpr vmath::Accuracy accuracy = sizeof(Real<T>) == 8 ? high : sizeof(Real<T>) == 4 ? low : enhanced;
  // The 0 only pads the batch to four angles; its results are not read.
  const double angles[] = {first, second, w, 0};
  double sin[4], cos[4];
  if constexpr (ComplexElement<T>) {
    vmath::sinCos<double, accuracy>(angles, sin, cos, 4);
    return {{magn * cos[0], magn * sin[0], magn * cos[1], magn * sin[1]}, 2 * cos[2]};
  } else {
    vmath::cos<double, accuracy>(angles, cos, 4);
    return {{magn * cos[0], magn * cos[1]}, 2 * cos[2]};
  }
}

/// Continues the seeds one sample at a time.
template <class T, size_t count>
std::array<double, count> firstValues(const Seeds& seeds) {
  constexpr size_t parts = partsOf<T>;
  std::array<double, count> y;
  // parts is the distance between successive reals of one component, so real and imaginary parts
  // never mix.
  for (size_t i = 0; i < count; ++i) y[i] = i < 2 * parts ? seeds.y[i] : fmsub(seeds.c, y[i - parts], y[i - 2 * parts]);
  return y;
}

/// One run in double precision, two reals at a time.
template <class T>
void accurateTone(Real<T>* dst, size_t count, const Seeds& seeds) {
  const auto y = firstValues<T, 4>(seeds);
  // k is 2 cos of the angle one vector spans: w for a complex sample, 2w for two real ones. With w
  // = pi/3, c = 1 and k = -1, and (1, 0.5), (-0.5, -1) lead to (-0.5, 0.5).
  const auto k = splat<Vec<double, 2>>(ComplexElement<T> ? seeds.c : fmsub(seeds.c, seeds.c, 2.0));
  Vec<double, 2> current = {y[0], y[1]}, next = {y[2], y[3]};
  for (size_t i = 0; i < count; i += 2) {
    write(dst + i, toSample<Real<T>>(current[0]));
    // Only a real tone of odd length skips this write.
    if (i + 1 < count) write(dst + i + 1, toSample<Real<T>>(current[1]));
    current = std::exchange(next, fmsub(k, next, current));
  }
}

/// Two vectors in double precision, and then a whole vector at a time in the parameters' precision.
template <class T>
void fastBlock(Real<T>* dst, size_t count, const Seeds& seeds) {
  using V = Vec<Parameter<T>>;
  constexpr size_t lanes = lanesOf<V>, stride = lanes / partsOf<T>;
  const auto y = firstValues<T, 2 * lanes>(seeds);
  for (size_t i = 0; i < std::min(count, y.size()); ++i) write(dst + i, toSample<Real<T>>(y[i]));
  // Past this point count - y.size() cannot wrap below zero.
  if (count <= y.size()) return;

  // c4 is 2 cos 4w, as c^4 - 4c^2 + 2; applying x^2 - 2 to it gives 2 cos 8w. The stride is 8
  // samples for real floats, 4 for complex floats and real doubles, 2 for complex doubles.
  const double c = seeds.c, c4 = fmadd(c * c, c * c - 4, 2.0);
  const V k = splat<V>(stride == 2 ? fmsub(c, c, 2.0) : stride == 4 ? c4 : fmsub(c4, c4, 2.0));
  V older = generateLanes<V>([&](size_t i) { return y[i]; }),
    newer = generateLanes<V>([&](size_t i) { return y[lanes + i]; });
  const auto next = [&] {
    // Each call advances both vectors, so the calls must follow the order of the output.
    older = std::exchange(newer, k * newer - older);
    if constexpr (std::integral<Real<T>>)
      return half<0>(saturate<int16_t>(Halves<Vec<int32_t>>{roundToInt32(newer), {}}));
    else return newer;
  };
  mapUpward<lanes>(next, dst + y.size(), count - y.size());
}

}  // namespace

template <class T>
ZepsStatus tone(T* dst, int len, Real<T> magn, Parameter<T> rFreq, Parameter<T>* phase, ZepsHint hint) {
  if (!phase) return StatusNullPointer;
  const double start = read(phase), w = rFreq * twoPi;
  if (magn <= 0) return StatusBadToneMagnitude;
  // The limit is 0.5 cycles per sample for a real tone and 1 for a complex one.
  if (rFreq < 0 || rFreq >= 0.5 * partsOf<T>) return StatusBadToneFrequency;
  if (start < 0 || start >= twoPi) return StatusBadTonePhase;
  if (auto error = check(len, dst)) return error;

  const auto angleAt = [=](size_t n) { return fmadd(w, double(n), start); };
  // Stores the phase of sample len, so that a following call continues the tone. It comes after
  // every check, so a rejected call leaves the phase alone.
  write(phase, reducedPhase<Parameter<T>>(angleAt(len)));
  if (hint != HintFast) {
    accurateTone<T>(asReals(dst), len * partsOf<T>, seedsAt<T>(start, start + w, w, magn));
    return StatusOk;
  }
  // Each block starts afresh, which bounds the drift.
  constexpr size_t block = sizeof(Real<T>) == 8 ? 2048 : 1024;
  // Angles come from the sample index, not from the previous block. For float, len = 2500 gives
  // blocks of 1024, 1024 and 452.
  for (size_t n = 0; n < size_t(len); n += block) {
    fastBlock<T>(asReals(dst + n), std::min(block, len - n) * partsOf<T>,
                 seedsAt<T>(angleAt(n), angleAt(n + 1), w, magn));
  }
  return StatusOk;
}

template ZepsStatus tone(int16_t*, int, int16_t, float, float*, ZepsHint);
template ZepsStatus tone(float*, int, float, float, float*, ZepsHint);
template ZepsStatus tone(double*, int, double, double, double*, ZepsHint);
template ZepsStatus tone(ZepsComplex16s*, int, int16_t, float, float*, ZepsHint);
template ZepsStatus tone(ZepsComplex32f*, int, float, float, float*, ZepsHint);
template ZepsStatus tone(ZepsComplex64f*, int, double, double, double*, ZepsHint);

}  // namespace q3::generate
