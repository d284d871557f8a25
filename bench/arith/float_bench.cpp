/*
 * Sets the library's floating-point add, multiply, divide and multiply-accumulate calls against a
 * plain loop and, where one is named, a VOLK kernel. The suite names a function, an elementwise
 * operation and perhaps two VOLK entries; compare hands them to compareAs, which reads the element
 * type and the kind of second operand from the function's signature. Each workload then makes its
 * arrays, lists the peers and gives both sides to contest.run. All contenders of a workload share
 * the same operands and the same destination.
 */
#include "support/volk.hpp"

namespace q3::bench {
namespace {

const std::vector<int> sizes = {64, 4096};

const auto product = []<class T>(T a, T b) {
  if constexpr (ComplexElement<T>) return T{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  else return a * b;
};

// The first argument is the divisor, the reverse of std::divides, which DivC_32f uses for its
// constant divisor. A complex quotient multiplies by the conjugate of b and divides once by its
// squared magnitude: for b = 3 + 4i and a = -5 + 10i, factor is 1/25 and the result is 25/25 +
// (50/25)i = 1 + 2i.
const auto quotient = []<class T>(T b, T a) {
  if constexpr (ComplexElement<T>) {
    const auto factor = 1 / (b.re * b.re + b.im * b.im);
    return T{(a.re * b.re + a.im * b.im) * factor, (a.im * b.re - a.re * b.im) * factor};
  } else {
    return a / b;
  }
};

template <class Op, class T>
PLAIN_LOOP void loop(const T* a, const T* b, T* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = Op{}(a[i], b[i]);
}

template <class Op, class T>
PLAIN_LOOP void loop(const T* a, T b, T* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = Op{}(a[i], b);
}

template <class T>
PLAIN_LOOP void addProductLoop(const T* a, const T* b, T* sum, int len) {
  for (int i = 0; i < len; ++i) sum[i] += a[i] * b[i];
}

/// An element as VOLK spells it.
template <class T>
auto toVolk(T x) {
  // A pointer is recast to point at whatever this function returns for one element, so no data is
  // copied. That target type is not const and reinterpret_cast cannot drop const, so a pointer to
  // const elements does not compile here.
  if constexpr (std::is_pointer_v<T>) return reinterpret_cast<decltype(toVolk(*x))*>(x);
  else if constexpr (ComplexElement<T>) return std::complex(x.re, x.im);
  else return x;
}

/// The second operand is an array or a constant. VOLK's kernel, if there is one, is named by its two entries.
template <auto ours, class Op, class T, class Second, class... Volk>
void compareAs(ZepsStatus (*)(const T*, Second, T*, int), const std::string& name, Volk... volk) {
  // The unnamed pointer parameter serves only to deduce T and Second; the call itself goes through
  // the template argument.
  workloads(name, sizes, [=](Contest& contest, int len) {
    const Array<T> a = uniform<T>(len, 1, 2, 1), array = uniform<T>(len, 1, 2, 2), dst(len);
    const auto b = [&] {
      if constexpr (std::is_pointer_v<Second>) return array.data();
      else return array[0];
    }();
    // T is spelled out so that the Array arguments may convert to pointers, which template
    // deduction would not do.
    std::vector<Contender> peers = {{"loop", [&] { loop<Op, T>(a, b, dst, len); }}};
    if constexpr (sizeof...(volk) > 0) {
      // std::pair needs exactly two values, so a workload names both VOLK entries or neither.
      const auto [describe, manual] = std::pair(volk...);
      const auto call = [&, manual = manual](const char* variant) {
        manual(toVolk(dst.data()), toVolk(a.data()), toVolk(b), len, variant);
      };
      // The list is replaced here, so the loop has to be passed in to stay among the peers.
      peers = volkPeers(describe(), call, peers);
    }
    contest.run([&] { return ours(a, b, dst, len); }, peers);
  });
}

template <auto ours, class Op, class... Volk>
void compare(const std::string& name, Op, Volk... volk) {
  compareAs<ours, Op>(ours, name, volk...);
}

const Suite suite([] {
  compare<zepsAdd_32f>("Add_32f", std::plus{}, volk_32f_x2_add_32f_get_func_desc, volk_32f_x2_add_32f_manual);
  compare<zepsAdd_64f>("Add_64f", std::plus{}, volk_64f_x2_add_64f_get_func_desc, volk_64f_x2_add_64f_manual);
  compare<zepsAddC_32f>("AddC_32f", std::plus{}, volk_32f_s32f_add_32f_get_func_desc, volk_32f_s32f_add_32f_manual);
  compare<zepsMul_32f>("Mul_32f", product, volk_32f_x2_multiply_32f_get_func_desc, volk_32f_x2_multiply_32f_manual);
  compare<zepsMulC_32f>("MulC_32f", product, volk_32f_s32f_multiply_32f_get_func_desc,
                        volk_32f_s32f_multiply_32f_manual);
  compare<zepsMul_32fc>("Mul_32fc", product, volk_32fc_x2_multiply_32fc_get_func_desc,
                        volk_32fc_x2_multiply_32fc_manual);
  compare<zepsMulC_32fc>("MulC_32fc", product, volk_32fc_s32fc_multiply_32fc_get_func_desc,
                         volk_32fc_s32fc_multiply_32fc_manual);
  compare<zepsMul_64fc>("Mul_64fc", product);
  compare<zepsDiv_32f>("Div_32f", quotient, volk_32f_x2_divide_32f_get_func_desc, volk_32f_x2_divide_32f_manual);
  compare<zepsDiv_64f>("Div_64f", quotient);
  compare<zepsDiv_32fc>("Div_32fc", quotient, volk_32fc_x2_divide_32fc_get_func_desc, volk_32fc_x2_divide_32fc_manual);
  compare<zepsDiv_64fc>("Div_64fc", quotient);
  compare<zepsDivC_32f>("DivC_32f", std::divides{});

  workloads("AddProduct_32f", sizes, [](Contest& contest, int len) {
    // Both contenders add to the same sum, which is not reset between calls.
    const Array<float> a = noise<float>(len, 1), b = noise<float>(len, 2), sum(len);
    contest.run([&] { return zepsAddProduct_32f(a, b, sum, len); },
                {{"loop", [&] { addProductLoop<float>(a, b, sum, len); }}});
  });
});

}  // namespace
}  // namespace q3::bench
