#include <numeric>

#include "support/testing.hpp"

namespace q3::test {
namespace {

/// The documented steps with plain scans and a branch for every key. `sign` is 1 ascending and -1 descending.
template <class T>
struct StepByStep {
  std::vector<std::pair<T, int>> a;
  int sign;
  bool indexed;

  double at(int i) const { return sign * double(a[i].first); }
  void orderPair(int i, int j) {
    if (at(i) > at(j)) std::swap(a[i], a[j]);
  }

  void sort(int first, int last) {
    if (last - first < 9) {
      for (; last > first; --last) {
        int best = first;
        for (int i = first; i <= last; ++i) best = at(i) > at(best) || (indexed && at(i) == at(best)) ? i : best;
        std::swap(a[best], a[last]);
      }
      return;
    }
    const int mid = first + (last - first + 1) / 2;
    const auto [l, r] = std::integral<T> ? splitIntegers(first, mid, last) : splitFloats(first, mid, last);
    sort(first, l), sort(r, last);
  }

  std::pair<int, int> splitIntegers(int first, int mid, int last) {
    const int end = sign > 0 ? first : last;
    if (a[end].first < a[end + sign].first) std::swap(a[end], a[end + sign]);
    orderPair(first, mid), orderPair(first, last), orderPair(mid, last);
    const double p = at(mid);
    int i = first + 1;
    for (int j = last; i < j; std::swap(a[i], a[j])) {
      while (i < j && at(i) <= p) ++i;
      while (j > i && at(j) > p) --j;
    }
    int l = i - 1;
    while (l > first && at(l) == p) --l;
    return {l, i};
  }

  std::pair<int, int> splitFloats(int first, int mid, int last) {
    orderPair(first, last), orderPair(mid, last), orderPair(first, mid);
    const double p = at(mid);
    int i = first, j = last;
    while (++i < j) {
      if (at(i) <= p) continue;
      while (j > i && at(j) > p) --j;
      if (j == i) break;
      std::swap(a[i], a[j--]);
    }
    while (i > first && at(i) >= p) --i;
    while (j < last && at(j) <= p) ++j;
    return {i, j};
  }
};

template <class T>
void expectSteps(int sign, ZepsStatus plain(T*, int), ZepsStatus withIndex(T*, int*, int)) {
  for (int len : {1, 2, 9, 10, 11, 40, 127, 128, 129, 1000, 3000}) {
    auto few = uniform<T>(len, 0, 4), any = noise<T>(len);
    for (int i = 0; i < len; ++i) few[i] = T(int(few[i]) * (i % 3 ? 1.0 : std::floating_point<T> ? -1.0 : 2.0));
    for (const auto& keys : {few, any}) {
      for (bool indexed : {false, true}) {
        StepByStep<T> model{{}, sign, indexed};
        for (int i = 0; i < len; ++i) model.a.emplace_back(keys[i], i);
        model.sort(0, len - 1);
        for (int i = 1; i < len; ++i) ASSERT_LE(model.at(i - 1), model.at(i));

        const GuardedArray<T> sorted(keys, {len % 2 ? 1 : Placement::atPageEnd});
        const GuardedArray<int> index(len, {len % 2 ? 3 : Placement::atPageEnd});
        ASSERT_EQ(indexed ? withIndex(sorted, index, len) : plain(sorted, len), StatusOk);
        ASSERT_TRUE(sameBits(sorted, mapped([](auto entry) { return entry.first; }, model.a)));
        ASSERT_TRUE(!indexed || sameBits(index, mapped([](auto entry) { return entry.second; }, model.a))) << len;
      }
    }
  }
}

}  // namespace

TEST(QuickSort, SortsAndPlacesEqualKeysByItsFixedSteps) {
  expectSteps(1, zepsSortAscend_8u_I, zepsSortIndexAscend_8u_I);
  expectSteps(1, zepsSortAscend_16u_I, zepsSortIndexAscend_16u_I);
  expectSteps(1, zepsSortAscend_16s_I, zepsSortIndexAscend_16s_I);
  expectSteps(1, zepsSortAscend_32s_I, zepsSortIndexAscend_32s_I);
  expectSteps(1, zepsSortAscend_32f_I, zepsSortIndexAscend_32f_I);
  expectSteps(1, zepsSortAscend_64f_I, zepsSortIndexAscend_64f_I);
  expectSteps(-1, zepsSortDescend_8u_I, zepsSortIndexDescend_8u_I);
  expectSteps(-1, zepsSortDescend_16u_I, zepsSortIndexDescend_16u_I);
  expectSteps(-1, zepsSortDescend_16s_I, zepsSortIndexDescend_16s_I);
  expectSteps(-1, zepsSortDescend_32s_I, zepsSortIndexDescend_32s_I);
  expectSteps(-1, zepsSortDescend_32f_I, zepsSortIndexDescend_32f_I);
  expectSteps(-1, zepsSortDescend_64f_I, zepsSortIndexDescend_64f_I);

  int32_t keys[] = {1, 0, 1, 0}, index[4];
  zepsSortIndexAscend_32s_I(keys, index, 4);
  EXPECT_THAT(index, testing::ElementsAre(3, 1, 0, 2));
}

TEST(QuickSort, MovesNansToTheEnd) {
  const std::vector<float> keys = {8, NAN, 2, 4, 2, 1, 5, 7, 4, 8, 4, 6, NAN};
  for (auto sort : {zepsSortIndexAscend_32f_I, zepsSortIndexDescend_32f_I}) {
    const GuardedArray<float> sorted = keys;
    const GuardedArray<int> index(13);
    ASSERT_EQ(sort(sorted, index, 13), StatusOk);
    EXPECT_TRUE(sameBits(sorted, mapped([&](int i) { return keys[i]; }, index.values())));
    if (sort == zepsSortIndexDescend_32f_I) std::reverse(sorted.data(), sorted + 11);
    EXPECT_THAT(std::vector(sorted.data(), sorted + 11), testing::ElementsAre(1, 2, 2, 4, 4, 4, 5, 6, 7, 8, 8));
  }
}

TEST(QuickSort, SurvivesAMillionPatternedKeys) {
  constexpr int len = 1000000;
  for (auto pattern : {+[](int i) { return i; }, +[](int i) { return -i; }, +[](int) { return 7; },
                       +[](int i) { return std::min(i, len - i); }}) {
    std::vector<int32_t> integers(len);
    for (int i = 0; i < len; ++i) integers[i] = pattern(i);
    std::vector<float> floats(integers.begin(), integers.end());
    zepsSortAscend_32s_I(integers.data(), len);
    zepsSortAscend_32f_I(floats.data(), len);
    EXPECT_TRUE(std::ranges::is_sorted(integers) && std::ranges::equal(integers, floats));
  }
}

TEST(QuickSort, ChecksItsArguments) {
  const GuardedArray<int> array(4);
  EXPECT_EQ(zepsSortAscend_32s_I(nullptr, 0), StatusNullPointer);
  EXPECT_EQ(zepsSortIndexAscend_32s_I(array, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(zepsSortIndexDescend_32s_I(array, array, 0), StatusBadLength);
  EXPECT_TRUE(array.untouched());
}

}  // namespace q3::test
