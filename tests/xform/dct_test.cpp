#include <numbers>

#include "support/testing.hpp"
#include "transform/api/transform.hpp"

namespace q3::test {
namespace {

template <class T>
struct Api {
  ZepsStatus (*getSize)(int, ZepsHint, int*, int*, int*);
  ZepsStatus (*init)(DctSpec**, int, ZepsHint, uint8_t*, uint8_t*);
  ZepsStatus (*run)(const T*, T*, const DctSpec*, uint8_t*);
  ZepsStatus (*inPlace)(T*, const DctSpec*, uint8_t*);
  bool inverse;
};

constexpr Api<float> forward32{zepsDCTFwdGetSize_32f, zepsDCTFwdInit_32f, zepsDCTFwd_32f, zepsDCTFwd_32f_I, false};
constexpr Api<float> inverse32{zepsDCTInvGetSize_32f, zepsDCTInvInit_32f, zepsDCTInv_32f, zepsDCTInv_32f_I, true};
constexpr Api<double> forward64{zepsDCTFwdGetSize_64f, zepsDCTFwdInit_64f, zepsDCTFwd_64f, zepsDCTFwd_64f_I, false};
constexpr Api<double> inverse64{zepsDCTInvGetSize_64f, zepsDCTInvInit_64f, zepsDCTInv_64f, zepsDCTInv_64f_I, true};

template <class T>
std::array<int, 3> sizesOf(Api<T> api, int len) {
  std::array<int, 3> sizes{};
  EXPECT_EQ(api.getSize(len, HintFast, &sizes[0], &sizes[1], &sizes[2]), StatusOk);
  return sizes;
}

/// A specification in blocks of exactly the reported sizes, where they have the least room.
struct Plan {
  Plan(auto api, int len) : memory(sizesOf(api, len)[0], {1}), work(sizesOf(api, len)[2], {1}) {
    const GuardedArray<uint8_t> init(sizesOf(api, len)[1], {1});
    EXPECT_EQ(api.init(&spec, len, HintFast, memory, init.size() ? init.data() : nullptr), StatusOk);
  }

  GuardedArray<uint8_t> memory, work;
  DctSpec* spec = nullptr;
};

std::vector<long double> definingSums(const std::vector<long double>& x, bool inverse) {
  const size_t len = x.size();
  std::vector<long double> cosines(4 * len), y(len);
  for (size_t i = 0; i < 4 * len; ++i) cosines[i] = std::cos(std::numbers::pi_v<long double> * i / (2 * len));
  for (size_t k = 0; k < len; ++k) {
    const long double scale = std::sqrt((k ? 2.0L : 1.0L) / len);
    for (size_t n = 0; n < len; ++n)
      y[inverse ? n : k] += scale * cosines[(2 * n + 1) * k % (4 * len)] * x[inverse ? k : n];
  }
  return y;
}

template <class T>
void expectDefiningSums(Api<T> api) {
  std::vector<int> lengths = {127, 128, 129, 256, 1000, 1001, 1002, 2048, 2050};
  for (int len = 1; len <= 70; ++len) lengths.push_back(len);
  for (int len : lengths) {
    SCOPED_TRACE(testing::Message() << "length " << len << ", inverse " << api.inverse << ", bytes " << sizeof(T));
    const Plan plan(api, len);
    const auto x = noise<T>(len);
    const auto expected = definingSums(exact(x), api.inverse);
    for (Placement placement : {Placement{}, {0}, {1}}) {
      const GuardedArray<T> src(x, placement), dst(len, placement);
      uint8_t* work = plan.work.size() ? plan.work.data() : nullptr;
      ASSERT_EQ(api.run(src, dst, plan.spec, work), StatusOk);
      EXPECT_LT(relativeRmsError(dst.values(), expected), 4 * std::numeric_limits<T>::epsilon());
      ASSERT_EQ(api.inPlace(src, plan.spec, work), StatusOk);
      EXPECT_TRUE(sameBits(src, dst.values()));
    }
  }
}

TEST(Dct, EveryStrategyGivesTheDefiningSums) {
  expectDefiningSums(forward32);
  expectDefiningSums(inverse32);
  expectDefiningSums(forward64);
  expectDefiningSums(inverse64);
}

TEST(Dct, SizesFollowTheStrategy) {
  using testing::ElementsAre;
  EXPECT_THAT(sizesOf(forward64, 8), ElementsAre(168, 0, 0));
  EXPECT_THAT(sizesOf(forward32, 1), ElementsAre(160, 0, 0));
  EXPECT_THAT(sizesOf(inverse64, 3), ElementsAre(288, 0, 88));
  EXPECT_THAT(sizesOf(forward64, 45), ElementsAre(1632, 0, 424));
  EXPECT_THAT(sizesOf(inverse32, 35), ElementsAre(752, 0, 204));
  int spec, init, work;
  ASSERT_EQ((transform::fftGetSize<float, fft::Kind::Real>(4, NormNone, &spec, &init, &work)), StatusOk);
  EXPECT_THAT(sizesOf(forward32, 16), ElementsAre(spec + 64 + 192, 0, work + 64 + 64));
  ASSERT_EQ((transform::fftGetSize<double, fft::Kind::Complex>(7, NormNone, &spec, &init, &work)), StatusOk);
  EXPECT_THAT(sizesOf(forward64, 47), ElementsAre(spec + 16 * (3 * 47 + 128) + 192, work + 64, work + 16 * 128 + 64));
}

TEST(Dct, RefusesBadArgumentsInOrder) {
  int size;
  EXPECT_EQ(zepsDCTFwdGetSize_64f(0, 0, nullptr, nullptr, nullptr), StatusBadLength);
  EXPECT_EQ(zepsDCTFwdGetSize_64f(3, 0, &size, nullptr, &size), StatusNullPointer);
  EXPECT_EQ(zepsDCTFwdInit_64f(nullptr, 0, 0, nullptr, nullptr), StatusBadLength);
  EXPECT_EQ(zepsDCTFwdInit_64f(nullptr, 3, 0, nullptr, nullptr), StatusNullPointer);
  const Plan plan(forward64, 3);
  const GuardedArray<double> x(3);
  EXPECT_EQ(zepsDCTInv_64f(x, nullptr, plan.spec, nullptr), StatusNullPointer);
  EXPECT_EQ(zepsDCTInv_64f(x, x, plan.spec, nullptr), StatusStateMismatch);
  EXPECT_EQ(zepsDCTFwd_64f(x, x, plan.spec, nullptr), StatusNullPointer);
  EXPECT_TRUE(x.untouched());
}

TEST(Dct, InitHasTheLimitsOfTheSizeQuery) {
  const auto expectRefused = [](auto api, int len) {
    Plan plan(api, 3);
    int size;
    EXPECT_EQ(api.getSize(len, 0, &size, &size, &size), StatusBadLength);
    EXPECT_EQ(api.init(&plan.spec, len, 0, plan.memory, nullptr), StatusBadLength);
  };
  for (int len : {0x1000001, 1 << 27}) expectRefused(forward64, len);
  for (int len : {0x2000001, 1 << 28}) expectRefused(inverse32, len);
  for (int len : {0xFFFFFF, 1 << 26}) EXPECT_GT(sizesOf(forward64, len)[0], len);
  for (int len : {0x1FFFFFF, 1 << 27}) EXPECT_GT(sizesOf(forward32, len)[0], len);
}

}  // namespace
}  // namespace q3::test
