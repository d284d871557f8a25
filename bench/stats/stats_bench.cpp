/*
 * Times sums, dot products, norms, extremes, normalisation and sums of logarithms on arrays of one
 * fixed length. Floating-point functions meet the variants of the matching VOLK kernel, while
 * integer functions and logarithms meet plain loops defined here. Three helpers, againstVolk,
 * againstLoop and sumLnAgainstLoop, each turn a pair of calls into a registered workload. The data
 * is created inside the workload's body, so it exists only while that workload runs, and both
 * sides read the same arrays.
 */
#include "support/volk.hpp"

namespace q3::bench {
namespace {

constexpr int len = 4096;

/// The sum of term(a[i], b[i]).
template <class T, class Term>
PLAIN_LOOP int64_t plainSum(const T* a, const T* b, int n, Term term) {
  // Sums in 64 bits whatever T is: 4096 values of up to 2^31 in magnitude reach 2^43, far beyond
  // an int.
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) sum += term(a[i], b[i]);
  return sum;
}

PLAIN_LOOP int16_t plainMax(const int16_t* a, int n) {
  // Starts from the first value, so n must be at least 1.
  int16_t largest = a[0];
  for (int i = 0; i < n; ++i) largest = std::max(largest, a[i]);
  return largest;
}

/// (x - sub) * 2^-scaleFactor / div, rounded and saturated, one part at a time.
PLAIN_LOOP void plainNormalize(const int16_t* src, int16_t* dst, int n, int sub, int div, int scaleFactor) {
  // With sub 100, div 7 and scaleFactor -2 the multiplier is 4 / 7, so 800 becomes 700 * 4 / 7 =
  // 400. The clamp comes before the cast, which would otherwise wrap large results instead of
  // saturating them.
  const float multiplier = std::ldexp(1.0f, -scaleFactor) / float(div);
  for (int i = 0; i < n; ++i)
    dst[i] = int16_t(std::clamp(std::lrint(float(src[i] - sub) * multiplier), -32768L, 32767L));
}

template <class T>
PLAIN_LOOP double plainSumLn(const T* src, int n) {
  // Each value is widened before its logarithm is taken, so the loop works in double for every T,
  // even where the function beside it returns a float.
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += std::log(double(src[i]));
  return sum;
}

/// Positive values of many magnitudes.
template <class T>
std::vector<T> positive(size_t n) {
  // Zero never occurs, which keeps each logarithm finite. Integers run from 1 to 32767 and so fit
  // int16_t; the others are a factor from 1 to 1.999 times a power of two from 2^-32 to 2^31.
  return test::drawn<T>(n, 1, [](auto& engine) {
    if constexpr (std::integral<T>) return T(1 + engine() % 32767);
    else return T(std::ldexp(1.0 + double(engine() % 1000) / 1000, int(engine() % 64) - 32));
  });
}

template <class T, class Out>
void sumLnAgainstLoop(const std::string& name, ZepsStatus sumLn(const T*, int, Out*)) {
  workload("Sums of logarithms", name, [=](Contest& contest) {
    const Array<T> a = positive<T>(len);
    Out out;
    contest.run([&] { return sumLn(a.data(), len, &out); },
                {{"plain loop", [&] { return plainSumLn(a.data(), len); }}});
  });
}

/// Both sides get two sources and room for their results.
void againstVolk(const std::string& name, volk_func_desc_t kernel(), auto ours, auto peer) {
  workload("Floating statistics", name, [=](Contest& contest) {
    // 2 * len floats serve as len complex values too; a kernel on real data reads just the first
    // half. Four floats of output are enough for a complex result, or for a value and its index.
    const Array<float> a = noise<float>(2 * len, 1), b = noise<float>(2 * len, 2), out(4);
    // The kernel's description is fetched here, when the workload runs, and not at registration.
    // The peers hold references to these arrays, which stay alive until run() returns.
    contest.run([&] { return ours(a.data(), b.data(), out.data()); },
                volkPeers(kernel(), [&](const char* variant) { peer(a.data(), b.data(), out.data(), variant); }));
  });
}

template <class T, class Out>
void againstLoop(const std::string& name, auto ours, auto peer) {
  workload("Integer statistics", name, [=](Contest& contest) {
    const Array<T> a = noise<T>(len, 1), b = noise<T>(len, 2);
    Out out;
    contest.run([&] { return ours(a.data(), b.data(), &out); },
                {{"plain loop", [&] { return peer(a.data(), b.data()); }}});
  });
}

using F = float*;
using Z = ZepsComplex32f*;
using Lv = lv_32fc_t*;
using Name = const char*;

const Suite suite([] {
  againstVolk(
      "Sum_32f", volk_32f_accumulator_s32f_get_func_desc,
      [](F a, F, F out) { return zepsSum_32f(a, len, out, HintFast); },
      [](F a, F, F out, Name v) { volk_32f_accumulator_s32f_manual(out, a, len, v); });
  // VOLK's kernel takes the mean as an argument, here 0, and does not compute it.
  againstVolk(
      "StdDev_32f", volk_32f_s32f_stddev_32f_get_func_desc,
      [](F a, F, F out) { return zepsStdDev_32f(a, len, out, HintFast); },
      [](F a, F, F out, Name v) { volk_32f_s32f_stddev_32f_manual(out, a, 0, len, v); });
  againstVolk(
      "MeanStdDev_32f", volk_32f_stddev_and_mean_32f_x2_get_func_desc,
      [](F a, F, F out) { return zepsMeanStdDev_32f(a, len, out, out + 1, HintFast); },
      [](F a, F, F out, Name v) { volk_32f_stddev_and_mean_32f_x2_manual(out, out + 1, a, len, v); });
  againstVolk(
      "DotProd_32f", volk_32f_x2_dot_prod_32f_get_func_desc,
      [](F a, F b, F out) { return zepsDotProd_32f(a, b, len, out); },
      [](F a, F b, F out, Name v) { volk_32f_x2_dot_prod_32f_manual(out, a, b, len, v); });
  againstVolk(
      "DotProd_32fc", volk_32fc_x2_dot_prod_32fc_get_func_desc,
      [](F a, F b, F out) { return zepsDotProd_32fc(Z(a), Z(b), len, Z(out)); },
      [](F a, F b, F out, Name v) { volk_32fc_x2_dot_prod_32fc_manual(Lv(out), Lv(a), Lv(b), len, v); });
  // The real factor comes first on our side and second in VOLK, so a and b change places.
  againstVolk(
      "DotProd_32f32fc", volk_32fc_32f_dot_prod_32fc_get_func_desc,
      [](F a, F b, F out) { return zepsDotProd_32f32fc(a, Z(b), len, Z(out)); },
      [](F a, F b, F out, Name v) { volk_32fc_32f_dot_prod_32fc_manual(Lv(out), Lv(b), a, len, v); });
  // Ours stores the value in out[0] and the index, as an int, in out[1]. VOLK gives the index
  // alone, in out[0].
  againstVolk(
      "MaxIndx_32f", volk_32f_index_max_32u_get_func_desc,
      [](F a, F, F out) { return zepsMaxIndx_32f(a, len, out, (int*)out + 1); },
      [](F a, F, F out, Name v) { volk_32f_index_max_32u_manual((uint32_t*)out, a, len, v); });
  againstVolk(
      "MinIndx_32f", volk_32f_index_min_32u_get_func_desc,
      [](F a, F, F out) { return zepsMinIndx_32f(a, len, out, (int*)out + 1); },
      [](F a, F, F out, Name v) { volk_32f_index_min_32u_manual((uint32_t*)out, a, len, v); });

  // Turns a term into a peer of the form that againstLoop() calls. The closures hold copies,
  // because the workload runs after this function has returned.
  const auto summing = [](auto term) { return [=](auto* a, auto* b) { return plainSum(a, b, len, term); }; };
  againstLoop<int16_t, int32_t>(
      "Sum_16s32s", [](auto* a, auto*, auto* out) { return zepsSum_16s32s_Sfs(a, len, out, 0); },
      summing([](int x, int) { return x; }));
  againstLoop<int32_t, int32_t>(
      "Sum_32s", [](auto* a, auto*, auto* out) { return zepsSum_32s_Sfs(a, len, out, 0); },
      summing([](int x, int) { return x; }));
  againstLoop<int16_t, int64_t>(
      "DotProd_16s64s", [](auto* a, auto* b, auto* out) { return zepsDotProd_16s64s(a, b, len, out); },
      summing([](int x, int y) { return x * y; }));
  againstLoop<int16_t, int64_t>(
      "NormDiff_L1_16s64s", [](auto* a, auto* b, auto* out) { return zepsNormDiff_L1_16s64s_Sfs(a, b, len, out, 0); },
      summing([](int x, int y) { return std::abs(x - y); }));
  // A difference of two 16-bit values can reach 65535, whose square 4294836225 overflows an int,
  // so one factor is widened before the multiplication.
  againstLoop<int16_t, int64_t>(
      "NormDiff_L2Sqr_16s64s",
      [](auto* a, auto* b, auto* out) { return zepsNormDiff_L2Sqr_16s64s_Sfs(a, b, len, out, 0); },
      summing([](int x, int y) { return int64_t{x - y} * (x - y); }));
  againstLoop<int16_t, int16_t>(
      "Max_16s", [](auto* a, auto*, auto* out) { return zepsMax_16s(a, len, out); },
      [](auto* a, auto*) { return plainMax(a, len); });
  // Factor -2 multiplies by 4 / 7 and leaves many results in range. Factor -20 multiplies by 2^20
  // / 7, about 149797, so the plain loop saturates every input but 100, which gives 0.
  for (int factor : {-2, -20}) {
    workload("Integer statistics", "Normalize_16s_Sfs, factor " + std::to_string(factor), [=](Contest& contest) {
      const Array<int16_t> a = noise<int16_t>(len, 1), out(len);
      contest.run([&] { return zepsNormalize_16s_Sfs(a.data(), out.data(), len, 100, 7, factor); },
                  {{"plain loop", [&] { plainNormalize(a.data(), out.data(), len, 100, 7, factor); }}});
    });
  }
  workload("Integer statistics", "Normalize_16sc_Sfs", [](Contest& contest) {
    const Array<ZepsComplex16s> a = noise<ZepsComplex16s>(len, 1), out(len);
    contest.run(
        [&] {
          return zepsNormalize_16sc_Sfs(a.data(), out.data(), len, {100, 100}, 7, -2);
        },
        {{"plain loop", [&] { plainNormalize(&a.data()->re, &out.data()->re, 2 * len, 100, 7, -2); }}});
  });
  sumLnAgainstLoop("SumLn_32f", zepsSumLn_32f);
  sumLnAgainstLoop("SumLn_32f64f", zepsSumLn_32f64f);
  sumLnAgainstLoop("SumLn_64f", zepsSumLn_64f);
  sumLnAgainstLoop("SumLn_16s32f", zepsSumLn_16s32f);
});

}  // namespace
}  // namespace q3::bench
