#include "robustness/trial.hpp"

namespace q3::test {
namespace {

template <class T>
void fuzzRadixSorts(ZepsDataType type, auto sort, auto indexSort) {
  fuzz([=](Trial& t) {
    const int64_t len = t.integer(1, 20000), stride = t.among({1, 1, 2, 3, -1, -2, 0});
    int size;
    t.call(zepsSortRadixGetBufferSize, len, type, &size);
    t.call(sort, t.data<T>(len), len, t.room(size));
    t.call(zepsSortRadixIndexGetBufferSize, len, type, &size);
    const int64_t span = (len - 1) * std::abs(stride);
    const T* keys = t.data<T>(span + 1) + (stride < 0 ? span : 0);
    t.call(indexSort, keys, stride * int{sizeof(T)}, t.room<int>(len), len, t.room(size));
  });
}

template <class T>
void fuzzTopK(ZepsDataType type, auto init, auto merge) {
  fuzz([=](Trial& t) {
    const int64_t len = t.integer(1, 20000), k = t.integer(1, 2000);
    const int hint = t.integer(0, 2);
    int64_t size;
    t.call(zepsTopKGetBufferSize, len, k, type, hint, &size);
    T* values = t.room<T>(k);
    int64_t* indices = t.room<int64_t>(k);
    t.call(init, values, indices, k);
    for (int64_t first : {int64_t{0}, len}) {
      t.call(merge, t.data<T>(len), first, sizeof(T), len, values, indices, k, hint, t.room(size));
    }
  });
}

/// Every int, be it a length, a scale factor or a mode, is at most `longest`, and every array is that long.
template <class T>
T anyArgument(Trial& t) {
  constexpr int longest = 70;
  if constexpr (std::is_pointer_v<T>) return t.data<std::remove_cvref_t<std::remove_pointer_t<T>>>(longest);
  else if constexpr (std::same_as<T, int>) return std::min(t.integer(0, longest), longest);
  else if constexpr (std::same_as<T, unsigned>) return t.among({0, 1, longest});
  else return *t.data<T>(1);
}

template <class... Parameters>
void fuzzStateless(ZepsStatus (*function)(Parameters...)) {
  fuzz([=](Trial& t) { t.call(function, anyArgument<Parameters>(t)...); });
}

}  // namespace

TEST(Fuzz, RadixSorts) {
  fuzzRadixSorts<uint8_t>(DataType8u, zepsSortRadixAscend_8u_I, zepsSortRadixIndexDescend_8u);
  fuzzRadixSorts<int16_t>(DataType16s, zepsSortRadixDescend_16s_I, zepsSortRadixIndexAscend_16s);
  fuzzRadixSorts<float>(DataType32f, zepsSortRadixAscend_32f_I, zepsSortRadixIndexDescend_32f);
  fuzzRadixSorts<double>(DataType64f, zepsSortRadixDescend_64f_I, zepsSortRadixIndexAscend_64f);
}

TEST(Fuzz, TopK) {
  fuzzTopK<float>(DataType32f, zepsTopKInit_32f, zepsTopK_32f);
  fuzzTopK<int32_t>(DataType32s, zepsTopKInit_32s, zepsTopK_32s);
}

// Above all those that switch the floating-point mode, or divide.
TEST(Fuzz, StatelessFunctions) {
  [](auto... functions) {
    (fuzzStateless(functions), ...);
  }(zepsConvert_32f16s_Sfs, zepsConvert_64f32s_Sfs, zepsConvert_64f32f, zepsConvert_32f16f, zepsMul_16s_Sfs,
    zepsMul_32sc_Sfs, zepsMulC_64f64s_ISfs, zepsDiv_32f, zepsDiv_32fc, zepsDiv_16s_Sfs, zepsDiv_32s_Sfs,
    zepsDiv_Round_16s_Sfs, zepsThreshold_LTInv_32fc, zepsSqrt_32f, zepsSqrt_16sc_Sfs, zepsSqrt_32s16s_Sfs, zepsExp_32f,
    zepsExp_64f, zepsExp_16s_Sfs, zepsLn_32f, zepsLn_64f, zepsLn_32s_Sfs, zepsArctan_32f, zepsPhase_16sc_Sfs,
    zepsMagnitude_32fc, zepsPolarToCart_32fc, zepsCartToPolar_64fc, zepsDotProd_32s_Sfs, zepsDotProd_16s32f,
    zepsMaxIndx_32f, zepsSumLn_32f, zepsStdDev_16s_Sfs, zepsNorm_L2_32f, zepsTone_32f, zepsTriangle_16sc,
    zepsVectorSlope_32s, zepsVectorJaehne_16s, zepsWinKaiser_32f, zepsWinBlackman_16s, zepsGoertz_16s_Sfs);
}

}  // namespace q3::test
