// Drives the out-of-place and in-place forms of an elementwise function.
#pragma once

#include <functional>

#include "support/testing.hpp"

namespace q3::test {

/// A function with every argument but the arrays and the length bound. An in-place form ignores src.
template <class T>
struct Form {
  std::function<ZepsStatus(const T* src, T* dst, int len)> call;
  bool inPlace = false;
};

/// Binds the arguments that follow the length.
template <class T, class... Argument>
Form<T> form(ZepsStatus (*f)(const T*, T*, int, Argument...), std::type_identity_t<Argument>... argument) {
  return {[=](const T* src, T* dst, int len) { return f(src, dst, len, argument...); }};
}

template <class T, class... Argument>
Form<T> form(ZepsStatus (*f)(T*, int, Argument...), std::type_identity_t<Argument>... argument) {
  return {[=](const T*, T* srcDst, int len) { return f(srcDst, len, argument...); }, true};
}

/// The results for `values`. Checks the status, and that bad pointers and lengths come before it and write nothing.
template <class T>
std::vector<T> resultsOf(const Form<T>& f, const std::vector<T>& values, ZepsStatus status = StatusOk,
                         Placement placement = {}) {
  const int len = int(values.size());
  const GuardedArray<T> src(values, placement), separate(len);
  const GuardedArray<T>& dst = f.inPlace ? src : separate;
  EXPECT_EQ(f.call(src, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(f.call(nullptr, dst, 0), f.inPlace ? StatusBadLength : StatusNullPointer);
  EXPECT_EQ(f.call(src, dst, -1), StatusBadLength);
  EXPECT_EQ(f.call(src, dst, len), status);
  if (status < 0) {
    EXPECT_TRUE(separate.untouched() && sameBits(src, values));
  }
  return dst.values();
}

/// Each form gives rule(x), bit for bit, for extreme and random x at many lengths and addresses.
template <class T>
void expectRule(std::initializer_list<Form<T>> forms, const std::type_identity_t<std::function<T(T)>>& rule) {
  size_t turn = 0;
  for (int len : lengthsAroundVectorWidth) {
    const std::vector<T> values = extremesAndNoise<T>(len), expected = mapped(rule, values);
    const Placement placement = placements[turn++ % std::size(placements)];
    for (const Form<T>& f : forms)
      ASSERT_TRUE(sameBits(resultsOf(f, values, StatusOk, placement), expected)) << "in place: " << f.inPlace;
  }
}

/// Once f has run in place on `values`, a second run finds nothing to replace, so it must store nothing. It runs on
/// memory that cannot be written, where any store faults.
template <class T>
void expectSettledStoresNothing(const Form<T>& f, const std::vector<T>& values, Placement placement) {
  const GuardedArray<T> array(values, placement);
  ASSERT_EQ(f.call(array, array, int(values.size())), StatusOk);
  array.makeReadOnly();
  EXPECT_EQ(f.call(array, array, int(values.size())), StatusOk);
}

template <class T>
void expectError(const Form<T>& f, ZepsStatus status) {
  resultsOf(f, noise<T>(5), status);
}

}  // namespace q3::test
