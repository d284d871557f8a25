// The variant is the order. FFTW takes minutes to plan them all.
#include <numeric>

#include "rivals.hpp"

namespace q3::bench {
namespace {

template <class T, Kind kind, Direction direction>
void everyOrder(const std::string& family) {
  std::vector<int> orders(19);
  std::iota(orders.begin(), orders.end(), 4);
  workloads(family, orders, [](Contest& contest, int order) {
    auto rivals = fftRivals<T, kind, direction>(order);
    contest.run([&] { return rivals.ours(); }, {{"FFTW", [&] { rivals.peer(); }}});
  });
}

const Suite suite([] {
  everyOrder<float, Kind::Complex, Direction::Forward>("FFT engine CToC_32fc");
  everyOrder<double, Kind::Complex, Direction::Forward>("FFT engine CToC_64fc");
  everyOrder<float, Kind::Real, Direction::Forward>("FFT engine RToCCS_32f");
  everyOrder<double, Kind::Real, Direction::Forward>("FFT engine RToCCS_64f");
  everyOrder<float, Kind::Real, Direction::Inverse>("FFT engine CCSToR_32f");
  everyOrder<double, Kind::Real, Direction::Inverse>("FFT engine CCSToR_64f");
});

}  // namespace
}  // namespace q3::bench
