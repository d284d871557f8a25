// Prints, for each length, the engine's relative RMS error on noise over FFTW's.
#include <cstdio>

#include "rivals.hpp"
#include "support/exact_fft.hpp"

namespace q3::bench {
namespace {

template <class T, Kind kind>
double errorRatio(int len) {
  return dftRivals<T, kind>(len).errorRatio(test::exactDft);
}

}  // namespace
}  // namespace q3::bench

int main() {
  using namespace q3::bench;
  std::printf("|   len | C_32fc | C_64fc |  R_32f |  R_64f |\n|--:|--:|--:|--:|--:|\n");
  for (int len : dftLengths) {
    std::printf("| %5d | %6.2f | %6.2f | %6.2f | %6.2f |\n", len, errorRatio<float, Kind::Complex>(len),
                errorRatio<double, Kind::Complex>(len), errorRatio<float, Kind::Real>(len),
                errorRatio<double, Kind::Real>(len));
  }
}
