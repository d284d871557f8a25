#include "robustness/trial.hpp"

#include <pthread.h>

#include "zidezor.h"

// These two take the place of the runtime's allocator.
void* zepMalloc(int size) { return zepMalloc_L(size); }
void* zepMalloc_L(int64_t) { return ++q3::test::allocations, nullptr; }

namespace q3::test {
namespace {

#ifdef Q3_SANITIZED
constexpr size_t stackBytes = 8 << 20;  // Instrumented frames are many times larger.
#else
constexpr size_t stackBytes = 256 << 10;
#endif

void onSmallStack(std::function<void()> body) {
  const auto run = [](void* function) -> void* { return (*static_cast<std::function<void()>*>(function))(), nullptr; };
  pthread_attr_t attributes;
  pthread_t thread;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stackBytes);
  pthread_attr_setguardsize(&attributes, 4 << 20);  // So that no large frame steps over it.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &body), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace

int allocations = 0;

void fuzz(const std::function<void(Trial&)>& episode, int trials) {
  const uint64_t series = GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 0;
  onSmallStack([&] {
    int completed = 0;
    for (int i = 0; i < trials && !testing::Test::HasFailure(); ++i) {
      SCOPED_TRACE("trial " + std::to_string(i));
      try {
        Trial trial(series << 32 | i);
        episode(trial);
        ++completed;
      } catch (Trial::Over) {}
    }
    EXPECT_TRUE(completed > 0 || series != 0) << "no trial reached the end of its episode";
  });
}

TEST(Trial, SeesAllocations) {
  const int before = allocations;
  EXPECT_EQ(zepsMalloc_8u(1), nullptr);
  EXPECT_EQ(allocations, before + 1);
}

}  // namespace q3::test
