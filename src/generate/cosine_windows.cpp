// The windows that need no more than a cosine or two: Bartlett, Hann, Hamming and Blackman. The 16-bit forms take the
// weights of the double-precision ones, since a recurrence in single precision drifts by whole units.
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
  using Step = std::conditional_t<isSingle<T>, float, double>;
  const Step step = isSingle<T> || std::same_as<T, ZepsComplex64f> ? 2 / float(len - 1) : 2.0 / (len - 1);
  applySequence(src, dst, len, [step, n = 0]() mutable { return Step(n++) * step; });
  zeroEnds(dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus winHann(const T* src, T* dst, int len) {
  if (auto error = checkWindow(src, dst, len)) return error;
  raisedCosine(src, dst, len, 0.5, 0.5);
  if (isSingle<T> && len == 3) zeroEnds(dst, len);
  return StatusOk;
}

template <class T>
ZepsStatus winHamming(const T* src, T* dst, int len) {
  if (auto error = checkWindow(src, dst, len)) return error;
  const T ends[] = {read(src), read(src + len - 1)};
  raisedCosine(src, dst, len, 0.54, 0.46);
  if constexpr (std::integral<Real<T>>) {
    // These alone are truncated.
    for (size_t part = 0; part < partsOf<T>; ++part) {
      write(asReals(dst) + part, int16_t(asReals(ends)[part] * (0.54f - 0.46f)));
      write(asReals(dst + len - 1) + part, int16_t(asReals(ends + 1)[part] * (0.54f - 0.46f)));
    }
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
