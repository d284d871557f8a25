// Prints, for each order, the engine's relative RMS error on noise over FFTW's.
#include <cstdio>

#include "rivals.hpp"
#include "support/exact_fft.hpp"

namespace q3::bench {
namespace {

template <class T, Kind kind>
double errorRatio(int order) {
  return fftRivals<T, kind>(order).errorRatio(test::exactFft);
}

}  // namespace
}  // namespace q3::bench

int main() {
  using namespace q3::bench;
  std::printf("| order | C_32fc | C_64fc |  R_32f |  R_64f |\n|--:|--:|--:|--:|--:|\n");
  for (int order = 4; order <= 22; ++order) {
    std::printf("| %5d | %6.2f | %6.2f | %6.2f | %6.2f |\n", order, errorRatio<float, Kind::Complex>(order),
                errorRatio<double, Kind::Complex>(order), errorRatio<float, Kind::Real>(order),
                errorRatio<double, Kind::Real>(order));
  }
}
