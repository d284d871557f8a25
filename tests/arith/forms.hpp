// Runs the forms of an operation (two arrays or a constant, separate or in place) against one reference.
#pragma once

#include <xmmintrin.h>

#include <bit>
#include <cfenv>
#include <functional>
#include <span>

#include "support/testing.hpp"

namespace q3::test {

struct Shape {
  int len;
  Placement placement;
};

/// Lengths around the vector width, each at another placement.
inline std::vector<Shape> everyShape() {
  std::vector<Shape> shapes;
  for (int len : lengthsAroundVectorWidth) shapes.push_back({len, placements[shapes.size() % std::size(placements)]});
  return shapes;
}

/// Runs a scope in another rounding mode, and fails if that mode is not still set at its end.
class ScopedRounding {
 public:
  explicit ScopedRounding(int mode) {
    std::fesetround(mode);
    control_ = _MM_GET_ROUNDING_MODE();
  }
  ~ScopedRounding() {
    EXPECT_EQ(_MM_GET_ROUNDING_MODE(), control_);
    std::fesetround(FE_TONEAREST);
  }

 private:
  unsigned control_;
};

/// The forms that an operation has, and the reference: expected(a, b, extra...), where b may be the constant.
/// The extra arguments follow the length.
template <class Expected, class... Extra>
class Forms {
 public:
  /// `zeroWarns`: a zero in the first array is reported as a zero divisor.
  Forms(const std::vector<Shape>& shapes, bool zeroWarns, Expected expected, Extra... extra)
      : shapes_(shapes), zeroWarns_(zeroWarns), expected_(expected), extra_(extra...) {}

  template <class A, class B, class Out, class Length>
  void check(ZepsStatus (*function)(const A*, const B*, Out*, Length, Extra...)) const {
    compare<A, B, Out>(false, [&](A* a, B* b, Out* dst, int len) { return call(function, a, b, dst, len); });
  }

  template <class A, class B, class Length>
  void check(ZepsStatus (*function)(const A*, B*, Length, Extra...)) const {
    compare<A, B, B>(false, [&](A* a, B* b, B* dst, int len) { return call(function, a, copied(b, dst, len), len); });
  }

  template <class T, class Out, class Length>
  requires(!std::is_pointer_v<T>) void check(ZepsStatus (*function)(const T*, T, Out*, Length, Extra...)) const {
    compare<T, T, Out>(true, [&](T* a, T* b, Out* dst, int len) { return call(function, a, read(b), dst, len); });
  }

  template <class T, class Length>
  void check(ZepsStatus (*function)(T, T*, Length, Extra...)) const {
    compare<T, T, T>(true,
                     [&](T* a, T* b, T* dst, int len) { return call(function, read(b), copied(a, dst, len), len); });
  }

  template <class... Function>
  void operator()(Function... function) const {
    (check(function), ...);
  }

 private:
  template <class Function, class... Argument>
  ZepsStatus call(Function function, Argument... argument) const {
    return std::apply([&](Extra... extra) { return function(argument..., extra...); }, extra_);
  }

  template <class T>
  static T* copied(const T* from, T* to, int len) {
    return static_cast<T*>(std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), len * sizeof(T)));
  }

  template <class T>
  static bool isZero(T x) {
    return exact(x) == 0.0L;
  }

  /// Which NaN an operation passes on is not defined.
  template <class T>
  static std::vector<T> withOneNan(std::vector<T> values) {
    for (Real<T>& part : std::span(asReals(values.data()), values.size() * partsOf<T>)) {
      if (part != part) part = std::numeric_limits<Real<T>>::quiet_NaN();
    }
    return values;
  }

  template <class A, class B, class Out>
  void compare(bool constant, std::function<ZepsStatus(A*, B*, Out*, int)> run) const {
    for (const auto [len, placement] : shapes_) {
      const int seed = std::apply([](Extra... extra) { return (0 ^ ... ^ extra); }, extra_);
      const auto a = extremesAndNoise<A>(len, 2 * uint64_t(seed));
      auto b = extremesAndNoise<B>(len, 2 * uint64_t(seed) + 1);
      if (constant) b.assign(len, B(b[0]));
      const GuardedArray<A> first(a, placement);
      const GuardedArray<B> second(b, placement);
      const GuardedArray<Out> dst(len, placement);
      const ZepsStatus status = run(first, second, dst, len);
      if (status == StatusDivideByZero && constant && isZero(b[0])) continue;

      const auto expected = mapped(
          [&](A x, B y) { return Out(std::apply([&](Extra... extra) { return expected_(x, y, extra...); }, extra_)); },
          a, b);
      ASSERT_EQ(status, zeroWarns_ && std::ranges::any_of(a, isZero<A>) ? StatusDivByZeroWarning : StatusOk);
      ASSERT_TRUE(sameBits(withOneNan(dst.values()), withOneNan(expected)))
          << testing::internal::GetTypeName<Out>() << (constant ? " with a constant " : " ")
          << testing::PrintToString(extra_);
    }
  }

  std::vector<Shape> shapes_;
  bool zeroWarns_;
  Expected expected_;
  std::tuple<Extra...> extra_;
};

/// Checks functions without further arguments.
template <class Expected, class... Function>
void checkForms(Expected expected, Function... function) {
  Forms(everyShape(), false, expected)(function...);
}

/// Calls body(shapes, scaleFactor) across and beyond the useful factors: for every shape on each side of 0, and
/// otherwise for a few long arrays.
inline void forEachScale(int bits, std::function<void(const std::vector<Shape>&, int)> body) {
  const std::vector<Shape> few = {{70, {}}, {71, {}}, {333, {1}}};
  for (int factor : {INT_MIN, INT_MAX}) body(few, factor);
  for (int factor = -2 * bits - 2; factor <= 2 * bits + 3 && !testing::Test::HasFailure(); ++factor) {
    body(factor >= -1 && factor <= 2 ? everyShape() : few, factor);
  }
}

/// Checks functions with a scale factor, whose exact results have up to 2 * bits.
template <class Expected, class... Function>
void checkScaledForms(int bits, Expected expected, Function... function) {
  forEachScale(bits, [&](auto& shapes, int factor) { Forms(shapes, false, expected, factor)(function...); });
}

/// What a function stores for one element of each source, or for one element and a constant.
template <class Out, class A, class B, class Length, class... Extra>
Out result(ZepsStatus (*function)(const A*, B, Out*, Length, Extra...), std::type_identity_t<A> a,
           std::remove_const_t<std::remove_pointer_t<B>> b, std::type_identity_t<Extra>... extra) {
  Out out{};
  if constexpr (std::is_pointer_v<B>) EXPECT_GE(function(&a, &b, &out, 1, extra...), StatusOk);
  else EXPECT_GE(function(&a, b, &out, 1, extra...), StatusOk);
  return out;
}

template <std::floating_point T>
auto bits(T x) {
  return std::bit_cast<UInt<sizeof x>>(x);
}

/// `op` on the real parts, and on the imaginary parts of complex elements.
template <class Op>
auto partwise(Op op) {
  return [op]<class T>(T a, T b, auto... extra) {
    if constexpr (ComplexElement<T>) return T{op(a.re, b.re, extra...), op(a.im, b.im, extra...)};
    else return op(a, b, extra...);
  };
}

/// `op` with its operands exchanged.
template <class Op>
auto reversed(Op op) {
  return [op](auto a, auto b, auto... extra) { return op(b, a, extra...); };
}

}  // namespace q3::test
