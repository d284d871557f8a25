/*
 * Times the DFT engine itself beside FFTW at each of dftLengths, forward for complex and real data
 * and inverse for real data, in both precisions. Each workload builds its own pair of transforms,
 * so planning and initialisation stay outside the measured time.
 */
#include "rivals.hpp"

namespace q3::bench {
namespace {

template <class T, Kind kind, Direction direction>
void everyLength(const std::string& family) {
  workloads(family, dftLengths, [](Contest& contest, int len) {
    auto rivals = dftRivals<T, kind, direction>(len);
    contest.run([&] { return rivals.ours(); }, {{"FFTW", [&] { rivals.peer(); }}});
  });
}

const Suite suite([] {
  everyLength<float, Kind::Complex, Direction::Forward>("DFT engine CToC_32fc");
  everyLength<double, Kind::Complex, Direction::Forward>("DFT engine CToC_64fc");
  everyLength<float, Kind::Real, Direction::Forward>("DFT engine RToCCS_32f");
  everyLength<double, Kind::Real, Direction::Forward>("DFT engine RToCCS_64f");
  everyLength<float, Kind::Real, Direction::Inverse>("DFT engine CCSToR_32f");
  everyLength<double, Kind::Real, Direction::Inverse>("DFT engine CCSToR_64f");
});

}  // namespace
}  // namespace q3::bench
