/*
 * Times zeroing, filling, copying and moving bytes against memset, memcpy and memmove, at sizes
 * from 1 KiB to 64 MiB in steps of four.
 */
#include "support/contest.hpp"

namespace q3::bench {
namespace {

const Suite suite([] {
  const std::vector<int> sizes = {1 << 10, 4 << 10, 16 << 10, 64 << 10, 256 << 10,
                                  1 << 20, 4 << 20, 16 << 20, 64 << 20};

  workloads("Zero_8u", sizes, [](Contest& contest, int len) {
    const Array<uint8_t> dst(len);
    contest.run([&] { return zepsZero_8u(dst, len); }, {{"memset", [&] { std::memset(dst, 0, len); }}});
  });
  workloads("Set_8u", sizes, [](Contest& contest, int len) {
    const Array<uint8_t> dst(len);
    contest.run([&] { return zepsSet_8u(7, dst, len); }, {{"memset", [&] { std::memset(dst, 7, len); }}});
  });
  workloads("Copy_8u", sizes, [](Contest& contest, int len) {
    const Array<uint8_t> src = noise<uint8_t>(len), dst(len);
    contest.run([&] { return zepsCopy_8u(src, dst, len); }, {{"memcpy", [&] { std::memcpy(dst, src, len); }}});
  });
  for (int shift : {-200, 200}) {
    workloads(shift < 0 ? "Move_8u down" : "Move_8u up", sizes, [=](Contest& contest, int len) {
      // The blocks overlap, since the shift of 200 is less than the smallest length of 1024, so
      // the peer has to be memmove. The 512 spare bytes keep both directions in bounds: dst starts
      // at byte 56 or at 456, and in the second case ends 56 bytes before the array does.
      const Array<uint8_t> array = noise<uint8_t>(len + 512);
      uint8_t *src = array + 256, *dst = src + shift;
      contest.run([&] { return zepsMove_8u(src, dst, len); }, {{"memmove", [&] { std::memmove(dst, src, len); }}});
    });
  }
});

}  // namespace
}  // namespace q3::bench
