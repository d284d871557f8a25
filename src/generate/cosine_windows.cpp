// The windows that need no more than a cosine or two: Bartlett, Hann, Hamming and Blackman. The 16-bit forms run their
// recurrences in single precision, from the centre outward where they rotate.
#include <algorithm>

#include "generate/window.hpp"
#include "vmath/vmath.hpp"

namespace q3::generate {
namespace {

using vmath::Accuracy;

template <class T>
constexpr bool isSingle = std::same_as<Real<T>, float>;

template <Accuracy accuracy>
double cosine(double angle) {
  vmath::cos<double, accuracy>(&angle, &angle, 1);
  return angle;
}

/// A multiple of cos(n x), by u[n + stride] = k u[n] - u[n - stride] with k = 2 cos(stride x).
template <size_t stride, bool fused = false>
struct Cosines {
  double k, u[2 * stride];

  double next() {
    const double current = u[0], ahead = fused ? fmsub(k, u[stride], u[0]) : k * u[stride] - u[0];
    for (size_t i = 1; i < 2 * stride; ++i) u[i - 1] = u[i];
    u[2 * stride - 1] = ahead;
    return current;
  }
};

/// A window whose weights come one by one.
template <class T, class Next>
void applySequence(const T* src, T* dst, size_t len, Next next) {
  applyWindow(src, dst, len, len / 2, [&](Parameter<T>* weights, size_t, size_t count) {
    for (size_t i = 0; i < count; ++i) weights[i] = Parameter<T>(next());
  });
}

/// Whatever the source holds there.
template <class T>
void zeroEnds(T* dst, int len) {
  write(dst, {}), write(dst + len - 1, {});
}

/// Windows have at least three elements.
ZepsStatus checkWindow(const void* src, const void* dst, int len) { return check(len - int64_t{2}, src, dst); }

/// Elements weighed at once on each side by the 16-bit forms: four real ones, or two complex ones.
template <class T>
constexpr size_t lanesOf16 = ComplexElement<T> ? 2 : 4;

/// The cosines and sines, in single precision, of the distances from the centre at which the lanes of a 16-bit window
/// start, and a rotation by as many angle steps as there are lanes. c and s are the cosine and sine of the step x;
/// the seeds are formed in double, then rounded.
template <size_t lanes>
struct Rotation {
  using V = Vec<float, 4>;
  V cos, sin;
  float stepCos, stepSin;

  Rotation(double c, double s, bool oddLength) {
    const double cos2 = fmadd(c * c, 2.0, -1.0), sin2 = c * (2 * s);
    const double sin4 = cos2 * (2 * sin2), cos4 = fmadd(cos2 * cos2, 2.0, -1.0);
    if (oddLength) {
      // At x, 2x, 3x and 4x.
      const double cos3 = fmadd(cos2, c, -(s * sin2)), sin3 = fmadd(cos2, s, c * sin2);
      cos = V{float(c), float(cos2), float(cos3), float(cos4)};
      sin = V{float(s), float(sin2), float(sin3), float(sin4)};
    } else {
      // At x / 2, 3x / 2, 5x / 2 and 7x / 2.
      const double ch = sqrtOne(0.5 * c + 0.5), sh = sqrtOne(0.5 - 0.5 * c);
      cos = V{float(ch), float(fmadd(ch, c, -(sh * s))), float(fmadd(ch, cos2, -(sh * sin2))),
              float(fmadd(sh, sin4, ch * cos4))};
      sin = V{float(sh), float(fmadd(sh, c, ch * s)), float(fmadd(sh, cos2, ch * sin2)),
              float(fmadd(sin4, ch, -(cos4 * sh)))};
    }
    stepCos = float(lanes == 4 ? cos4 : cos2), stepSin = float(lanes == 4 ? sin4 : sin2);
  }

  void advance() {
    const V nextCos = fmadd(splat<V>(stepCos), cos, -(stepSin * sin));
    sin = fmadd(splat<V>(stepCos), sin, stepSin * cos), cos = nextCos;
  }
};

/// Weighs the elements between the ends and the centre from the centre outward, `lanes` to a side at a time, each
/// weight weight(cos, sin) of the lanes' angles in single precision. Copies the centre of an odd length.
template <class T, class Weight>
void rotateOutward(const T* src, T* dst, int len, double c, double s, Weight weight) {
  constexpr size_t lanes = lanesOf16<T>;
  Rotation<lanes> angles(c, s, len % 2);
  applyOutward(src, dst, len, len / 2 - 1, [&](float* weights, size_t, size_t count) {
    // In registers: the weights might otherwise overlap them.
    Rotation<lanes> at = angles;
    size_t i = 0;
    for (; i + lanes <= count; i += lanes, at.advance()) {
      const auto w = weight(at.cos, at.sin);
      if constexpr (lanes == 4) store(weights + i, w);
      else store(weights + i, half<0>(w));
    }
    if (i < count) {
      const auto w = weight(at.cos, at.sin);
      std::copy_n(reinterpret_cast<const float*>(&w), count - i, weights + i);
    }
    angles = at;
  });
}

/// base + height cos(t x), t the distance from the centre and x = 2 pi / (len - 1), which is base - height cos(n x).
template <class T>
void raisedCosine16(const T* src, T* dst, int len, float base, float height) {
  const double c = cosOne(twoPi / (len - 1)), s = sqrtOne(1 - c * c);
  rotateOutward(src, dst, len, c, s,
                [=](auto cos, auto) { return fmadd(splat<decltype(cos)>(height), cos, splat<decltype(cos)>(base)); });
}

/// base - height cos(2 pi n / (len - 1))
template <class T>
void raisedCosine(const T* src, T* dst, int len, double base, double height) {
  const auto cos = [](double angle) { return isSingle<T> ? cosine<Accuracy::low>(angle) : cosOne(angle); };
  const auto apply = [&](auto cosines) {
    applySequence(src, dst, len, [=]() mutable { return base - cosines.next(); });
  };
  if constexpr (ComplexElement<T> && std::floating_point<Real<T>>) {
    const double c = cos(twoPi / (len - 1));
    apply(Cosines<1>{2 * c, {height, height * c}});
  } else {
    const double x = 1.0 / (len - 1) * twoPi, c = cos(x);
    Cosines<1> first = {2 * c, {height, height * c}};
    apply(Cosines<2>{2 * cos(2 * x), {first.next(), first.next(), first.next(), first.next()}});
  }
}

}  // namespace

template <class T>
ZepsStatus winBartlett(const T* src, T* dst, int len) {
  if (auto error = checkWindow(src, dst, len)) return error;
  if constexpr (std::integral<Real<T>>) {
    // Groups of lanes from each end: the first are products of the step, and each later one adds lanes times the
    // step. Real elements left over past the last whole group of four add one step at a time.
    constexpr size_t lanes = lanesOf16<T>;
    using Group = Vec<float, lanes>;
    const auto step = float(2.0 / (len - 1));
    const size_t pairs = len / 2, grouped = std::same_as<T, int16_t> ? pairs / 4 * 4 : pairs;
    Group group = generateLanes<Group>([](size_t i) { return float(i); }) * step;
    float leftover = 0;
    applyWindow(src, dst, len, pairs, [&](float* weights, size_t first, size_t count) {
      // In registers: the weights might otherwise overlap it.
      Group sums = group;
      const float groupStep = lanes * step;
      size_t i = 0;
      for (; i < count && first + i < grouped; i += lanes, sums += groupStep) store(weights + i, sums);
      for (; i < count; ++i) weights[i] = leftover = first + i == grouped ? sums[0] : leftover + step;
      group = sums;
    });
  } else {
    using Step = std::conditional_t<isSingle<T>, float, double>;
    const Step step = isSingle<T> || std::same_as<T, ZepsComplex64f> ? 2 / float(len - 1) : 2.0 / (len - 1);
    applySequence(src, dst, len, [step, n = 0]() mutable { return Step(n++) * step; });
  }
  zeroEnds(dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus winHann(const T* src, T* dst, int len) {
  if (auto error = checkWindow(src, dst, len)) return error;
  if constexpr (std::integral<Real<T>>) {
    raisedCosine16(src, dst, len, 0.5f, 0.5f);
    zeroEnds(dst, len);
  } else {
    raisedCosine(src, dst, len, 0.5, 0.5);
    if (isSingle<T> && len == 3) zeroEnds(dst, len);
  }
  return StatusOk;
}

template <class T>
ZepsStatus winHamming(const T* src, T* dst, int len) {
  if (auto error = checkWindow(src, dst, len)) return error;
  const T ends[] = {read(src), read(src + len - 1)};
  if constexpr (std::integral<Real<T>>) {
    raisedCosine16(src, dst, len, 0.54f, 0.46f);
    // These alone are truncated.
    for (size_t part = 0; part < partsOf<T>; ++part) {
      write(asReals(dst) + part, int16_t(asReals(ends)[part] * (0.54f - 0.46f)));
      write(asReals(dst + len - 1) + part, int16_t(asReals(ends + 1)[part] * (0.54f - 0.46f)));
    }
  } else {
    raisedCosine(src, dst, len, 0.54, 0.46);
  }
  return StatusOk;
}

/// (alpha + 1/2) - u - 4 alpha u^2 with u = cos(2 pi n / (len - 1)) / 2
template <class T>
ZepsStatus winBlackman(const T* src, T* dst, int len, Parameter<T> alpha) {
  if (auto error = checkWindow(src, dst, len)) return error;
  const double x = twoPi / (len - 1);
  if constexpr (isSingle<T>) {
    const double c = cosine<Accuracy::low>(x);
    auto next = [alpha, cosines = Cosines<1>{2 * c, {0.5, 0.5 * c}}]() mutable {
      const auto u = float(cosines.next());
      return (0.5f + alpha - u) + u * u * (-4 * alpha);
    };
    if (src == dst || len == 3) {
      applySequence(src, dst, len, next);
    } else {
      // Out of place the recurrence runs over every index, each weighing its element and its mirror, and the later
      // write stands: each pair keeps the weight of its upper index, and the centre its own.
      float centre = 0;
      for (int n = 0; n < (len + 1) / 2; ++n) centre = next();
      applyOutward(src, dst, len, len / 2, [&](float* weights, size_t, size_t count) {
        for (size_t i = 0; i < count; ++i) weights[i] = next();
      });
      if (len % 2) weighCentre(src, dst, len, centre);
    }
  } else if constexpr (std::integral<Real<T>>) {
    // alpha sin^2 + (cos / 2 + 1/2) of the angle from the centre.
    double s, c;
    constexpr auto accuracy = ComplexElement<T> ? Accuracy::high : Accuracy::low;
    vmath::sinCos<double, accuracy>(&x, &s, &c, 1);
    rotateOutward(src, dst, len, c, s, [alpha](auto cos, auto sin) {
      using V = decltype(cos);
      return fmadd(splat<V>(alpha), sin * sin, fmadd(splat<V>(0.5f), cos, splat<V>(0.5f)));
    });
  } else {
    const double c = cosine<Accuracy::high>(x), k = 2 * cosine<Accuracy::high>(2 * x);
    Cosines<2, true> cosines = {k, {0.5, 0.5 * c, c * c - 0.5, fmsub(2.0, c * c, 1.5) * c}};
    applySequence(src, dst, len, [=]() mutable {
      const double u = cosines.next();
      return fmadd(-4.0 * alpha, u * u, (0.5 + alpha) - u);
    });
  }
  if (len == 3 || std::integral<Real<T>>) zeroEnds(dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus winBlackmanOpt(const T* src, T* dst, int len) {
  if (len < 4) return StatusBadLength;
  constexpr Accuracy accuracy = sizeof(Real<T>) == 8 ? Accuracy::high : Accuracy::low;
  const double x = 0.5 / cosine<accuracy>(pi / (len - 1));
  return winBlackman(src, dst, len, Parameter<T>(x * -x));
}

#define INSTANTIATE(T)                                              \
  template ZepsStatus winBartlett(const T*, T*, int);               \
  template ZepsStatus winHann(const T*, T*, int);                   \
  template ZepsStatus winHamming(const T*, T*, int);                \
  template ZepsStatus winBlackman(const T*, T*, int, Parameter<T>); \
  template ZepsStatus winBlackmanOpt(const T*, T*, int)
Q3_FOR_WINDOW_TYPES(INSTANTIATE);

}  // namespace q3::generate
