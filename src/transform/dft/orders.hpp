// The order in which each butterfly of a prime length p rounds its sums.
//
// Such a butterfly folds its inputs into x[0] (term 0) and the sums and differences of x[j] and x[p - j] (term j).
// Output 0 is the total of the sums. Outputs k and p - k come from the sums weighted by cos(2 pi j k / p) and the
// differences weighted by sin(2 pi j k / p).
#pragma once

#include "transform/dft/formula.hpp"
#include "transform/dft/radix_constants.hpp"

namespace q3::dft {

struct Order {
  Formula total, cosines[6], sines[6];  ///< The last two for k = 1, 2, ...
};

/// Each weighted sum is one rising chain, with term 0 added last. It leads with term 2 where the rule for k says so.
template <size_t p>
constexpr Order risingChains(auto cosineLeadsWith2, auto sineLeadsWith2) {
  if (p == 3) return {"0+1", {"01"}, {"1"}};
  const auto chain = [](bool leadsWith2) {
    Formula formula = leadsWith2 ? "21" : "12";
    for (size_t j = 3; j <= p / 2; ++j) formula.append('0' + j);
    return formula;
  };
  Order order{};
  for (size_t k = 1; k <= p / 2; ++k) {
    order.total.append('0' + k).append('+');
    order.cosines[k - 1] = chain(cosineLeadsWith2(k)).append('+').append('0');
    order.sines[k - 1] = chain(sineLeadsWith2(k));
  }
  order.total.append('0');
  return order;
}

// The complex butterflies. A pass in double precision picks among these by the position of a column.

template <size_t p>
constexpr auto onlySecondCosineNegative = [](size_t k) { return oddRoot<p>(k).re > 0 && oddRoot<p>(2 * k).re < 0; };

template <size_t p>
constexpr auto secondSineNegative = [](size_t k) { return oddRoot<p>(2 * k).im < 0; };

template <size_t p>
constexpr Order signRule = risingChains<p>(onlySecondCosineNegative<p>, secondSineNegative<p>);

template <size_t p>
constexpr Order loneColumn = risingChains<p>([](size_t) { return false; }, secondSineNegative<p>);

template <size_t p>
constexpr Order evenRow = risingChains<p>([](size_t k) { return k < p / 2; }, [](size_t) { return true; });

template <size_t p>
constexpr Order evenRowEnd = risingChains<p>([](size_t) { return true; }, [](size_t) { return true; });

/// The first pass of split data leads every sum with term 1.
template <size_t p>
constexpr Order termOrder = risingChains<p>([](size_t) { return false; }, [](size_t) { return false; });

// The short transforms of split data. Their totals differ again when they scale, and in the imaginary parts.

template <size_t p>
constexpr Order splitOrder = signRule<p>;

template <>
inline constexpr Order splitOrder<5> = {"1+2+0", {"21+0", "12+0"}, {"21", "12"}};

template <>
inline constexpr Order splitOrder<7> = {"1+2+(0+3)", {"0123", "0123", "0123"}, {"213", "231", "123"}};

template <>
inline constexpr Order splitOrder<11> = {"1+2+(3+4)+(5+0)",
                                         {"012345", "012345", "012345", "012345", "012345"},
                                         {"12345", "21345", "12345", "12345", "12345"}};

template <>
inline constexpr Order splitOrder<13> = {"5+6+0+(1+2+(3+4))",
                                         {"0123456", "0123456", "0123456", "0123456", "0123456", "0123456"},
                                         {"123456", "123456", "123456", "412356", "123456", "123456"}};

/// Terms 1 to p / 2 as a tree.
template <size_t p>
constexpr Formula treeTotal = p == 3    ? "1"
                              : p == 5  ? "1+2"
                              : p == 7  ? "1+2+3"
                              : p == 11 ? "1+2+(3+4)+5"
                                        : "1+2+(3+4)+(5+6)";

template <size_t p>
constexpr Formula scaledSplitTotal = p == 3    ? "0+1"
                                     : p == 5  ? "0+1+2"
                                     : p == 7  ? "0+1+(2+3)"
                                     : p == 11 ? "0+1+(2+3)+(4+5)"
                                               : "4+5+6+(0+1+(2+3))";

// The forward real butterflies. The inverse ones take splitOrder and treeTotal.

template <size_t p, class T>
constexpr Order realOrder = splitOrder<p>;

template <>
inline constexpr Order realOrder<5, float> = {"1+2+0", {"012", "012"}, {"21", "12"}};

template <>
inline constexpr Order realOrder<5, double> = {"1+2+0", {"012", "01+2"}, {"1+2", "12"}};

template <>
inline constexpr Order realOrder<7, float> = {
    "1+2+(0+3)", {"(1+2+0)3", "(1+2+0)3", "(12+0)3"}, {"(1+2)3", "(1+2)3", "(1+2)3"}};

template <>
inline constexpr Order realOrder<7, double> = {"1+2+(0+3)", {"0123", "0123", "0123"}, {"123", "123", "123"}};

}  // namespace q3::dft
