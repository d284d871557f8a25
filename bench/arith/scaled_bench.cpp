/*
 * Sets the library's scaled integer arithmetic against plain loops that compute each element
 * exactly, divide it by a power of two, round and saturate. compare passes the function on so that
 * compareAs can deduce the element type and whether the second operand is an array or a constant.
 * Every workload uses scale factor 3, a division by 8.
 */
#include <algorithm>
#include <cmath>

#include "support/contest.hpp"

namespace q3::bench {
namespace {

/// The scale-factor rule for a factor above 0, in the narrowest arithmetic that a caller could get away with.
template <class T, class Exact>
T scaled(Exact x, int n) {
  // Adding half less one, plus one more if the truncated quotient is odd, sends ties to the even
  // neighbour. With n = 3, 12 (1.5) gives (12 + 4 - 1 + 1) >> 3 = 2, and 20 (2.5) gives (20 + 4 -
  // 1 + 0) >> 3 = 2. n must be at least 1, or the shift by n - 1 is undefined.
  return T(std::clamp<Exact>((x + (Exact{1} << (n - 1)) - 1 + (x >> n & 1)) >> n, minOf<T>, maxOf<T>));
}

const auto sum = []<class T>(T a, T b, int n) { return scaled<T>(a + b, n); };
// Subtracts the first operand from the second. Small unsigned types are promoted to int, so a
// negative difference survives until the clamp makes it 0.
const auto difference = []<class T>(T a, T b, int n) { return scaled<T>(b - a, n); };

const auto product = []<class T>(T a, T b, int n) {
  // With 16-bit parts the real difference stays within 2^31 - 2^15 and fits int. The imaginary sum
  // reaches 2^31 when all four parts are -32768, hence int64_t. Unsigned operands multiply as
  // unsigned, since 65535 * 65535 = 4294836225 is too large for int.
  if constexpr (ComplexElement<T>)
    return T{scaled<int16_t>(a.re * b.re - a.im * b.im, n), scaled<int16_t>(int64_t{a.re * b.im} + a.im * b.re, n)};
  else if constexpr (std::is_signed_v<T>) return scaled<T>(a * b, n);
  else return scaled<T>(unsigned{a} * b, n);
};

// The divisor comes first. In the default rounding mode ties go to even: b = 10, a = 200, n = 3
// gives 200 / 80 = 2.5, stored as 2.
const auto quotient = []<class T>(T b, T a, int n) {
  return T(std::clamp<float>(std::nearbyint(a / float(b * (1 << n))), minOf<T>, maxOf<T>));
};

template <class Op, class T, class Second>
PLAIN_LOOP void loop(const T* a, Second b, T* dst, int len, int n) {
  for (int i = 0; i < len; ++i) {
    if constexpr (std::is_pointer_v<Second>) dst[i] = Op{}(a[i], b[i], n);
    else dst[i] = Op{}(a[i], b, n);
  }
}

/// The second operand is an array or a constant.
template <auto ours, class Op, class T, class Second>
void compareAs(ZepsStatus (*)(const T*, Second, T*, int, int), const std::string& name) {
  workloads(name, {64, 4096}, [](Contest& contest, int len) {
    constexpr int scaleFactor = 3;
    const Array<T> a = uniform<T>(len, 1, 255, 1), array = uniform<T>(len, 1, 255, 2), dst(len);
    const Second b = [&] {
      if constexpr (std::is_pointer_v<Second>) return array.data();
      else return array[0];
    }();
    contest.run([&] { return ours(a, b, dst, len, scaleFactor); },
                {{"loop", [&] { loop<Op, T>(a, b, dst, len, scaleFactor); }}});
  });
}

template <auto ours, class Op>
void compare(const std::string& name, Op) {
  compareAs<ours, Op>(ours, name);
}

const Suite suite([] {
  compare<zepsAdd_8u_Sfs>("Add_8u_Sfs", sum);
  compare<zepsAdd_16u_Sfs>("Add_16u_Sfs", sum);
  compare<zepsAdd_16s_Sfs>("Add_16s_Sfs", sum);
  compare<zepsAddC_16s_Sfs>("AddC_16s_Sfs", sum);
  compare<zepsSub_8u_Sfs>("Sub_8u_Sfs", difference);
  compare<zepsSub_16s_Sfs>("Sub_16s_Sfs", difference);
  compare<zepsMul_8u_Sfs>("Mul_8u_Sfs", product);
  compare<zepsMul_16u_Sfs>("Mul_16u_Sfs", product);
  compare<zepsMul_16s_Sfs>("Mul_16s_Sfs", product);
  compare<zepsMul_16sc_Sfs>("Mul_16sc_Sfs", product);
  compare<zepsMulC_16s_Sfs>("MulC_16s_Sfs", product);
  compare<zepsDiv_8u_Sfs>("Div_8u_Sfs", quotient);
  compare<zepsDiv_16s_Sfs>("Div_16s_Sfs", quotient);
});

}  // namespace
}  // namespace q3::bench
