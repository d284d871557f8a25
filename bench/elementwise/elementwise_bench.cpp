/*
 * Times elementwise math on fixed-size arrays of 4096 elements: magnitudes, roots, exponentials,
 * logarithms, arctangents, phases and products of packed spectra. Each helper registers workloads
 * for one family, deduces the types from the library function's signature and supplies a suitable
 * peer. Those are VOLK kernels, the C library's vector functions driven by vectorLoop and
 * phaseLoop, or scalar loops written here. The peers write to the same destination as our
 * function.
 */
#include <immintrin.h>

#include <cmath>
#include <complex>

#include "support/volk.hpp"

// The C library's vector math for AVX2.
extern "C" {
// The names follow the x86 vector function ABI: d stands for AVX2, N for unmasked, the digit for
// the number of lanes, and each v for one vector argument.
__m256 _ZGVdN8v_expf(__m256), _ZGVdN8v_logf(__m256), _ZGVdN8v_atanf(__m256), _ZGVdN8vv_atan2f(__m256, __m256);
__m256d _ZGVdN4v_exp(__m256d), _ZGVdN4v_log(__m256d), _ZGVdN4v_atan(__m256d), _ZGVdN4vv_atan2(__m256d, __m256d);
}

namespace q3::bench {
namespace {

constexpr int len = 4096;

template <class V, class T>
PLAIN_LOOP void vectorLoop(V function(V), const T* src, T* dst) {
  // Reading through a V pointer is an aligned access, so both arrays must be aligned to 32 bytes.
  // There is no tail to handle, because 4096 is a multiple of the lane count: 512 steps for float
  // and 1024 for double.
  for (size_t i = 0; i < len * sizeof(T) / sizeof(V); ++i) ((V*)dst)[i] = function(((const V*)src)[i]);
}

template <class V, class T>
PLAIN_LOOP void phaseLoop(V atan2(V, V), const T* re, const T* im, T* dst) {
  // The imaginary part goes first, as atan2 takes y before x.
  for (size_t i = 0; i < len * sizeof(T) / sizeof(V); ++i) ((V*)dst)[i] = atan2(((const V*)im)[i], ((const V*)re)[i]);
}

template <class V, class T>
PLAIN_LOOP void phaseLoop(V atan2(V, V), const Complex<T>* src, T* dst) {
  constexpr size_t lanes = sizeof(V) / sizeof(T);
  // The vector functions want separate parts, so the interleaved ones are first sorted lane by
  // lane into two vectors. That work is part of the peer's time.
  for (size_t i = 0; i < len / lanes; ++i, src += lanes) {
    V re, im;
    for (size_t k = 0; k < lanes; ++k) re[k] = src[k].re, im[k] = src[k].im;
    ((V*)dst)[i] = atan2(im, re);
  }
}

/// The pairs of a spectrum of even length, which begin at `first`, and its two reals.
template <int first, class T>
PLAIN_LOOP void productLoop(const T* x, const T* y, T* dst, int count) {
  // The second real sits at index 1 if the pairs begin at 2, and at the end if they begin at 1.
  // For count = 8 the pairs start at 2, 4 and 6 in the first layout, and at 1, 3 and 5 in the
  // second, where stopping before count - 1 leaves index 7 to the real.
  const int middle = first == 2 ? 1 : count - 1;
  dst[0] = x[0] * y[0], dst[middle] = x[middle] * y[middle];
  for (int i = first; i < count - 1; i += 2) {
    const T re = x[i] * y[i] - x[i + 1] * y[i + 1], im = x[i + 1] * y[i] + x[i] * y[i + 1];
    dst[i] = re, dst[i + 1] = im;
  }
}

/// Only a double root is exact enough by itself.
template <class In, class Out>
PLAIN_LOOP void rootLoop(const In* src, Out* dst, int count, double scale) {
  for (int i = 0; i < count; ++i) {
    if constexpr (ComplexElement<Out>) {
      // The principal root has the parts sqrt((modulus + re) / 2) and sqrt((modulus - re) / 2),
      // the latter with the sign of im. With scale 1, 3 - 4i has modulus 5 and gives 2 - i. Each
      // part is capped at 32767 before the sign is applied.
      const double re = src[i].re, im = src[i].im, modulus = std::sqrt(re * re + im * im);
      const auto part = [=](double twice) { return std::min(int(std::rint(std::sqrt(twice / 2) * scale)), 32767); };
      dst[i] = {int16_t(part(modulus + re)), int16_t(im < 0 ? -part(modulus - re) : part(modulus - re))};
    } else {
      // Negative input counts as 0, so the root is never NaN, and the cap saturates before the
      // value is stored in the narrower type.
      dst[i] = std::min<int>(std::rint(std::sqrt(double(std::max<In>(src[i], 0))) * scale), maxOf<Out>);
    }
  }
}

/// The C library's complex roots, one element at a time.
template <class T>
PLAIN_LOOP void complexRootLoop(const Complex<T>* src, Complex<T>* dst) {
  for (int i = 0; i < len; ++i) {
    const std::complex<T> root = std::sqrt(std::complex<T>(src[i].re, src[i].im));
    dst[i] = {root.real(), root.imag()};
  }
}

template <class In, class Out, class VolkOut, class VolkIn>
void besideVolk(const char* name, ZepsStatus (*ours)(const In*, Out*, int), volk_func_desc_t variants(),
                void (*kernel)(VolkOut*, const VolkIn*, unsigned, const char*)) {
  workload("Beside VOLK", name, [=](Contest& contest) {
    // The range starts above 0 because the square root is among these workloads.
    const Array<In> src = uniform<In>(len, 0.01, 100);
    const Array<Out> dst(len);
    // The casts reinterpret our complex elements as VOLK's, which relies on both being a real part
    // followed by an imaginary part of the same type.
    const auto peer = [&](const char* variant) { kernel((VolkOut*)dst.data(), (VolkIn*)src.data(), len, variant); };
    contest.run([&] { return ours(src, dst, len); }, volkPeers(variants(), peer));
  });
}

template <class T, class V>
void elementary(const char* name, ZepsStatus (*ours)(const T*, T*, int), V (*peer)(V), double low, double high) {
  workload("Elementary", name, [=](Contest& contest) {
    const Array<T> src = uniform<T>(len, low, high), dst(len);
    contest.run([&] { return ours(src, dst, len); }, {{"libmvec", [&] { vectorLoop(peer, src.data(), dst.data()); }}});
  });
}

template <class T, class V>
void phases(const std::string& type, ZepsStatus (*split)(const T*, const T*, T*, int),
            ZepsStatus (*interleaved)(const Complex<T>*, T*, int), V (*peer)(V, V)) {
  workload("Phase", type, [=](Contest& contest) {
    const Array<T> re = noise<T>(len, 1), im = noise<T>(len, 2), dst(len);
    // V and T are given explicitly so that the Array arguments can convert to pointers; the number
    // of arguments then selects the overload.
    contest.run([&] { return split(re, im, dst, len); }, {{"libmvec", [&] { phaseLoop<V, T>(peer, re, im, dst); }}});
  });
  workload("Phase", type + "c", [=](Contest& contest) {
    const Array<Complex<T>> src = noise<Complex<T>>(len);
    const Array<T> dst(len);
    contest.run([&] { return interleaved(src, dst, len); }, {{"libmvec", [&] { phaseLoop<V, T>(peer, src, dst); }}});
  });
}

template <int first, class T>
void product(const char* name, ZepsStatus (*ours)(const T*, const T*, T*, int)) {
  workload("Packed product", name, [=](Contest& contest) {
    const Array<T> x = noise<T>(len, 1), y = noise<T>(len, 2), dst(len);
    contest.run([&] { return ours(x, y, dst, len); }, {{"loop", [&] { productLoop<first, T>(x, y, dst, len); }}});
  });
}

template <class In, class Out>
void integerRoot(const char* name, ZepsStatus (*ours)(const In*, Out*, int, int), int factor) {
  workload("Integer root", name, [=](Contest& contest) {
    const Array<In> src = noise<In>(len);
    const Array<Out> dst(len);
    // The factor is a negative power of two applied to the root: -3 multiplies it by 8, so 200
    // gives 14.14 * 8, rounded to 113, while 1 halves it.
    const double scale = std::ldexp(1.0, -factor);
    contest.run([&] { return ours(src, dst, len, factor); },
                {{"loop", [&] { rootLoop<In, Out>(src, dst, len, scale); }}});
  });
}

template <class T>
void complexRoot(const char* name, ZepsStatus (*ours)(const Complex<T>*, Complex<T>*, int)) {
  workload("Complex root", name, [=](Contest& contest) {
    const Array<Complex<T>> src = noise<Complex<T>>(len), dst(len);
    contest.run([&] { return ours(src, dst, len); }, {{"libm", [&] { complexRootLoop<T>(src, dst); }}});
  });
}

const Suite suite([] {
  besideVolk("Magnitude_32fc", zepsMagnitude_32fc, volk_32fc_magnitude_32f_get_func_desc,
             volk_32fc_magnitude_32f_manual);
  besideVolk("PowerSpectr_32fc", zepsPowerSpectr_32fc, volk_32fc_magnitude_squared_32f_get_func_desc,
             volk_32fc_magnitude_squared_32f_manual);
  besideVolk("Conj_32fc", zepsConj_32fc, volk_32fc_conjugate_32fc_get_func_desc, volk_32fc_conjugate_32fc_manual);
  besideVolk("Sqrt_32f", zepsSqrt_32f, volk_32f_sqrt_32f_get_func_desc, volk_32f_sqrt_32f_manual);

  // The interval keeps the float results finite and normal, as e^50 is about 5e21 and e^-50 about
  // 2e-22. The logarithms below get positive input only.
  elementary("Exp_32f", zepsExp_32f, _ZGVdN8v_expf, -50, 50);
  elementary("Exp_64f", zepsExp_64f, _ZGVdN4v_exp, -50, 50);
  elementary("Ln_32f", zepsLn_32f, _ZGVdN8v_logf, 0.01, 100);
  elementary("Ln_64f", zepsLn_64f, _ZGVdN4v_log, 0.01, 100);
  elementary("Arctan_32f", zepsArctan_32f, _ZGVdN8v_atanf, -10, 10);
  elementary("Arctan_64f", zepsArctan_64f, _ZGVdN4v_atan, -10, 10);
  phases("32f", zepsPhase_32f, zepsPhase_32fc, _ZGVdN8vv_atan2f);
  phases("64f", zepsPhase_64f, zepsPhase_64fc, _ZGVdN4vv_atan2);

  // The template argument is the index of the first complex pair and has to match the layout that
  // the function uses.
  product<2>("MulPerm_32f", zepsMulPerm_32f);
  product<2>("MulPerm_64f", zepsMulPerm_64f);
  product<1>("MulPack_32f", zepsMulPack_32f);
  product<1>("MulPack_64f", zepsMulPack_64f);

  integerRoot("8u", zepsSqrt_8u_Sfs, -3);
  integerRoot("16u", zepsSqrt_16u_Sfs, -7);
  integerRoot("16s", zepsSqrt_16s_Sfs, 0);
  // Halving lets every root fit: the largest int32_t has a root of about 46341, which is above
  // 32767, and half of that is 23170.
  integerRoot("32s16s", zepsSqrt_32s16s_Sfs, 1);
  integerRoot("16sc", zepsSqrt_16sc_Sfs, 0);
  integerRoot("16sc scaled", zepsSqrt_16sc_Sfs, -6);
  complexRoot<float>("32fc", zepsSqrt_32fc);
  complexRoot<double>("64fc", zepsSqrt_64fc);
});

}  // namespace
}  // namespace q3::bench
